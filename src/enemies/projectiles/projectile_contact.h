#pragma once
#include "data/shared_types.h"
#include "platform/core/math.h"
#include "platform/scene/template_library.h"

namespace vm {
class Collider;
class GameObject;
}  // namespace vm
class Hero;

/// What enemy missiles share when something enters their trigger: who it is,
/// whether it stops them, and the effects and debuffs they leave behind.
struct ProjectileContact {
    /// The hero the collider belongs to, or null.
    static Hero* HeroOf(const vm::Collider& other);
    /// Solid scenery: a collider that is no trigger, belongs to no body, hero or
    /// enemy and is not the ground. Missiles end on it, so a wall shields the
    /// heroes behind it; the ground under a level flight does not.
    static bool IsWall(const vm::Collider& other);
    /// A copy of `prefab` at `position`, unturned; nothing for an empty template.
    static vm::GameObject* Spawn(const vm::Prefab& prefab, vm::Vec3 position);
    /// A copy of a missile's template at `position`. A template without a
    /// collider or without a rigid body could never hit anything: it is reported
    /// with its file as a content error, and nothing is fired.
    static vm::GameObject* SpawnMissile(const vm::Prefab& prefab, vm::Vec3 position);
    /// A debuff of `type` on the hero, through the level's debuff controller.
    static void Debuff(DebuffType type, Hero& hero);

    static constexpr int kGroundLayer = 9;
};
