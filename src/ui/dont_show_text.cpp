/*
 * Replaces the text of the label on its own object once, at wake-up, and leaves it untouched on a
 * Russian system.
 */
#include "ui/dont_show_text.h"

#include "core/text_table.h"
#include "platform/storage/platform_info.h"
#include "platform/ui/text.h"

VM_REGISTER_COMPONENT(DontShowText, vm::Component)

void DontShowText::Awake() {
    if (vm::Application::systemLanguage() == vm::SystemLanguage::Russian) return;
    if (vm::Text* label = GetComponent<vm::Text>())
        label->text = TextTable::Line("DontShow", "en", helpTexts);
}
