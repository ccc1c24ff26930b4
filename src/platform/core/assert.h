#pragma once
// Programmer errors: a broken invariant or a call in the wrong order stops the program
// at once with the place and the condition, rather than running on with a state no
// code expects. Bad content is not a programmer error: it is reported with its file
// and JSON path and the game goes on (platform/core/content_reader.h, Log::Content).
//
// VM_ASSERT is on in every build, Release included: the checks sit on paths that run
// rarely (registration, scene builds, wrong call orders), so the tests, the sanitizer
// runs and a player's game all stop on the same fault. Keep the condition cheap and
// free of side effects.

#include "platform/core/text.h"

namespace vm::detail {
/// Prints "FILE:LINE: assertion failed: CONDITION: MESSAGE" to stderr and aborts.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition,
                               const std::string& message);
}  // namespace vm::detail

/// VM_ASSERT(index < size(), "entry ", index, " of ", size()): the message parts are
/// joined as by Concat and only built when the condition fails.
#define VM_ASSERT(condition, ...)                                             \
    ((condition) ? static_cast<void>(0)                                       \
                 : ::vm::detail::AssertFailed(__FILE__, __LINE__, #condition, \
                                              ::vm::Concat("" __VA_OPT__(, ) __VA_ARGS__)))
