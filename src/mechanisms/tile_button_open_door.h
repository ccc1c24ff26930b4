#pragma once
#include "mechanisms/hero_contacts.h"
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// The weight tile: a plate that goes half-way down under a light load and all
/// the way under a load of 100, which swings its gates open; they swing shut when
/// the load falls below 100 again. A load strictly between 35 and 65 that loses a
/// hero lets the plate spring right up. Its gauge shows the load toward 100.
class TileButtonOpenDoor : public vm::Component, public IMechanismState {
  public:
    static constexpr float kRaised = 0.03f;
    static constexpr float kHalfPressed = -0.2f;
    static constexpr float kPressed = -0.37f;
    static constexpr float kOpeningLoad = 100;

    // ---- configuration
    HingedLeaves gates;
    /// A bar whose x scale fills from 0 to its template length as the load nears 100.
    vm::Ref<vm::GameObject> gauge;

    // ---- state
    float massOnTile = 0;
    bool isMoving = false;
    vm::Vec3 direction{0};
    float speed = 0.2f;

    bool gatesOpen() const { return gatesOpen_; }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const vm::Collision& collision) override;
    void OnCollisionExit(const vm::Collision& collision) override;
    nlohmann::json MechanismState() const override;

    static void Reflect(vm::FieldList<TileButtonOpenDoor>& f);

  private:
    void TravelTo(float height);
    /// A hero has stepped on: the plate and the gates answer to the new load.
    void Arrived(float mass);
    /// A hero has stepped off: the plate and the gates answer to the new load.
    void Left(float mass);
    /// Drives every gate toward open or shut with its hinge motor.
    void SwingGates(bool open);
    void ShowLoad();

    HeroContacts heroes_;
    bool gatesOpen_ = false;
    std::vector<float> shutVelocities_;
    float gaugeLength_ = 1;
    float restOffset_ = 0;
};
