#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// A gear lying in a level. A hero that touches it collects it.
class Gear : public vm::Component {
  public:
    /// The pickup effect left where the gear was.
    vm::Prefab takenPrefab;
    /// The gear's place in its level's row: 0, 1 or 2 for the placed gears, or
    /// kDroppedColumn for one an enemy dropped, which is never recorded.
    int columnNumber = 0;

    static constexpr int kDroppedColumn = 10;

    int GetColumnNumber() const { return columnNumber; }
    void SetColumnNumber(int column) { columnNumber = column; }

    void OnTriggerEnter(vm::Collider& other) override;

    static void Reflect(vm::FieldList<Gear>& f) {
        f.Add("takenPrefab", &Gear::takenPrefab);
        f.Add("columnNumber", &Gear::columnNumber);
    }

  private:
    // The gear goes at the end of the frame; a second hero in the same step takes nothing.
    bool taken_ = false;
};
