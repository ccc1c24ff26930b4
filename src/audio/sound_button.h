#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"

/// The button that switches all sound on or off for the whole game.
class SoundButton : public vm::Component {
  public:
    vm::Ref<vm::Image> soundImage;
    vm::Sprite soundOn, soundOff;

    /// Toggles the listener volume between 1 and 0 and remembers the choice.
    void ChangeSoundStatus();

    void Start() override;

    static void Reflect(vm::FieldList<SoundButton>& f) {
        f.Add("soundImage", &SoundButton::soundImage);
        f.Add("soundOn", &SoundButton::soundOn);
        f.Add("soundOff", &SoundButton::soundOff);
    }

  private:
    void Show(const vm::Sprite& sprite);
};
