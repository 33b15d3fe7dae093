// Scenario commands that read or nudge the game itself.
#include <fmt/format.h>

#include <cmath>

#include "app/scenario/Aiming.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/hud/UIcontrol.h"
#include "game/player/Camfollow.h"
#include "game/player/Playercontrol.h"
#include "game/zombies/ZombieController.h"

namespace gw {
namespace {

using Outcome = ScenarioRunner::Outcome;
using Line = ScenarioRunner::Line;

// Read both ways: from value to name for messages and comparison, and from name to value's name
// when a script line is checked. A state added to the enum needs a row here before a script can
// expect it.
constexpr std::pair<std::string_view, GameManager::e_GameState> kStates[] = {
    {"None", GameManager::e_GameState::None}, {"GamePlay", GameManager::e_GameState::GamePlay},
    {"Pause", GameManager::e_GameState::Pause}, {"LC", GameManager::e_GameState::LC},
    {"LF", GameManager::e_GameState::LF},       {"Revive", GameManager::e_GameState::Revive},
};

std::string_view stateName(GameManager::e_GameState s) {
    for (auto [n, v] : kStates)
        if (v == s) return n;
    // For a state without a row. It can't match an expectation by accident, because knownState
    // accepts only names from the table.
    return "?";
}

bool knownState(const Line& l) {
    for (auto [n, v] : kStates)
        if (ScenarioRunner::isWord(l.args[0], {n})) return true;
    return false;
}

Outcome expectState(ScenarioRunner&, const Line& l) {
    const auto& want = l.args[0].text;
    GameManager* gm = GameManager::_instance.get();
    if (!gm) return Outcome::failed(fmt::format("expected state {}, got no gameplay scene", want));
    // Compared by name, so the script's word never has to be turned back into an enum value.
    if (stateName(gm->m_GameState) == want) return Outcome::ok();
    return Outcome::failed(fmt::format("expected state {}, got {}", want, stateName(gm->m_GameState)));
}

// Deals what the weapon would: 100 as a head shot, or the body damage of a
// hit; repeated until each live zombie has died.
Outcome killZombies(ScenarioRunner& r, const Line& l) {
    // The check allows no argument other than `head`, so its mere presence is enough.
    const bool head = !l.args.empty();
    const Playercontrol* p = Playercontrol::Obj.get();
    // The first entry of the player's damage values; 34 stands in when there is no player or the
    // list is empty.
    const float body = p && !p->Weapondamagevalues.empty() ? float(p->Weapondamagevalues[0]) : 34.f;
    // The cap ends the loop even if some zombie never dies. At the fallback of 34, sixty rounds
    // deal up to 2040 to one zombie.
    for (int round = 0; round < 60; ++round) {
        bool anyAlive = false;
        // Searched anew each round, as the frame in between can change which zombies exist; one
        // that appears meanwhile is hit in the next round.
        for (ZombieController* z : Object::FindObjectsOfType<ZombieController>()) {
            if (z->mb_isDead) continue;
            anyAlive = true;
            // At least 1 per hit, so a damage value of zero or less can't make the rounds pass
            // without effect.
            z->ApplyDamege(head ? 100.f : std::max(body, 1.f), head ? 1 : 0);
        }
        if (!anyAlive) break;
        // Lets the game react to the hits before isDead is read again. The frame after the loop
        // runs even when no zombie was alive.
        r.engine().frame();
    }
    r.engine().frame();
    return Outcome::ok();
}

Outcome damagePlayer(ScenarioRunner& r, const Line& l) {
    int amount = 0;
    ScenarioRunner::parseInt(l.args[0], amount);
    Playercontrol* p = Playercontrol::Obj.get();
    if (!p) return Outcome::failed("expected a player to damage, got none");
    p->Checkhealth(amount);
    // One frame, so the next script line sees what the damage led to.
    r.engine().frame();
    return Outcome::ok();
}

// Tops the player up, so a scenario can let a countdown run out while the
// stand-in player cannot dodge.
Outcome healPlayer(ScenarioRunner& r, const Line&) {
    Playercontrol* p = Playercontrol::Obj.get();
    if (!p) return Outcome::failed("expected a player to heal, got none");
    // Only Health is written below, so a dead player is refused rather than given full health with
    // Isdead still set.
    if (p->Isdead) return Outcome::failed("expected a living player to heal, got a dead one");
    p->Health = 100;
    r.engine().frame();
    return Outcome::ok();
}

// Whether an aim line is well formed; the point of `aim point` goes to
// `point`, and the metres of `aim ground` (3 when left out) are returned.
constexpr float kMaxAimMetres = 100;
// Serves the registered check and aimPoint alike. Negative means malformed and nothing else does,
// so `aim ground 0` and `aim zombie` both return a valid 0. A malformed `aim point` may leave
// `point` partly written.
float aimArgs(const Line& l, glm::vec3& point) {
    const std::string& what = l.args[0].text;
    const size_t n = l.args.size();
    if (ScenarioRunner::isWord(l.args[0], {"point"}))
        return n == 4 && ScenarioRunner::parseFloat(l.args[1], point.x) && ScenarioRunner::parseFloat(l.args[2], point.y) &&
                       ScenarioRunner::parseFloat(l.args[3], point.z)
                   ? 0.f
                   : -1.f;
    float ahead = 3;
    // Without a distance the default of 3 comes back; with one it must lie within
    // 0..kMaxAimMetres, and a further argument is an error.
    if (ScenarioRunner::isWord(l.args[0], {"ground"}))
        return n == 1 || (n == 2 && ScenarioRunner::parseFloat(l.args[1], 0, kMaxAimMetres, ahead)) ? ahead : -1.f;
    if (what == "zombie" && !l.args[0].quoted) return n == 1 || (n == 2 && ScenarioRunner::isWord(l.args[1], {"head", "body"})) ? 0.f : -1.f;
    return -1;
}

// The world point to aim at: a collider of the nearest live zombie by tag,
// or the floor `ahead` metres in front of the player.
bool aimPoint(const Line& l, glm::vec3& out, std::string& why) {
    // Run by dragViewOnto, repeatedly while a zombie is followed, so the nearest one is chosen
    // again on each call and may change during the drag.
    const Playercontrol* p = Playercontrol::Obj.get();
    if (!p) return why = "no player", false;
    const glm::vec3 at = p->transform().position();
    if (l.args[0].text == "point") {
        // The result is ignored because the check has already accepted the line; the call is made
        // for the coordinates it writes to `out`.
        aimArgs(l, out);
        return true;
    }
    if (l.args[0].text == "ground") {
        const float ahead = aimArgs(l, out);
        glm::vec3 f = p->transform().forward();
        // Flattened before normalising, so a tilted facing doesn't shorten the distance: (0.6,
        // -0.8, 0) becomes (1, 0, 0), and 3 metres ahead is 3 metres along X at the player's own
        // height.
        f.y = 0;
        out = at + ahead * glm::normalize(f);
        return true;
    }
    // The body is the default when the line names no part.
    const std::string tag = l.args.size() > 1 && l.args[1].text == "head" ? "Head" : "Body";
    float best = INFINITY;
    for (ZombieController* z : Object::FindObjectsOfType<ZombieController>()) {
        if (z->mb_isDead) continue;
        const float d = glm::distance(z->transform().position(), at);
        glm::vec3 part;
        // The distance is tested first, which spares the collider search for zombies farther off.
        // A nearer zombie lacking the tagged part doesn't displace one that has it, and `out`
        // changes only along with `best`.
        if (d < best && zombiePart(*z, tag, part)) best = d, out = part;
    }
    // Still infinite means no zombie qualified, so `out` was never written.
    if (std::isinf(best)) return why = "no live zombie with a " + tag + " collider", false;
    return true;
}

// Turns the view onto a point as a player would: a finger dragged across the
// screen, corrected each frame until the screen centre rests on it.
Outcome aim(ScenarioRunner& r, const Line& l) {
    const std::string& what = l.args[0].text;
    // The floor point is fixed where the player faced; a zombie is followed.
    AimOptions options;
    // A fixed `aim point` is asked for once as well, like the floor. For `ground` this matters:
    // the player turns with the drag, and a point taken from the new facing would keep moving
    // away.
    options.follow = what == "zombie";
    return dragViewOnto(r, [&l](glm::vec3& out, std::string& why) { return aimPoint(l, out, why); }, options);
}

// The heading the player's character faces, in degrees (0 along +Z, 90
// along +X), within a tolerance (default 1).
bool headingArgs(const Line& l, float& want, float& tolerance) {
    // Set before parsing, so a line without a second argument gets 1 degree.
    tolerance = 1;
    return ScenarioRunner::parseFloat(l.args[0], want) && (l.args.size() < 2 || ScenarioRunner::parseFloat(l.args[1], 0, 360, tolerance));
}

Outcome expectHeading(ScenarioRunner&, const Line& l) {
    float want = 0, tolerance = 1;
    headingArgs(l, want, tolerance);
    const Playercontrol* p = Playercontrol::Obj.get();
    if (!p) return Outcome::failed("expected a player with a heading, got none");
    const glm::vec3 f = p->transform().forward();
    // With x first and z second, +Z gives 0 and +X gives 90; the result lies within -180..180,
    // which is also how a failure prints it.
    const float have = glm::degrees(std::atan2(f.x, f.z));
    float off = have - want;
    // Brings the difference to the shorter way round. Wanting 350 and having -9.5 gives -359.5,
    // which rounds to one full turn and leaves 0.5, inside the default tolerance.
    off -= 360.f * std::round(off / 360.f);
    if (std::abs(off) <= tolerance) return Outcome::ok();
    return Outcome::failed(fmt::format("expected heading {:.1f}, got {:.1f}", want, have));
}

// Shared by the kills, headshots and zombies expectations. The count must match exactly; `what`
// only words the message.
Outcome expectCount(ScenarioRunner&, const Line& l, const char* what, int have) {
    int want = 0;
    ScenarioRunner::parseInt(l.args[0], want);
    if (want == have) return Outcome::ok();
    return Outcome::failed(fmt::format("expected {} {}, got {}", want, what, have));
}

int livingZombies() {
    int n = 0;
    // Dead zombies can still be among the objects found, so they are left out of the count.
    for (const ZombieController* z : Object::FindObjectsOfType<ZombieController>()) n += z->mb_isDead ? 0 : 1;
    return n;
}

// What a watched rewarded video does on the revive offer.
Outcome revive(ScenarioRunner& r, const Line&) {
    UIcontrol* display = UIcontrol::Obj.get();
    if (!display) return Outcome::failed("expected a display with a revive offer, got none");
    // Refused while the offer is closed, so a script can't resume a game that isn't waiting for
    // it.
    if (!display->Isresumepageopened) return Outcome::failed("expected the revive offer open, got it closed");
    display->Resumegame();
    r.engine().frame();
    return Outcome::ok();
}

}  // namespace

void ScenarioRunner::registerGameCommands() {
    registerCommand("aim", 1, 4, aim, usage([](const Line& l) {
        glm::vec3 p;
        // Zero is a valid answer from aimArgs, hence the comparison with >= rather than a test for
        // non-zero.
        return aimArgs(l, p) >= 0;
    }, fmt::format("aim takes 'zombie [head|body]', 'ground [metres within 0..{}]' or 'point x y z'", kMaxAimMetres)));
    registerCommand("expect heading", 1, 2, expectHeading, usage([](const Line& l) {
        float want, tolerance;
        return headingArgs(l, want, tolerance);
    }, "expect heading takes degrees and optionally a tolerance within 0..360"));
    // The counter is read inside the lambda, when the line runs; reading it here would freeze the
    // value held at registration.
    registerCommand("expect kills", 1, 1, [](ScenarioRunner& r, const Line& l) { return expectCount(r, l, "kills", UIcontrol::Noofenemieskilled); },
                    usage(wholeArgument, "expect kills takes a whole number"));
    registerCommand("expect headshots", 1, 1,
                    [](ScenarioRunner& r, const Line& l) { return expectCount(r, l, "headshots", UIcontrol::Noofheadshots); },
                    usage(wholeArgument, "expect headshots takes a whole number"));
    registerCommand("expect zombies", 1, 1, [](ScenarioRunner& r, const Line& l) { return expectCount(r, l, "living zombies", livingZombies()); },
                    usage(wholeArgument, "expect zombies takes a whole number"));
    // Builds its own message instead of using usage(), so a misspelt state is quoted back.
    registerCommand("expect state", 1, 1, expectState, [](const Line& l) {
        return knownState(l) ? std::string() : fmt::format("unknown game state '{}'", l.args[0].text);
    });
    registerCommand("cheat kill-zombies", 0, 1, killZombies,
                    usage([](const Line& l) { return l.args.empty() || isWord(l.args[0], {"head"}); }, "cheat kill-zombies takes nothing or 'head'"));
    // The lower bound keeps negative amounts away from Checkhealth, and damagePlayer relies on
    // this check when it ignores the parse result.
    registerCommand("cheat damage-player", 1, 1, damagePlayer, usage([](const Line& l) {
        int amount;
        return ScenarioRunner::parseInt(l.args[0], 0, 1000000, amount);
    }, "cheat damage-player takes a whole number within 0..1000000"));
    registerCommand("cheat heal-player", 0, 0, healPlayer);
    registerCommand("cheat revive", 0, 0, revive);
}

}  // namespace gw
