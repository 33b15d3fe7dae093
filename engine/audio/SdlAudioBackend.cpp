/*
 * SDL's audio layer comes up in start, the default output device in openDevice, and from then on
 * SDL's callback pulls samples until the destructor closes the device. The flag and the device id
 * record how far that got, so a half-opened backend undoes just what succeeded.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace gw {

SdlAudioBackend::~SdlAudioBackend() {
    // Closing comes first: it ends the callback, which uses this object and the mixer.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::start() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::tracef("Audio: SDL audio did not start: {}", SDL_GetError());
        return false;
    }
    subsystem_ = true;
    return true;
}

bool SdlAudioBackend::openDevice() {
    if (!subsystem_) return false;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts for devices that want another format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::tracef("Audio: no SDL audio device: {}", SDL_GetError());
        return false;
    }
    Log::tracef("Audio: playing on '{}' through SDL", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    // SDL opens a device paused; without this call the callback would not run.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioBackend::leaveThread() { SDL_TLSCleanup(); }

void SdlAudioBackend::callback(void* user, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioBackend*>(user);
    // A frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    self->mixer_.mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace gw
