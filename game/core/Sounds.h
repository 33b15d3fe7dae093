#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace gw {
class AudioSource;
}

// The game's clips, as a data asset the sound manager holds; every play call
// goes to the sources of the manager in use and does nothing without one.
class Sounds {
public:
    enum class e_PageType { Menu = 0, ThemeSel = 1, LvlSel = 2, Upgrade = 3, LC = 4, LF = 5 };

    e_PageType m_PageType = e_PageType::Menu;
    std::vector<gw::AudioClipPtr> BGClips;
    std::vector<gw::AudioClipPtr> ThemeBGClips;
    std::vector<gw::AudioClipPtr> AudioClips;

    void PlayBG(e_PageType page, bool isLoop) const;
    void PlayThemeBG(int val, bool isLoop) const;
    // Restarts the effects source, so a new effect cuts off the one playing.
    void PlaySound(int val) const;
    void StopAllSounds() const;

private:
    // The source with the clip put on it; none when there is nothing to play.
    static gw::AudioSource* load(gw::AudioSource* source, const std::vector<gw::AudioClipPtr>& clips, int index, const char* list);
    static void playBackground(const std::vector<gw::AudioClipPtr>& clips, int index, const char* list, bool isLoop);
};
