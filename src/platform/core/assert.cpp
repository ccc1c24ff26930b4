#include "platform/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace vm::detail {

void AssertFailed(const char* file, int line, const char* condition, const std::string& message) {
    // Straight to stderr: the log and the engine may be what broke.
    std::fprintf(stderr, "%s:%d: assertion failed: %s%s%s\n", file, line, condition,
                 message.empty() ? "" : ": ", message.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace vm::detail
