#pragma once

namespace vm::test {

/// Marks this test process as one that opened the system's GL driver. Mesa keeps
/// a few allocations until the process ends and unloads itself first, so the leak
/// checker of sanitizer builds cannot name them; it stays off for such processes
/// only (ctest runs each test in a process of its own).
void NoteGlDriverOpened();

}  // namespace vm::test
