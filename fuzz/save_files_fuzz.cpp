// The three save files and the preferences, read at start as the game reads them.
#include <filesystem>
#include <string>

#include "data/save_records.h"
#include "fuzz_engine.h"
#include "platform/core/content_reader.h"
#include "platform/storage/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& fuzz = vm::fuzz::FuzzEngine::Get();
    fuzz.engine().MakeCurrent();
    const std::string_view bytes = vm::fuzz::Bytes(data, size);
    vm::ContentError fault;
    if (auto j = vm::ParseJson(bytes, fault)) {
        std::string error;
        GearsSerializableArray gears;
        StarsSerializable stars;
        UpgradesList upgrades;
        if (GearsSerializableArray::FromJson(*j, gears, error)) (void)gears.ToJson().dump();
        if (StarsSerializable::FromJson(*j, stars, error)) (void)stars.ToJson().dump();
        if (UpgradesList::FromJson(*j, upgrades, error)) (void)upgrades.ToJson().dump();
    }
    // The preferences in a folder of their own, emptied each time: a damaged store
    // is kept aside, and those copies would pile up.
    const auto folder = fuzz.data() / "prefs-fuzz";
    std::filesystem::remove_all(folder);
    vm::fuzz::FuzzEngine::Lay(folder, "prefs.json", bytes);
    vm::Preferences prefs(folder / "prefs.json");
    (void)prefs.ToJson().dump();
    prefs.SetInt("Gears", prefs.GetInt("Gears") / 2);
    return 0;
}
