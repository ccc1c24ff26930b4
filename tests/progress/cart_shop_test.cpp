// The upgrade screen's cart shop, the action track's picture, and purchases of the
// menus whose save cannot reach the disk.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/core/transform.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/menu_flow_fixture.h"
#include "progress/save_file.h"
#include "progress/shop_test_support.h"
#include "progress/skip_level_button.h"
#include "progress/upgrade_manager.h"
#include "progress/upgrade_panel.h"
#include "ui/help_manager.h"

namespace vm::test {
namespace {

constexpr const char* kShop = "ShopCanvas/ShopPanel";
constexpr const char* kWindow = "ShopCanvas/ShopPanel/BuyAcceptancePanel";

// The helpers are public, and Click is made public again, because the BlockedCase lambdas call
// them from outside the class.
class CartShopTest : public MenuFlowTest {
  public:
    using MenuFlowTest::Click;
    // Preferences are written before the scene opens so that it starts from them. The help key
    // marks the upgrade help as already seen, which keeps its panel from opening over the screen.
    void OpenScreen(int gears, int completed = 3) {
        SetPref(SavedProgress::HelpKey(HelpType::Upgrade), 1);
        SetPref(PrefKeys::CompletedLevel, completed);
        SetPref(PrefKeys::Gears, gears);
        Open("UpgradeScene");
        engine->Step();
    }
    // Marks the shop's help as seen before the click. A test about that help has to click the cart
    // itself.
    void OpenShop() {
        SetPref(SavedProgress::HelpKey(HelpType::Shop), 1);
        Click("UpgradeCanvas/Cart");
        engine->Step();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Shown(kShop));
    }
    void Choose(const char* item) {
        Click(Concat(kShop, "/Window/Items/", item));
        engine->Step();
        ASSERT_TRUE(Shown(kWindow));
    }
    // Does not check that the window closed, as a refused purchase leaves it open.
    void Buy() {
        Click(Concat(kWindow, "/Window/Buy"));
        engine->Step();
    }
    std::string WindowText() const {
        return Find(Concat(kWindow, "/Window/Text"))->GetComponent<Text>()->text;
    }
    std::string Stock(const char* item) const {
        return Find(Concat(kShop, "/Window/Items/", item, "/Stock"))->GetComponent<Text>()->text;
    }
};

TEST_F(CartShopTest, TheCartOpensTheShopWithItsHelpTheFirstTime) {
    OpenScreen(0);
    Click("UpgradeCanvas/Cart");
    engine->Step();
    EXPECT_TRUE(Shown(kShop));
    EXPECT_TRUE(Shown("HelpCanvas/HelpPanel"));
    EXPECT_EQ(HelpManager::Instance->currentHelpType, HelpType::Shop);
}

TEST_F(CartShopTest, OneGearBuysTheChosenSupplyAndItsStockShowsIt) {
    OpenScreen(1);
    // Written once the screen is already open, so the shop has to read the stock when it opens.
    SetPref(PrefKeys::LambertRenewer, 2);
    OpenShop();
    EXPECT_EQ(Stock("Lambert"), "2");
    Choose("Lambert");
    EXPECT_EQ(WindowText(), "Buy");
    Buy();
    EXPECT_EQ(Pref(PrefKeys::Gears), 0);
    EXPECT_EQ(Pref(PrefKeys::LambertRenewer), 3);
    EXPECT_EQ(Pref(PrefKeys::PiereRenewer), 0) << "only the chosen supply";
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_EQ(Stock("Lambert"), "3");
    // The gear counter belongs to the screen behind the shop and must be refreshed by the purchase
    // too.
    EXPECT_EQ(Find("UpgradeCanvas/Gears/Count")->GetComponent<Text>()->text, "0");
}

TEST_F(CartShopTest, WithNoGearsTheWindowSaysSoAndStaysOpen) {
    OpenScreen(0);
    OpenShop();
    Choose("Health");
    Buy();
    EXPECT_EQ(WindowText(), "Not enought gears");
    EXPECT_TRUE(Shown(kWindow));
    EXPECT_EQ(Pref(PrefKeys::HealAmmount), 0);
    Click(Concat(kWindow, "/Window/Close"));
    EXPECT_FALSE(Shown(kWindow));
    Click(Concat(kShop, "/Window/Close"));
    EXPECT_FALSE(Shown(kShop));
}

TEST_F(CartShopTest, TheActionTrackShowsTheActionOfTheHeroInFront) {
    OpenScreen(0);
    // The same Image is read through all turns: turning swaps its sprite.
    const Image* icon = Find("UpgradeCanvas/UpgradePanel/Action/Icon")->GetComponent<Image>();
    const char* expected[] = {"Sprint", "Hammer", "Fireball"};
    for (int turn = 0; turn < 3; ++turn) {
        EXPECT_EQ(icon->sprite.name, expected[turn]) << "turn " << turn;
        Click("UpgradeCanvas/TurnRight");
        // Gives the turn time to finish before the icon is read and the next click comes.
        engine->StepSeconds(1.5);
    }
    EXPECT_EQ(icon->sprite.name, "Sprint") << "a full turn brings Nora back";
}

// Every purchase of the menus: with the disk refusing writes, the player keeps the
// gears and gets nothing, in memory and on the next start alike.
struct BlockedCase {
    const char* name;
    const char* scene;
    // Runs twice in the test, first refused and then accepted, so it must not rely on state left
    // by its first run.
    std::function<void(CartShopTest&)> buy;
    std::function<int()> bought;  // what the purchase gives, 0 before it
};

class BlockedPurchaseTest : public CartShopTest,
                            public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedPurchaseTest, APurchaseThatCannotBeSavedKeepsTheGears) {
    const BlockedCase& c = GetParam();
    SetPref(SavedProgress::HelpKey(HelpType::Map), 1);
    SetPref(PrefKeys::TestGears, 1);
    SetPref(PrefKeys::FirstEnergyHeal, 1);
    OpenScreen(5, 5);
    // OpenScreen has already opened the upgrade screen; a purchase made elsewhere needs its own
    // scene on top of the same preferences.
    if (std::string(c.scene) != "UpgradeScene") Open(c.scene);
    {
        // Writes fail for as long as this object lives, so the closing brace is what makes saving
        // work again.
        BlockedSaves full;
        c.buy(*this);
        EXPECT_EQ(Pref(PrefKeys::Gears), 5);
        EXPECT_EQ(c.bought(), 0);
        // The notice is looked for after a frame has run, while the checks above hold right after
        // the purchase.
        engine->Step();
        EXPECT_TRUE(Shown("SaveNoticeCanvas/Notice")) << "the player is told";
    }
    // A new start drops what was in memory, so the gears read next are those on the disk.
    StartGame();
    EXPECT_EQ(Pref(PrefKeys::Gears), 5);
    Open(c.scene);
    EXPECT_EQ(c.bought(), 0) << "nothing of it on the disk";
    c.buy(*this);
    // Prices differ between the cases, so the test asks only that some gears went.
    EXPECT_LT(Pref(PrefKeys::Gears), 5) << "the same purchase goes through once it can be saved";
    EXPECT_EQ(c.bought(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, BlockedPurchaseTest,
    ::testing::Values(
        BlockedCase{"Upgrade", "UpgradeScene",
                    [](CartShopTest& t) {
                        // The track is picked by a direct call, but the purchase itself goes
                        // through the real buy button.
                        FindObjectOfType<UpgradePanel>()->UpgradeButtonClicked("Health");
                        t.Click("UpgradeCanvas/InformationalPanel/UpgradeOn/BuyButton");
                    },
                    [] {
                        // Reads this one hero's level, so the purchase above has to apply to the
                        // hero the screen opens with.
                        return UpgradeManager::Instance->LevelOf(HeroName::AlieonorTheMessenger,
                                                                 UpgradeType::Health);
                    }},
        BlockedCase{"Supply", "UpgradeScene",
                    [](CartShopTest& t) {
                        t.OpenShop();
                        t.Choose("Health");
                        t.Buy();
                    },
                    [] { return SavedProgress::GetInt(PrefKeys::HealAmmount); }},
        BlockedCase{"Skip", "MapScene",
                    [](CartShopTest&) {
                        SkipLevelButton* skip = FindObjectOfType<SkipLevelButton>(true);
                        // With 5 levels completed, a skip with levelToSkip at 7 brings the count
                        // to 6, and bought then reads 6 - 5 = 1.
                        skip->levelToSkip = 7;
                        skip->SkipLevel();
                    },
                    [] { return SavedProgress::GetInt(PrefKeys::CompletedLevel) - 5; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm::test
