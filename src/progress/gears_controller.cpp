/*
 * Keeps the owned gear count in the saved progress and the marks of placed gears in a file. Awake
 * loads the marks into a grid, Start removes gears already collected in this level, and GearPicked
 * updates both stores. The grid is the working copy; the flat array and the record are rebuilt
 * from it at each save. The two grants are static and need no instance, since they touch only the
 * saved progress.
 */
#include "progress/gears_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/game_manager.h"
#include "data/shared_types.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/storage/save_together.h"
#include "progress/gear.h"
#include "progress/save_file.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(GearsController, vm::Component)

namespace {
SaveFile<GearsSerializableArray> GearsFile() {
    return SaveFile<GearsSerializableArray>("/Grs.json");
}
constexpr int kFirstHeals = 3;
constexpr int kFirstRenewers = 2;
constexpr int kFirstGears = 5;

// Held at the edges of an int: a count at its largest stays there.
void Add(const char* key, int amount) {
    // The sum is taken in 64 bits, so 2147483647 + 1 becomes 2147483648 and is clamped back to
    // 2147483647 instead of overflowing.
    const int64_t sum = int64_t{SavedProgress::GetInt(key)} + amount;
    SavedProgress::SetInt(key,
                          static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max())));
}
// Without a game manager the level is 0, which InGrid rejects.
int CurrentLevel() {
    return GameManager::Instance ? GameManager::Instance->GetLevel() : 0;
}
// Levels count from 1 and columns from 0, so level 1 uses grid row 0. Check this before indexing
// the grid.
bool InGrid(int level, int column) {
    return level >= 1 && level <= kLevelCount && column >= 0 && column < kEntriesPerLevel;
}
}  // namespace

void GearsController::Reflect(vm::FieldList<GearsController>& f) {
    f.Add("gearPrefab", &GearsController::gearPrefab);
}

void GearsController::Awake() {
    Instance.Claim(*this);
    serializableArray = GearsFile().Open();
    gearsOneDimensional = serializableArray.gearsArray;
    gearsMultidimensional = GridFromArray(gearsOneDimensional);
}

void GearsController::Start() {
    // Only a level has placed gears to take away.
    if (!GameManager::Instance) return;
    const int level = CurrentLevel();
    for (Gear* gear : vm::FindObjectsOfType<Gear>()) {
        const int column = gear->GetColumnNumber();
        // False in the grid means already collected. Gears outside the grid are left alone.
        if (InGrid(level, column) && !gearsMultidimensional[level - 1][column])
            vm::Destroy(&gear->gameObject());
    }
}

void GearsController::GearPicked(int gearNumber) {
    const int level = CurrentLevel();
    // A dropped gear has column 10, which lies outside the grid: no mark changes, but the gear
    // still counts below.
    if (InGrid(level, gearNumber)) gearsMultidimensional[level - 1][gearNumber] = false;
    // The count and the taken mark land together: a kill between them would give
    // the gear again on the next visit, or lose it.
    vm::SaveTogether together;
    Add(PrefKeys::Gears, 1);
    SaveToFile();
}

vm::GameObject* GearsController::InstantiateGear(vm::Vec3 gearPosition) {
    if (!gearPrefab) return nullptr;
    vm::GameObject* dropped =
        vm::Instantiate(gearPrefab, gearPosition, vm::EulerToQuat({0, 0, 90}));
    if (Gear* gear = dropped ? dropped->GetComponent<Gear>() : nullptr)
        gear->SetColumnNumber(Gear::kDroppedColumn);
    return dropped;
}

void GearsController::SaveToFile() {
    // The grid must be flattened first, or the file would receive the marks of the previous save.
    gearsOneDimensional = ArrayFromGrid(gearsMultidimensional);
    serializableArray.gearsArray = gearsOneDimensional;
    GearsFile().Save(serializableArray);
}

void GearsController::GrantFirstSupplies() {
    // The flag makes this a one-time gift. The supplies are added to the stored counts, so
    // existing ones are kept.
    if (SavedProgress::GetInt(PrefKeys::FirstEnergyHeal) != 0) return;
    SavedProgress::SetInt(PrefKeys::FirstEnergyHeal, 1);
    Add(PrefKeys::HealAmmount, kFirstHeals);
    for (HeroName hero :
         {HeroName::AlieonorTheMessenger, HeroName::PiereTheBlacksmith, HeroName::LambertTheWizard})
        Add(SavedProgress::RenewerKey(hero), kFirstRenewers);
}

void GearsController::GrantFirstGears() {
    if (SavedProgress::GetInt(PrefKeys::TestGears) != 0) return;
    // The count is set, not added to: a stored 2 becomes 5, not 7.
    SavedProgress::SetInt(PrefKeys::Gears, kFirstGears);
    SavedProgress::SetInt(PrefKeys::TestGears, 1);
}

void GearsController::OnDestroy() {
    Instance.Release(*this);
}
