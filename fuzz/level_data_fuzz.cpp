// A level data file, as the level builder reads it.
#include <string>

#include "data/level_data.h"
#include "fuzz_engine.h"
#include "platform/core/content_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::ContentError fault;
    auto j = vm::ParseJson(vm::fuzz::Bytes(data, size), fault);
    if (!j) return 0;
    LevelDataRepresentation level;
    std::string error;
    if (LevelDataRepresentation::FromJson(*j, level, error)) (void)level.ToJson().dump();
    return 0;
}
