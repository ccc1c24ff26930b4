/*
 * Checks the help screens: which help a scene opens by itself, what its lines and pictures are in
 * each language, and how opening, closing and switching off act on time and on the saved
 * preferences. The fixture builds an engine over help scenes, and tests restart it to change the
 * language or to play a later run. Most of the flow is the same: open a scene, step a frame so the
 * help can appear, click or call the help manager, then read the UI, the time scale and the
 * journal.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "heroes/alienor_the_messenger.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/text.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/icon_atlas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "ui/help_manager.h"

namespace vm::test {
namespace {

constexpr const char* kPanel = "HelpCanvas/HelpPanel";
constexpr const char* kWindow = "HelpCanvas/HelpPanel/Window";
// Lies beside the window under the same panel, so it cannot be shown while the panel is hidden,
// whatever its own active flag says.
constexpr const char* kAcceptance = "HelpCanvas/HelpPanel/AcceptancePanel";

/// An engine over the help fixtures (levels 1, 5 and 8, the map, the upgrade
/// screen, scenes with triggers) in a given device language.
class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override { Start("en"); }
    void TearDown() override { engine.reset(); }
    void Start(const std::string& language) {
        // The old engine goes before the new one is built; assigning over it would have both alive
        // at once, sharing statics such as HelpManager::Instance.
        engine.reset();
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "help");
        options.language = language;
        // Empty unless a test wants its preferences to outlive a restart; then each engine it
        // starts gets the same folder.
        if (!dataDir.empty()) options.dataDir = dataDir;
        engine = std::make_unique<Engine>(options);
    }
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().LoadSceneNow(scene)) << scene;
        // The help that belongs to a scene is chosen in its first frame, not by the load.
        engine->Step();
    }
    GameObject* Find(const std::string& path) const { return engine->FindObjectByPath(path); }
    bool Shown(const std::string& path) const {
        const GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    void Click(const std::string& path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        std::string error;
        ASSERT_TRUE(engine->GetSystem<UiSystem>()->Act(*o, "click", &error))
            << path << ": " << error;
    }
    // The path is relative to the window, so labels such as SwitchOffButton/Label can be read too.
    // A missing object gives a marker instead of an empty string, because an empty line is a
    // result one test expects.
    std::string Line(const char* which) const {
        const GameObject* o = Find(std::string(kWindow) + "/" + which);
        return o ? o->GetComponent<Text>()->text : "<missing>";
    }
    std::string Picture(const char* which) const {
        const GameObject* o = Find(std::string(kWindow) + "/" + which);
        return o ? o->GetComponent<Image>()->sprite.name : "<missing>";
    }
    size_t PanelSounds() const {
        const auto& sounds = engine->journal().sounds;
        return static_cast<size_t>(std::count_if(sounds.begin(), sounds.end(), [](const auto& s) {
            return s.clip == "openPanelSound";
        }));
    }
    std::unique_ptr<Engine> engine;
    std::filesystem::path dataDir;
};

TEST_F(HelpTest, EnteringLevelEightShowsTheWeightTileHelpAndStopsTime) {
    Open("Level8");
    ASSERT_NE(HelpManager::Instance, nullptr);
    EXPECT_TRUE(HelpManager::Instance->IsOpen());
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_FALSE(Shown(kAcceptance));
    EXPECT_EQ(HelpManager::Instance->currentHelpType, HelpType::WeightTile);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Line("FirstLine/FirstText"), "This stone plates usually open doors");
    EXPECT_EQ(Line("SecondLine/SecondText"),
              "Piere\u2019s weight is equal to sum of Nora and Lamlin weights. Sometimes it could "
              "be useful");
    EXPECT_EQ(Picture("FirstLine/Frame/FirstImage"), "HelpPlate");
    EXPECT_EQ(Picture("SecondLine/Frame/SecondImage"), "HelpScales");

    // Read while the help is open: time must stay exactly here for ten frames and pass it one
    // frame after the close.
    const double frozen = engine->time().time;
    engine->StepFrames(10);
    EXPECT_EQ(engine->time().time, frozen) << "the level waits under the help screen";

    Click(std::string(kWindow) + "/CloseButton");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(HelpManager::Instance->IsOpen());
    EXPECT_EQ(Time::timeScale(), 1);
    // Opening and closing together make one sound; a count of 2 would mean that both play it or
    // that one played it twice.
    EXPECT_EQ(PanelSounds(), 1u);
    engine->Step();
    EXPECT_GT(engine->time().time, frozen);
}

TEST_F(HelpTest, EachSceneOpensTheHelpOfItsLevelOrNone) {
    struct Case {
        const char* scene;
        bool opens;
        // Compared only when opens is true; in the other rows it is a filler.
        HelpType type;
    };
    const Case cases[] = {
        {"Level1", true, HelpType::FirstHelp},     {"Level5", false, HelpType::FirstHelp},
        {"Level8", true, HelpType::WeightTile},    {"MapScene", true, HelpType::Map},
        {"UpgradeScene", true, HelpType::Upgrade}, {"HelpTriggers", false, HelpType::FirstHelp},
    };
    for (const Case& c : cases) {
        // Each scene gets a new engine, so a help or a stopped clock left by the row before does
        // not carry over.
        Start("en");
        Open(c.scene);
        ASSERT_NE(HelpManager::Instance, nullptr) << c.scene;
        EXPECT_EQ(HelpManager::Instance->IsOpen(), c.opens) << c.scene;
        EXPECT_EQ(Time::timeScale(), c.opens ? 0 : 1) << c.scene;
        if (c.opens) {
            EXPECT_EQ(HelpManager::Instance->currentHelpType, c.type) << c.scene;
        }
    }
}

TEST_F(HelpTest, TheLevelNumberPicksTheHelpOutsideTheFixturesToo) {
    // Levels the fixtures do not have, through the same choice the first frame makes.
    const std::pair<int, HelpType> levels[] = {
        {2, HelpType::Acceleration},    {3, HelpType::Hand},   {4, HelpType::Question},
        {11, HelpType::PoisonAndSpawn}, {12, HelpType::Ghost}, {18, HelpType::Cannon},
        {20, HelpType::JewelsAndShama},
    };
    for (const auto& [level, expected] : levels) {
        // Starts as a help that no row expects, so a choice that returns true without setting the
        // type fails below.
        HelpType type = HelpType::Shop;
        EXPECT_TRUE(HelpManager::AutomaticHelp(level, "", type)) << level;
        EXPECT_EQ(type, expected) << level;
    }
    HelpType type;
    for (int quiet : {5, 6, 7, 9, 10, 13, 19, 21, 28})
        EXPECT_FALSE(HelpManager::AutomaticHelp(quiet, "", type)) << quiet;
    // Inside a level the scene's name does not matter.
    EXPECT_FALSE(HelpManager::AutomaticHelp(5, "MapScene", type));
}

TEST_F(HelpTest, SwitchingAHelpOffAsksFirstAndKeepsItOffForGood) {
    // The process id keeps runs side by side apart, and the folder is removed first because a Map
    // = 1 left from an earlier run would keep the help from opening.
    dataDir = std::filesystem::path(::testing::TempDir()) /
              Concat("vassenmoor-help-switch-off-", getpid());
    std::filesystem::remove_all(dataDir);
    // SetUp has already started an engine without this folder; only a restart picks it up.
    Start("en");
    Open("MapScene");
    Click(std::string(kWindow) + "/SwitchOffButton");
    EXPECT_TRUE(Shown(kAcceptance));
    EXPECT_EQ(Time::timeScale(), 0) << "asking does not restart time";

    // Going back keeps the help open and switched on.
    Click(std::string(kAcceptance) + "/Dialog/Back");
    EXPECT_FALSE(Shown(kAcceptance));
    EXPECT_TRUE(Shown(kPanel));
    // The help's name is the preference key. 0 is also what an unset key reads, so this shows that
    // asking and backing out wrote no 1.
    EXPECT_EQ(PlayerPrefs::GetInt("Map"), 0);

    Click(std::string(kWindow) + "/SwitchOffButton");
    Click(std::string(kAcceptance) + "/Dialog/Accept");
    EXPECT_EQ(PlayerPrefs::GetInt("Map"), 1);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(Shown(kAcceptance));
    EXPECT_EQ(Time::timeScale(), 1);

    // A later run of the game: the map stays quiet, other helps still show.
    Start("en");
    Open("MapScene");
    EXPECT_FALSE(HelpManager::Instance->IsOpen());
    EXPECT_EQ(Time::timeScale(), 1);
    // The preference also holds against a direct request, not just against the automatic opening.
    HelpManager::Instance->OpenHelpPanel(HelpType::Map);
    EXPECT_FALSE(HelpManager::Instance->IsOpen());
    Open("UpgradeScene");
    EXPECT_TRUE(HelpManager::Instance->IsOpen());
    // The engine is let go before the folder it keeps its data in is deleted.
    engine.reset();
    std::filesystem::remove_all(dataDir);
}

TEST_F(HelpTest, TheConfirmationShowsAgainClosedOnTheNextHelp) {
    Open("Level8");
    Click(std::string(kWindow) + "/SwitchOffButton");
    // The confirmation covers the help's own buttons; closing from code hides both.
    HelpManager::Instance->CloseHelpPanel();
    EXPECT_FALSE(Shown(kAcceptance));
    EXPECT_EQ(PlayerPrefs::GetInt("WeightTile"), 0) << "closing is not switching off";
    HelpManager::Instance->OpenHelpPanel(HelpType::Ghost);
    EXPECT_TRUE(Shown(kPanel));
    // The panel is back, so this now depends on the confirmation's own active flag: hiding it
    // along with its parent would not be enough.
    EXPECT_FALSE(Shown(kAcceptance));
}

TEST_F(HelpTest, ClosingAlwaysRestartsTimeAtFullSpeed) {
    Open("Level5");
    // A slowed clock shows that closing sets the scale to 1 and does not bring back the value from
    // before: 0.25 goes to 0, then to 1.
    Time::SetTimeScale(0.25f);
    HelpManager::Instance->OpenHelpPanel(HelpType::Piere);
    EXPECT_EQ(Time::timeScale(), 0);
    HelpManager::Instance->CloseHelpPanel();
    EXPECT_EQ(Time::timeScale(), 1);
    // Closing when nothing is open still restarts time, as a close button always does.
    Time::SetTimeScale(0);
    HelpManager::Instance->CloseHelpPanel();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(HelpTest, ARussianDeviceReadsTheRussianLinesAndLabels) {
    struct Case {
        const char* language;
        const char* first;
        const char* second;
        // Expected twice: on the switch-off button and as the question of the confirmation it
        // opens.
        const char* dontShow;
    };
    const Case cases[] = {
        {"ru", "Нора быстрая, но слабая. Она не умеет драться, но зато умеет прыгать",
         "Твоя задача добраться до выхода с уровня", "Больше не показывать эту подсказку"},
        {"en", "Nora is fast, but weak. She can\u2019t fight, but can jump.",
         "You mission is to reach level exit.", "Don't show this help screen"},
    };
    for (const Case& c : cases) {
        Start(c.language);
        Open("Level1");
        EXPECT_EQ(Line("FirstLine/FirstText"), c.first) << c.language;
        EXPECT_EQ(Line("SecondLine/SecondText"), c.second) << c.language;
        EXPECT_EQ(Line("SwitchOffButton/Label"), c.dontShow) << c.language;
        Click(std::string(kWindow) + "/SwitchOffButton");
        const GameObject* question = Find(std::string(kAcceptance) + "/Dialog/Question");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetComponent<Text>()->text, c.dontShow) << c.language;
    }
}

TEST_F(HelpTest, EveryHelpHasBothLinesInBothLanguagesAndRealPictures) {
    for (const char* language : {"en", "ru"}) {
        Start(language);
        Open("Level5");
        HelpManager& help = *HelpManager::Instance;
        // Walks the enum by index, which works only while the values run from 0 without gaps in
        // the order of kNames. A help added there is covered without touching this test.
        for (size_t i = 0; i < EnumNames<HelpType>::kNames.size(); ++i) {
            const auto type = static_cast<HelpType>(i);
            const std::string where = Concat(language, " ", EnumName(type));
            help.OpenHelpPanel(type);
            ASSERT_TRUE(help.IsOpen()) << where;
            EXPECT_FALSE(Line("FirstLine/FirstText").empty()) << where;
            EXPECT_FALSE(Line("SecondLine/SecondText").empty()) << where;
            EXPECT_NE(Line("FirstLine/FirstText"), Line("SecondLine/SecondText")) << where;
            EXPECT_TRUE(IconAtlas::Has(Picture("FirstLine/Frame/FirstImage"))) << where;
            EXPECT_TRUE(IconAtlas::Has(Picture("SecondLine/Frame/SecondImage"))) << where;
            EXPECT_NE(Picture("FirstLine/Frame/FirstImage"),
                      Picture("SecondLine/Frame/SecondImage"))
                << where;
            help.CloseHelpPanel();
        }
        EXPECT_TRUE(engine->journal().logs.empty() ||
                    std::none_of(engine->journal().logs.begin(), engine->journal().logs.end(),
                                 [](const std::string& l) {
                                     // Any log line that names the shipped texts counts as a
                                     // complaint about them; other lines are let through.
                                     return l.find("Settings/Texts") != std::string::npos;
                                 }))
            << "the shipped texts are complete";
    }
}

TEST_F(HelpTest, TheLinesKeepTheirExactSpelling) {
    // The texts as written, odd spaces and typographic marks included.
    struct Case {
        const char* language;
        HelpType type;
        const char* first;
        const char* second;
    };
    // Adjacent literals join without a break, so the pieces of the Russian question text form one
    // line with just the spaces inside the quotes.
    const Case cases[] = {
        {"en", HelpType::Acceleration,
         "Nora can accelerate so you can run by enemies and over sinking  objects",
         "Find the key to open the lock"},
        {"en", HelpType::Energy, "Pay attention \u2013 every action wastes your energy",
         "Use these buttons to restore health or energy"},
        {"en", HelpType::Hand,
         "Objects with sigh of hand over them are heavy, only Piere can move them",
         "Use mini-map to navigate in the  level"},
        {"ru", HelpType::Question,
         "Знак вопроса означает, что с этим предметом можно взаимодействовать.Внимание: зеленый "
         "для "
         "Норы,красный-Пьеру,синий-Ламлину",
         "Маленький знак вопроса означает, что этот предмет связан с соответтвующим большим знаком "
         "вопроса "},
        {"en", HelpType::Map, "You can open next level by spending three gears",
         "You can improve heroes\u2019 abilities by pressing on this button"},
        {"ru", HelpType::Shop, nullptr, "Или приобрести запасы здоровья и энергии"},
        {"en", HelpType::Shop, nullptr, "Or you can purchase health and energy  for your heroes"},
    };
    for (const Case& c : cases) {
        Start(c.language);
        Open("Level5");
        HelpManager::Instance->OpenHelpPanel(c.type);
        // The Shop rows give no first line; comparing a string with a null pointer would be
        // undefined behaviour.
        if (c.first) {
            EXPECT_EQ(Line("FirstLine/FirstText"), c.first) << EnumName(c.type);
        }
        EXPECT_EQ(Line("SecondLine/SecondText"), c.second) << EnumName(c.type);
    }
}

TEST_F(HelpTest, BrokenTextsAreNamedAndTheHelpStillOpens) {
    Open("Level5");
    HelpManager& help = *HelpManager::Instance;
    // Swapped on the live manager after the scene has opened, so it takes effect with the next
    // help that is opened.
    help.helpTexts = "Settings/BrokenHelpTexts";
    struct Case {
        HelpType type;
        const char* place;
    };
    const Case cases[] = {{HelpType::Ghost, "/help/Ghost/en"},
                          {HelpType::Cannon, "/help/Cannon/en"},
                          {HelpType::Map, "/help/Map/en"}};
    for (const Case& c : cases) {
        // Emptied so that each broken entry must be reported by its own opening, not by an earlier
        // one.
        engine->journal().logs.clear();
        help.OpenHelpPanel(c.type);
        EXPECT_TRUE(help.IsOpen()) << c.place;
        EXPECT_EQ(Line("FirstLine/FirstText"), "") << c.place;
        // The picture follows from the help's type and not from the texts, so it is right even
        // when the lines cannot be read.
        EXPECT_EQ(Picture("FirstLine/Frame/FirstImage"), help.FirstSprite(c.type).name)
            << "the pictures still change";
        const auto& logs = engine->journal().logs;
        // One log line must carry both the texts' path and the place in them, such as
        // /help/Ghost/en; two separate lines would not do.
        EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& l) {
            return l.find("Settings/BrokenHelpTexts") != std::string::npos &&
                   l.find(c.place) != std::string::npos;
        })) << c.place;
        help.CloseHelpPanel();
    }
}

TEST_F(HelpTest, NorasFirstJumpInTheFirstLevelShowsTheEnergyHelpOnceSheHasLanded) {
    Open("Level1");
    HelpManager& help = *HelpManager::Instance;
    ASSERT_EQ(help.currentHelpType, HelpType::FirstHelp);
    // Time stands still until this help is closed, and she could neither leave the ground nor
    // land.
    help.CloseHelpPanel();
    auto* nora = FindObjectOfType<AlienorTheMessenger>();
    ASSERT_NE(nora, nullptr);
    // The take-off is set on the animator directly, without a call to Jump. The 0.2 seconds that
    // follow catch her before the landing, and the 2 seconds after them let her land.
    nora->GetComponent<Animator>()->SetBool("IsOnGround", false);
    engine->StepSeconds(0.2);
    EXPECT_FALSE(help.IsOpen()) << "time must not stop while she is in the air";
    EXPECT_GT(Time::timeScale(), 0);
    engine->StepSeconds(2);
    ASSERT_TRUE(nora->isOnGround);
    EXPECT_TRUE(help.IsOpen());
    EXPECT_EQ(help.currentHelpType, HelpType::Energy);
    EXPECT_EQ(Time::timeScale(), 0);
    help.CloseHelpPanel();
    engine->StepSeconds(2);
    nora->Jump({0, 0});
    EXPECT_FALSE(help.IsOpen()) << "only the first jump explains energy";
}

TEST_F(HelpTest, NorasJumpInOtherLevelsShowsNoHelp) {
    Open("Level8");
    // Level 8 opens its own help on entry; it is closed so that a panel open afterwards could come
    // only from the jump.
    HelpManager::Instance->CloseHelpPanel();
    auto* nora = FindObjectOfType<AlienorTheMessenger>();
    ASSERT_NE(nora, nullptr);
    nora->Jump({0, 0});
    EXPECT_FALSE(HelpManager::Instance->IsOpen());
}

}  // namespace
}  // namespace vm::test

namespace vm::test {
namespace {

// Runs without the help folder that HelpTest puts ahead of the asset roots, so Level1 is not taken
// from there.
class ShippedLevelHelpTest : public EngineTest {};

TEST_F(ShippedLevelHelpTest, TheFirstLevelGreetsANewPlayerWithTheFirstHelp) {
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Level1"));
    engine->Step();
    ASSERT_NE(HelpManager::Instance, nullptr) << "the first level carries the help screens";
    EXPECT_TRUE(HelpManager::Instance->IsOpen());
    EXPECT_EQ(HelpManager::Instance->currentHelpType, HelpType::FirstHelp);
    EXPECT_EQ(Time::timeScale(), 0) << "the help opens after the level has started its clock";
}

}  // namespace
}  // namespace vm::test
