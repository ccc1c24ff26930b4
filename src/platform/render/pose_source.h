#pragma once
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

/// The extra movement a pose gives one part at a normalised time, as a matrix in
/// the frame of the object that carries the PoseSource. Poses are matched by name
/// without regard to case, by the first known word they contain ("HeroRun" runs).
Mat4 PoseMatrix(std::string_view poseName, float normalizedTime, PosePart part);

}  // namespace vm

VM_ENUM_NAMES(vm::PosePart, "Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg", "Prop")
