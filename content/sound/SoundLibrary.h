#pragma once

#include <string>
#include <thread>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace gw::content {

// Every sound of the game by name, synthesised on first use and kept.
//
// Effects: "button_click", "gunshot_pistol", "gunshot_smg", "gunshot_rifle",
// "gunshot_shotgun", "gunshot_sniper", "shell_drop", "reload",
// "zombie_groan_1" to "zombie_groan_4", "zombie_death", "explosion",
// "grenade_throw", "headshot_sting".
// Interface: "zoom_in", "zoom_out", "level_complete", "level_fail", "revive".
// Music: "menu_music", "gameplay_theme" (both loop), "level_complete_jingle",
// "level_failed_jingle".
// Ambience (loops): "ambience_school", "ambience_ship", "ambience_station".
class SoundLibrary {
public:
    // The cached clip; an unknown name is logged and yields nothing.
    static AudioClipPtr get(std::string_view name);
    // Whether get() would answer at once: the clip is made. Never waits.
    static bool ready(std::string_view name);
    // Whether some thread is making the clip now. Never waits.
    static bool rendering(std::string_view name);
    // A fresh rendering, bypassing the cache.
    static AudioClipPtr render(std::string_view name);
    static const std::vector<std::string>& names();
    // Whether the clip is made to loop seamlessly (music and ambience).
    static bool loops(std::string_view name);
    static void clearCache();
    // Lets the cache go of one clip (sounds playing it keep it); the next
    // get() makes it again, the same samples.
    static void forget(std::string_view name);
    // Renders every clip but the ambience beds on a worker, so scenes that
    // load later find them ready; get() waits for a clip that is still being
    // made. A bed is made by the level that plays it (one place at a time).
    // The caller keeps the worker and lets it go before the program's statics do.
    [[nodiscard]] static std::jthread prewarm();
};

}  // namespace gw::content
