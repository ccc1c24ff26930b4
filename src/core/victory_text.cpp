#include "core/victory_text.h"

#include "platform/storage/platform_info.h"
#include "platform/ui/text.h"

VM_REGISTER_COMPONENT(VictoryText, vm::Component)

const char* const VictoryText::kEnglishText =
    "CRASH, BOOM, BANG\u2026 Finally Radurader has slained and Vassenmoor has freed from "
    "oppression of evil mage "
    "tyrant.  Piere, Nora and Lamlin did their duty and earn the right to rest\u2026 But evil "
    "doesn\u2019t sleep and "
    "new adventure are waiting for our heroes\u2026 later\u2026";

void VictoryText::Start() {
    if (vm::Application::systemLanguage() == vm::SystemLanguage::Russian) return;
    if (auto* text = GetComponent<vm::Text>()) text->text = kEnglishText;
}
