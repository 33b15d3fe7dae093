#pragma once

// A level in play as the game runs it, for the benchmarks that draw one: every
// system installed on a hidden 1280x720 window of Mesa's software GL (two
// threads), the settings in memory and the level chosen before its scene loads.
#include <cstdlib>
#include <memory>

#include "app/Systems.h"
#include "content/Content.h"
#include "content/LevelTable.h"
#include "engine/core/Core.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Settings.h"
#include "game/core/StaticVariables.h"

namespace gw::bench {

struct LevelRig {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    RenderSystem* renderer = nullptr;  // null without a GL context

    explicit LevelRig(int level) {
        setenv("LP_NUM_THREADS", "2", 0);
        Settings::openInMemory();
        StaticVariables::_iSelectedLevel(level);
        WindowConfig cfg;
        cfg.hidden = true;
        cfg.vsync = false;
        renderer = installSystems(*engine, false, cfg).renderer;
    }
    // Loads the level's scene; call once the rig is set up as the run needs.
    void play(int level) {
        content::registerAll();
        SceneManager::LoadScene(content::LevelTable::get().level(level).scene);
    }
};

}  // namespace gw::bench
