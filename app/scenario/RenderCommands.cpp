// Scenario commands that look at what the game draws.
#include <fmt/format.h>

#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace gw {

void ScenarioRunner::registerRenderCommands() {
    // "screenshot out.png": the picture as it stands, at once.
    registerCommand("screenshot", 1, 1, [](ScenarioRunner& r, const Line& l) {
        auto* renderer = r.engine().system<RenderSystem>();
        if (!renderer) {
            // The same scenario runs headless in the suites; there is no picture to take.
            Log::warning(fmt::format("{}:{}: no renderer in this run; screenshot {} skipped", l.file, l.number, l.args[0].text));
            return Outcome::ok();
        }
        if (!renderer->saveScreenshot(l.args[0].text))
            return Outcome::failed(fmt::format("screenshot {} written, got an error", l.args[0].text));
        return Outcome::ok();
    });
}

}  // namespace gw
