/*
 * Fills the Text on its own object once, in Awake, with the line its key names; without a Text it
 * only logs a warning.
 */
#include "core/localized_text.h"

#include "core/text_table.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

VM_REGISTER_COMPONENT(LocalizedText, vm::Component)

void LocalizedText::Awake() {
    vm::Text* label = GetComponent<vm::Text>();
    if (!label) {
        vm::Log::Warning(vm::Concat("the localized text \"", key, "\" of ", gameObject().name(),
                                    " has no Text to fill"));
        return;
    }
    label->text = TextTable::Line(key);
}
