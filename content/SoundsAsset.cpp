#include "content/SoundsAsset.h"

#include <initializer_list>

#include "content/sound/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/core/SoundManager.h"

namespace gw::content {
namespace {

std::vector<AudioClipPtr> clips(std::initializer_list<const char*> names) {
    std::vector<AudioClipPtr> out;
    for (const char* n : names) out.push_back(SoundLibrary::get(n));
    return out;
}

AudioSource* quietSource(GameObject& go) {
    auto* s = go.AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
}

}  // namespace

Sounds SoundsAsset::build() {
    Sounds s;
    // Pages 1 to 3 never play their entry; the menu music keeps the list whole.
    s.BGClips = clips({"menu_music", "menu_music", "menu_music", "menu_music", "level_complete_jingle", "level_failed_jingle"});
    s.ThemeBGClips = clips({"gameplay_theme"});
    s.AudioClips = clips({"button_click", "zombie_death"});
    return s;
}

std::vector<AudioClipPtr> SoundsAsset::Othersoundclips() {
    return clips({"zoom_out", "zoom_in", "level_complete", "level_fail", "revive"});
}

SoundManager& SoundsAsset::ensureManager() {
    if (SoundManager* m = SoundManager::Instance.get()) return *m;
    GameObject* go = GameObject::Create("SoundManager");
    auto* manager = go->AddComponent<SoundManager>();
    manager->m_SoundManager = build();
    manager->m_BGAudioSource = quietSource(*go);
    manager->m_AudioSource = quietSource(*go);
    return *manager;
}

}  // namespace gw::content
