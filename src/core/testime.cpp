/*
 * Writes the game manager's total time to the text once, on waking: 59.9 shows as 59, no manager
 * as 0.
 */
#include "core/testime.h"

#include "core/game_manager.h"
#include "platform/core/text.h"
#include "platform/ui/text.h"

VM_REGISTER_COMPONENT(Testime, vm::Component)

void Testime::Awake() {
    const float clock = GameManager::Instance ? GameManager::Instance->GetTotallTime() : 0;
    if (auto* text = GetComponent<vm::Text>()) text->text = vm::Concat(static_cast<int>(clock));
}
