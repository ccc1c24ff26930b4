#include "data/shared_types.h"

// The names above are checked against the stored numbers once, at compile time.
static_assert(vm::EnumNames<GameState>::kNames.size() == 6);
static_assert(vm::EnumNames<CheckpointItemType>::kNames.size() == 5);
