/*
 * Turns hero contacts into a press and a release for one driven object, and moves the plate to
 * match. The object is told as the plate starts to travel, not when it arrives, so the two move at
 * the same time. Collision exits go only to the contact tracker; the release follows in
 * FixedUpdate once the tracker has settled them.
 */
#include "mechanisms/tile_button_simple.h"

#include <algorithm>

#include "mechanisms/mechanism_support.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"

VM_REGISTER_COMPONENT(TileButtonSimple, vm::Component)

namespace {
constexpr float kRaisedHeight = 0.03f;
constexpr float kTravel = 0.35f;
}  // namespace

void TileButtonSimple::Reflect(vm::FieldList<TileButtonSimple>& f) {
    f.Add("tileConnectedObject", &TileButtonSimple::tileConnectedObject);
    f.Add("topY", &TileButtonSimple::topY);
    f.Add("bottomY", &TileButtonSimple::bottomY);
    f.Add("isMoving", &TileButtonSimple::isMoving);
    f.Add("direction", &TileButtonSimple::direction);
    f.Add("massOnTile", &TileButtonSimple::massOnTile);
    f.Add("speed", &TileButtonSimple::speed);
}

void TileButtonSimple::Awake() {
    tileConnected = tileConnectedObject.target;
    if (!tileConnected) {
        tileConnectedObject.ReportEmpty(
            *this, "tileConnectedObject",
            "an object a tile drives (a door, bridge, lift or lightning)",
            "; the tile sinks and drives nothing");
    }
    const float height = transform().position().y;
    // A plate at exactly the standard height keeps its configured `topY` and `bottomY`. Any other
    // height replaces both: one laid at 1.03 sinks to 0.68, the same travel as the default 0.03 to
    // -0.32.
    if (height != kRaisedHeight) {
        topY = height;
        bottomY = height - kTravel;
    }
    // Comes after the block above because it hands over `topY`, which may just have changed.
    if (auto* box = GetComponent<vm::BoxCollider>()) heroes_.KeepWhileOver(*box, topY);
}

void TileButtonSimple::TravelTo(float height) {
    const vm::Vec3 p = transform().position();
    isMoving = true;
    direction = {p.x, height, p.z};
}

void TileButtonSimple::OnCollisionEnter(const vm::Collision& collision) {
    if (heroes_.Enter(collision)) Arrived();
}

void TileButtonSimple::Arrived() {
    massOnTile = heroes_.mass();
    // The count already includes the newcomer, so 1 means the plate was empty before. A second
    // hero only updates the mass.
    if (heroes_.count() > 1) return;
    TravelTo(bottomY);
    if (tileConnected) tileConnected->HeroOnButton();
    PlayMechanismSound(&SoundManager::tileSound);
}

void TileButtonSimple::OnCollisionExit(const vm::Collision& collision) {
    heroes_.Exit(collision);
}

void TileButtonSimple::Release() {
    massOnTile = heroes_.mass();
    // The plate stays down while someone remains; only the mass follows the departure.
    if (heroes_.count() > 0) return;
    TravelTo(topY);
    if (tileConnected) tileConnected->HeroNotOnButton();
    PlayMechanismSound(&SoundManager::tileSound);
}

void TileButtonSimple::FixedUpdate() {
    // Contacts are handled before the early return on `isMoving`, because a plate at rest must
    // still notice heroes coming and going.
    if (!heroes_.Settle().empty()) Release();
    if (!heroes_.Arrivals().empty()) Arrived();
    if (!isMoving) return;
    if (StepToward(transform(), direction, speed)) isMoving = false;
}

nlohmann::json TileButtonSimple::MechanismState() const {
    // The share of the travel already sunk: between 0.03 and -0.32, a plate at -0.145 has gone
    // 0.175 of 0.35, which gives 0.5. The clamp below keeps a plate slightly outside its range
    // within 0 to 1.
    const float depth = (topY - transform().position().y) / (topY - bottomY);
    return {{"pressed", pressed()},
            {"heroes", heroes_.count()},
            {"progress", std::clamp(depth, 0.0f, 1.0f)}};
}
