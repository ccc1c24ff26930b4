/*
 * Keeps the stars in three forms: the record that is saved, its flat array and a grid with a row
 * per level. Awake unpacks the record into the grid, CheckStars and IsStarEarned work on the grid,
 * and SaveToFile packs it back the same way. A change made only to the flat array is therefore
 * lost at the next save.
 */
#include "progress/stars_controller.h"

#include "core/game_manager.h"
#include "progress/save_file.h"

VM_REGISTER_COMPONENT(StarsController, vm::Component)

namespace {
SaveFile<StarsSerializable> StarsFile() {
    return SaveFile<StarsSerializable>("/Strs.json");
}
// The final level is longer: its limits are doubled.
constexpr float kStarOneLimit = 240, kStarTwoLimit = 120;
constexpr int kLongLevel = 28;
}  // namespace

void StarsController::Reflect(vm::FieldList<StarsController>&) {}

std::array<float, 2> StarsController::TimeLimitsOf(int level) {
    if (level == kLongLevel) return {2 * kStarOneLimit, 2 * kStarTwoLimit};
    return {kStarOneLimit, kStarTwoLimit};
}

void StarsController::Awake() {
    Instance.Claim(*this);
    for (int level = 1; level <= kLevelCount; ++level) timeArray[level - 1] = TimeLimitsOf(level);
    starsSerializable = StarsFile().Open();
    starsArrayOneDimensional = starsSerializable.starsArray;
    starsArrayMultidimensional = GridFromArray(starsArrayOneDimensional);
}

bool StarsController::IsStarEarned(int level, int star) const {
    // Levels count from 1 and stars from 0, so level 1 is row 0; the check keeps a wrong number
    // from reading past the grid.
    if (level < 1 || level > kLevelCount || star < 0 || star >= kEntriesPerLevel) return false;
    return starsArrayMultidimensional[level - 1][star];
}

void StarsController::CheckStars(float totalTime) {
    const int level = GameManager::Instance ? GameManager::Instance->GetLevel() : 0;
    if (level < 1 || level > kLevelCount) return;
    auto& row = starsArrayMultidimensional[level - 1];
    const auto before = row;
    const auto& limits = timeArray[level - 1];
    row[0] = true;
    // The limits are strict: on an ordinary level 119 seconds earn both fast stars, 120 up to just
    // under 240 only star 1, and 240 neither. With star 2 already held there is nothing left to
    // win.
    if (!row[2]) {
        if (totalTime < limits[1]) {
            row[1] = true;
            row[2] = true;
        } else if (totalTime < limits[0]) {
            row[1] = true;
        }
    }
    // Called on every frame of a win: the file is written only when a star is new.
    if (row != before) SaveToFile();
}

void StarsController::SaveToFile() {
    starsArrayOneDimensional = ArrayFromGrid(starsArrayMultidimensional);
    starsSerializable.starsArray = starsArrayOneDimensional;
    StarsFile().Save(starsSerializable);
}

void StarsController::OnDestroy() {
    Instance.Release(*this);
}
