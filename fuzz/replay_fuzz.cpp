// A recorded run, as --replay reads it.
#include <string>

#include "app/replay.h"
#include "fuzz_engine.h"

// Lays the input in the engine's data folder as a recording file and runs the replay reader over
// it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& fuzz = vm::fuzz::FuzzEngine::Get();
    vm::fuzz::FuzzEngine::Lay(fuzz.data(), "fuzz.jsonl", vm::fuzz::Bytes(data, size));
    std::string error;
    vm::app::ReadReplay(fuzz.data() / "fuzz.jsonl", error);
    return 0;
}
