/*
 * Plays clips from three lists through the two sources of the current SoundManager, one for music
 * and one for effects. Each play call goes through load, which checks the index and puts the clip
 * on the source, and starts the source only if load returned one.
 */
#include "game/core/Sounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/core/SoundManager.h"

namespace {

gw::AudioSource* backgroundSource() {
    SoundManager* m = SoundManager::Instance.get();
    return m ? m->m_BGAudioSource.get() : nullptr;
}

gw::AudioSource* effectsSource() {
    SoundManager* m = SoundManager::Instance.get();
    return m ? m->m_AudioSource.get() : nullptr;
}

}  // namespace

gw::AudioSource* Sounds::load(gw::AudioSource* source, const std::vector<gw::AudioClipPtr>& clips, int index, const char* list) {
    if (!source) return nullptr;
    // A negative index, one past the end and an empty entry are all logged and leave the source's
    // clip as it was.
    if (index < 0 || size_t(index) >= clips.size() || !clips[size_t(index)]) {
        gw::Log::errorf("Sounds: {} has no clip at {} ({} entries)", list, index, clips.size());
        return nullptr;
    }
    source->clip = clips[size_t(index)];
    return source;
}

void Sounds::PlayBG(e_PageType page, bool isLoop) const { playBackground(BGClips, int(page), "BGClips", isLoop); }

void Sounds::PlayThemeBG(int val, bool isLoop) const { playBackground(ThemeBGClips, val, "ThemeBGClips", isLoop); }

void Sounds::playBackground(const std::vector<gw::AudioClipPtr>& clips, int index, const char* list, bool isLoop) {
    if (gw::AudioSource* s = load(backgroundSource(), clips, index, list)) {
        // Menu music and themes share this source, so the loop flag is set each time and none is
        // left over from the last clip.
        s->loop = isLoop;
        s->Play();
    }
}

void Sounds::PlaySound(int val) const {
    if (gw::AudioSource* s = load(effectsSource(), AudioClips, val, "AudioClips")) s->Play();
}

void Sounds::StopAllSounds() const {
    if (gw::AudioSource* s = effectsSource()) s->Stop();
    if (gw::AudioSource* s = backgroundSource()) s->Stop();
}
