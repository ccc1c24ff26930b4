/*
 * Turns a deck of hinged sections into a hole and back again, for the physics and for the
 * navigation grid alike. A press works in a fixed order: walkers on the deck are let fall, the
 * deck's cells leave the grid, then the bodies and hinges are freed. A release only starts the
 * hinge motors; Update returns the cells later, once the sections are near their rest angle.
 * dropped_ follows the button, while deckTaken_ remembers that cells are still owed to the grid.
 */
#include "mechanisms/dropping_bridge.h"

#include <cmath>

#include "mechanisms/dropping_bridge_section.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(DroppingBridge, vm::Component)

void DroppingBridge::Reflect(vm::FieldList<DroppingBridge>& f) {
    f.Add("bridgeSections", &DroppingBridge::bridgeSections);
    f.Add("liftVelocity", &DroppingBridge::liftVelocity);
    f.Add("liftForce", &DroppingBridge::liftForce);
}

void DroppingBridge::HeroOnButton() {
    dropped_ = true;
    // Who stands on the deck is read before the sections move away under them.
    DropWalkersOnDeck();
    TakeDeckFromGrid();
    ReleaseSections();
}

void DroppingBridge::ReleaseSections() {
    for (const auto& section : bridgeSections) {
        if (!section) continue;
        // Nothing here makes the body kinematic again, so the motors later lift a section that is
        // still dynamic.
        if (auto* body = section->GetComponent<vm::Rigidbody>()) body->isKinematic = false;
        if (auto* hinge = section->GetComponent<vm::HingeJoint>()) {
            hinge->motor = vm::JointMotor{};
            hinge->useMotor = false;
        }
    }
}

void DroppingBridge::HeroNotOnButton() {
    dropped_ = false;
    for (const auto& section : bridgeSections) {
        if (!section) continue;
        if (auto* hinge = section->GetComponent<vm::HingeJoint>()) {
            hinge->motor = vm::JointMotor{liftVelocity, liftForce, false};
            hinge->useMotor = true;
        }
    }
}

void DroppingBridge::Update() {
    // The deck is floor again only once the motors have it back up, not while it swings.
    if (deckTaken_ && !dropped_ && SectionsRaised()) GiveDeckBack();
}

// A missing section or one without a hinge doesn't hold the deck back. The angle counts in both
// directions: 8 or -8 degrees is up, -12 is not.
bool DroppingBridge::SectionsRaised() const {
    for (const auto& section : bridgeSections) {
        const auto* hinge = section ? section->GetComponent<vm::HingeJoint>() : nullptr;
        if (hinge && std::abs(hinge->angle()) > kRaisedDegrees) return false;
    }
    return true;
}

void DroppingBridge::TakeDeckFromGrid() {
    // A press while the sections are still swinging up finds the cells already out. Taking them
    // again would measure the sections where they hang, not where the deck lies.
    if (deckTaken_) return;
    vm::NavGrid& grid = vm::NavSystem::Current().mutableGrid();
    // With an empty grid deckTaken_ stays false, so Update has nothing to give back and the next
    // press tries again.
    if (grid.empty()) return;
    for (const auto& section : bridgeSections) {
        const auto* collider = section ? section->GetComponent<vm::Collider>() : nullptr;
        if (!collider) continue;
        const vm::Bounds b = collider->bounds();
        const std::vector<int> cells = grid.TakeGround(b.min, b.max);
        takenCells_.insert(takenCells_.end(), cells.begin(), cells.end());
    }
    deckTaken_ = true;
}

void DroppingBridge::GiveDeckBack() {
    vm::NavSystem::Current().mutableGrid().PutGround(takenCells_);
    takenCells_.clear();
    deckTaken_ = false;
}

void DroppingBridge::DropWalkersOnDeck() {
    std::vector<vm::Bounds> deck;
    for (const auto& section : bridgeSections) {
        const auto* collider = section ? section->GetComponent<vm::Collider>() : nullptr;
        if (collider) deck.push_back(collider->bounds());
    }
    for (vm::NavMeshAgent* agent : vm::FindObjectsOfType<vm::NavMeshAgent>()) {
        if (!agent->isActiveAndEnabled()) continue;
        if (agent->gameObject().layer() != DroppingBridgeSection::kFallingWalkerLayer) continue;
        const vm::Vec3 p = agent->transform().position();
        // The agent's position lies baseOffset above its feet: at height 2.0 with an offset of 0.5
        // the feet are at 1.5. A section top at 1.3 is then within reach, one at 1.0 is not.
        const float feet = p.y - agent->baseOffset;
        for (const vm::Bounds& b : deck) {
            const bool over = p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z;
            if (over && std::abs(feet - b.max.y) <= kStandingReach) {
                DroppingBridgeSection::LetFall(agent->gameObject());
                // One section underfoot is enough, even where the outlines of two meet.
                break;
            }
        }
    }
}

nlohmann::json DroppingBridge::MechanismState() const {
    return {{"dropped", dropped_}, {"sections", bridgeSections.size()}};
}
