/*
 * Confirms and carries out the purchase of one supply. SetTypeAndSprite() has to run before Buy():
 * it stores the preference key that Buy() settles, and sets the picture and the question. Buy()
 * then either closes the window or leaves it open with a message saying why nothing was completed.
 */
#include "progress/buy_acceptance_panel.h"

#include "core/text_table.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/saved_progress.h"
#include "progress/shop_items.h"

VM_REGISTER_COMPONENT(BuyAcceptancePanel, vm::Component)

void BuyAcceptancePanel::Reflect(vm::FieldList<BuyAcceptancePanel>& f) {
    f.Add("heal", &BuyAcceptancePanel::heal);
    f.Add("alieonor", &BuyAcceptancePanel::alieonor);
    f.Add("piere", &BuyAcceptancePanel::piere);
    f.Add("lambert", &BuyAcceptancePanel::lambert);
    f.Add("image", &BuyAcceptancePanel::image);
    f.Add("text", &BuyAcceptancePanel::text);
    // "type" names the component in a scene; the item goes by "item" there.
    f.Add("item", &BuyAcceptancePanel::type);
    f.Add("prefType", &BuyAcceptancePanel::prefType);
    f.Add("buyButton", &BuyAcceptancePanel::buyButton);
}

void BuyAcceptancePanel::Awake() {
    if (vm::Button* button = buyButton.Get()) button->onClick.AddListener(this, [this] { Buy(); });
}

// Looks the key up in the text table; a window with no text assigned shows no message.
void BuyAcceptancePanel::Say(const char* key) {
    if (vm::Text* t = text.Get()) t->text = TextTable::Line(key);
}

void BuyAcceptancePanel::SetTypeAndSprite(CheckpointItemType itemType) {
    type = itemType;
    Say("ShopBuy");
    const char* key = ShopItems::KeyOf(itemType);
    if (!key) return;
    prefType = key;
    vm::Image* picture = image.Get();
    if (!picture) return;
    switch (itemType) {
        case CheckpointItemType::Alieonor:
            picture->sprite = alieonor;
            return;
        case CheckpointItemType::Piere:
            picture->sprite = piere;
            return;
        case CheckpointItemType::Lambert:
            picture->sprite = lambert;
            return;
        // Health and checkpoint supplies share one picture.
        case CheckpointItemType::Health:
        case CheckpointItemType::Checkpoint:
            picture->sprite = heal;
            return;
    }
}

void BuyAcceptancePanel::Buy() {
    // Gears are read at the moment of the press, so a count that changed while the window was open
    // is respected.
    if (SavedProgress::GetInt(PrefKeys::Gears) <= 0) {
        Say("CartNoGears");
        return;
    }
    // Empty until a supply with a key has been chosen, and then there is nothing to settle.
    if (prefType.empty()) return;
    const bool saved = ShopItems::Settle(prefType.c_str(), true);
    // Runs before the result is looked at, so the counters are refreshed after a failed save too.
    ShopItems::RefreshCounters();
    if (!saved) {
        Say("SaveFailed");
        return;
    }
    // Reached only when the purchase was saved; a failed save keeps the window open with its
    // message.
    gameObject().SetActive(false);
}
