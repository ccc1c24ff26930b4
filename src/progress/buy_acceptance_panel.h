#pragma once
#include <string>

#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/sprite.h"

namespace vm {
class Button;
class Image;
class Text;
}  // namespace vm

/// The cart shop's confirmation window: shows the supply chosen and buys it for one gear.
class BuyAcceptancePanel : public vm::Component {
  public:
    vm::Sprite heal, alieonor, piere, lambert;
    vm::Ref<vm::Image> image;
    vm::Ref<vm::Text> text;
    CheckpointItemType type = CheckpointItemType::Health;
    std::string prefType;
    /// The window's buy button.
    vm::Ref<vm::Button> buyButton;

    /// Prepares the window for a supply.
    void SetTypeAndSprite(CheckpointItemType itemType);
    /// Pays one gear for the supply; with no gears the window says so and stays.
    void Buy();

    void Awake() override;

    static void Reflect(vm::FieldList<BuyAcceptancePanel>& f);

  private:
    void Say(const char* key);
};
