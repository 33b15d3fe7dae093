/*
 * Cycles the stored quality level and frame cap, and passes both to the render system. Each button
 * stores its new value first, because Apply and showValues read the settings back through
 * QualityGovernor rather than taking arguments.
 */
#include "game/menus/QualitySettings.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/QualityGovernor.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticVariables.h"

namespace {
gw::Quality storedQuality() { return gw::QualityGovernor::fromStored(StaticVariables::_iQuality()); }
int storedCap() { return gw::QualityGovernor::capFromStored(StaticVariables::_iFrameCap()); }
}  // namespace

void QualitySettings::Apply() {
    if (gw::RenderSystem* r = gw::Engine::currentSystem<gw::RenderSystem>()) r->quality(storedQuality(), storedCap());
}

void QualitySettings::CycleQuality() {
    SoundManager::Click();
    // Steps through 0 to 3 and wraps: from 3, (3 + 1) % 4 gives 0.
    StaticVariables::_iQuality((int(storedQuality()) + 1) % 4);
    Apply();
    showValues();
}

void QualitySettings::ToggleFrameCap() {
    SoundManager::Click();
    // A cap of 60 becomes 30, and anything else becomes 60.
    StaticVariables::_iFrameCap(storedCap() == 60 ? 30 : 60);
    Apply();
    showValues();
}

void QualitySettings::showValues() {
    if (gw::Text* t = QualityTxt.get()) t->text = std::string("QUALITY: ") + gw::QualityGovernor::name(storedQuality());
    if (gw::Text* t = FrameCapTxt.get()) t->text = std::to_string(storedCap()) + " FPS";
}
