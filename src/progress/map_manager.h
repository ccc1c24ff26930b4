#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

class PathPoint;

/// Opens the level map: the first-run gifts, time running, the menu music; and
/// turns a tap on a platform (not on the map's buttons) into a choice of it.
class MapManager : public vm::Component {
  public:
    static constexpr int kQualityPreset = 2;

    /// The platform under a screen point, if any.
    static PathPoint* PlatformAt(vm::Vec2 screenPoint);

    void Awake() override;
    void Update() override;

    static void Reflect(vm::FieldList<MapManager>&) {}

    /// A level beyond the map, a stand on no platform or a debt of gears cannot come
    /// from play: each is brought back into range and named in the log.
    static void KeepProgressInRange();

  private:
    static void ChooseAt(vm::Vec2 screenPoint);
};
