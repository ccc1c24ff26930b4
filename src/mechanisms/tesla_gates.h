#pragma once
// Tesla gates: a row of lightnings across a way that burns solid while either
// gate leaf is still fixed, and flickers once both leaves are loose, one
// lightning out at a time, the gap running along the row.

#include <vector>

#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/linked.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Rigidbody;
}

class FlickingTeslas : public vm::Component, public IMechanismState {
  public:
    std::vector<vm::Ref<vm::GameObject>> lightnings;
    float offTime = 0.5f;
    float timer = 0;
    int currentPosition = 0;
    int nextPosition = 0;

    void TurnOnAllLightnings();

    void Start() override;
    void Update() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<FlickingTeslas>& f);

  private:
    void Show(int index, bool shown);
};

class TeslaSystemSwitcher : public vm::Component, public IMechanismState {
  public:
    Linked<vm::Rigidbody> firstGateRb, seconfGateRb;
    Linked<FlickingTeslas> system;

    bool gateFixed() const;

    void Awake() override;
    void Update() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<TeslaSystemSwitcher>& f);
};
