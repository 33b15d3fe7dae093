// Scenario commands for the promotion kit's pages: open one the way a scene
// binding does, by sending "Open" to the page object.
#include <fmt/format.h>

#include "app/scenario/ScenarioRunner.h"
#include "engine/core/GameObject.h"

namespace gw {
namespace {

using Outcome = ScenarioRunner::Outcome;
using Line = ScenarioRunner::Line;

Outcome kitOpen(ScenarioRunner&, const Line& l) {
    GameObject* page = GameObject::Find(l.args[0].text, true);
    if (!page) return Outcome::failed(fmt::format("expected a kit page {}, got no such object", l.args[0].text));
    page->SendMessage("Open");
    return Outcome::ok();
}

}  // namespace

void ScenarioRunner::registerKitCommands() { registerCommand("kit open", 1, 1, kitOpen); }

}  // namespace gw
