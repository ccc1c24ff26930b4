#pragma once
#include "platform/core/component.h"
#include "platform/scene/template_library.h"

namespace vm {

template <class T>
class FieldList;

/// Covers the footprint of its object (the unit square round its origin, as
/// every primitive, stretched by the object's scale) with copies of a small
/// template: spikes over a pit floor, pebbles, flowers. The copies keep the
/// template's own size in metres whatever the stretch, so a long pit gets more
/// spikes rather than wider ones. Placement is jittered by the copy's index
/// alone, so every run of a level looks the same and the game's random
/// numbers are left alone.
class ScatterCopies : public Component {
  public:
    Prefab copyPrefab;
    /// Metres between neighbouring copies along x and z.
    float spacing = 0.7f;
    /// Share of the spacing a copy may stray from its grid place (0..0.5).
    float jitter = 0.3f;
    /// Copies are this much smaller or larger at random (0: all alike).
    float sizeVariation = 0.25f;
    /// Height of the copies above the object's origin, in the object's units.
    float height = 0;

    static void Reflect(FieldList<ScatterCopies>& f);
    void Start() override;

    /// How many copies fit along one side `length` metres long.
    static int CountAlong(float length, float spacing);
};

}  // namespace vm
