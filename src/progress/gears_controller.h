#pragma once
#include <vector>

#include "data/save_records.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
}

/// The currency and the placed gears ("/Grs.json"): which of each level's three
/// gears are still to be collected, and the owned count in "Gears".
class GearsController : public vm::Component {
  public:
    static constexpr vm::Singleton<GearsController> Instance{};

    /// True while the gear of that level and column is still to be collected.
    LevelGrid gearsMultidimensional{};
    std::vector<bool> gearsOneDimensional;
    GearsSerializableArray serializableArray;
    /// What an enemy drops.
    vm::Prefab gearPrefab;

    /// A hero collected a gear of column `gearNumber` (0–2 placed, 10 dropped).
    void GearPicked(int gearNumber);
    /// Drops a gear at a point; it counts but is never recorded.
    vm::GameObject* InstantiateGear(vm::Vec3 gearPosition);
    const LevelGrid& GetMultidimensional() const { return gearsMultidimensional; }
    void SaveToFile();

    /// The first visit of the map gives the supplies once: 3 heals and 2 energy
    /// renewers per hero.
    static void GrantFirstSupplies();
    /// The first visit of the map sets the owned gears to 5, once.
    static void GrantFirstGears();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<GearsController>& f);
};
