#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// The upgrade screen's cart: opens the shop of supplies, with its help the first time.
class ShopCart : public vm::Component {
  public:
    vm::Ref<vm::GameObject> shopPanel;

    void OpenShop();

    void Awake() override;

    static void Reflect(vm::FieldList<ShopCart>& f) { f.Add("shopPanel", &ShopCart::shopPanel); }
};
