/*
 * Drives the in-level HUD through real scenes and checks what the player would see: joystick,
 * action buttons, portraits, bars, supply buttons, the energy panel and blocked icons. Tests open
 * a level, then act through UI clicks, pointer and key events, or direct calls on the heroes, and
 * read the widgets back. Queued input needs an engine step before it shows, while many hero
 * signals are checked straight after the call. Saved preferences feed the supply counts, so the
 * moment a test writes them matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heroes/hero_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/storage/preferences.h"
#include "platform/ui/bar_display.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "progress/saved_progress.h"
#include "ui/action_buttons_controller.h"
#include "ui/change_hero_button.h"
#include "ui/direction_joystick_script.h"
#include "ui/fatigue_button.h"
#include "ui/first_action_button.h"
#include "ui/heal_button.h"
#include "ui/hero_switch_listeners.h"
#include "ui/not_enought_energy_panel.h"
#include "ui/second_action_button.h"
#include "ui/utility_manager.h"

/// Stands in for the following camera: remembers what the switch points it at.
class HudTestCameraFollower : public vm::Component, public ICameraTargetFollower {
  public:
    vm::Ref<vm::GameObject> target;
    void SetCameraTarget(vm::GameObject* t) override { target = t; }
};
VM_REGISTER_COMPONENT(HudTestCameraFollower, vm::Component)

namespace vm::test {
namespace {

class HudTest : public HeroLevelTest {
  protected:
    UiSystem& ui() { return *engine->GetSystem<UiSystem>(); }
    // A missing object or one without a screen centre records a failure and yields the zero
    // vector, so the calling test goes on instead of crashing here.
    Vec2 Center(const std::string& path) {
        GameObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        auto c = o ? ui().ScreenCenterOf(*o) : std::nullopt;
        EXPECT_TRUE(c.has_value()) << path;
        return c.value_or(Vec2{0});
    }
    // The path must name an existing object, since the result of Find is dereferenced unchecked. A
    // failed ASSERT leaves only this helper, so the calling test still runs on after a refused
    // click.
    void Click(const std::string& path) {
        std::string error;
        ASSERT_TRUE(ui().Act(*Find(path), "click", &error)) << error;
    }
    FirstActionButton* First() { return FindObjectOfType<FirstActionButton>(true); }
    // The true argument lets the search find inactive objects: in Level1 the second button is
    // switched off, and the test there still has to read it.
    SecondActionButton* Second() { return FindObjectOfType<SecondActionButton>(true); }
    static constexpr const char* kPortraits = "LevelHud/Canvas/Portraits/";
};

// Scene parts keep their own root: the HUD lives under the include's objects.
std::string HudPath(const std::string& rest) {
    return "Canvas/" + rest;
}

TEST_F(HudTest, AOnePixelDragGivesAUnitDirectionAndTheEndKeepsIt) {
    Open("Level1");
    const Vec2 knob = Center(HudPath("Joystick/Knob"));
    auto* joystick = DirectionJoystickScript::Instance.Get();
    ASSERT_NE(joystick, nullptr);
    ui().PointerDown(5, knob);
    ui().PointerMove(5, knob + Vec2{30, 0});
    ASSERT_TRUE(joystick->IsJoystickPressed());
    // The direction is measured from where the press began, not from the previous move: from 30
    // pixels right to one pixel up gives (0, 1), where a step-to-step delta would be (-30, 1).
    ui().PointerMove(5, knob + Vec2{0, 1});
    EXPECT_NEAR(joystick->GetDirectionVector().x, 0, 1e-4f);
    EXPECT_NEAR(joystick->GetDirectionVector().y, 1, 1e-4f);

    // A drag of (600, -600) has length 600 times the square root of two, so its unit direction is
    // (0.7071, -0.7071). The knob is clamped to maxRadius, but the drag position keeps the raw
    // pointer point.
    const Vec2 far = knob + Vec2{600, -600};
    ui().PointerMove(5, far);
    auto* knobRect = Find(HudPath("Joystick/Knob"))->GetComponent<RectTransform>();
    EXPECT_NEAR(glm::length(knobRect->anchoredPosition), joystick->maxRadius, 1e-3f)
        << "the knob stays on the base";
    ui().PointerUp(5, far);
    EXPECT_FALSE(joystick->IsJoystickPressed());
    // Release recentres the knob but leaves the last direction readable, so a caller must ask
    // IsJoystickPressed to know whether it is still being steered.
    EXPECT_EQ(knobRect->anchoredPosition, (Vec2{0, 0}));
    EXPECT_NEAR(joystick->GetDirectionVector().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(joystick->GetDirectionVector().y, -0.7071f, 1e-3f);
    EXPECT_EQ(joystick->GetDragPosition(), far);
}

TEST_F(HudTest, KeysDriveTheJoystickLikeAFinger) {
    Open("Level1");
    auto* nora = FindHero<AlienorTheMessenger>();
    const float z = nora->transform().position().z;
    // One KeyDown is enough: the key counts as held until the matching KeyUp, which is what
    // carries her along z for the whole half second.
    engine->input().Queue({InputEvent::Type::KeyDown, 0, {0, 0}, KeyCode::W});
    engine->StepSeconds(0.5);
    EXPECT_TRUE(DirectionJoystickScript::Instance->IsJoystickPressed());
    EXPECT_GT(nora->transform().position().z, z + 1);
    engine->input().Queue({InputEvent::Type::KeyUp, 0, {0, 0}, KeyCode::W});
    engine->StepFrames(2);
    EXPECT_FALSE(DirectionJoystickScript::Instance->IsJoystickPressed());
}

TEST_F(HudTest, NorasReleaseShowsGreenUntilSheLands) {
    Open("Level2");
    FirstActionButton* button = First();
    const Color transparent{0, 0, 0, 0};
    button->OnDown();
    // Nora's press shows nothing and her colour starts on release, the reverse of Piere's buttons,
    // which are coloured only while held.
    EXPECT_EQ(button->StubColor(), transparent);
    button->OnUp();
    EXPECT_EQ(button->StubColor(), button->alieonorStubColor);
    EXPECT_FLOAT_EQ(button->BarProgress(), 1);
    engine->StepSeconds(0.4);  // still in the air
    EXPECT_EQ(button->StubColor(), button->alieonorStubColor);
    // The landing event is raised by hand, so the test does not depend on how long the jump lasts.
    FindHero<AlienorTheMessenger>()->alienorOnGround.Invoke();
    EXPECT_EQ(button->StubColor(), transparent);
}

TEST_F(HudTest, PieresPressShowsRedUntilRelease) {
    Open("Level2");
    Click(HudPath("Portraits/PierePortrait"));
    ASSERT_EQ(ActiveHero::Instance->GetActiveHeroName(), HeroName::PiereTheBlacksmith);
    for (ActionButton* button : std::vector<ActionButton*>{First(), Second()}) {
        button->OnDown();
        EXPECT_EQ(button->StubColor(), (Color{255, 0, 0, 0.5f}));
        EXPECT_FLOAT_EQ(button->BarProgress(), 1);
        // Frames pass with the button still held, to show that a per-frame update does not clear
        // the colour before OnUp.
        engine->StepFrames(3);
        EXPECT_EQ(button->StubColor(), (Color{255, 0, 0, 0.5f}));
        button->OnUp();
        EXPECT_EQ(button->StubColor(), (Color{0, 0, 0, 0}));
    }
}

TEST_F(HudTest, ATapOnAButtonIsOverTheUiAndOneOnTheWorldIsNot) {
    Open("Level1");
    auto* utility = UtilityManager::Instance.Get();
    ASSERT_NE(utility, nullptr);
    const Vec2 heal = Center(HudPath("HealButton"));
    // This point must stay clear of every HUD widget, or the negative checks below fail.
    const Vec2 world{640, 400};
    Touch touch;
    touch.position = heal;
    EXPECT_TRUE(utility->isPointerOverUI(touch));
    touch.position = world;
    EXPECT_FALSE(utility->isPointerOverUI(touch));

    // The overload without a touch goes by the mouse position, so the move has to be queued and
    // stepped first; the Touch overload above takes its point directly.
    engine->input().Queue({InputEvent::Type::MouseMove, 0, heal, KeyCode::None});
    engine->Step();
    EXPECT_TRUE(utility->isPointerOverUI());
    engine->input().Queue({InputEvent::Type::MouseMove, 0, world, KeyCode::None});
    engine->Step();
    EXPECT_FALSE(utility->isPointerOverUI());
    EXPECT_FALSE(utility->GetSavePath().empty());
}

TEST_F(HudTest, OneActiveButtonOnlyOnLevelOneWithNora) {
    struct Case {
        const char* level;
        bool switchToPiere;
        bool expected;
    };
    for (const Case c :
         {Case{"Level1", false, true}, Case{"Level2", false, false}, Case{"Level2", true, false}}) {
        SCOPED_TRACE(std::string(c.level) + (c.switchToPiere ? " then Piere" : ""));
        // Each case needs its own engine, so the fixture's SetUp is run again by hand, after the
        // old engine is destroyed.
        engine.reset();
        SetUp();
        Open(c.level);
        if (c.switchToPiere) Click(HudPath("Portraits/PierePortrait"));
        engine->StepFrames(3);
        auto* animator = ActionButtonsController::Instance->GetComponent<Animator>();
        EXPECT_EQ(animator->GetBool("isOneActiveButton"), c.expected);
        // The second button's visibility is the exact inverse of the animator flag.
        EXPECT_EQ(Second()->gameObject().activeSelf(), !c.expected);
    }
}

TEST_F(HudTest, PortraitsOfMissingHeroesAreHidden) {
    Open("Level1");
    EXPECT_TRUE(Find(HudPath("Portraits/AlienorPortrait"))->activeSelf());
    EXPECT_FALSE(Find(HudPath("Portraits/PierePortrait"))->activeSelf());
    EXPECT_FALSE(Find(HudPath("Portraits/LambertPortrait"))->activeSelf());
    EXPECT_TRUE(Find(HudPath("Portraits/AlienorPortrait/ActiveIndicator"))->activeSelf());
}

TEST_F(HudTest, TheHealthBarFillsWithTheDamage) {
    Open("Level2");
    auto* nora = FindHero<AlienorTheMessenger>();
    auto* bar = Find(HudPath("Portraits/AlienorPortrait/HealthBar"))->GetComponent<BarDisplay>();
    auto* energy = Find(HudPath("Portraits/AlienorPortrait/EnergyBar"))->GetComponent<BarDisplay>();
    // Zero damage still makes the hero report, which gives the bar a known start. This bar grows
    // with harm: half the health lost reads 0.5. The energy bar runs the other way, so a quarter
    // spent leaves 0.75.
    nora->DecreaseHealth(0);
    EXPECT_FLOAT_EQ(bar->progress, 0);
    nora->DecreaseHealth(nora->GetInitialHealth() / 2);
    EXPECT_FLOAT_EQ(bar->progress, 0.5f);
    nora->CheckAndDecreaseFatigue(nora->GetInitialFatigue() / 4);
    EXPECT_FLOAT_EQ(energy->progress, 0.75f);
    nora->CheckAndDecreaseFatigue(1000);
    EXPECT_FLOAT_EQ(energy->progress, 0.75f) << "the refusal signal leaves the bar";
}

TEST_F(HudTest, TheSwitchBringsTheWholeHudToTheNewHero) {
    Open("Level2");
    auto* camera = engine->CreateGameObject("Camera")->AddComponent<HudTestCameraFollower>();
    auto* nora = FindHero<AlienorTheMessenger>();
    auto* piere = FindHero<PiereTheBlacksmith>();
    // Written after the level is open, so the 4 can reach the button text only if the switch
    // itself rereads the preference.
    PlayerPrefs::SetInt(PrefKeys::PiereRenewer, 4);
    // Paying all he has left puts Piere's energy bar at 0, and the quarter of health lost next
    // puts his health bar at 0.25.
    ASSERT_TRUE(piere->CheckAndDecreaseFatigue(piere->fatigue));
    piere->DecreaseHealth(piere->GetInitialHealth() / 4);
    piere->IsHalfBlocked(10);
    // No hero can pay 1000, so this is a refusal; it opens the panel at once, without a frame in
    // between.
    nora->CheckAndDecreaseFatigue(1000);
    auto* panel = FindObjectOfType<NotEnoughtEnergyPanel>();
    ASSERT_TRUE(panel->IsOpen());
    // A turn away from the default makes any rotation change caused by the switch visible.
    nora->transform().SetEulerAngles({0, 120, 0});
    const Vec3 noraAt = nora->transform().position();
    const Quat noraTurn = nora->transform().rotation();

    // No frame is stepped before the checks that follow, so every listener must have done its work
    // within the click.
    Click(HudPath("Portraits/PierePortrait"));

    EXPECT_EQ(camera->target.Get(), &piere->gameObject());
    EXPECT_EQ(ActiveHero::Instance->GetActiveHero(), piere);
    EXPECT_EQ(nora->transform().rotation(), noraTurn) << "the zero step's turn is undone";
    EXPECT_EQ(nora->transform().position(), noraAt);
    EXPECT_EQ(First()->buttonImage->sprite.name, "Hammer");
    EXPECT_EQ(Second()->buttonImage->sprite.name, "Run");
    auto* energyButton = FindObjectOfType<FatigueButton>();
    EXPECT_EQ(energyButton->btnImage->sprite.name, "PortraitPiere");
    EXPECT_EQ(energyButton->fatigueRenewerAmmountText->text, "4");
    EXPECT_FLOAT_EQ(
        Find(HudPath("Portraits/PierePortrait/HealthBar"))->GetComponent<BarDisplay>()->progress,
        0.25f);
    EXPECT_FLOAT_EQ(
        Find(HudPath("Portraits/PierePortrait/EnergyBar"))->GetComponent<BarDisplay>()->progress,
        0);
    EXPECT_FALSE(panel->IsOpen()) << "switching to a hero with 0 energy closes the panel";
    EXPECT_FALSE(First()->blockImage->activeSelf());
    EXPECT_TRUE(Second()->blockImage->activeSelf()) << "Piere's half block takes his second action";
    EXPECT_FALSE(Find(HudPath("Portraits/AlienorPortrait/ActiveIndicator"))->activeSelf());
    EXPECT_TRUE(Find(HudPath("Portraits/PierePortrait/ActiveIndicator"))->activeSelf());
    EXPECT_FALSE(Find(HudPath("Portraits/LambertPortrait/ActiveIndicator"))->activeSelf());

    // Back to a fully blocked Nora: both icons.
    nora->IsFullBlocked(5);
    Click(HudPath("Portraits/AlienorPortrait"));
    EXPECT_TRUE(First()->blockImage->activeSelf());
    EXPECT_TRUE(Second()->blockImage->activeSelf());
    EXPECT_EQ(First()->buttonImage->sprite.name, "Jump");
    EXPECT_EQ(camera->target.Get(), &nora->gameObject());
}

TEST_F(HudTest, SupplyButtonsRefillTheActiveHeroAndCount) {
    // Both counts are stored before the level opens, because the heal text is expected to show 3
    // without any click.
    PlayerPrefs::SetInt(PrefKeys::HealAmmount, 3);
    PlayerPrefs::SetInt(PrefKeys::LambertRenewer, 2);
    Open("Level2");
    auto* heal = FindObjectOfType<HealButton>();
    EXPECT_EQ(heal->healAmmountText->text, "3");
    Click(HudPath("Portraits/LambertPortrait"));
    auto* lamlin = FindHero<LambertTheWizard>();
    auto* energy = FindObjectOfType<FatigueButton>();
    EXPECT_EQ(energy->fatigueRenewerAmmountText->text, "2");

    // Both stats are lowered first so that each refill has something to restore; each click then
    // uses one item, taking 3 to 2 and 2 to 1.
    lamlin->DecreaseHealth(30);
    ASSERT_TRUE(lamlin->CheckAndDecreaseFatigue(5));
    Click(HudPath("HealButton"));
    Click(HudPath("FatigueButton"));
    EXPECT_FLOAT_EQ(lamlin->health, lamlin->GetInitialHealth());
    EXPECT_FLOAT_EQ(lamlin->fatigue, lamlin->GetInitialFatigue());
    EXPECT_EQ(heal->healAmmountText->text, "2");
    EXPECT_EQ(energy->fatigueRenewerAmmountText->text, "1");
    EXPECT_EQ(GameManager::Instance->state, GameState::Active);

    // With none left, the click pauses the game instead of healing, and the count stays at 0
    // rather than going negative.
    PlayerPrefs::SetInt(PrefKeys::HealAmmount, 0);
    Click(HudPath("HealButton"));
    EXPECT_EQ(GameManager::Instance->state, GameState::Pause);
    EXPECT_EQ(heal->healAmmountText->text, "0");
}

TEST_F(HudTest, TheEnergyPanelOpensOnARefusalAndClosesOnTheNextPayment) {
    Open("Level2");
    auto* panel = FindObjectOfType<NotEnoughtEnergyPanel>();
    auto* nora = FindHero<AlienorTheMessenger>();
    auto* lamlin = FindHero<LambertTheWizard>();
    // The panel component can be found while closed; what is switched on and off is this child
    // window.
    GameObject* window = Find(HudPath("NotEnoughtEnergyPanel/Window"));
    EXPECT_FALSE(panel->IsOpen());
    nora->CheckAndDecreaseFatigue(1000);
    engine->StepFrames(2);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(window->activeSelf());
    // The payment comes from a different hero than the refusal: any successful one closes the
    // panel.
    lamlin->CheckAndDecreaseFatigue(1);
    engine->StepFrames(2);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(window->activeSelf());

    // A second refusal reopens the panel, so that its Close button has something to close.
    nora->CheckAndDecreaseFatigue(1000);
    engine->StepFrames(2);
    Click(HudPath("NotEnoughtEnergyPanel/Window/Close"));
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(HudTest, BlockedIconsFollowEveryHeroAndTheCountdownOnlyTheActiveOne) {
    Open("Level2");
    auto* lamlin = FindHero<LambertTheWizard>();
    // Emptied so that a countdown written for Lambert would show up as a change.
    First()->counter->text = "";
    // Nora is the active hero here, yet Lambert's block still raises the icon. His half block
    // takes the first button, whereas Piere's takes the second.
    lamlin->IsHalfBlocked(2);
    EXPECT_TRUE(First()->blockImage->activeSelf());
    EXPECT_EQ(First()->counter->text, "");
    auto* nora = FindHero<AlienorTheMessenger>();
    nora->IsHalfBlocked(3);
    EXPECT_EQ(First()->counter->text, "3");
}

}  // namespace
}  // namespace vm::test
