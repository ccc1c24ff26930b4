#pragma once
// Sorts the sun's shadow casters into those that stand still, drawn once into a kept
// map, and those that move, drawn each frame over a copy of it. On a software renderer
// filling the map with the whole level each frame costs more than the heroes' shading;
// most of a level never moves.

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace vm {

class ShadowCasters {
  public:
    /// Frames a caster must keep its place before it joins the kept map: something
    /// that moves now and then (a platform, a door) is not drawn again at every stop.
    static constexpr int kSettleFrames = 30;

    /// Starts a frame's list.
    void Begin();
    /// One caster of this frame, by identity, where it is drawn and the shape it has
    /// (`shape` tells apart a new caster that took the place of a removed one). True
    /// when it belongs to the kept map.
    bool Add(const void* id, const Mat4& matrix, int shape);
    /// Ends the list: forgets the casters gone since the frame before.
    void End();
    /// Whether the casters that belong to the kept map differ from the ones it was
    /// last drawn with.
    bool KeptChanged() const { return kept_ != drawn_; }
    /// The kept map now holds this frame's kept casters.
    void MarkDrawn() { drawn_ = kept_; }

  private:
    struct Entry {
        Mat4 matrix{1};
        int shape = 0;
        int stillFrames = 0;
        unsigned frame = 0;
    };
    std::unordered_map<const void*, Entry> entries_;
    /// This frame's kept casters, in the order they were added, and the kept map's.
    std::vector<std::pair<const void*, int>> kept_, drawn_;
    unsigned frame_ = 0;
};

}  // namespace vm
