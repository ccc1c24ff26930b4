// A scene file, opened the way a level opens, and the same bytes as one template
// entry (an object or a placement).
#include <string>

#include "fuzz_engine.h"
#include "platform/core/content_reader.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& fuzz = vm::fuzz::FuzzEngine::Get();
    vm::Engine& engine = fuzz.engine();
    engine.MakeCurrent();
    const std::string_view bytes = vm::fuzz::Bytes(data, size);
    vm::fuzz::FuzzEngine::Lay(fuzz.assets(), "Scenes/Fuzz.json", bytes);
    if (engine.scenes().LoadSceneNow("Fuzz")) engine.Step();
    vm::ContentError fault;
    if (auto j = vm::ParseJson(bytes, fault)) {
        vm::ObjectDef def;
        std::string error;
        engine.templates().ParseObject(*j, "Prefabs/Fuzz.json", "", def, error);
    }
    return 0;
}
