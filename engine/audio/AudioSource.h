#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace gw {

// Plays clips on the shared mixer. Settings changed while a sound plays take
// effect at the end of the frame.
class AudioSource : public Behaviour {
    GW_COMPONENT(AudioSource, Behaviour)
public:
    AudioClipPtr clip;
    bool loop = false;
    float pitch = 1;   // 2 plays twice as fast and lasts half as long
    float volume = 1;
    bool playOnAwake = true;
    bool mute = false;

    // From the start; cuts off what this source was playing.
    void Play();
    void Stop();  // one-shots too
    void Pause();
    void UnPause();
    // Overlays a sound on whatever plays; Play and Stop do not restart it.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
    bool isPlaying() const;
    // Seconds into the clip that Play started.
    float time() const;
    void time(float seconds);

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;

    void syncVoices();

private:
    AudioMixer::Params params() const;
    bool canPlay(const AudioClipPtr& c);
    VoiceId voice_ = 0;
    bool paused_ = false;
    bool warned_ = false;
};

}  // namespace gw
