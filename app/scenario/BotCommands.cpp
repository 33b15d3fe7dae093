// A bot that plays a level on screen as a player would, and the checks of a
// whole run: the coins the level pages announced against the balance, and a
// log without warnings.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>

#include "app/scenario/Aiming.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Core.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/StaticVariables.h"
#include "game/hud/UIcontrol.h"
#include "game/menus/UpgradeManager.h"
#include "game/player/Camfollow.h"
#include "game/player/Playercontrol.h"
#include "game/weapons/WeaponManger.h"
#include "game/zombies/ZombieController.h"

namespace gw {
namespace {

using Outcome = ScenarioRunner::Outcome;
using Line = ScenarioRunner::Line;

// What the bot did over the whole run, for the report at the end.
struct Tally {
    int levels = 0;
    int kills = 0;
    int headshots = 0;
    int grenades = 0;
    int revives = 0;
    int popups = 0;
    double gameSeconds = 0;
};
Tally tally;
// Wall time from the runner's start, beside the game clock.
const auto wallStart = std::chrono::steady_clock::now();

// The coins the run should hold: where it started, what the level pages
// announced and what the bot spent.
struct Ledger {
    bool started = false;
    long long start = 0;
    long long announced = 0;
    long long spent = 0;
};
Ledger ledger;

GameObject* cameraObject() {
    const Camfollow* rig = Camfollow::_instance.get();
    return rig && rig->_cameraobj ? rig->_cameraobj->gameObject() : nullptr;
}

// True when the camera sees `point` on the zombie, nothing in between.
bool sees(ZombieController& z, const glm::vec3& point) {
    const GameObject* cam = cameraObject();
    if (!cam) return false;
    const glm::vec3 from = cam->transform().position(), to = point - from;
    const float distance = glm::length(to);
    if (distance < 0.01f) return true;
    RaycastHit hit;
    if (!Physics::Raycast(from, to / distance, hit, distance + 1, LayerMask::AllExcept(8))) return false;
    return hit.collider && hit.collider->GetComponentInParent<ZombieController>() == &z;
}

// What stands between the camera and the nearest living zombie, for a
// failure to name.
ZombieController* nearestLiving(const Playercontrol& p) {
    ZombieController* nearest = nullptr;
    float best = INFINITY;
    for (ZombieController* z : Object::FindObjectsOfType<ZombieController>())
        if (const float d = glm::distance(z->transform().position(), p.transform().position()); !z->mb_isDead && d < best)
            best = d, nearest = z;
    return nearest;
}

std::string sightOfNearest() {
    const Playercontrol* p = Playercontrol::Obj.get();
    const GameObject* cam = cameraObject();
    if (!p || !cam) return {};
    ZombieController* nearest = nearestLiving(*p);
    if (!nearest) return {};
    const float best = glm::distance(nearest->transform().position(), p->transform().position());
    const glm::vec3 at = nearest->transform().position();
    std::string what = fmt::format("; the nearest at ({:.1f}, {:.1f}, {:.1f}), {:.1f} m off", at.x, at.y, at.z, best);
    glm::vec3 head;
    if (!zombiePart(*nearest, "Head", head)) return what + ", no head collider";
    const glm::vec3 from = cam->transform().position();
    RaycastHit hit;
    if (!Physics::Raycast(from, glm::normalize(head - from), hit, glm::distance(head, from) + 1, LayerMask::AllExcept(8)))
        return what + ", the sight line hits nothing";
    const ZombieController* owner = hit.collider ? hit.collider->GetComponentInParent<ZombieController>() : nullptr;
    return what + fmt::format(", the sight line hits {}{}", hit.gameObject ? hit.gameObject->name : "?",
                              owner == nearest ? " on it" : owner ? (owner->mb_isDead ? " of a dead zombie" : " of another zombie") : "");
}

// The nearest living zombie the player can see, and the point to shoot.
ZombieController* nearestVisible(glm::vec3& aimAt) {
    const Playercontrol* p = Playercontrol::Obj.get();
    if (!p) return nullptr;
    const glm::vec3 at = p->transform().position();
    ZombieController* best = nullptr;
    float bestDistance = INFINITY;
    for (ZombieController* z : Object::FindObjectsOfType<ZombieController>()) {
        if (z->mb_isDead) continue;
        const float d = glm::distance(z->transform().position(), at);
        if (d >= bestDistance) continue;
        glm::vec3 head, body;
        const bool hasHead = zombiePart(*z, "Head", head), hasBody = zombiePart(*z, "Body", body);
        if (hasHead && sees(*z, head)) aimAt = head;
        else if (hasBody && sees(*z, body)) aimAt = body;
        else continue;
        best = z, bestDistance = d;
    }
    return best;
}

// A group worth a grenade: two or more living zombies within a blast's
// reach of their middle, far enough off that the thrower is spared.
bool groupFor(glm::vec3& middle) {
    const Playercontrol* p = Playercontrol::Obj.get();
    if (!p) return false;
    const glm::vec3 at = p->transform().position();
    std::vector<glm::vec3> alive;
    for (ZombieController* z : Object::FindObjectsOfType<ZombieController>())
        if (!z->mb_isDead) alive.push_back(z->transform().position());
    for (const glm::vec3& centre : alive) {
        const float away = glm::distance(centre, at);
        if (away < 6 || away > 16) continue;
        glm::vec3 sum{0};
        int n = 0;
        for (const glm::vec3& other : alive)
            if (glm::distance(other, centre) < 3) sum += other, ++n;
        if (n >= 2) {
            middle = sum / float(n);
            middle.y = 0;
            return true;
        }
    }
    return false;
}

// The button of the first help pop-up or hint that is up, as a path.
std::string openPopupButton(const UIcontrol& display) {
    for (const Ref<GameObject>& popup : {display._gHelpPopup, display._gTimeBombHelp, display._gBarrelHelp, display.Tutorialset}) {
        if (!popup || !popup->activeInHierarchy()) continue;
        for (Button* b : popup->GetComponentsInChildren<Button>())
            if (b->gameObject()->activeInHierarchy()) return popup->name + "/" + b->gameObject()->name;
    }
    return {};
}

// True when a shot now would hit a living zombie.
bool crosshairOnZombie() {
    const GameObject* cam = cameraObject();
    RaycastHit hit;
    if (!cam || !Physics::Raycast(cam->transform().position(), cam->transform().forward(), hit, 1000, LayerMask::AllExcept(8)))
        return false;
    const ZombieController* z = hit.collider ? hit.collider->GetComponentInParent<ZombieController>() : nullptr;
    return z && !z->mb_isDead;
}

// Seconds with no zombie in sight before the bot goes looking.
constexpr float kSearchAfter = 5;
// One nearer than this is on its way round to the player; the bot waits for it.
constexpr float kSearchBeyond = 12;
// Nearer than this, the view cannot look down on a zombie's head.
constexpr float kTooClose = 3;

void runFrames(ScenarioRunner& r, int n) {
    for (int i = 0; i < n; ++i) r.engine().frame();
}

// A key pressed and let go a frame later, as a finger on a keyboard would.
void tapKey(ScenarioRunner& r, KeyCode key) {
    Input::injectKey(key, true);
    r.engine().frame();
    Input::injectKey(key, false);
    r.engine().frame();
}

// One level played to its end: pop-ups closed, the nearest zombie in sight
// aimed at and shot in bursts, grenades thrown at groups, a death answered
// with the revive video. No cheats: only fingers and keys.
Outcome fight(ScenarioRunner& r, const Line& l) {
    float limit = 400;
    if (!l.args.empty() && (!ScenarioRunner::parseFloat(l.args[0], limit) || limit <= 0))
        return Outcome::bad("bot fight takes seconds, e.g. bot fight 300");
    if (!GameManager::_instance) return Outcome::failed("expected a level to fight, got no gameplay scene");
    const int level = GameManager::_instance->_iCurrentLevel;
    const float started = Time::unscaledTime();
    auto elapsed = [&] { return Time::unscaledTime() - started; };
    auto summary = [&] {
        const auto zombies = Object::FindObjectsOfType<ZombieController>();
        return fmt::format("level {}: {} kills ({} headshots) in {:.0f} s, {} zombies left", level, UIcontrol::Noofenemieskilled,
                           UIcontrol::Noofheadshots, elapsed(),
                           std::count_if(zombies.begin(), zombies.end(), [](const ZombieController* z) { return !z->mb_isDead; })) +
               sightOfNearest();
    };
    float lastSeen = started;  // when a zombie was last in sight
    while (true) {
        GameManager* gm = GameManager::_instance.get();
        if (!gm) return Outcome::failed(fmt::format("expected level {} to end on its page, got the scene gone", level));
        UIcontrol* display = UIcontrol::Obj.get();
        const GameManager::e_GameState decided = GameManager::Outcome();
        if (decided == GameManager::e_GameState::LC) {
            ++tally.levels;
            tally.kills += UIcontrol::Noofenemieskilled;
            tally.headshots += UIcontrol::Noofheadshots;
            tally.gameSeconds += elapsed();
            Log::infof("Bot won {}", summary());
            return Outcome::ok();
        }
        if (decided == GameManager::e_GameState::LF) return Outcome::failed("expected a win, got LEVEL FAILED on " + summary());
        if (elapsed() > limit) return Outcome::failed(fmt::format("expected the level decided within {:.0f} s, got {}", limit, summary()));
        if (display && display->Isresumepageopened) {
            if (Outcome o = r.tap("Btn_Watchvideobuttonclicked"); o.kind != Outcome::Ok) return o;
            ++tally.revives;
            Log::infof("Bot takes the revive video on level {} at {:.0f} s", level, elapsed());
            runFrames(r, 30);
            continue;
        }
        if (const std::string button = display ? openPopupButton(*display) : std::string(); !button.empty()) {
            if (Outcome o = r.tap(button); o.kind != Outcome::Ok) return o;
            ++tally.popups;
            runFrames(r, 2);
            continue;
        }
        Playercontrol* player = Playercontrol::Obj.get();
        if (gm->m_GameState != GameManager::e_GameState::GamePlay || !player || player->Isdead) {
            runFrames(r, 6);
            continue;
        }
        if (const WeaponManger* gun = player->activeWeapon(); gun && !player->IsReloading && gun->FiredBullets >= gun->MagazineSize) {
            tapKey(r, KeyCode::R);
            continue;
        }
        glm::vec3 middle;
        if (StaticVariables::_iGrenadeCount() > 0 && !player->throwPending() && groupFor(middle)) {
            AimOptions once;
            once.follow = false;
            once.tolerance = 1;
            once.settleFrames = 2;
            once.maxFrames = 90;
            // Aimed high enough for the throw's arc to come down on them.
            const glm::vec3 from = player->transform().position();
            const float across = glm::distance(glm::vec2(middle.x, middle.z), glm::vec2(from.x, from.z));
            const float speed = Playercontrol::kGrenadeSpeed;
            const float lift = 0.5f * std::asin(std::min(1.f, across * -Physics::gravity.y / (speed * speed)));
            const glm::vec3 aimAt = middle + glm::vec3(0, across * std::tan(lift), 0);
            if (dragViewOnto(r, [aimAt](glm::vec3& out, std::string&) { return out = aimAt, true; }, once).kind == Outcome::Ok) {
                tapKey(r, KeyCode::G);
                ++tally.grenades;
                runFrames(r, 20);
                continue;
            }
        }
        glm::vec3 point;
        ZombieController* target = nearestVisible(point);
        if (!target) {
            // Nothing in sight for a while and the nearest far off (behind cover,
            // say, hammering at the barricade): turn to it and walk a few steps,
            // as a player would.
            if (Time::unscaledTime() - lastSeen > kSearchAfter) {
                if (const ZombieController* z = nearestLiving(*player);
                    z && glm::distance(z->transform().position(), player->transform().position()) > kSearchBeyond) {
                    AimOptions turn;
                    turn.follow = false;
                    turn.tolerance = 2;
                    turn.maxFrames = 60;
                    const glm::vec3 toward = z->transform().position() + glm::vec3(0, 1.2f, 0);
                    dragViewOnto(r, [toward](glm::vec3& out, std::string&) { return out = toward, true; }, turn);
                    Input::injectKey(KeyCode::W, true);
                    runFrames(r, 30);
                    Input::injectKey(KeyCode::W, false);
                    r.engine().frame();
                    continue;
                }
            }
            runFrames(r, 6);
            continue;
        }
        lastSeen = Time::unscaledTime();
        Ref<ZombieController> held = target;
        AimOptions track;
        track.tolerance = 0.4f;
        track.settleFrames = 2;
        track.maxFrames = 120;
        const Outcome aimed = dragViewOnto(
            r,
            [&](glm::vec3& out, std::string& why) {
                if (!held || held->mb_isDead) return why = "the zombie dead", false;
                glm::vec3 head;
                out = zombiePart(*held, "Head", head) && sees(*held, head) ? head : point;
                return true;
            },
            track);
        if (aimed.kind != Outcome::Ok && !crosshairOnZombie()) {
            // Too close for the view to tip down onto it: a step back, as a player would.
            if (held && !held->mb_isDead && glm::distance(held->transform().position(), player->transform().position()) < kTooClose) {
                Input::injectKey(KeyCode::S, true);
                runFrames(r, 24);
                Input::injectKey(KeyCode::S, false);
                r.engine().frame();
            }
            continue;
        }
        // A short burst: a few shots at the fire rate, then the aim is checked again.
        Input::injectKey(KeyCode::F, true);
        runFrames(r, 8);
        Input::injectKey(KeyCode::F, false);
        r.engine().frame();
    }
}

// The coins the level-complete page announces join the expected balance.
Outcome coinsAnnounced(ScenarioRunner&, const Line&) {
    const UIcontrol* display = UIcontrol::Obj.get();
    if (!display || !display->Levelcompleteset || !display->Levelcompleteset->activeInHierarchy() || !display->Totalreward)
        return Outcome::failed("expected the level-complete page with its reward, got none");
    int reward = 0;
    const std::string& shown = display->Totalreward->text;
    if (!ScenarioRunner::parseInt({shown, false}, reward) || reward < 0)
        return Outcome::failed(fmt::format("expected a reward on the level-complete page, got \"{}\"", shown));
    if (!ledger.started) ledger = {true, StaticVariables::_iTotalCoins(), 0, 0};
    ledger.announced += reward;
    Log::infof("Bot: level page announces {} coins, {} held", reward, StaticVariables::_iTotalCoins());
    return Outcome::ok();
}

Outcome expectCoins(ScenarioRunner&, const Line&) {
    const long long have = StaticVariables::_iTotalCoins();
    const long long want = ledger.start + ledger.announced - ledger.spent;
    Log::infof("Bot coins: {} announced, {} spent, {} held", ledger.announced, ledger.spent, have);
    if (have == want) return Outcome::ok();
    return Outcome::failed(fmt::format("expected {} coins ({} announced - {} spent), got {}", want, ledger.announced, ledger.spent, have));
}

// On the gun page: the supplies panel, grenades bought while the coins allow
// (up to `most` held), the panel closed.
Outcome buyGrenades(ScenarioRunner& r, const Line& l) {
    int most = 3;
    if (!l.args.empty() && (!ScenarioRunner::parseInt(l.args[0], most) || most < 1))
        return Outcome::bad("bot buy-grenades takes the most to hold, e.g. bot buy-grenades 3");
    if (!ledger.started) ledger = {true, StaticVariables::_iTotalCoins(), 0, 0};
    if (Outcome o = r.tap("Btn_Consumables"); o.kind != Outcome::Ok) return o;
    r.engine().runFor(0.5f);
    while (StaticVariables::_iGrenadeCount() < most && StaticVariables::_iTotalCoins() >= UpgradeManager::kGrenadePrice) {
        const int before = StaticVariables::_iGrenadeCount();
        if (Outcome o = r.tap("Btn_BuyGrenades"); o.kind != Outcome::Ok) return o;
        r.engine().frame();
        if (StaticVariables::_iGrenadeCount() != before + 1)
            return Outcome::failed(fmt::format("expected {} grenades after buying one, got {}", before + 1, StaticVariables::_iGrenadeCount()));
        ledger.spent += UpgradeManager::kGrenadePrice;
    }
    if (Outcome o = r.tap("Btn_CloseConsumables"); o.kind != Outcome::Ok) return o;
    r.engine().runFor(0.3f);
    return Outcome::ok();
}

Outcome report(ScenarioRunner&, const Line&) {
    fmt::print("Bot: {} levels won, {} kills, {} headshots, {} grenades, {} revives, {} pop-ups closed, {:.0f} s of play, {:.1f} s wall time\n",
               tally.levels, tally.kills, tally.headshots, tally.grenades, tally.revives, tally.popups, tally.gameSeconds,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    return Outcome::ok();
}

Outcome expectNoWarnings(ScenarioRunner&, const Line& l) {
    const bool exceptOffline = !l.args.empty();
    if (exceptOffline && (l.args.size() != 2 || l.args[0].text != "except" || l.args[1].text != "offline"))
        return Outcome::bad("expect no-warnings takes nothing or 'except offline'");
    for (const Log::Line& line : Log::captured())
        if (line.level >= LogLevel::Warning && !(exceptOffline && ScenarioRunner::isOfflineDownloadLine(line.text)))
            return Outcome::failed(fmt::format("expected no warning in the log, got \"{}\"", line.text));
    return Outcome::ok();
}

}  // namespace

// The promotion downloads and the remote configuration fail where no server
// answers (the kit's hosts never resolve in a test run); those failures are
// the only warnings let through.
bool ScenarioRunner::isOfflineDownloadLine(std::string_view text) {
    const bool download = text.starts_with("Web request ") || text.starts_with("Remote configuration fetch failed: ");
    // A busy machine's resolver can also give up on the name before it says it is unknown.
    return download && (text.ends_with("No network connection") || text.find("failed: Could not resolve host: ") != std::string_view::npos ||
                        text.find("failed: Resolving timed out") != std::string_view::npos);
}

void ScenarioRunner::registerBotCommands() {
    registerCommand("bot fight", 0, 1, fight);
    registerCommand("bot buy-grenades", 0, 1, buyGrenades);
    registerCommand("bot report", 0, 0, report);
    registerCommand("coins announced", 0, 0, coinsAnnounced);
    registerCommand("expect coins", 0, 0, expectCoins);
    registerCommand("expect no-warnings", 0, 2, expectNoWarnings);
}

}  // namespace gw
