#pragma once
// What the mechanisms share: their sounds, the straight travel of doors and
// bridges, releasing and holding bodies, and how far along a travel is.

#include <vector>

#include "audio/sound_manager.h"
#include "mechanisms/linked.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace vm {
class Rigidbody;
class Transform;
}  // namespace vm

/// Plays one of the sound manager's clips, when the level has a sound manager.
void PlayMechanismSound(vm::AudioClipRef SoundManager::*clip);

/// Moves `mover` toward `target` by at most `speed` × the time of this frame (or
/// of this physics step, inside one); true once it is there.
bool StepToward(vm::Transform& mover, vm::Vec3 target, float speed);

/// Once per frame while `moving` holds: moves `mover` toward `destination` by at
/// most `speed` × the frame time; on arrival clears `moving` and ends. Never passes
/// the destination.
vm::Sequence SlideTo(vm::Transform& mover, vm::Vec3 destination, float speed, bool& moving);

/// The leaves of a gate or fence, each a body held by a hinge joint.
using HingedLeaves = std::vector<Linked<vm::Rigidbody>>;

/// Releases the leaves to physics (false) or holds them where they are (true).
void SetKinematic(const HingedLeaves& leaves, bool kinematic);

/// Reports every leaf that is missing or whose hinge limits are inverted (min above
/// max: the leaf would swing freely through the wall); those limits are used the
/// right way round.
void CheckLeaves(const vm::Component& owner, std::string_view field, HingedLeaves& leaves);

/// How far `at` is along the way from `from` to `to`, 0..1 (1 when they coincide).
float TravelProgress(vm::Vec3 from, vm::Vec3 to, vm::Vec3 at);
