#pragma once
#include <vector>

#include "platform/core/math.h"

namespace vm {

/// Complete: reaches the destination. Partial: ends at the reachable point nearest
/// to it. Invalid: the start or the destination is not on the grid.
enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

/// A path as a list of corners from the start to the end, at ground height.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vec3> corners;
    /// Length along the corners.
    float Length() const;
    void Clear() {
        status = NavMeshPathStatus::PathInvalid;
        corners.clear();
    }
};

}  // namespace vm
