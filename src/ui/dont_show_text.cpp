#include "ui/dont_show_text.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/storage/platform_info.h"
#include "platform/ui/text.h"

VM_REGISTER_COMPONENT(DontShowText, vm::Component)

void DontShowText::Awake() {
    if (vm::Application::systemLanguage() == vm::SystemLanguage::Russian) return;
    vm::Text* label = GetComponent<vm::Text>();
    if (!label) return;
    std::string error;
    auto json = vm::Engine::Current().resources().LoadJson(helpTexts, &error);
    if (!json) {
        vm::Log::Content(helpTexts, "", error);
        return;
    }
    const nlohmann::json* english = nullptr;
    if (json->is_object() && json->contains("dontShow") && (*json)["dontShow"].is_object() &&
        (*json)["dontShow"].contains("en"))
        english = &(*json)["dontShow"]["en"];
    if (!english || !english->is_string()) {
        vm::Log::Content(helpTexts, "/dontShow/en",
                         "the English label of the switch-off, a string");
        return;
    }
    label->text = english->get<std::string>();
}
