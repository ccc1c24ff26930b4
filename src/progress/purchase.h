#pragma once
#include <functional>
#include <initializer_list>

/// One purchase of the shops and the upgrade screen: the gears it takes and what it
/// gives reach the stores as one change, or not at all. When the change cannot be
/// saved (a full disk, a folder that refuses the file), the counts it touched are put
/// back as they were, so the player keeps the gears and is not given the goods.
class Purchase {
  public:
    /// Runs `change` inside one joint change of the stores. `keys` are the whole-number
    /// preferences the change may write; `undo` puts back anything else it changed in
    /// memory (a save owner's record). True when the change was saved.
    static bool Make(std::initializer_list<const char*> keys, const std::function<void()>& change,
                     const std::function<void()>& undo = {});
};
