/*
 * Turns the mass of the heroes on the plate into a plate height, a gate direction and a gauge
 * length. Arrivals come from the collision callback or from FixedUpdate; departures change the
 * load only in FixedUpdate, when the contact tracker settles them. Arrived and Left update the
 * load and set a target height, and FixedUpdate then steps the plate toward it.
 */
#include "mechanisms/tile_button_open_door.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(TileButtonOpenDoor, vm::Component)

namespace {
// A load that loses a hero while strictly inside this range lets the plate spring up.
constexpr float kSpringLow = 35;
constexpr float kSpringHigh = 65;
// Below this the plate counts as empty.
constexpr float kEmpty = 1;
}  // namespace

void TileButtonOpenDoor::Reflect(vm::FieldList<TileButtonOpenDoor>& f) {
    f.Add("gates", &TileButtonOpenDoor::gates);
    f.Add("gauge", &TileButtonOpenDoor::gauge);
    f.Add("massOnTile", &TileButtonOpenDoor::massOnTile);
    f.Add("isMoving", &TileButtonOpenDoor::isMoving);
    f.Add("direction", &TileButtonOpenDoor::direction);
}

void TileButtonOpenDoor::Awake() {
    CheckLeaves(*this, "gates", gates);
    // The template's motors hold the gates shut; opening drives them the other way.
    for (const auto& gate : gates) {
        // A gate without a hinge still gets an entry, 0, because SwingGates looks velocities up by
        // the gate's own index.
        const auto* hinge = gate ? gate.Get()->GetComponent<vm::HingeJoint>() : nullptr;
        shutVelocities_.push_back(hinge ? hinge->motor.targetVelocity : 0);
    }
    // Taken before ShowLoad first rescales the bar; read later, the shrunken bar would pass for
    // the full length.
    if (gauge) gaugeLength_ = gauge->transform().localScale().x;
    // The heights are those of a plate laid at kRaised; one laid higher or lower
    // travels the same distances from where it lies.
    restOffset_ = transform().position().y - kRaised;
    if (auto* box = GetComponent<vm::BoxCollider>()) {
        heroes_.KeepWhileOver(*box, transform().position().y);
    }
    ShowLoad();
}

void TileButtonOpenDoor::TravelTo(float height) {
    const vm::Vec3 p = transform().position();
    isMoving = true;
    // A plate laid at 0.13 has an offset of 0.1, so the pressed height of -0.37 becomes -0.27 for
    // it.
    direction = {p.x, height + restOffset_, p.z};
}

void TileButtonOpenDoor::SwingGates(bool open) {
    gatesOpen_ = open;
    for (size_t i = 0; i < gates.size(); ++i) {
        auto* hinge = gates[i] ? gates[i].Get()->GetComponent<vm::HingeJoint>() : nullptr;
        PlayMechanismSound(&SoundManager::IronFenceSound);
        if (!hinge) continue;
        vm::JointMotor motor = hinge->motor;
        // Both directions come from the stored shut velocity, not from the motor's present one, so
        // repeating a call cannot flip the gate: one held shut at -90 opens at 90 each time.
        motor.targetVelocity = open ? -shutVelocities_[i] : shutVelocities_[i];
        hinge->motor = motor;
    }
}

void TileButtonOpenDoor::OnCollisionEnter(const vm::Collision& collision) {
    float mass = 0;
    if (heroes_.Enter(collision, &mass)) Arrived(mass);
}

void TileButtonOpenDoor::Arrived(float mass) {
    massOnTile += mass;
    PlayMechanismSound(&SoundManager::tileSound);
    if (massOnTile >= kOpeningLoad) {
        // A kinematic body does not answer to a joint motor, so the leaves are released before
        // they are driven. Left does not fix them again; from then on the motors alone hold them
        // shut.
        SetKinematic(gates, false);
        if (!gatesOpen_) SwingGates(true);
        TravelTo(kPressed);
    } else {
        TravelTo(kHalfPressed);
    }
    ShowLoad();
}

void TileButtonOpenDoor::OnCollisionExit(const vm::Collision& collision) {
    heroes_.Exit(collision);
}

void TileButtonOpenDoor::Left(float mass) {
    const float before = massOnTile;
    massOnTile = before - mass;
    ShowLoad();
    // The load before the departure decides: 50 losing 20 raises the plate fully although 30
    // remains, while 80 losing 20 goes on to the half-way height below. The bounds 35 and 65
    // themselves do not spring. The gates need no call, as such a load was already too light to
    // hold them open.
    if (before > kSpringLow && before < kSpringHigh) {
        PlayMechanismSound(&SoundManager::tileSound);
        TravelTo(kRaised);
        return;
    }
    // Enough load remains, as when 150 loses 40, so the plate stays down and the gates stay open.
    if (massOnTile >= kOpeningLoad) return;
    PlayMechanismSound(&SoundManager::tileSound);
    // Comparing with kEmpty instead of 0 lets the plate rise even if adding and subtracting float
    // masses leaves a small remainder.
    TravelTo(massOnTile <= kEmpty ? kRaised : kHalfPressed);
    if (gatesOpen_) SwingGates(false);
}

void TileButtonOpenDoor::FixedUpdate() {
    // Departures are taken before arrivals, so two heroes of 50 changing places in one step never
    // add up to 100 and swing the gates for a moment.
    for (const auto& gone : heroes_.Settle()) Left(gone.mass);
    for (const auto& come : heroes_.Arrivals()) Arrived(come.mass);
    if (!isMoving) return;
    if (StepToward(transform(), direction, speed)) isMoving = false;
}

void TileButtonOpenDoor::ShowLoad() {
    vm::GameObject* bar = gauge.Get();
    if (!bar) return;
    vm::Vec3 s = bar->transform().localScale();
    // A load of 50 gives half the length and anything over 100 the full one. The floor of 0.001
    // keeps the bar's scale from reaching zero when the plate is empty.
    s.x = std::max(0.001f, gaugeLength_ * std::clamp(massOnTile / kOpeningLoad, 0.0f, 1.0f));
    bar->transform().SetLocalScale(s);
}

nlohmann::json TileButtonOpenDoor::MechanismState() const {
    return {{"pressed", heroes_.count() > 0},
            {"load", massOnTile},
            {"open", gatesOpen_},
            {"progress", std::clamp(massOnTile / kOpeningLoad, 0.0f, 1.0f)}};
}
