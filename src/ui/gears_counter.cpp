#include "ui/gears_counter.h"

#include "platform/core/text.h"
#include "platform/ui/text.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(GearsCounter, vm::Component)

void GearsCounter::Start() {
    UpdateCounter();
}

void GearsCounter::UpdateCounter() {
    if (vm::Text* text = counterText.Get())
        text->text = vm::Concat(SavedProgress::GetInt(PrefKeys::Gears));
}
