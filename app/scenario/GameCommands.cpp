// Scenario commands that read or nudge the game itself.
#include <fmt/format.h>

#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Core.h"
#include "game/core/GameManager.h"
#include "game/player/Playercontrol.h"
#include "game/zombies/ZombieController.h"

namespace gw {
namespace {

using Outcome = ScenarioRunner::Outcome;
using Line = ScenarioRunner::Line;

constexpr std::pair<std::string_view, GameManager::e_GameState> kStates[] = {
    {"None", GameManager::e_GameState::None}, {"GamePlay", GameManager::e_GameState::GamePlay},
    {"Pause", GameManager::e_GameState::Pause}, {"LC", GameManager::e_GameState::LC},
    {"LF", GameManager::e_GameState::LF},       {"Revive", GameManager::e_GameState::Revive},
};

std::string_view stateName(GameManager::e_GameState s) {
    for (auto [n, v] : kStates)
        if (v == s) return n;
    return "?";
}

Outcome expectState(ScenarioRunner&, const Line& l) {
    const auto& want = l.args[0].text;
    bool known = false;
    for (auto [n, v] : kStates) known |= n == want;
    if (!known) return Outcome::bad(fmt::format("unknown game state '{}'", want));
    GameManager* gm = GameManager::_instance.get();
    if (!gm) return Outcome::failed(fmt::format("expected state {}, got no gameplay scene", want));
    if (stateName(gm->m_GameState) == want) return Outcome::ok();
    return Outcome::failed(fmt::format("expected state {}, got {}", want, stateName(gm->m_GameState)));
}

// Deals what the weapon would: 100 as a head shot, or the body damage of a
// hit; repeated until each live zombie has died.
Outcome killZombies(ScenarioRunner& r, const Line& l) {
    const bool head = !l.args.empty() && l.args[0].text == "head";
    if (!l.args.empty() && !head) return Outcome::bad("cheat kill-zombies takes nothing or 'head'");
    for (int round = 0; round < 60; ++round) {
        bool anyAlive = false;
        for (ZombieController* z : Object::FindObjectsOfType<ZombieController>()) {
            if (z->mb_isDead) continue;
            anyAlive = true;
            z->ApplyDamege(head ? 100.f : 34.f, head ? 1 : 0);
        }
        if (!anyAlive) break;
        r.engine().frame();
    }
    r.engine().frame();
    return Outcome::ok();
}

Outcome damagePlayer(ScenarioRunner& r, const Line& l) {
    int amount;
    if (!ScenarioRunner::parseInt(l.args[0], amount) || amount < 0) return Outcome::bad("cheat damage-player takes a whole number");
    Playercontrol* p = Playercontrol::Obj.get();
    if (!p) return Outcome::failed("expected a player to damage, got none");
    p->Checkhealth(amount);
    r.engine().frame();
    return Outcome::ok();
}

// Tops the player up, so a scenario can let a countdown run out while the
// stand-in player cannot dodge.
Outcome healPlayer(ScenarioRunner& r, const Line&) {
    Playercontrol* p = Playercontrol::Obj.get();
    if (!p) return Outcome::failed("expected a player to heal, got none");
    if (p->Isdead) return Outcome::failed("expected a living player to heal, got a dead one");
    p->Health = 100;
    r.engine().frame();
    return Outcome::ok();
}

}  // namespace

void ScenarioRunner::registerGameCommands() {
    registerCommand("expect state", 1, 1, expectState);
    registerCommand("cheat kill-zombies", 0, 1, killZombies);
    registerCommand("cheat damage-player", 1, 1, damagePlayer);
    registerCommand("cheat heal-player", 0, 0, healPlayer);
}

}  // namespace gw
