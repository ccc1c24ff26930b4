#include "heroes/fall_guard.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace {

// The lowest point of the level's static ground; moving and falling pieces have a
// body and do not count, nor do trigger volumes.
float LowestGround(float fallback) {
    float lowest = fallback;
    for (const vm::Collider* collider : vm::FindObjectsOfType<vm::Collider>()) {
        if (collider->isTrigger || !collider->enabled() || collider->attachedRigidbody()) continue;
        lowest = std::min(lowest, collider->bounds().min.y);
    }
    return lowest;
}

}  // namespace

bool FallGuard::Fell(vm::Vec3 position) {
    if (!limit_) limit_ = LowestGround(position.y) - kMargin;
    return position.y < *limit_;
}
