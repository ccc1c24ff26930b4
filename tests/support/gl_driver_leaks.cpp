#include "support/gl_driver_leaks.h"

namespace {
bool glDriverOpened = false;
}  // namespace

namespace vm::test {
void NoteGlDriverOpened() {
    glDriverOpened = true;
}
}  // namespace vm::test

// Asked by the leak checker of sanitizer builds when the process ends.
extern "C" int __lsan_is_turned_off() {
    return glDriverOpened ? 1 : 0;
}
