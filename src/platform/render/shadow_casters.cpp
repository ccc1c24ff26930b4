/*
 * Counts the frames in a row each caster kept its matrix and shape; Begin, Add for the casters and
 * End must run in that order every frame.
 */
#include "platform/render/shadow_casters.h"

#include <iterator>

namespace vm {

void ShadowCasters::Begin() {
    ++frame_;
    kept_.clear();
}

bool ShadowCasters::Add(const void* id, const Mat4& matrix, int shape) {
    Entry& e = entries_[id];
    // A new entry has frame 0, which in frame 1 would pass for the frame before without the first
    // test.
    if (e.frame != 0 && e.frame + 1 == frame_ && e.shape == shape && e.matrix == matrix) {
        if (e.stillFrames < kSettleFrames) ++e.stillFrames;
    } else {
        e.matrix = matrix;
        e.shape = shape;
        e.stillFrames = 0;
    }
    e.frame = frame_;
    if (e.stillFrames < kSettleFrames) return false;
    kept_.emplace_back(id, shape);
    return true;
}

void ShadowCasters::End() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.frame == frame_ ? std::next(it) : entries_.erase(it);
}

}  // namespace vm
