#pragma once

namespace vm {

/// The listener every sound of the game passes through, bound to the current engine.
class AudioListener {
  public:
    /// 0 (silent) to 1 (full); it lasts across scene loads for the whole run.
    static float volume();
    /// Clamped to 0..1; applies to sounds already playing.
    static void SetVolume(float volume);
};

}  // namespace vm
