/*
 * Replaces the text beside it with the table's English line on Start, unless the device's language
 * is Russian.
 */
#include "core/victory_text.h"

#include "core/text_table.h"
#include "platform/storage/platform_info.h"
#include "platform/ui/text.h"

VM_REGISTER_COMPONENT(VictoryText, vm::Component)

void VictoryText::Start() {
    if (vm::Application::systemLanguage() == vm::SystemLanguage::Russian) return;
    if (auto* text = GetComponent<vm::Text>()) text->text = TextTable::Line(kTextKey, "en");
}
