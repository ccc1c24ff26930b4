/*
 * Looks up text in a JSON table by key, then by language. The short Line() picks the device's
 * language and hands over to the full one, which loads the table, narrows it to an entry and then
 * to a string, and logs whichever step fails. A failed lookup still returns a string, so callers
 * have no error to check.
 */
#include "core/text_table.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/storage/platform_info.h"

namespace {

// Null stands for a missing or wrongly typed "texts" as well as entry. The pointer leads into
// `table` and must not outlive it.
const nlohmann::json* Entry(const nlohmann::json& table, std::string_view key) {
    const auto texts = table.find("texts");
    if (texts == table.end() || !texts->is_object()) return nullptr;
    const auto entry = texts->find(std::string(key));
    return entry != texts->end() && entry->is_object() ? &*entry : nullptr;
}

const nlohmann::json* LineIn(const nlohmann::json& entry, std::string_view language) {
    const auto line = entry.find(std::string(language));
    return line != entry.end() && line->is_string() ? &*line : nullptr;
}

}  // namespace

std::string_view TextTable::Language() {
    return vm::Application::systemLanguage() == vm::SystemLanguage::Russian ? "ru" : "en";
}

std::string TextTable::Line(std::string_view key) {
    return Line(key, Language());
}

std::string TextTable::Line(std::string_view key, std::string_view language,
                            std::string_view file) {
    std::string error;
    auto table = vm::Engine::Current().resources().LoadJson(file, &error);
    if (!table) {
        vm::Log::Content(vm::Concat(file, ".json"), "", error);
        return std::string(key);
    }
    const nlohmann::json* entry = table->is_object() ? Entry(*table, key) : nullptr;
    if (!entry) {
        vm::Log::Content(vm::Concat(file, ".json"), vm::Concat("/texts/", key),
                         "an entry with the line in \"en\" and \"ru\"");
        return std::string(key);
    }
    if (const nlohmann::json* line = LineIn(*entry, language)) return line->get<std::string>();
    vm::Log::Content(vm::Concat(file, ".json"), vm::Concat("/texts/", key, "/", language),
                     "the line as a string");
    // If `language` was already "en", this fails again and the key is returned.
    const nlohmann::json* english = LineIn(*entry, "en");
    return english ? english->get<std::string>() : std::string(key);
}
