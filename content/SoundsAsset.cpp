/*
 * Names the clips the game uses, decides which of them a scene needs and sets up the SoundManager
 * that plays them. The scene's name picks one ambience, and that choice drives both what is
 * prepared and what is dropped from SoundLibrary. A loading screen calls prepareGameplayClips()
 * repeatedly until it returns 1.
 */
#include "content/SoundsAsset.h"

#include <initializer_list>

#include "content/sound/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/core/SoundManager.h"

namespace gw::content {
namespace {

// Gives one entry per name in the same order, so an index into the result matches the position in
// the list.
std::vector<AudioClipPtr> clips(std::initializer_list<const char*> names) {
    std::vector<AudioClipPtr> out;
    for (const char* n : names) out.push_back(SoundLibrary::get(n));
    return out;
}

// Automatic play is switched off as soon as the source is added, so it stays silent until told to
// play.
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

// Any scene not named here gets the school ambience, so a renamed scene changes its sound without
// an error.
const char* SoundsAsset::ambienceFor(std::string_view sceneName) {
    if (sceneName == "Haunted Ship") return "ambience_ship";
    if (sceneName == "Haunted Train Station") return "ambience_station";
    return "ambience_school";
}

// Forgets the other scenes' ambiences before fetching this one, so they are not held along with
// it.
AudioClipPtr SoundsAsset::ambienceBed(std::string_view sceneName) {
    const std::string_view own = ambienceFor(sceneName);
    for (const std::string& n : SoundLibrary::names())
        if (n != own && n.starts_with("ambience_")) SoundLibrary::forget(n);
    return SoundLibrary::get(own);
}

std::vector<std::string> SoundsAsset::gameplayClips(std::string_view sceneName) {
    const std::string_view own = ambienceFor(sceneName);
    std::vector<std::string> out;
    for (const std::string& n : SoundLibrary::names())
        if (n == own || !n.starts_with("ambience_")) out.push_back(n);
    return out;
}

// Makes at most one clip per call and returns the share that is ready. With 20 clips needed and 7
// ready, a successful call makes the eighth and returns 8 / 20 = 0.4. A clip that SoundLibrary
// fails to give is not counted, so the result then stays below 1.
float SoundsAsset::prepareGameplayClips(std::string_view sceneName) {
    const std::vector<std::string> needed = gameplayClips(sceneName);
    size_t made = 0;
    const std::string* next = nullptr;
    const std::string* busy = nullptr;
    for (const std::string& n : needed) {
        if (SoundLibrary::ready(n)) ++made;
        else if (SoundLibrary::rendering(n)) busy = busy ? busy : &n;
        else next = next ? next : &n;
    }
    // One clip a call: one nobody makes yet, else wait for the worker's.
    // Waiting stalls a loading screen frame, not play, and every call moves
    // the load on however slow the machine, so a slow one never times out.
    if (const std::string* clip = next ? next : busy; clip && SoundLibrary::get(*clip)) ++made;
    return needed.empty() ? 1.f : float(made) / float(needed.size());
}

// An existing manager is returned as it is; the clips and the two separate sources, one for
// background and one for effects, are set only on a new one.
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
