#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

namespace vm {
class AudioSource;
}
class PathPoint;

/// The player's figure on the map. It walks platform by platform to a chosen open
/// platform, and on arrival the loading panel offers that level.
class Pawn : public vm::Component {
  public:
    /// World units per second.
    float speed = 8;
    /// Entry i is the platform of level i + 1; found by level when left empty.
    std::vector<vm::Ref<PathPoint>> pathPoints;
    int currentLevel = 1;
    int destinationLevel = 1;
    int direction = 1;
    bool isMoving = false;
    vm::Vec3 currentPathPoint{0};
    vm::Ref<vm::AudioSource> source;

    void MoveTo(int level);

    void Start() override;

    static void Reflect(vm::FieldList<Pawn>& f);

  private:
    PathPoint* PlatformOf(int level) const;
    vm::Sequence Walk();
    vm::SequenceHandle walk_{};
    bool walking_ = false;
};
