/*
 * Plays the map scene on a real engine: preferences are written, the scene opens on them, and the
 * tests tap platforms or click buttons, then check the pawn, the panels and the stored
 * preferences. LevelMapTest holds the shared steps, and MapStatesTest repeats one check over
 * several amounts of progress. Progress has to be in place before the scene opens, and queued
 * input needs stepped frames to take effect.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "progress/load_level_panel.h"
#include "progress/map_camera.h"
#include "progress/menu_flow_fixture.h"
#include "progress/path_point.h"
#include "progress/pawn.h"
#include "progress/save_file.h"
#include "progress/skip_level_button.h"

namespace vm::test {
namespace {

class LevelMapTest : public MenuFlowTest {
  protected:
    /// Opens the map on a game that has already had its first visit.
    void OpenMap(int completed, int current = 0, int gears = 0) {
        // These three flags mark the first visit as past. Without them the map would hand out its
        // starting gifts, which set the gears to 5, and the count asked for here would be lost.
        SetPref(PrefKeys::TestGears, 1);
        SetPref(PrefKeys::FirstEnergyHeal, 1);
        SetPref(SavedProgress::HelpKey(HelpType::Map), 1);
        SetPref(PrefKeys::CompletedLevel, completed);
        SetPref(PrefKeys::CurrentLevel, current);
        SetPref(PrefKeys::Gears, gears);
        Open("MapScene");
        engine->Step();
    }
    PathPoint* Platform(int level) const {
        GameObject* o = Find(Concat("Platforms/Level", level));
        return o ? o->GetComponent<PathPoint>() : nullptr;
    }
    Pawn* ThePawn() const { return FindObjectOfType<Pawn>(); }
    /// A finger's tap on a platform, through the map's camera.
    void Tap(int level) {
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const Vec3 p = camera->WorldToScreenPoint(Platform(level)->transform().position());
        const Vec2 at{p.x, p.y};
        // The move comes first so that the pointer is over the platform when the button goes down.
        // Press and release get a frame each, so the game sees the button held before it is let
        // go.
        engine->input().Queue({InputEvent::Type::MouseMove, 0, at});
        engine->input().Queue({InputEvent::Type::MouseDown, 0, at});
        engine->Step();
        engine->input().Queue({InputEvent::Type::MouseUp, 0, at});
        engine->Step();
    }
    /// Walks until the pawn stands still; the levels it passed, in order.
    std::vector<int> WalkToTheEnd() {
        std::vector<int> passed;
        // Stops after 60 * 20 = 1200 frames, so a pawn that never arrives cannot hang the test. A
        // level is added only when it differs from the last one added, however many frames it
        // lasts. The read comes before the step, so a level counts only if it was current while
        // the pawn still moved.
        for (int frame = 0; frame < 60 * 20 && ThePawn()->isMoving; ++frame) {
            if (passed.empty() || passed.back() != ThePawn()->currentLevel)
                passed.push_back(ThePawn()->currentLevel);
            engine->Step();
        }
        return passed;
    }
    bool LoadButtonShown() const { return Shown("MapCanvas/LoadLevelPanel/LoadButton"); }
};

enum class Look { Open, Unlockable, Blocked };

// One amount of progress and the platforms it should give. With n levels completed, 1 to n + 1 are
// open and n + 2 can be unlocked, both cut off at 28: 5 gives 6 and 7, 27 gives 28 and none.
struct MapCase {
    const char* name;
    int completed;
    int lastOpen;    // platforms 1 to lastOpen are open
    int unlockable;  // 0: none
};

class MapStatesTest : public LevelMapTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapStatesTest, PlatformsOpenByTheProgress) {
    const MapCase c = GetParam();
    OpenMap(c.completed);
    for (int level = 1; level <= 28; ++level) {
        const PathPoint* p = Platform(level);
        ASSERT_NE(p, nullptr) << level;
        // For Level5Done, levels 1 to 6 are open, 7 is unlockable and 8 to 28 are blocked. An
        // `unlockable` of 0 matches nothing, since levels count from 1.
        const Look want = level <= c.lastOpen     ? Look::Open
                          : level == c.unlockable ? Look::Unlockable
                                                  : Look::Blocked;
        EXPECT_EQ(p->isUnlockable, want == Look::Unlockable) << "level " << level;
        EXPECT_EQ(p->isBlocked, want == Look::Blocked) << "level " << level;
        EXPECT_EQ(Shown(Concat("Platforms/Level", level, "/UnlockMark")), want == Look::Unlockable)
            << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, MapStatesTest,
                         ::testing::Values(MapCase{"Fresh", 0, 1, 2},
                                           MapCase{"Level5Done", 5, 6, 7},
                                           MapCase{"Level26Done", 26, 27, 28},
                                           MapCase{"Level27Done", 27, 28, 0},
                                           MapCase{"AllDone", 28, 28, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelMapTest, APawnWalksPlatformByPlatformAndOffersTheLevel) {
    OpenMap(10, 3);
    EXPECT_EQ(ThePawn()->currentLevel, 3);
    EXPECT_FLOAT_EQ(ThePawn()->transform().position().x, Platform(3)->GetPathPosition().x);
    EXPECT_TRUE(LoadButtonShown());
    Tap(7);
    EXPECT_FALSE(LoadButtonShown());
    // Level 3 is not in the list: Tap has already stepped the first frames of the walk, so the
    // current level is 4 when it is first read.
    EXPECT_EQ(WalkToTheEnd(), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_TRUE(LoadButtonShown());
    EXPECT_EQ(Pref(PrefKeys::CurrentLevel), 7);
    EXPECT_EQ(LoadLevelPanel::Instance->levelToLoad, 7);
    const Vec3 at = ThePawn()->transform().position();
    EXPECT_FLOAT_EQ(at.x, Platform(7)->GetPathPosition().x);
    EXPECT_FLOAT_EQ(at.z, Platform(7)->GetPathPosition().z);
}

TEST_F(LevelMapTest, AFreshPawnStandsAtLevelOneAndItsOwnPlatformLoadsAtOnce) {
    OpenMap(0, 0);
    EXPECT_EQ(ThePawn()->currentLevel, 1);
    Tap(1);
    EXPECT_FALSE(ThePawn()->isMoving);
    EXPECT_TRUE(LoadButtonShown());
    EXPECT_EQ(Pref(PrefKeys::CurrentLevel), 1);
}

TEST_F(LevelMapTest, ABlockedPlatformDoesNothing) {
    // Two completed levels open 1 to 3 and make 4 unlockable, so 9 is blocked and may start
    // neither a walk nor a purchase.
    OpenMap(2, 2);
    Tap(9);
    EXPECT_FALSE(ThePawn()->isMoving);
    EXPECT_EQ(ThePawn()->currentLevel, 2);
    EXPECT_EQ(Pref(PrefKeys::CurrentLevel), 2);
    EXPECT_FALSE(Shown("MapCanvas/SkipPanel"));
}

TEST_F(LevelMapTest, ASkipCostsThreeGearsAndOpensTheNextLevel) {
    // Exactly the price, so 3 gears become 0. The skip counts level 6 as completed, which opens 7
    // and makes 8 the next unlockable one.
    OpenMap(5, 5, 3);
    Tap(7);
    ASSERT_TRUE(Shown("MapCanvas/SkipPanel"));
    EXPECT_FALSE(ThePawn()->isMoving);
    Click("MapCanvas/SkipPanel/Window/PayButton");
    EXPECT_EQ(Pref(PrefKeys::Gears), 0);
    EXPECT_EQ(Pref(PrefKeys::CompletedLevel), 6);
    EXPECT_FALSE(Shown("MapCanvas/SkipPanel"));
    EXPECT_FALSE(Platform(7)->isUnlockable);
    EXPECT_FALSE(Platform(7)->isBlocked);
    EXPECT_FALSE(Shown("Platforms/Level7/UnlockMark"));
    EXPECT_TRUE(Platform(8)->isUnlockable);
    EXPECT_EQ(Find("MapCanvas/Gears/Count")->GetComponent<Text>()->text, "0");
}

TEST_F(LevelMapTest, ASkipIsRefusedWithTooFewGears) {
    OpenMap(5, 5, 2);
    Tap(7);
    Click("MapCanvas/SkipPanel/Window/PayButton");
    EXPECT_EQ(Pref(PrefKeys::Gears), 2);
    EXPECT_EQ(Pref(PrefKeys::CompletedLevel), 5);
    EXPECT_TRUE(Shown("MapCanvas/SkipPanel"));
    EXPECT_TRUE(Platform(7)->isUnlockable);
    Click("MapCanvas/SkipPanel/Window/CloseButton");
    EXPECT_FALSE(Shown("MapCanvas/SkipPanel"));
}

TEST_F(LevelMapTest, ALevelIsPaidForOnlyOnce) {
    OpenMap(5, 5, 9);
    Tap(7);
    SkipLevelButton* pay = FindObjectOfType<SkipLevelButton>(true);
    // Called directly, with no frame stepped in between, so the second call must notice by itself
    // that the level is paid for. One payment takes 9 gears to 6; a second would leave 3.
    pay->SkipLevel();
    pay->SkipLevel();  // the same level again, as a second press in one frame would
    EXPECT_EQ(Pref(PrefKeys::Gears), 6);
    EXPECT_EQ(Pref(PrefKeys::CompletedLevel), 6);
}

/// The material a mesh under a platform shows: the grey one, or its own.
bool Greyed(const PathPoint& p, const std::string& path) {
    const Transform* t = p.transform().Find(path);
    if (!t) return false;
    return t->gameObject().GetComponent<MeshRenderer>()->material.color == p.blockedMaterial.color;
}

TEST_F(LevelMapTest, PlatformsShowTheSavedStarsAndGears) {
    // Each grid holds 28 levels * 3 entries = 84, and entry i of a level sits at (level - 1) * 3 +
    // i, so level 2 has 3 to 5. The meanings are opposite: true is an earned star, but a gear
    // still to be collected.
    std::vector<bool> stars(84, false), gears(84, true);
    stars[3] = stars[4] = true;  // level 2: stars 0 and 1
    gears[5] = false;            // level 2: gear 2 collected
    // Each stream is a temporary that closes at the end of its statement, so the text is written
    // out before OpenMap loads the scene.
    std::ofstream(SaveFilePath("/Strs.json")) << nlohmann::json{{"starsArray", stars}}.dump();
    std::ofstream(SaveFilePath("/Grs.json")) << nlohmann::json{{"gearsArray", gears}}.dump();
    OpenMap(2);
    const PathPoint& p = *Platform(2);
    EXPECT_FALSE(Greyed(p, "Stars/Star0"));
    EXPECT_FALSE(Greyed(p, "Stars/Star1"));
    EXPECT_TRUE(Greyed(p, "Stars/Star2"));
    EXPECT_TRUE(Greyed(p, "Gears/Gear0"));
    EXPECT_TRUE(Greyed(p, "Gears/Gear1"));
    EXPECT_FALSE(Greyed(p, "Gears/Gear2"));
    EXPECT_TRUE(Greyed(*Platform(1), "Stars/Star0"));
}

TEST_F(LevelMapTest, TheCameraFollowsThePawnUpToTheMapsEnd) {
    OpenMap(28, 28);
    // Placing the pawn at x = 100 skips the walk. Five seconds let the camera catch up, and it has
    // to end exactly at kRightEnd.
    ThePawn()->transform().SetPosition({100, 0.5f, 4});
    engine->StepSeconds(5);
    EXPECT_FLOAT_EQ(FindObjectOfType<MapCamera>()->transform().position().x, MapCamera::kRightEnd);
}

TEST_F(LevelMapTest, TheLoadButtonStartsTheLevelThroughTheLoadingGate) {
    OpenMap(3, 1);
    // The load raises the counter from 3 to 4, a count at which the gate holds the level back
    // until its close button is pressed.
    SetPref(PrefKeys::AdsCounter, 3);
    Click("MapCanvas/LoadLevelPanel/LoadButton");
    EXPECT_EQ(Pref(PrefKeys::CurrentLevel), 1);
    engine->StepSeconds(1.5);
    EXPECT_EQ(Pref(PrefKeys::AdsCounter), 4);
    EXPECT_TRUE(Shown("MapCanvas/LoadLevelPanel/VrendlePanel"));
    EXPECT_TRUE(Shown("MapCanvas/LoadLevelPanel/LoadingStub"));
    engine->StepSeconds(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "MapScene");
    Click("MapCanvas/LoadLevelPanel/VrendleCloseButton");
    EXPECT_TRUE(WaitForScene("Level1"));
}

TEST_F(LevelMapTest, TheGateLetsAnOrdinaryCountThrough) {
    OpenMap(3, 1);
    // Twelve turns over to 1 instead of reaching 13, and the level loads with no panel to close.
    SetPref(PrefKeys::AdsCounter, 12);
    Click("MapCanvas/LoadLevelPanel/LoadButton");
    EXPECT_TRUE(WaitForScene("Level1"));
    EXPECT_EQ(Pref(PrefKeys::AdsCounter), 1);
}

TEST_F(LevelMapTest, ProgressBeyondTheMapIsBroughtBackAndNamed) {
    ::testing::internal::CaptureStderr();
    // Capture starts before this call because the warnings are written during it: 40 completed
    // levels become 28, the pawn's level 31 becomes 28 and -5 gears become 0.
    OpenMap(40, 31, -5);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Pref(PrefKeys::CompletedLevel), 28);
    EXPECT_EQ(Pref(PrefKeys::Gears), 0);
    EXPECT_EQ(ThePawn()->currentLevel, 28);
    for (const char* key : {"/int/CompletedLevel", "/int/CurrentLevel", "/int/Gears"})
        EXPECT_NE(log.find(Concat("prefs.json: ", key)), std::string::npos) << key << "\n" << log;
    for (int level = 1; level <= 28; ++level) EXPECT_FALSE(Platform(level)->isBlocked) << level;
}

TEST_F(LevelMapTest, ASceneThatCannotOpenLeavesTheMapUsable) {
    OpenMap(3, 1);
    LoadLevelPanel::Instance->SetLoadingLevel(27);  // a level this build does not hold
    ::testing::internal::CaptureStderr();
    Click("MapCanvas/LoadLevelPanel/LoadButton");
    engine->StepSeconds(2);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine->scenes().activeSceneName(), "MapScene");
    EXPECT_FALSE(Shown("MapCanvas/LoadLevelPanel/LoadingStub"));
    EXPECT_NE(log.find("Level27"), std::string::npos) << log;
    // Starting again from 0 keeps the next press away from the count of 4 that holds a load, so
    // only the recovery is tested.
    SetPref(PrefKeys::AdsCounter, 0);
    LoadLevelPanel::Instance->SetLoadingLevel(1);
    Click("MapCanvas/LoadLevelPanel/LoadButton");
    EXPECT_TRUE(WaitForScene("Level1"));
}

}  // namespace
}  // namespace vm::test
