#pragma once
#include <optional>
#include <string_view>

#include "data/shared_types.h"

/// What both shops sell: the four supplies by their stored key, and (in a level) the
/// checkpoint restore, which has no key.
class ShopItems {
  public:
    /// Every item costs one gear, or one rewarded video.
    static constexpr int kPrice = 1;

    /// The stored key of a supply ("HealAmmount" …); null for the checkpoint restore.
    static const char* KeyOf(CheckpointItemType item);
    /// An item by its name ("Health", "Alieonor", "Piere", "Lambert", "Checkpoint"),
    /// ignoring letter case.
    static std::optional<CheckpointItemType> Named(std::string_view name);
    /// Pays the price when `paid` and adds one to the supply `key` (none for the
    /// checkpoint restore); the gears and the supply are saved together or not at all.
    /// False when it could not be saved, and then nothing has changed.
    static bool Settle(const char* key, bool paid);
    /// Whether the owned gears pay for one item.
    static bool Affordable();
    /// Shows the new counts on the gears counter and the heal and energy buttons.
    static void RefreshCounters();
};
