/*
 * Connects the button on the same object to OpenShop, which shows the shop, refreshes its counters
 * and asks for the shop's help.
 */
#include "progress/shop_cart.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "progress/panel_sound.h"
#include "progress/shop_items.h"
#include "ui/help_manager.h"

VM_REGISTER_COMPONENT(ShopCart, vm::Component)

void ShopCart::Awake() {
    // With no button on this object nothing is connected, and OpenShop can still be called
    // directly.
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { OpenShop(); });
}

void ShopCart::OpenShop() {
    PanelSound::Play();
    if (vm::GameObject* shop = shopPanel.Get()) shop->SetActive(true);
    ShopItems::RefreshCounters();
    if (HelpManager::Instance) HelpManager::Instance->OpenHelpPanel(HelpType::Shop);
}
