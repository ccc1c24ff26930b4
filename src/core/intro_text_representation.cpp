/*
 * Shows the Russian text on a device set to Russian and the English one for every other language,
 * deciding once in Start.
 */
#include "core/intro_text_representation.h"

#include "platform/core/game_object.h"
#include "platform/storage/platform_info.h"

VM_REGISTER_COMPONENT(IntroTextRepresentation, vm::Component)

void IntroTextRepresentation::Start() {
    const bool russian = vm::Application::systemLanguage() == vm::SystemLanguage::Russian;
    if (vm::GameObject* o = rusText.Get()) o->SetActive(russian);
    if (vm::GameObject* o = engText.Get()) o->SetActive(!russian);
}
