#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"
#include "platform/scene/template_library.h"

/// The map's two effects: the ring on a tapped platform and the burst on the pawn
/// when a level starts.
class ParticklesOnMap : public vm::Component {
  public:
    static constexpr vm::Singleton<ParticklesOnMap> Instance{};

    vm::Prefab circlePrefab;
    vm::Prefab levelStartedPrefab;

    void Awake() override { Instance.Claim(*this); }
    void OnDestroy() override { Instance.Release(*this); }

    static void Reflect(vm::FieldList<ParticklesOnMap>& f) {
        f.Add("circlePrefab", &ParticklesOnMap::circlePrefab);
        f.Add("levelStartedPrefab", &ParticklesOnMap::levelStartedPrefab);
    }
};
