/*
 * Flips the stored intro setting on each click and keeps the tick in step with it, starting from
 * the stored value in Awake.
 */
#include "core/dont_show_button.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "progress/panel_sound.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(DontShowButton, vm::Component)

void DontShowButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { SwitchSkipStatus(); });
    ShowTick(SavedProgress::GetInt(PrefKeys::IntroStatus) != 0);
}

void DontShowButton::SwitchSkipStatus() {
    PanelSound::Play();
    // Any nonzero value counts as ticked, as in Awake, so a stored 2 becomes 0 on the next click.
    const int status = SavedProgress::GetInt(PrefKeys::IntroStatus) == 0 ? 1 : 0;
    SavedProgress::SetInt(PrefKeys::IntroStatus, status);
    ShowTick(status == 1);
}

void DontShowButton::ShowTick(bool ticked) {
    if (vm::GameObject* tick = dontShowImage.Get()) tick->SetActive(ticked);
}
