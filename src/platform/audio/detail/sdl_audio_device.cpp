/*
 * Opens an SDL audio output and feeds it mixed samples through SDL's own queue. Open has to
 * succeed first: without a device id, Queue and Clear do nothing and queuedFrames gives 0.
 */
#include "platform/audio/detail/sdl_audio_device.h"

#include <SDL.h>

namespace vm::detail {

SdlAudioDevice::~SdlAudioDevice() {
    // The device goes before the subsystem it belongs to. The two tests undo just as much as Open
    // got done.
    if (id_) SDL_CloseAudioDevice(id_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(int sampleRate, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = nullptr;  // queued: the game mixes on its own loop
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert from the wanted format itself, so `have` is not looked
    // at.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!id_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // SDL opens a device paused; this starts it.
    SDL_PauseAudioDevice(id_, 0);
    return true;
}

void SdlAudioDevice::Queue(const float* samples, int frames) {
    if (id_ && frames > 0)
        SDL_QueueAudio(id_, samples, static_cast<Uint32>(frames * sizeof(float)));
}

int SdlAudioDevice::queuedFrames() const {
    return id_ ? static_cast<int>(SDL_GetQueuedAudioSize(id_) / sizeof(float)) : 0;
}

void SdlAudioDevice::Clear() {
    if (id_) SDL_ClearQueuedAudio(id_);
}

}  // namespace vm::detail
