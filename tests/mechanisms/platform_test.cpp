// Self-driven pieces through the real loop: shuttling platforms with heroes
// riding them, spear plates on their timetable, and the spinning and hovering
// props.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "mechanism_fixture.h"
#include "mechanisms/bouncing_platform.h"
#include "mechanisms/self_rotations.h"
#include "mechanisms/spear_platform.h"
#include "platform/render/camera.h"

namespace vm::test {
namespace {

class PlatformTest : public MechanismTest {
  protected:
    /// A shuttle from the origin to x 6 over a bottomless gap, with the shore
    /// round it.
    BouncingPlatform* Shuttle(const char* templateName = "ShuttleAcross") {
        GameObject* root = Spawn(templateName);
        // The hole reaches 1.5 m past both ends of the travel from 0 to 6 and 1.5 m to either
        // side, so a hero who slips off the deck finds no floor to stand on.
        LayFloor({{-1.5f, 7.5f, -1.5f, 1.5f}});
        return root->GetComponent<BouncingPlatform>();
    }
    // The size holds full extents, not halves: a centre at x 3.5 with a size of 0.4 gives faces at
    // 3.3 and 3.7.
    void Wall(Vec3 center, Vec3 size) {
        GameObject* o = engine->CreateGameObject("Wall");
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider>()->size = size;
    }
};

TEST_F(PlatformTest, AShuttleCarriesAStandingHeroWithoutSlideOrJitter) {
    BouncingPlatform* shuttle = Shuttle();
    Transform* group = lamlin->transform().parent();
    Place(lamlin, {0, 0.1f, 0});
    engine->StepSeconds(0.5);
    ASSERT_EQ(lamlin->transform().parent(), &shuttle->transform()) << "a rider is carried";
    // Measured relative to the deck once she has landed and been attached. Later offsets are taken
    // the same way, so the 6 m of travel cancels out and what remains is her motion on the deck.
    const Vec3 seat = lamlin->transform().position() - shuttle->transform().position();
    float slide = 0, jitter = 0, farthest = 0;
    bool turned = false;
    for (int i = 0; i < 60 * 8; ++i) {
        // Read before the step so that a flip made during it is noticed; the result is kept in
        // turned because the deck may turn again within the 8 s.
        const bool outbound = shuttle->isGoingToFirstPoint;
        engine->Step();
        turned = turned || outbound != shuttle->isGoingToFirstPoint;
        const Vec3 at = lamlin->transform().position() - shuttle->transform().position();
        slide = std::max(slide, glm::length(Vec2{at.x - seat.x, at.z - seat.z}));
        jitter = std::max(jitter, std::abs(at.y - seat.y));
        farthest = std::max(farthest, shuttle->transform().position().x);
    }
    EXPECT_TRUE(turned) << "it reached the far end and turned";
    EXPECT_NEAR(farthest, 6, 1e-3f);
    EXPECT_LT(slide, 0.03f) << "the hero stays where it stood on the deck";
    EXPECT_LT(jitter, 0.02f) << "and neither bounces nor sinks into it";
    EXPECT_FALSE(lamlin->IsDying());

    Park(lamlin);
    engine->StepSeconds(0.3);
    EXPECT_EQ(lamlin->transform().parent(), group) << "back where it was before the ride";
}

TEST_F(PlatformTest, AHeroWalkingAcrossAShuttleMovesWithItToo) {
    BouncingPlatform* shuttle = Shuttle();
    Place(lamlin, {0, 0.1f, -0.8f});
    engine->StepSeconds(0.5);
    // Just x is compared here, since she is meant to change z. Her 20 steps must take her from z
    // -0.8 past 0.2 while the x offset stays within 0.02.
    const float seat = lamlin->transform().position().x - shuttle->transform().position().x;
    auto* walker = lamlin->gameObject().AddComponent<MechanismWalker>();
    walker->direction = {0, 0.3f};  // across the deck, while the deck moves along x
    float drift = 0;
    for (int i = 0; i < 20; ++i) {
        engine->Step();
        const float x = lamlin->transform().position().x - shuttle->transform().position().x;
        drift = std::max(drift, std::abs(x - seat));
    }
    EXPECT_GT(lamlin->transform().position().z, 0.2f) << "she walked across";
    EXPECT_LT(drift, 0.02f) << "and kept up with the deck meanwhile";
}

TEST_F(PlatformTest, AShuttleNeverCarriesAHeroThroughAWall) {
    Shuttle();
    // A low wall across the way: the deck passes under it, the hero cannot.
    Wall({3.5f, 1.65f, 0}, {0.4f, 3, 6});
    Place(lamlin, {0, 0.1f, 0});
    float farthest = -1e9f;
    for (int i = 0; i < 60 * 5; ++i) {
        engine->Step();
        farthest = std::max(farthest, lamlin->transform().position().x);
    }
    // Its centre stays a radius in front of the wall's face, give or take the few
    // centimetres the physics lets a pressed body sink into a surface.
    const float nearFace = 3.5f - 0.2f - 0.3f;
    // Wall centre 3.5, less half its thickness 0.2 and the radius 0.3, gives 3.0; with the
    // allowance the limit is 3.15, still short of the wall's near face at 3.3.
    EXPECT_LT(farthest, nearFace + 0.15f);
    EXPECT_LT(lamlin->transform().position().x, nearFace + 0.15f) << "still on the near side";
}

/// A hero meeting a deck: only one standing on its top rides; one it runs into
/// from the side, passes over at head height or comes down on is never carried,
/// never pressed into the floor or a shelf behind it.
struct MeetCase {
    const char* name;
    const char* shuttle;
    Vec3 deckAt;
    Vec3 heroAt;
    bool overGap;  // the deck crosses a bottomless gap, else it runs over the floor
    float shelfX;  // a shelf behind the hero, its near face at this x (0: none)
    bool rides;
};

const MeetCase kMeetings[] = {
    {"StandingOnTheDeck", "ShuttleAcross", {0, 0, 0}, {0, 0.1f, 0}, true, 0, true},
    {"BesideALowDeck", "ShuttleAlongFloor", {0, 0.3f, 0}, {3, 0, 0}, false, 0, false},
    {"BesideALowDeckAgainstAShelf",
     "ShuttleAlongFloor",
     {0, 0.3f, 0},
     {3, 0, 0},
     false,
     3.3f,
     false},
    {"UnderADeckAtHeadHeight", "ShuttleOverhead", {0, 1.2f, 0}, {3, 0, 0}, false, 0, false},
    {"UnderALiftComingDown", "ShuttleDown", {0, 2.6f, 0}, {0, 0, 0}, false, 0, false},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name; without it
// a failure would show the struct's raw bytes. For that it has to stay in the namespace of
// MeetCase.
void PrintTo(const MeetCase& c, std::ostream* os) {
    *os << c.name;
}

class ShuttleMeetTest : public PlatformTest, public ::testing::WithParamInterface<MeetCase> {};

TEST_P(ShuttleMeetTest, CarriesOnlyAHeroOnItsTopAndNeverPressesOneThroughTheGround) {
    const MeetCase& c = GetParam();
    GameObject* root = Spawn(c.shuttle, c.deckAt);
    auto* shuttle = root->GetComponent<BouncingPlatform>();
    LayFloor(c.overGap ? std::vector<Hole>{{-1.5f, 7.5f, -1.5f, 1.5f}} : std::vector<Hole>{});
    // The wall is 1 m thick, so its centre lies half a metre past the near face: a shelfX of 3.3
    // puts it at 3.8. A height of 3 around y 1.5 makes it start at floor level.
    if (c.shelfX != 0) Wall({c.shelfX + 0.5f, 1.5f, 0}, {1, 3, 6});
    Place(lamlin, c.heroAt);
    float lowestOverDeck = 1e9f, lowest = 1e9f, farthest = -1e9f;
    bool carried = false;
    for (int i = 0; i < 60 * 8; ++i) {
        engine->Step();
        const Vec3 at = lamlin->transform().position();
        // Once true it stays true, so being attached for a single step is enough to fail a case
        // that must not ride.
        carried = carried || lamlin->transform().parent() == &shuttle->transform();
        lowest = std::min(lowest, at.y);
        lowestOverDeck = std::min(lowestOverDeck, at.y - shuttle->transform().position().y);
        farthest = std::max(farthest, at.x);
    }
    EXPECT_FALSE(lamlin->IsDying());
    if (c.rides) {
        EXPECT_TRUE(carried) << "a hero standing on the deck rides it";
        EXPECT_GT(lowestOverDeck, -0.05f) << "and stays on its top";
        return;
    }
    EXPECT_FALSE(carried) << "a hero the deck only touches is not its rider";
    EXPECT_GT(lowest, -0.05f) << "and is never pressed below the floor";
    if (c.shelfX != 0) {
        // For the shelf at 3.3 the limit is 3.3 - 0.28 + 0.05 = 3.07, so a hero who starts at 3
        // may be shifted by less than 7 cm.
        EXPECT_LT(farthest, c.shelfX - 0.28f + 0.05f) << "nor into the shelf behind it";
    }
}

INSTANTIATE_TEST_SUITE_P(Meetings, ShuttleMeetTest, ::testing::ValuesIn(kMeetings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, EndsThatDifferOnlyInHeightShuttleUpAndDown) {
    BouncingPlatform* shuttle = Shuttle("ShuttleUp");
    float highest = 0, lowestAfter = 1e9f;
    for (int i = 0; i < 60 * 3; ++i) {
        engine->Step();
        highest = std::max(highest, shuttle->transform().position().y);
    }
    // The minimum is gathered in a loop of its own: the deck starts at 0, so a minimum over the
    // whole run would be below 1 even if it had not come back.
    for (int i = 0; i < 60 * 1; ++i) {
        engine->Step();
        lowestAfter = std::min(lowestAfter, shuttle->transform().position().y);
    }
    EXPECT_NEAR(highest, 2, 1e-3f);
    EXPECT_LT(lowestAfter, 1.0f) << "and back down";
}

class SpearTest : public MechanismTest {
  protected:
    SpearPlatform* Plate(Vec3 at) {
        GameObject* root = Spawn("SpearTimetable", at);
        LayFloor();
        return root->GetComponent<SpearPlatform>();
    }
};

TEST_F(SpearTest, KeepsItsTimetable) {
    SpearPlatform* plate = Plate({0, 0, 0});
    // The seconds at which the plate entered each state, in order.
    std::vector<std::pair<int, double>> entered;
    double t = 0;
    int state = plate->currentState;
    for (; t < 12; t += 1.0 / 60) {
        engine->Step();
        // The starting state is not recorded, just the changes, so the entry counts used below
        // begin with the first change.
        if (plate->currentState != state) {
            state = plate->currentState;
            entered.emplace_back(state, t);
        }
        if (state == SpearPlatform::WAITFORHIDING) {
            ASSERT_FLOAT_EQ(plate->spears->transform().localPosition().y, plate->topPositionY);
        }
    }
    // Gives the time at which the plate entered a state, with nth counting from 0. Since && stops
    // early on another state, nth goes down just on a match: at(APPEARING, 1) skips the first
    // thrust and returns the second. A state not reached that often gives -1, which fails the
    // checks below.
    auto at = [&](int state, int nth) {
        for (const auto& [s, when] : entered)
            if (s == state && nth-- == 0) return when;
        return -1.0;
    };
    const double step = 0.02;
    // The tolerances come to 0.05, 0.02 and 0.03 s. Entry times are multiples of 1/60 s, about
    // 0.017, so even the tightest one allows a difference of one step.
    EXPECT_NEAR(at(SpearPlatform::APPEARING, 0), 3.0, 2.5 * step) << "first thrust after 1 + 2 s";
    EXPECT_NEAR(at(SpearPlatform::HIDING, 0) - at(SpearPlatform::WAITFORHIDING, 0), 1.0, step)
        << "held up for 1 s after arrival";
    EXPECT_NEAR(at(SpearPlatform::APPEARING, 1) - at(SpearPlatform::WAITING, 1), 2.0, 1.5 * step)
        << "down for 2 s between thrusts";
    EXPECT_GT(at(SpearPlatform::APPEARING, 2), 0) << "and again";
}

TEST_F(SpearTest, TheThrustKillsAHeroStandingOnThePlate) {
    SpearPlatform* plate = Plate({0, 0, 0});
    Place(lamlin, {0.2f, 0.05f, 0.2f});
    // The first thrust is due at 3 s. Stopping at 2.5 s catches the plate at rest, and one more
    // second leads to 3.5 s, within the 1 s for which the spears are held up.
    engine->StepSeconds(2.5);
    EXPECT_FALSE(lamlin->IsDying()) << "harmless while the spears are down";
    engine->StepSeconds(1.0);
    EXPECT_EQ(plate->currentState, SpearPlatform::WAITFORHIDING);
    EXPECT_TRUE(lamlin->IsDying());
}

struct SoundCase {
    const char* name;
    bool onScreen;
};

class SpearSoundTest : public SpearTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SpearSoundTest, SoundsOnlyOnScreen) {
    // Where the camera looks at the ground, or as far behind it.
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vec3 eye = camera->transform().position();
    const Vec3 look = camera->transform().forward();
    // Guards the division below: a view that is level or points upwards would not meet the ground
    // ahead.
    ASSERT_LT(look.y, -0.1f);
    // Follows the view down to y 0. From a height of 10 with look.y at -0.5 the factor is 20, and
    // 10 - 0.5 * 20 = 0.
    const Vec3 seen = eye + look * (eye.y / -look.y);
    // Off screen, the plate goes to the opposite side of the camera at three times that distance;
    // the height is dropped when it is placed at y 0.
    const Vec3 at = GetParam().onScreen ? seen : eye - (seen - eye) * 3.0f;
    SpearPlatform* plate = Plate({at.x, 0, at.z});
    engine->StepSeconds(0.5);
    ASSERT_EQ(plate->isVisible, GetParam().onScreen);
    Sounds();
    // The run ends 5.5 s after the start, ahead of the second thrust, which is not due before 3 +
    // 1 + 2 = 6 s. A longer run would raise the count past 2.
    engine->StepSeconds(5.0);  // the first thrust, up and down
    EXPECT_EQ(Count(Sounds(), "spikesSound"), GetParam().onScreen ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Places, SpearSoundTest,
                         ::testing::Values(SoundCase{"InView", true},
                                           SoundCase{"OutOfView", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    std::function<void(GameObject&)> fit;
    Vec3 turnedBy;  // Euler degrees after 1 s
};

const TurnCase kTurns[] = {
    {"AutoRotateAboutY",
     [](GameObject& o) {
         auto* r = o.AddComponent<AutoRotate>();
         r->m_Speed = 90;
         r->isRotateY = true;
     },
     {0, 90, 0}},
    {"AutoRotateAboutZ",
     [](GameObject& o) {
         auto* r = o.AddComponent<AutoRotate>();
         r->m_Speed = 30;
         r->isRotateZ = true;
     },
     {0, 0, 30}},
    {"SimpleRotation",
     [](GameObject& o) { o.AddComponent<SimpleRotation>()->speed = 45; },
     {45, 0, 0}},
};

class TurnTest : public MechanismTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TurnsAboutItsOwnAxisAtItsSpeed) {
    GameObject* prop = engine->CreateGameObject("Prop");
    GetParam().fit(*prop);
    engine->StepSeconds(1.0);
    const Quat expected = EulerToQuat(GetParam().turnedBy);
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.9995 allows about 3.6 degrees;
    // one frame at 90 degrees a second is 1.5.
    EXPECT_GT(std::abs(glm::dot(prop->transform().rotation(), expected)), 0.9995f)
        << "one second's turn, within a frame";
}

INSTANTIATE_TEST_SUITE_P(Props, TurnTest, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MechanismTest, AHoveringPickupBobsAroundItsStartWhileItTurns) {
    GameObject* prop = engine->CreateGameObject("Key");
    prop->transform().SetPosition({2, 1, 2});
    auto* hover = prop->AddComponent<RotateAndVertMove>();
    hover->offset = 0.25f;
    hover->verticalSpeed = 0.5f;
    hover->rotationSpeed = 90;
    hover->Awake();  // the limits come from the offset set above, as a template's would
    float highest = -1e9f, lowest = 1e9f;
    for (int i = 0; i < 60 * 3; ++i) {
        engine->Step();
        highest = std::max(highest, prop->transform().position().y);
        lowest = std::min(lowest, prop->transform().position().y);
    }
    EXPECT_NEAR(highest, 1.25f, 1e-4f);
    EXPECT_NEAR(lowest, 0.75f, 1e-4f);
    // A value of 0.99 is about 16 degrees away from the starting rotation. A run that ended on a
    // whole turn would bring it back to 1, so changing the duration or the speed can break this
    // check.
    EXPECT_LT(std::abs(glm::dot(prop->transform().rotation(), Quat{1, 0, 0, 0})), 0.99f)
        << "turned meanwhile";
}

}  // namespace
}  // namespace vm::test
