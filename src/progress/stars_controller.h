#pragma once
#include <array>
#include <vector>

#include "data/save_records.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"

/// The star record of every level ("/Strs.json"): one star for completing a level,
/// two more for completing it fast. Stars are never taken away.
class StarsController : public vm::Component {
  public:
    static constexpr vm::Singleton<StarsController> Instance{};

    /// Per level: the clock limit for star 1 (column 0) and for star 2 (column 1), seconds.
    std::array<std::array<float, 2>, kLevelCount> timeArray{};
    LevelGrid starsArrayMultidimensional{};
    std::vector<bool> starsArrayOneDimensional;
    StarsSerializable starsSerializable;

    /// The limits of a level's two fast stars: {star 1, star 2}.
    static std::array<float, 2> TimeLimitsOf(int level);

    /// Records a win of the current level with the clock at `totalTime`, and saves.
    void CheckStars(float totalTime);
    void SaveToFile();
    const LevelGrid& GetMultidimensionalArray() const { return starsArrayMultidimensional; }
    /// Star 0, 1 or 2 of a level (1 to 28); false outside the grid.
    bool IsStarEarned(int level, int star) const;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<StarsController>& f);
};
