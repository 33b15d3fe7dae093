#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/storage/Settings.h"

namespace gw {

// Gives the settings store a chance every frame to save what its file refused,
// so a run that stops touching the settings still saves once the disk has room.
class SettingsSystem : public EngineSystem {
public:
    const char* systemName() const override { return "settings"; }
    void saveSettings() override { Settings::tick(); }
};

}  // namespace gw
