/*
 * Carries a purchase from the chosen item to its payment. OpenAcceptancePanel stores the choice in
 * currentCheckpointItem, and GearButton and GetReward later hand out whatever is stored there, so
 * the window has to be opened for an item first. HandOut then splits on the item's storage key:
 * supplies go to BuyItem or GetItem, the checkpoint to BuyCheckpoint or GetCheckpoint. Supplies
 * and the gear-paid restore pass through Settled, and the window closes only after a successful
 * save.
 */
#include "progress/checkpoint_panel.h"

#include "core/checkpoint_manager.h"
#include "core/option_panel_controller.h"
#include "core/text_table.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/advertisment_manager.h"
#include "progress/panel_sound.h"
#include "progress/saved_progress.h"
#include "progress/shop_items.h"

VM_REGISTER_COMPONENT(CheckpointPanel, vm::Component)

namespace {
void Show(const vm::Ref<vm::GameObject>& object, bool shown) {
    if (vm::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void CheckpointPanel::Reflect(vm::FieldList<CheckpointPanel>& f) {
    f.Add("acceptancePanel", &CheckpointPanel::acceptancePanel);
    f.Add("text", &CheckpointPanel::text);
    f.Add("acceptanceImage", &CheckpointPanel::acceptanceImage);
    f.Add("currentCheckpointItem", &CheckpointPanel::currentCheckpointItem);
    f.Add("healthSprite", &CheckpointPanel::healthSprite);
    f.Add("alieonorSprite", &CheckpointPanel::alieonorSprite);
    f.Add("piereSprite", &CheckpointPanel::piereSprite);
    f.Add("lambertSprite", &CheckpointPanel::lambertSprite);
    f.Add("adsButton", &CheckpointPanel::adsButton);
}

void CheckpointPanel::Awake() {
    Show(acceptancePanel, false);
}

// Health, Checkpoint and a value outside the enum end at healthSprite, so a valid reference is
// returned in every case. It refers to a field of this panel and must not outlive it.
const vm::Sprite& CheckpointPanel::SpriteOf(CheckpointItemType item) const {
    switch (item) {
        case CheckpointItemType::Alieonor:
            return alieonorSprite;
        case CheckpointItemType::Piere:
            return piereSprite;
        case CheckpointItemType::Lambert:
            return lambertSprite;
        case CheckpointItemType::Health:
        case CheckpointItemType::Checkpoint:
            break;
    }
    return healthSprite;
}

// Looks the key up in the text table and shows or hides the item picture with it. Messages that
// are not about buying a supply pass false, so that no picture stands beside them.
void CheckpointPanel::Say(const char* key, bool showImage) {
    if (vm::Text* t = text.Get()) t->text = TextTable::Line(key);
    if (vm::Image* image = acceptanceImage.Get()) image->gameObject().SetActive(showImage);
}

void CheckpointPanel::OpenAcceptancePanel(const std::string& itemType) {
    const std::optional<CheckpointItemType> item = ShopItems::Named(itemType);
    // An unknown name leaves the window and the previous choice untouched, and no sound plays.
    if (!item) return;
    PanelSound::Play();
    Show(acceptancePanel, true);
    currentCheckpointItem = *item;
    // Readiness is read once per opening. Without an ad manager it is false, which disables the
    // video button.
    const bool ready = AdvertismentManager::Instance && AdvertismentManager::Instance->IsReady();
    if (vm::GameObject* ads = adsButton.Get()) {
        if (auto* button = ads->GetComponent<vm::Button>()) button->interactable = ready;
    }
    // The checkpoint is offered by text alone, so the method leaves before a sprite is chosen.
    if (currentCheckpointItem == CheckpointItemType::Checkpoint) {
        Say("ShopCheckpoint", false);
        return;
    }
    Say("ShopBuy", true);
    if (vm::Image* image = acceptanceImage.Get()) image->sprite = SpriteOf(currentCheckpointItem);
}

void CheckpointPanel::GearButton() {
    // A count of zero or less is refused before anything is settled, and the window stays open
    // with the reason.
    if (SavedProgress::GetInt(PrefKeys::Gears) <= 0) {
        Say("ShopNoGears", false);
        return;
    }
    HandOut(true);
}

void CheckpointPanel::AdsButton() {
    if (AdvertismentManager::Instance) AdvertismentManager::Instance->ShowRewardableAds();
}

// The video request carries no item, so the reward goes to the item that is current when this is
// called.
void CheckpointPanel::GetReward() {
    HandOut(false);
}

void CheckpointPanel::AdsSkipped() {
    Say("ShopVideoSkipped", false);
}

void CheckpointPanel::AdsProblems() {
    Say("ShopVideoFailed", false);
}

void CheckpointPanel::HandOut(bool paid) {
    // A null key marks an item without a stored supply, which is handled as the checkpoint.
    const char* key = ShopItems::KeyOf(currentCheckpointItem);
    if (!key) {
        paid ? BuyCheckpoint() : GetCheckpoint();
        return;
    }
    paid ? BuyItem(key) : GetItem(key);
}

bool CheckpointPanel::Settled(const char* key, bool paid) {
    const bool saved = ShopItems::Settle(key, paid);
    // The counters are refreshed whether or not the save succeeded.
    ShopItems::RefreshCounters();
    // The window stays open with the reason when the change could not be saved.
    if (!saved) Say("SaveFailed", false);
    return saved;
}

void CheckpointPanel::BuyItem(const std::string& item) {
    if (Settled(item.c_str(), true)) Show(acceptancePanel, false);
}

void CheckpointPanel::GetItem(const std::string& item) {
    if (Settled(item.c_str(), false)) Show(acceptancePanel, false);
}

bool CheckpointPanel::CheckpointRecorded() {
    return CheckpointManager::Instance && CheckpointManager::Instance->IsChecpointReached();
}

void CheckpointPanel::BuyCheckpoint() {
    // With nothing recorded the restore would only resume: it is not worth a gear.
    if (!CheckpointRecorded()) return;
    // The null key means that no supply goes with this payment. The restore waits for the saved
    // payment, so a failed save leaves the level as it is.
    if (Settled(nullptr, true)) Restore();
}

void CheckpointPanel::GetCheckpoint() {
    ShopItems::RefreshCounters();
    Restore();
}

// Sets time running at normal speed, loads the checkpoint if there is a manager, then closes both
// the window and the option panel around it.
void CheckpointPanel::Restore() {
    vm::Time::SetTimeScale(1);
    if (CheckpointManager::Instance) CheckpointManager::Instance->LoadCheckpointInformation();
    Show(acceptancePanel, false);
    if (OptionPanelController::Instance) OptionPanelController::Instance->ClosePanel();
}

void CheckpointPanel::CloseAcceptancePanel() {
    PanelSound::Play();
    Show(acceptancePanel, false);
}
