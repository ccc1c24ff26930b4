/*
 * Maps items to stored keys and names to items, settles a sale in the saved counters and refreshes
 * what shows them. A purchase goes through Settle with the key from KeyOf, where null means that
 * no supply grows. Settle doesn't look at the balance, so a paid call needs Affordable to be true
 * beforehand, and RefreshCounters has to follow for the screen to show the new counts.
 */
#include "progress/shop_items.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/purchase.h"
#include "progress/saved_progress.h"
#include "ui/fatigue_button.h"
#include "ui/gears_counter.h"
#include "ui/heal_button.h"

namespace {
// The sizes are compared first because std::equal reads as many characters of b as a has; the
// casts keep negative chars out of std::tolower, where they are undefined.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

const char* ShopItems::KeyOf(CheckpointItemType item) {
    switch (item) {
        case CheckpointItemType::Health:
            return PrefKeys::HealAmmount;
        case CheckpointItemType::Alieonor:
            return PrefKeys::AlieonorsRenewer;
        case CheckpointItemType::Piere:
            return PrefKeys::PiereRenewer;
        case CheckpointItemType::Lambert:
            return PrefKeys::LambertRenewer;
        case CheckpointItemType::Checkpoint:
            break;
    }
    return nullptr;
}

std::optional<CheckpointItemType> ShopItems::Named(std::string_view name) {
    for (CheckpointItemType item :
         {CheckpointItemType::Health, CheckpointItemType::Alieonor, CheckpointItemType::Piere,
          CheckpointItemType::Lambert, CheckpointItemType::Checkpoint}) {
        if (SameName(EnumName(item), name)) return item;
    }
    return std::nullopt;
}

bool ShopItems::Affordable() {
    return SavedProgress::GetInt(PrefKeys::Gears) >= kPrice;
}

bool ShopItems::Settle(const char* key, bool paid) {
    // A checkpoint restore that isn't paid in gears touches no counter, so it succeeds without a
    // save.
    if (!key && !paid) return true;
    // The list has two places, so without a supply key Gears fills both.
    return Purchase::Make({PrefKeys::Gears, key ? key : PrefKeys::Gears}, [&] {
        if (paid)
            SavedProgress::SetInt(PrefKeys::Gears, SavedProgress::GetInt(PrefKeys::Gears) - kPrice);
        if (!key) return;
        // A stock at the top of an int stays there rather than wrapping.
        const int stock = SavedProgress::GetInt(key);
        SavedProgress::SetInt(key, stock < std::numeric_limits<int>::max() ? stock + 1 : stock);
    });
}

void ShopItems::RefreshCounters() {
    if (GearsCounter* counter = vm::FindObjectOfType<GearsCounter>()) counter->UpdateCounter();
    for (HealButton* heal : vm::FindObjectsOfType<HealButton>()) heal->UpdateCounterText();
    for (FatigueButton* energy : vm::FindObjectsOfType<FatigueButton>())
        energy->UpdateCounterText();
}
