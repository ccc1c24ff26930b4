// Question marks: taken only by their hero, they drive every object of their
// colour once and remove the small marks.

#include <gtest/gtest.h>

#include <string>

#include "mechanism_fixture.h"
#include "mechanisms/down_moving_bridge.h"
#include "mechanisms/question.h"
#include "mechanisms/question_doors.h"
#include "mechanisms/question_driven_objects.h"
#include "mechanisms/question_informational.h"

namespace vm::test {
namespace {

struct QuestionCase {
    // Serves twice: it completes the template name, as in QuestionGreen, and is parsed into the
    // enum value for the doors, so it must match both spellings.
    const char* color;
    int rightHero;  // 0 Nora, 1 Piere, 2 Lamlin
};

class QuestionTest : public MechanismTest, public ::testing::WithParamInterface<QuestionCase> {
  protected:
    Hero* HeroNo(int i) const {
        Hero* heroes[] = {nora, piere, lamlin};
        return heroes[i];
    }
    /// A question-driven template recoloured, the way a level places it.
    GameObject* Recoloured(const std::string& name, Vec3 at, const std::string& color) {
        GameObject* o = Spawn(name, at);
        for (auto* d : o->GetComponentsInChildren<SlidingQuestionDoor>()) d->color = {Parse(color)};
        for (auto* d : o->GetComponentsInChildren<QuestionConnectedOffObject>())
            d->color = {Parse(color)};
        for (auto* m : o->GetComponentsInChildren<QuestionInformational>())
            m->color = {Parse(color)};
        return o;
    }
    static QuestionColor Parse(const std::string& name) {
        const auto& names = EnumNames<QuestionColor>::kNames;
        // The index in the name table is taken as the enum value, so the table has to list the
        // colours in enumerator order from 0. An unknown name falls through to Neutral without
        // complaint, so a misspelt colour gives a neutral piece.
        for (size_t i = 0; i < names.size(); ++i)
            if (name == names[i]) return static_cast<QuestionColor>(i);
        return QuestionColor::Neutral;
    }
};

TEST_P(QuestionTest, IgnoredByTheWrongHeroesAndTakenByTheRightOne) {
    const QuestionCase& c = GetParam();
    GameObject* doorA = Recoloured("QuestionDoor", {-6, 0, 8}, c.color);
    GameObject* wall = Recoloured("QuestionWall", {6, 0, 8}, c.color);
    GameObject* otherDoor = Recoloured("QuestionDoor", {0, 0, 14}, "Neutral");
    // Spawned after the doors and the wall have their colours, so that its connections can go by
    // them. The neutral door is a control: it is left out of the two connected objects counted
    // below.
    GameObject* question = Spawn(std::string("Question") + c.color, {0, 0, 0});
    LayFloor();
    auto* q = question->GetComponent<Question>();
    ASSERT_EQ(q->connectedObjects.size(), 2u) << "the door and the wall of its colour";
    ASSERT_EQ(q->connectedInformationalQuestions.size(), 2u);
    Sounds();

    // The wrong heroes go first, while the mark still exists and q can be read. Once the right
    // hero has taken it, q points to a destroyed object, which is why the later check looks the
    // mark up by name.
    for (int i = 0; i < 3; ++i) {
        if (i == c.rightHero) continue;
        Place(HeroNo(i), {0, 0.05f, 0});
        engine->StepSeconds(0.3);
        Park(HeroNo(i));
        engine->StepSeconds(0.1);
        EXPECT_FALSE(q->taken()) << "hero " << i << " may not take a " << c.color << " mark";
    }
    EXPECT_EQ(Count(Sounds(), "pickupSound"), 0);

    Place(HeroNo(c.rightHero), {0, 0.05f, 0});
    // Long enough for both the pickup and the door's full rise to 3.2.
    engine->StepSeconds(2.5);
    EXPECT_EQ(Find("Question" + std::string(c.color)), nullptr) << "the mark is gone";
    EXPECT_EQ(Count(Sounds(), "pickupSound"), 1);
    EXPECT_NEAR(doorA->transform().Find("Door")->position().y, 3.2f, 1e-3f);
    EXPECT_FALSE(wall->transform().Find("Wall")->gameObject().activeSelf());
    EXPECT_EQ(doorA->GetComponentInChildren<QuestionInformational>(true), nullptr);
    EXPECT_NEAR(otherDoor->transform().Find("Door")->position().y, 0, 1e-3f)
        << "a door of another colour stays shut";
}

INSTANTIATE_TEST_SUITE_P(Colours, QuestionTest,
                         ::testing::Values(QuestionCase{"Green", 0}, QuestionCase{"Red", 1},
                                           QuestionCase{"Blue", 2}),
                         [](const auto& info) { return std::string(info.param.color); });

TEST_F(MechanismTest, ANeutralMarkIsTakenByAnybody) {
    // The Ref turns false once its object is destroyed, where a plain pointer would be left
    // dangling; the test reads it before and after.
    Ref<GameObject> question = Spawn("QuestionNeutral", {0, 0, 0});
    LayFloor();
    EXPECT_TRUE(question);
    Place(piere, {0, 0.05f, 0});
    engine->StepSeconds(0.5);
    EXPECT_FALSE(question) << "taken by Piere and gone";
}

TEST_F(MechanismTest, ASecondMarkOfTheColourDoesNotOpenADoorTwice) {
    GameObject* door = Spawn("QuestionDoor", {0, 0, 8});
    auto* bridge = Spawn("QuestionBridge", {8, 0, 8})->GetComponentInChildren<DownMovingBridge>();
    GameObject* first = Spawn("QuestionGreen", {-4, 0, 0});
    Spawn("QuestionGreen", {4, 0, 0});
    LayFloor();
    auto* slide = door->GetComponentInChildren<SlidingQuestionDoor>();
    Place(nora, first->transform().position() + Vec3{0, 0.05f, 0});
    engine->StepSeconds(0.5);
    const float afterFirst = slide->transform().position().y;
    Place(nora, {4, 0.05f, 0});
    engine->StepSeconds(0.5);
    const float afterSecond = slide->transform().position().y;
    // The door must still be on its way at both readings for their difference to show its rate.
    // With a speed of 2 it gains 1.0 in the half second; being driven twice as fast would give 2.0
    // and fail.
    EXPECT_NEAR(afterSecond - afterFirst, 0.5f * slide->speed, 0.05f)
        << "the door keeps its own speed";
    // The extra time lets the door and the bridge reach their ends, where they must stop and not
    // run past.
    engine->StepSeconds(3);
    EXPECT_NEAR(slide->transform().position().y, 3.2f, 1e-4f) << "and stops at its end";
    EXPECT_FLOAT_EQ(bridge->transform().position().y, -0.15f)
        << "the sinking bridge stops exactly at its bottom";
    EXPECT_FALSE(bridge->isMoving);
}

}  // namespace
}  // namespace vm::test
