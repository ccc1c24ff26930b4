// Picture checks of Level 1 at every screen shape a player may bring, in both
// languages: the HUD, a help screen, the pause and win panels and the minimap.
// On each, every control a finger can reach lies on the screen and none covers
// another. The pictures are kept in build/screens/ for people to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/exit_point.h"
#include "core/game_manager.h"
#include "core/option_panel_controller.h"
#include "heroes/hero.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/screenshot.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/picture.h"
#include "support/picture_engine.h"
#include "support/screen_check.h"
#include "support/screen_shapes.h"
#include "ui/action_button.h"
#include "ui/direction_joystick_script.h"
#include "ui/exit_arrow.h"
#include "ui/gears_counter.h"
#include "ui/help_manager.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

// Every control a finger can press or drag: buttons, the action buttons and the joystick.
bool IsLevelControl(const GameObject& o) {
    return o.GetComponent<Button>() || o.GetComponent<ActionButton>() ||
           o.GetComponent<DirectionJoystickScript>();
}

class ScreenShapesTest : public ::testing::TestWithParam<ShapeCase> {
  protected:
    void SetUp() override {
        size = {static_cast<float>(GetParam().shape.width),
                static_cast<float>(GetParam().shape.height)};
        engine = PictureEngine(size, GetParam().language);
        engine->prefs().SetInt("FirstHelp", 1);
        engine->prefs().SetInt("Energy", 1);
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Level1"));
        engine->StepFrames(60);  // past the entry fade
        fs::create_directories(VASSENMOOR_SCREENS_DIR);
    }

    /// Every control a finger can press or drag whose centre it can reach.
    std::vector<GameObject*> ReachableControls() const {
        return vm::test::ReachableControls(*engine, IsLevelControl);
    }

    /// Shoots the screen and checks its controls: each of `required` can be reached,
    /// and every reachable control lies on screen, clear of every other.
    Picture Check(const std::string& screen, const std::vector<std::string>& required) {
        const ShapeCase& c = GetParam();
        const std::string where = Concat(screen, " at ", c.shape.name, " (", c.language, ")");
        const fs::path file = fs::path(VASSENMOOR_SCREENS_DIR) /
                              Concat("shape-", c.shape.name, "-", c.language, "-", screen, ".png");
        const Picture picture = Shoot(*engine, file);
        EXPECT_EQ(picture.width, c.shape.width) << where;
        ExpectButtonsFit(*engine, size, required, where, IsLevelControl);
        return picture;
    }

    Rect ScreenRectOf(const std::string& path) const {
        GameObject* o = engine->FindObjectByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<RectTransform>()->screenRect() : Rect{};
    }

    void ExpectRectOnScreen(const std::string& path) {
        GameObject* o = engine->FindObjectByPath(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_TRUE(RectOnScreen(o->GetComponent<RectTransform>()->screenRect(), size))
            << path << " at " << GetParam().shape.name << " leaves the screen";
    }

    /// A mark drawn over the level that no finger presses lies on screen, clear of
    /// every control, so it never hides one nor hides behind one.
    void ExpectClearOfControls(const std::string& what, const Rect& box) const {
        const std::string where =
            Concat(what, " at ", GetParam().shape.name, " (", GetParam().language, ")");
        EXPECT_TRUE(RectOnScreen(box, size)) << where << " leaves the screen";
        for (GameObject* control : ReachableControls()) {
            EXPECT_FALSE(RectsOverlap(box, control->GetComponent<RectTransform>()->screenRect()))
                << where << " lies on " << control->name();
        }
    }

    /// Carries the exit round the hero, far out of view, so the arrow visits every
    /// edge and corner of the screen, and checks it at each stop.
    void ExpectTheExitArrowClearEverywhere() {
        auto* arrow = FindObjectOfType<ExitArrow>();
        auto* exit = FindObjectOfType<ExitPoint>();
        ASSERT_TRUE(arrow && exit);
        const Vec3 home = exit->transform().position();
        const Vec3 hero = FindObjectOfType<Hero>()->transform().position();
        constexpr int kStops = 24;
        for (int i = 0; i < kStops; ++i) {
            const float turn = 6.2831853f * static_cast<float>(i) / kStops;
            exit->transform().SetPosition(hero + Vec3(std::cos(turn), 0, std::sin(turn)) * 60.0f);
            const ExitArrow::Placement at = arrow->Place();
            ASSERT_TRUE(at.shown) << "the exit is out of view";
            ExpectClearOfControls(Concat("the exit arrow toward ", i * 360 / kStops, " degrees"),
                                  arrow->ScreenBox(at));
        }
        exit->transform().SetPosition(home);
    }

    /// The fullest HUD a level can have: all three portraits and both action buttons.
    void ShowEveryHudControl() {
        for (const char* portrait : {"AlienorPortrait", "PierePortrait", "LambertPortrait"})
            engine->FindObjectByPath(Concat("Canvas/Portraits/", portrait))->SetActive(true);
        auto* buttons = engine->FindObjectByPath("Canvas/ActionButtons")->GetComponent<Animator>();
        buttons->SetBool("isOneActiveButton", false);
        engine->StepFrames(2);
    }

    std::unique_ptr<Engine> engine;
    Vec2 size{0};
};

constexpr const char* kPanel = "PanelsCanvas/Panels/OptionPanel";

TEST_P(ScreenShapesTest, EveryScreenFitsAndEveryControlCanBePressed) {
    ShowEveryHudControl();
    Check("hud", {"Canvas/Joystick/Knob", "Canvas/ActionButtons/FirstActionButton",
                  "Canvas/ActionButtons/SecondActionButton", "Canvas/Portraits/AlienorPortrait",
                  "Canvas/Portraits/PierePortrait", "Canvas/Portraits/LambertPortrait",
                  "Canvas/HealButton", "Canvas/FatigueButton", "PanelsCanvas/PauseButton",
                  "PanelsCanvas/MinimapButton", "PanelsCanvas/FreeCheckpointButton"});
    auto* gears = FindObjectOfType<GearsCounter>();
    ASSERT_NE(gears, nullptr);
    const Rect count = gears->GetComponent<RectTransform>()->screenRect();
    ExpectClearOfControls("the gear count", count);
    // It belongs to the hero's corner: right under the first portrait and its bars,
    // scaled with them.
    const Rect portrait = ScreenRectOf("Canvas/Portraits/AlienorPortrait");
    const Rect bar = ScreenRectOf("Canvas/Portraits/AlienorPortrait/HealthBar");
    EXPECT_LE(count.max.y, bar.min.y) << GetParam().shape.name;
    EXPECT_LT(bar.min.y - count.max.y, portrait.size().y / 2) << GetParam().shape.name;
    EXPECT_LT(count.min.x, portrait.max.x) << GetParam().shape.name;
    EXPECT_NEAR(count.size().y / portrait.size().y, 52.0f / 112, 0.02f) << GetParam().shape.name;
    ExpectTheExitArrowClearEverywhere();

    engine->prefs().SetInt("FirstHelp", 0);
    HelpManager::Instance->OpenHelpPanel(HelpType::FirstHelp);
    engine->Step();
    Check("help", {"HelpCanvas/HelpPanel/Window/CloseButton",
                   "HelpCanvas/HelpPanel/Window/SwitchOffButton"});
    ExpectRectOnScreen("HelpCanvas/HelpPanel/Window");
    HelpManager::Instance->CloseHelpPanel();

    OptionPanelController::Instance->SwitchToPause();
    engine->StepFrames(20);
    Check("pause", {Concat(kPanel, "/PauseRepresentation/Continue"),
                    Concat(kPanel, "/PauseRepresentation/Restart"),
                    Concat(kPanel, "/PauseRepresentation/Map"), Concat(kPanel, "/SoundButton")});
    ExpectRectOnScreen(Concat(kPanel, "/Background"));
    OptionPanelController::Instance->ClosePanel();

    std::string error;
    ASSERT_TRUE(engine->GetSystem<UiSystem>()->Act(
        *engine->FindObjectByPath("PanelsCanvas/MinimapButton"), "click", &error))
        << error;
    engine->StepFrames(2);
    Check("minimap", {"PanelsCanvas/Minimap/Close"});
    ExpectRectOnScreen("PanelsCanvas/Minimap/Title");
    ASSERT_TRUE(engine->GetSystem<UiSystem>()->Act(
        *engine->FindObjectByPath("PanelsCanvas/Minimap/Close"), "click", &error))
        << error;
    engine->StepFrames(2);

    GameManager::Instance->state = GameState::Win;
    engine->StepFrames(20);
    Check("win",
          {Concat(kPanel, "/WinRepresentation/Map"), Concat(kPanel, "/WinRepresentation/Restart"),
           Concat(kPanel, "/WinRepresentation/Next")});
    ExpectRectOnScreen(Concat(kPanel, "/Background"));
}

TEST_P(ScreenShapesTest, ALoneActionButtonStandsAtTheOuterPlace) {
    // Level 1 opens with Nora's jump alone; the thumb finds it where the outer
    // button of a pair sits, at the corner, not beside an empty place.
    ShowEveryHudControl();
    const Rect outer = ScreenRectOf("Canvas/ActionButtons/SecondActionButton");
    auto* buttons = engine->FindObjectByPath("Canvas/ActionButtons")->GetComponent<Animator>();
    buttons->SetBool("isOneActiveButton", true);
    engine->StepFrames(2);
    Check("hud-one-button", {"Canvas/Joystick/Knob", "Canvas/ActionButtons/FirstActionButton"});
    const Rect lone = ScreenRectOf("Canvas/ActionButtons/FirstActionButton");
    EXPECT_NEAR(lone.center().x, outer.center().x, 0.5f) << GetParam().shape.name;
    EXPECT_NEAR(lone.center().y, outer.center().y, 0.5f) << GetParam().shape.name;

    buttons->SetBool("isOneActiveButton", false);
    engine->StepFrames(2);
    const Rect first = ScreenRectOf("Canvas/ActionButtons/FirstActionButton");
    EXPECT_LT(first.max.x, outer.min.x) << "with two, the first is back on the inner side";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(AllShapeCases()),
                         ShapeCaseName);

}  // namespace
}  // namespace vm::test
