#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class BuyAcceptancePanel;
namespace vm {
class Text;
}

/// A supply of the cart shop: opens the confirmation window for it, and shows how
/// many the party already has.
class BuyItemButton : public vm::Component {
  public:
    CheckpointItemType type = CheckpointItemType::Health;
    vm::Ref<BuyAcceptancePanel> acceptancePanel;
    /// The count of the supply in stock, when the button shows one.
    vm::Ref<vm::Text> stockText;

    void OpenPanel();

    void Awake() override;
    void Update() override;

    static void Reflect(vm::FieldList<BuyItemButton>& f) {
        // "type" names the component in a scene; the item goes by "item" there.
        f.Add("item", &BuyItemButton::type);
        f.Add("acceptancePanel", &BuyItemButton::acceptancePanel);
        f.Add("stockText", &BuyItemButton::stockText);
    }
};
