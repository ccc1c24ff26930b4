/*
 * Forwards the listener volume to the current engine's audio system; without that system, reads
 * give 0 and writes are dropped.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace vm {

float AudioListener::volume() {
    AudioSystem* audio = Engine::Current().GetSystem<AudioSystem>();
    return audio ? audio->listenerVolume() : 0.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* audio = Engine::Current().GetSystem<AudioSystem>())
        audio->SetListenerVolume(volume);
}

}  // namespace vm
