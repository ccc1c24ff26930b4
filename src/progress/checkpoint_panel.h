#pragma once
#include <string>

#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/sprite.h"

namespace vm {
class GameObject;
class Image;
class Text;
}  // namespace vm

/// The level's shop on the option panel: a supply for each hero and the heals, and
/// the restore from the last checkpoint, each for one gear or a rewarded video. Its
/// confirmation window says what is bought and offers both ways to pay.
class CheckpointPanel : public vm::Component {
  public:
    vm::Ref<vm::GameObject> acceptancePanel;
    vm::Ref<vm::Text> text;
    vm::Ref<vm::Image> acceptanceImage;
    CheckpointItemType currentCheckpointItem = CheckpointItemType::Health;
    vm::Sprite healthSprite, alieonorSprite, piereSprite, lambertSprite;
    /// The window's video button: it cannot be pressed while no video is ready.
    vm::Ref<vm::GameObject> adsButton;

    /// Opens the window for an item named as a CheckpointItemType ("Piere" …).
    void OpenAcceptancePanel(const std::string& itemType);
    /// Pays one gear for the current item.
    void GearButton();
    /// Asks for a rewarded video for the current item.
    void AdsButton();
    /// The video was watched to its end: the item is given.
    void GetReward();
    void AdsSkipped();
    void AdsProblems();
    void BuyItem(const std::string& item);
    void GetItem(const std::string& item);
    void BuyCheckpoint();
    void GetCheckpoint();
    /// Whether the level has a checkpoint to go back to.
    static bool CheckpointRecorded();
    /// Closes the window without buying.
    void CloseAcceptancePanel();

    void Awake() override;

    static void Reflect(vm::FieldList<CheckpointPanel>& f);

  private:
    /// Hands out the current item, paid with a gear or by a video.
    void HandOut(bool paid);
    /// Settles the price and the supply; false (and the window says so) when it
    /// could not be saved.
    bool Settled(const char* key, bool paid);
    void Say(const char* key, bool showImage);
    void Restore();
    const vm::Sprite& SpriteOf(CheckpointItemType item) const;
};
