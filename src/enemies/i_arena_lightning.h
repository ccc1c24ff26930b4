#pragma once

/// A lightning of the boss's arena as the boss reads it. The boss is stunned
/// while both of its lightnings are on; a lightning object without this
/// interface counts as on while it is shown.
class IArenaLightning {
  public:
    virtual ~IArenaLightning() = default;
    virtual bool IsLightningOn() const = 0;
};
