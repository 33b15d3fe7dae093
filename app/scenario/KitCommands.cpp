// Scenario commands for the promotion kit. `kit page NAME [LEVEL]` reports a
// page to the kit's page entry as a scene control that shows the page would
// (the game's own pages never do), so the rules that follow a page change -
// the daily gift and offline earnings after "Menu" - run as in such a scene.
// `kit open PAGE` opens one of its pages the way a scene binding does, by
// sending "Open" to the page object.
#include <array>
#include <string_view>

#include <fmt/format.h>

#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/StaticVariables.h"
#include "game/promo/AdManager.h"

namespace gw {
namespace {

using Outcome = ScenarioRunner::Outcome;
using Line = ScenarioRunner::Line;
using PageType = AdTypes::PageType;

struct NamedPage {
    std::string_view name;
    PageType page;
};
constexpr std::array<NamedPage, 9> kPages{{{"Menu", PageType::Menu},
                                           {"LvlSelection", PageType::LvlSelection},
                                           {"Upgrade", PageType::Upgrade},
                                           {"InGame", PageType::InGame},
                                           {"LCPage", PageType::LCPage},
                                           {"LFPage", PageType::LFPage},
                                           {"Pause", PageType::Pause},
                                           {"Settings", PageType::Settings},
                                           {"Loading", PageType::Loading}}};

const NamedPage* namedPage(const Line& l) {
    for (const NamedPage& p : kPages)
        if (ScenarioRunner::isWord(l.args[0], {p.name})) return &p;
    return nullptr;
}

bool levelArg(const Line& l, int& level) {
    level = 1;
    return l.args.size() < 2 || ScenarioRunner::parseInt(l.args[1], 1, StaticVariables::_iTotalLevels, level);
}

Outcome kitPage(ScenarioRunner& r, const Line& l) {
    const NamedPage* found = namedPage(l);
    int level = 1;
    levelArg(l, level);
    AdManager* kit = AdManager::instance.get();
    if (!kit) return Outcome::failed(fmt::format("expected the kit to report page {} to, got none", found->name));
    kit->RunActions(found->page, level);
    r.engine().frame();
    return Outcome::ok();
}

Outcome kitOpen(ScenarioRunner&, const Line& l) {
    GameObject* page = GameObject::Find(l.args[0].text, true);
    if (!page) return Outcome::failed(fmt::format("expected a kit page {}, got no such object", l.args[0].text));
    page->SendMessage("Open");
    return Outcome::ok();
}

}  // namespace

void ScenarioRunner::registerKitCommands() {
    registerCommand("kit page", 1, 2, kitPage, [](const Line& l) -> std::string {
        if (!namedPage(l)) return fmt::format("kit page takes a page name (Menu, LvlSelection, ... Loading), got \"{}\"", l.args[0].text);
        int level;
        if (!levelArg(l, level)) return fmt::format("kit page takes a whole level number within 1..{}", StaticVariables::_iTotalLevels);
        return {};
    });
    registerCommand("kit open", 1, 1, kitOpen);
}

}  // namespace gw
