#pragma once
#include "audio/sound_manager.h"

/// The click of the menus and panels, when the scene has a sound player.
class PanelSound {
  public:
    static void Play() {
        if (SoundManager::Instance)
            SoundManager::Instance->PlayOneShot(SoundManager::Instance->openPanelSound);
    }
};
