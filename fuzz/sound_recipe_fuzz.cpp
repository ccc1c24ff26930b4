// A sound recipe and its note strings. Rendering is left out: its cost follows
// the recipe's length, which the recipe reader bounds.
#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/content_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = vm::fuzz::Bytes(data, size);
    std::string error;
    std::vector<vm::SequencedNote> notes;
    vm::Synthesizer::ParseNotes(bytes, notes, error);
    vm::ContentError fault;
    if (auto j = vm::ParseJson(bytes, fault)) {
        if (auto recipe = vm::SoundRecipe::Parse(*j, error))
            vm::Synthesizer::CheckNotes(*recipe, error);
    }
    return 0;
}
