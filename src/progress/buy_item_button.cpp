/*
 * Shows how many of one supply the player has and opens the confirmation window for it when
 * clicked. The purchase itself is left to that window.
 */
#include "progress/buy_item_button.h"

#include "platform/core/game_object.h"
#include "platform/core/text.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progress/buy_acceptance_panel.h"
#include "progress/panel_sound.h"
#include "progress/saved_progress.h"
#include "progress/shop_items.h"

VM_REGISTER_COMPONENT(BuyItemButton, vm::Component)

void BuyItemButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { OpenPanel(); });
}

// Reads the saved count each frame, so a purchase shows up without this button being told.
void BuyItemButton::Update() {
    vm::Text* stock = stockText.Get();
    const char* key = ShopItems::KeyOf(type);
    if (stock && key) stock->text = vm::Concat(SavedProgress::GetInt(key));
}

void BuyItemButton::OpenPanel() {
    BuyAcceptancePanel* window = acceptancePanel.Get();
    // With no window assigned the click does nothing, not even play the sound.
    if (!window) return;
    PanelSound::Play();
    window->gameObject().SetActive(true);
    window->SetTypeAndSprite(type);
}
