// The level's shop on the option panel: supplies and the checkpoint restore for a
// gear or a rewarded video, through the panel's own buttons.

#include <gtest/gtest.h>

#include <string>

#include "core/checkpoint_manager.h"
#include "core/panel_level_fixture.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/advertisment_manager.h"
#include "progress/rewarded_video_card.h"
#include "progress/save_notice.h"
#include "progress/saved_progress.h"
#include "progress/shop_test_support.h"

namespace vm::test {
namespace {

// Ends with a slash so that an item's name can be appended directly; kWindow has none, and its
// users add their own.
constexpr const char* kShop = "PanelsCanvas/Panels/OptionPanel/PauseRepresentation/Shop/";
constexpr const char* kWindow = "PanelsCanvas/Panels/OptionPanel/Acceptance";
constexpr const char* kCard = "RewardedVideoCanvas/Card";

class CheckpointShopTest : public PanelLevelTest {
  protected:
    void SetUp() override {
        PanelLevelTest::SetUp();
        Open("Level5");
        // Looked up after Open, because the hero belongs to the level just loaded.
        nora = HeroNamed(HeroName::AlieonorTheMessenger);
        ASSERT_NE(nora, nullptr);
    }
    // Tests set gears and supplies before calling this, so the panel opens on those numbers.
    void Pause() {
        Click("PanelsCanvas/PauseButton");
        engine->StepFrames(2);
        ASSERT_EQ(State(), GameState::Pause);
    }
    // Needs the pause panel open, since kShop names the shop inside it. After a death the shop has
    // another path and is clicked directly.
    void Choose(const char* item) {
        Click(std::string(kShop) + item);
        engine->Step();
        ASSERT_TRUE(Shown(kWindow));
    }
    // Makes no claim about the window afterwards: a purchase closes it, while a refusal or a video
    // leaves it to the caller to check.
    void Press(const char* button) {
        Click(Concat(kWindow, "/Window/", button));
        engine->Step();
    }
    std::string WindowText() const { return Get<Text>(Concat(kWindow, "/Window/Text"))->text; }
    bool ImageShown() const { return Shown(Concat(kWindow, "/Window/Image")); }
    /// Frames of the wall clock: the open panel holds the game's time at 0.
    void RealSeconds(double seconds) { engine->StepFrames(static_cast<int>(seconds * 60)); }
    // Chooses how the next videos behave; the empty setting gives an ordinary video that plays on
    // the card. Set it before the shop is opened.
    static void SetVideos(const char* setting) {
        PlayerPrefs::SetString(RewardedVideoCard::kSettingKey, setting);
    }
    Hero* nora = nullptr;
};

// Ties a shop item's object name to the preference that counts that supply.
struct ItemCase {
    const char* item;
    const char* key;
};

class ShopItemTest : public CheckpointShopTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ShopItemTest, OneGearBuysOneSupplyAndTheCountersShowIt) {
    const ItemCase& c = GetParam();
    SavedProgress::SetInt(PrefKeys::Gears, 1);
    // Starting from 2 shows that a purchase adds to the stock: setting it to 1 would fail.
    SavedProgress::SetInt(c.key, 2);
    Pause();
    Choose(c.item);
    EXPECT_EQ(WindowText(), "Buy");
    EXPECT_TRUE(ImageShown());
    Press("GearButton");
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 0);
    EXPECT_EQ(SavedProgress::GetInt(c.key), 3);
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_EQ(State(), GameState::Pause) << "a supply leaves the game paused";
    // Compared as strings, because two const char pointers would compare addresses. Of the four
    // supplies, this one has its counter in the level checked.
    if (std::string(c.key) == PrefKeys::HealAmmount) {
        EXPECT_EQ(Get<Text>("Canvas/HealButton/Counter")->text, "3");
    }
}

INSTANTIATE_TEST_SUITE_P(Supplies, ShopItemTest,
                         ::testing::Values(ItemCase{"Health", PrefKeys::HealAmmount},
                                           ItemCase{"Alieonor", PrefKeys::AlieonorsRenewer},
                                           ItemCase{"Piere", PrefKeys::PiereRenewer},
                                           ItemCase{"Lambert", PrefKeys::LambertRenewer}));

TEST_F(CheckpointShopTest, WithNoGearsTheWindowSaysSoAndNothingIsBought) {
    SavedProgress::SetInt(PrefKeys::Gears, 0);
    Pause();
    Choose("Health");
    Press("GearButton");
    EXPECT_EQ(WindowText(), "Not enough gears :(((");
    // The picture gives way to the message.
    EXPECT_FALSE(ImageShown());
    EXPECT_TRUE(Shown(kWindow));
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::HealAmmount), 0);
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 0);
    Press("Close");
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_TRUE(Shown(kPanel)) << "the pause panel stays";
}

// The card runs on real time while the pause holds the game's time at 0.
TEST_F(CheckpointShopTest, AVideoWatchedToItsEndGivesTheItemForNothing) {
    // More gears than the price, so a gear taken by mistake would show in the count at the end.
    SavedProgress::SetInt(PrefKeys::Gears, 4);
    Pause();
    Choose("Piere");
    Press("VideoButton");
    ASSERT_TRUE(Shown(kCard));
    EXPECT_EQ(Get<Text>(Concat(kCard, "/Countdown/Seconds"))->text, "5");
    EXPECT_FALSE(Get<Text>(Concat(kCard, "/Tip"))->text.empty()) << "a tip from the text table";
    // After 2.5 of the 5 seconds, 2.5 remain and the countdown rounds up to 3.
    RealSeconds(2.5);
    EXPECT_EQ(Get<Text>(Concat(kCard, "/Countdown/Seconds"))->text, "3");
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::PiereRenewer), 0) << "nothing before the end";
    // Brings the total to 5.5 seconds, just past the end of the card.
    RealSeconds(3);
    EXPECT_FALSE(Shown(kCard));
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::PiereRenewer), 1);
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 4);
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_EQ(Time::timeScale(), 0) << "still paused";
}

struct VideoCase {
    const char* name;
    const char* setting;
    // True when the test closes the card itself; otherwise the video has to fail with no card left
    // on the screen.
    bool closeEarly;
    const char* says;
};

class VideoOutcomeTest : public CheckpointShopTest,
                         public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoOutcomeTest, AVideoThatIsNotWatchedGivesNothingAndSaysWhy) {
    const VideoCase& c = GetParam();
    SetVideos(c.setting);
    SavedProgress::SetInt(PrefKeys::Gears, 2);
    Pause();
    Choose("Health");
    Press("VideoButton");
    if (c.closeEarly) {
        ASSERT_TRUE(Shown(kCard));
        // One second into a card of five, well before a reward is due.
        RealSeconds(1);
        Click(Concat(kCard, "/Close"));
        engine->Step();
    }
    EXPECT_FALSE(Shown(kCard));
    // Longer than a whole video, so a reward that was still pending would have arrived by the
    // checks below.
    RealSeconds(6);
    EXPECT_EQ(WindowText(), c.says);
    EXPECT_FALSE(ImageShown());
    EXPECT_TRUE(Shown(kWindow));
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::HealAmmount), 0);
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 2);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, VideoOutcomeTest,
                         ::testing::Values(VideoCase{"Skipped", "", true, "Ads was skipped :((("},
                                           VideoCase{"Failed", RewardedVideoCard::kFails, false,
                                                     "Something went wrong"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckpointShopTest, WithNoVideoReadyTheVideoButtonDoesNothing) {
    SetVideos(RewardedVideoCard::kNoVideo);
    Pause();
    Choose("Health");
    EXPECT_FALSE(Get<Button>(Concat(kWindow, "/Window/VideoButton"))->interactable);
    ASSERT_NE(AdvertismentManager::Instance, nullptr);
    // Asks for the video directly, past the disabled button, so the manager has to refuse on its
    // own as well.
    AdvertismentManager::Instance->ShowRewardableAds();
    RealSeconds(6);
    EXPECT_FALSE(Shown(kCard));
    EXPECT_EQ(WindowText(), "Buy") << "the window is as it was";
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::HealAmmount), 0);
}

TEST_F(CheckpointShopTest, TheRestoreIsOfferedOnlyOnceACheckpointIsRecorded) {
    // With a gear at hand, the missing checkpoint is the only thing that can keep the restore
    // disabled.
    SavedProgress::SetInt(PrefKeys::Gears, 1);
    Pause();
    const std::string restore = std::string(kShop) + "Checkpoint";
    EXPECT_FALSE(Get<Button>(restore)->interactable) << "a gear would buy nothing";
    Click("PanelsCanvas/Panels/OptionPanel/PauseRepresentation/Continue");
    // Resuming takes some frames after the click, so the state is read half a second later.
    RealSeconds(0.5);
    ASSERT_EQ(State(), GameState::Active);

    const Vec3 marker = Find("MarkerA")->transform().position();
    // Standing on the marker records the checkpoint. The second teleport takes her away again, so
    // that coming back can be measured.
    Teleport(*nora, marker);
    Teleport(*nora, {0, 0.05f, 30});
    // Half her health leaves her alive: the restore is bought from the pause here, not after a
    // death.
    nora->DecreaseHealth(nora->health / 2);
    Pause();
    engine->Step();
    ASSERT_TRUE(Get<Button>(restore)->interactable);
    Choose("Checkpoint");
    EXPECT_EQ(WindowText(), "Load level from checkpoint for");
    EXPECT_FALSE(ImageShown());
    Press("GearButton");
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 0);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(State(), GameState::Active);
    EXPECT_EQ(Time::timeScale(), 1);
    // The restore need not put her exactly on the marker, so anything within 2 units passes.
    EXPECT_LT(glm::distance(nora->transform().position(), marker), 2.0f);
}

TEST_F(CheckpointShopTest, AVideoWatchedForTheRestorePutsTheHeroesBackForNothing) {
    const Vec3 marker = Find("MarkerA")->transform().position();
    Teleport(*nora, marker);
    Teleport(*nora, {0, 0.05f, 30});
    SavedProgress::SetInt(PrefKeys::Gears, 3);
    Pause();
    engine->Step();
    Choose("Checkpoint");
    Press("VideoButton");
    ASSERT_TRUE(Shown(kCard));
    // Half a second past the end of the video. Unlike a supply, the restore then closes the panel
    // and sets time running again.
    RealSeconds(5.5);
    EXPECT_FALSE(Shown(kCard));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(State(), GameState::Active);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 3);
    EXPECT_LT(glm::distance(nora->transform().position(), marker), 2.0f);
}

TEST_F(CheckpointShopTest, AfterADeathTheShopSellsSuppliesBesideTheRestore) {
    Teleport(*nora, Find("MarkerA")->transform().position());
    nora->DecreaseHealth(1000);
    // Game time still runs after the death, so this steps in game seconds, unlike the waits on the
    // paused panel.
    engine->StepSeconds(2.5);
    ASSERT_EQ(State(), GameState::WaitForCheckpointLoad);
    SavedProgress::SetInt(PrefKeys::Gears, 1);
    // The panel has a second shop for the state after a death, outside the path in kShop; both use
    // the same acceptance window.
    Click("PanelsCanvas/Panels/OptionPanel/CheckpointRepresentation/Shop/Health");
    engine->Step();
    Press("GearButton");
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::HealAmmount), 1);
    EXPECT_EQ(State(), GameState::WaitForCheckpointLoad) << "the restore is still the player's";
}

// On the desktop Esc leaves the topmost window first: the card (skipping its video),
// then the shop's window, and only then the pause.
TEST_F(CheckpointShopTest, EscapeLeavesTheCardThenTheWindowThenThePause) {
    Pause();
    Choose("Health");
    Press("VideoButton");
    ASSERT_TRUE(Shown(kCard));
    // Sends the release as well, each in its own frame, so that the next call is a fresh press and
    // not a key still held.
    const auto escape = [this] {
        engine->input().Queue({InputEvent::Type::KeyDown, 0, {0, 0}, KeyCode::Escape});
        engine->Step();
        engine->input().Queue({InputEvent::Type::KeyUp, 0, {0, 0}, KeyCode::Escape});
        engine->Step();
    };
    escape();
    EXPECT_FALSE(Shown(kCard));
    // Closing the card with the key counts as skipping, with the same message as its Close button.
    EXPECT_EQ(WindowText(), "Ads was skipped :(((");
    escape();
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_EQ(State(), GameState::Pause);
    escape();
    // Leaving the pause takes time here too, as it does after Continue.
    RealSeconds(0.5);
    EXPECT_EQ(State(), GameState::Active);
}

// A purchase whose save fails must not take the gears: the player keeps them, the
// window and the notice say the progress was not saved, and once the disk takes
// writes again the same purchase goes through.
TEST_F(CheckpointShopTest, APurchaseThatCannotBeSavedTakesNothing) {
    SavedProgress::SetInt(PrefKeys::Gears, 2);
    Pause();
    Choose("Health");
    {
        // Saves are refused until the end of this block; the second purchase below depends on
        // that.
        BlockedSaves full;
        Press("GearButton");
        EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 2);
        EXPECT_EQ(SavedProgress::GetInt(PrefKeys::HealAmmount), 0);
        EXPECT_EQ(WindowText(), "Progress could not be saved");
        EXPECT_TRUE(Shown(kWindow));
        engine->Step();
        EXPECT_TRUE(Shown("SaveNoticeCanvas/Notice"));
    }
    // A separate Preferences object reads the file itself, so the count in memory cannot hide what
    // was written.
    EXPECT_EQ(Preferences(SaveFilePath("/prefs.json")).GetInt(PrefKeys::Gears), 2)
        << "the disk holds the old count";
    // The refusal left the window open on the same item, so it can be pressed again without
    // choosing anew.
    Press("GearButton");
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 1);
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::HealAmmount), 1);
    // The game is still paused after buying a supply, so the notice has to run out on real time.
    RealSeconds(5);
    EXPECT_FALSE(Shown("SaveNoticeCanvas/Notice")) << "the notice goes after a few seconds";
}

}  // namespace
}  // namespace vm::test
