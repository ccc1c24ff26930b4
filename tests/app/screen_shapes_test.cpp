// Picture checks of Level 1 at every screen shape a player may bring, in both
// languages: the HUD, a help screen, the pause and win panels and the minimap.
// On each, every control a finger can reach lies on the screen and none covers
// another. The pictures are kept in build/screens/ for people to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/option_panel_controller.h"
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
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"
#include "support/picture.h"
#include "ui/action_button.h"
#include "ui/direction_joystick_script.h"
#include "ui/help_manager.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"4x3", 960, 720},
                             {"16x9", 1280, 720},
                             {"19.5x9", 1560, 720},
                             {"21x9", 1680, 720},
                             {"portrait", 720, 1280}};
constexpr const char* kLanguages[] = {"en", "ru"};

struct ShapeCase {
    Shape shape;
    const char* language;
};

std::vector<ShapeCase> AllCases() {
    std::vector<ShapeCase> cases;
    for (const Shape& s : kShapes)
        for (const char* language : kLanguages) cases.push_back({s, language});
    return cases;
}

bool IsUnder(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

bool Overlap(const Rect& a, const Rect& b) {
    // Touching edges are fine; a shared strip of a pixel or more is not.
    return a.min.x + 1 < b.max.x && b.min.x + 1 < a.max.x && a.min.y + 1 < b.max.y &&
           b.min.y + 1 < a.max.y;
}

class ScreenShapesTest : public ::testing::TestWithParam<ShapeCase> {
  protected:
    void SetUp() override {
        unsetenv("DISPLAY");  // pictures never need a display server
        unsetenv("SDL_VIDEODRIVER");
        NoteGlDriverOpened();
        EngineOptions options = TestOptions();
        options.language = GetParam().language;
        engine = std::make_unique<Engine>(options);
        size = {static_cast<float>(GetParam().shape.width),
                static_cast<float>(GetParam().shape.height)};
        engine->input().screenSize = size;
        engine->prefs().SetInt("FirstHelp", 1);
        engine->prefs().SetInt("Energy", 1);
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Level1"));
        engine->StepFrames(60);  // past the entry fade
        fs::create_directories(VASSENMOOR_SCREENS_DIR);
    }

    /// Every control a finger can press or drag whose centre it can reach.
    std::vector<GameObject*> ReachableControls() const {
        std::vector<GameObject*> controls;
        for (RectTransform* r : FindObjectsOfType<RectTransform>()) {
            GameObject& o = r->gameObject();
            if (!o.GetComponent<Button>() && !o.GetComponent<ActionButton>() &&
                !o.GetComponent<DirectionJoystickScript>())
                continue;
            const auto hits = engine->GetSystem<UiSystem>()->RaycastAll(r->screenRect().center());
            if (!hits.empty() && IsUnder(hits.front()->gameObject(), o)) controls.push_back(&o);
        }
        return controls;
    }

    /// Shoots the screen and checks its controls: each of `required` can be reached,
    /// and every reachable control lies on screen, clear of every other.
    Picture Check(const std::string& screen, const std::vector<std::string>& required) {
        const ShapeCase& c = GetParam();
        const std::string where = Concat(screen, " at ", c.shape.name, " (", c.language, ")");
        const fs::path file = fs::path(VASSENMOOR_SCREENS_DIR) /
                              Concat("shape-", c.shape.name, "-", c.language, "-", screen, ".png");
        std::string error;
        EXPECT_TRUE(CaptureScreenshot(*engine, file, &error)) << error;
        const Picture picture = ReadPng(file);
        EXPECT_EQ(picture.width, c.shape.width) << where;
        const std::vector<GameObject*> controls = ReachableControls();
        for (const std::string& path : required) {
            GameObject* o = engine->FindObjectByPath(path);
            EXPECT_TRUE(o && std::find(controls.begin(), controls.end(), o) != controls.end())
                << where << ": " << path << " cannot be pressed";
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            const Rect a = controls[i]->GetComponent<RectTransform>()->screenRect();
            EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max.x <= size.x && a.max.y <= size.y)
                << where << ": " << controls[i]->name() << " leaves the screen";
            for (size_t j = i + 1; j < controls.size(); ++j) {
                if (IsUnder(*controls[j], *controls[i]) || IsUnder(*controls[i], *controls[j]))
                    continue;
                const Rect b = controls[j]->GetComponent<RectTransform>()->screenRect();
                EXPECT_FALSE(Overlap(a, b)) << where << ": " << controls[i]->name() << " and "
                                            << controls[j]->name() << " lie on each other";
            }
        }
        return picture;
    }

    void ExpectOnScreen(const std::string& path) {
        GameObject* o = engine->FindObjectByPath(path);
        ASSERT_NE(o, nullptr) << path;
        const Rect r = o->GetComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= size.x && r.max.y <= size.y)
            << path << " at " << GetParam().shape.name << " leaves the screen";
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

    engine->prefs().SetInt("FirstHelp", 0);
    HelpManager::Instance->OpenHelpPanel(HelpType::FirstHelp);
    engine->Step();
    Check("help", {"HelpCanvas/HelpPanel/Window/CloseButton",
                   "HelpCanvas/HelpPanel/Window/SwitchOffButton"});
    ExpectOnScreen("HelpCanvas/HelpPanel/Window");
    HelpManager::Instance->CloseHelpPanel();

    OptionPanelController::Instance->SwitchToPause();
    engine->StepFrames(20);
    Check("pause", {Concat(kPanel, "/PauseRepresentation/Continue"),
                    Concat(kPanel, "/PauseRepresentation/Restart"),
                    Concat(kPanel, "/PauseRepresentation/Map"), Concat(kPanel, "/SoundButton")});
    ExpectOnScreen(Concat(kPanel, "/Background"));
    OptionPanelController::Instance->ClosePanel();

    std::string error;
    ASSERT_TRUE(engine->GetSystem<UiSystem>()->Act(
        *engine->FindObjectByPath("PanelsCanvas/MinimapButton"), "click", &error))
        << error;
    engine->StepFrames(2);
    Check("minimap", {"PanelsCanvas/Minimap/Close"});
    ExpectOnScreen("PanelsCanvas/Minimap/Title");
    ASSERT_TRUE(engine->GetSystem<UiSystem>()->Act(
        *engine->FindObjectByPath("PanelsCanvas/Minimap/Close"), "click", &error))
        << error;
    engine->StepFrames(2);

    GameManager::Instance->state = GameState::Win;
    engine->StepFrames(20);
    Check("win",
          {Concat(kPanel, "/WinRepresentation/Map"), Concat(kPanel, "/WinRepresentation/Restart"),
           Concat(kPanel, "/WinRepresentation/Next")});
    ExpectOnScreen(Concat(kPanel, "/Background"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             std::string name =
                                 Concat(info.param.shape.name, "_", info.param.language);
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
}  // namespace vm::test
