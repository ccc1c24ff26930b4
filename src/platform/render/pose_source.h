#pragma once
#include <span>
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace vm {

/// What an animator tells the renderer: the pose of its current state and how far
/// through the clip it is. The animation module implements it on its animator
/// component; a MeshRenderer finds the nearest one on its object or a parent.
class PoseSource {
  public:
    virtual ~PoseSource() = default;
    /// The pose named by the current state ("Idle", "Walk", "Attack", …); empty for none.
    virtual std::string_view poseName() const = 0;
    /// Progress through the state's clip: 0 at its start, 1 at its end, beyond 1
    /// as a looping clip repeats.
    virtual float normalizedTime() const = 0;
};

/// Which part of a figure a renderer is, so one pose moves arms and legs apart.
enum class PosePart { Body, Head, LeftArm, RightArm, LeftLeg, RightLeg, Prop };

/// The movements the renderer can give a figure.
enum class PoseMotion { None, Idle, Walk, Run, Attack, Cast, Jump, Fall, Hit, Die, Victory };

/// A word of animator state names and the movement it stands for.
struct PoseWord {
    std::string_view word;
    PoseMotion motion = PoseMotion::None;
};

/// The words a game's state names are read by. A name moves as the first
/// registered word it contains, without regard to case ("HeroRun" runs), so a
/// word goes before any word found inside it ("idle" before "die"). Names that
/// contain no word stand still.
class PoseTable {
  public:
    /// Adds words after those already known, for every engine of the process;
    /// meant for static initialisers (VM_REGISTER_POSE_WORDS).
    static bool Register(std::span<const PoseWord> words);
    static PoseMotion MotionOf(std::string_view poseName);
};

/// The extra movement a pose gives one part at a normalised time, as a matrix in
/// the frame of the object that carries the PoseSource.
Mat4 PoseMatrix(std::string_view poseName, float normalizedTime, PosePart part);
Mat4 PoseMatrix(PoseMotion motion, float normalizedTime, PosePart part);

}  // namespace vm

/// Registers a named table of PoseWord (an array) at start-up.
#define VM_REGISTER_POSE_WORDS(table)                                                             \
    namespace {                                                                                   \
    [[maybe_unused]] const bool vmPoseWordsRegistered_##table = ::vm::PoseTable::Register(table); \
    }

VM_ENUM_NAMES(vm::PosePart, "Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg", "Prop")
