#pragma once

/// A heavy object only Piere can shift: it becomes movable while he touches it
/// and settles again when he lets go. Implemented by the pushable blocks.
class IMovable {
  public:
    virtual ~IMovable() = default;
    /// Piere has started touching it.
    virtual void Moveable() = 0;
    /// Piere no longer touches it.
    virtual void Unmovable() = 0;
};
