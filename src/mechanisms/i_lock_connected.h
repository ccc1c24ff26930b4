#pragma once

/// What a lock opens once it has received its key.
class ILockConnected {
  public:
    virtual ~ILockConnected() = default;
    virtual void Unlocked() = 0;
};
