/*
 * Animates an object's position or scale, or a plain value handed to a callback. start fills a
 * Record through configure, drops it when the arguments are unusable and otherwise queues it.
 * updateTweens then advances each record's delay and elapsed time, and apply turns progress into
 * an eased value for the transform and onUpdate. While that loop runs, records_ neither grows nor
 * shrinks: new tweens wait in added_ and stopped ones are marked dead, and both are settled after
 * the loop.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace gw {
namespace {

// Keys that configure accepts without complaint. One that is read there but not listed here would
// still work, yet log an error at each start, so add new keys in both places.
constexpr std::array knownKeys = {
    "name", "time", "delay", "easetype", "looptype", "ignoretimescale", "islocal",
    "from", "to", "x", "y", "z", "scale", "position", "amount",
    "onupdate", "onupdatetarget", "oncomplete", "oncompletetarget", "oncompleteparams",
};

const char* kindName(TweenSystem::Kind k) {
    // Indexed by the enum's value, so the order must match Kind.
    static constexpr const char* names[] = {"ValueTo", "ScaleTo", "ScaleFrom", "MoveTo", "MoveFrom", "PunchScale"};
    return names[int(k)];
}

Arg toArg(const TweenArgs::Value& v) {
    return std::visit([](const auto& x) -> Arg {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_constructible_v<Arg, T>) return Arg(x);
        else return Arg{};
    }, v);
}

// A callback's operation, looked up on its target as the tween is made so a
// wrong name is reported by the code that asked for it.
BoundOperation callback(TweenSystem::Kind kind, GameObject& tweened, const TweenArgs& a, const char* key, const char* targetKey) {
    std::string op;
    if (!a.text(key, op) || op.empty()) return {};
    Ref<GameObject> target(&tweened);
    // The tweened object is the default receiver and the target key can replace it. A null result
    // is logged and the tween runs on without this callback.
    a.object(targetKey, target);
    if (!target) {
        Log::errorf("Tween {} on '{}': the target of \"{}\" {} is missing", kindName(kind), tweened.name, key, op);
        return {};
    }
    BoundOperation bound(*target, op);
    if (!bound.resolved())
        Log::errorf("Tween {} on '{}': \"{}\" {} has no receiver on '{}'", kindName(kind), tweened.name, key, op, target->name);
    return bound;
}

}  // namespace

TweenSystem* TweenSystem::current() { return Engine::currentSystem<TweenSystem>(); }

bool TweenSystem::configure(Record& r, GameObject* go, const TweenArgs& a) {
    for (const auto& [key, value] : a.entries())
        if (std::find_if(knownKeys.begin(), knownKeys.end(), [&](const char* k) { return key == k; }) == knownKeys.end())
            Log::errorf("Tween key \"{}\" is unknown ({} on '{}')", key, kindName(r.kind), go->name);
    r.target = Ref<GameObject>(go);
    a.text("name", r.name);
    a.number("time", r.duration);
    float delay = 0;
    a.number("delay", delay);
    r.delayLeft = delay;
    a.ease("easetype", r.ease);
    a.loop("looptype", r.loop);
    a.boolean("ignoretimescale", r.ignoreTimeScale);
    a.boolean("islocal", r.isLocal);
    r.onUpdate = callback(r.kind, *go, a, "onupdate", "onupdatetarget");
    r.onComplete = callback(r.kind, *go, a, "oncomplete", "oncompletetarget");
    if (const auto* p = a.find("oncompleteparams")) r.completeArg = toArg(*p);

    if (r.kind == Kind::Value) {
        const TweenArgs::Value* from = a.find("from");
        const TweenArgs::Value* to = a.find("to");
        if (!from || !to) {
            Log::errorf("Tween ValueTo on '{}' needs both \"from\" and \"to\"", go->name);
            return false;
        }
        // Packs each supported type into a vec4, unused components zero, so one interpolation
        // serves them all. Int and float both count as Number, so 0 to 2.5f is a legal pair, while
        // a vec2 with a vec3 is refused.
        auto decode = [](const TweenArgs::Value& v, ValueKind& kind, glm::vec4& out) {
            if (auto* f = std::get_if<float>(&v)) return kind = ValueKind::Number, out = {*f, 0, 0, 0}, true;
            if (auto* i = std::get_if<int>(&v)) return kind = ValueKind::Number, out = {float(*i), 0, 0, 0}, true;
            if (auto* v2 = std::get_if<glm::vec2>(&v)) return kind = ValueKind::Vector2, out = {*v2, 0, 0}, true;
            if (auto* v3 = std::get_if<glm::vec3>(&v)) return kind = ValueKind::Vector3, out = {*v3, 0}, true;
            if (auto* c = std::get_if<Color>(&v)) return kind = ValueKind::Colour, out = c->vec(), true;
            return false;
        };
        ValueKind fk{}, tk{};
        if (!decode(*from, fk, r.from) || !decode(*to, tk, r.to) || fk != tk) {
            Log::errorf("Tween ValueTo on '{}': \"from\" and \"to\" must be numbers, vectors or colours of one kind", go->name);
            return false;
        }
        r.valueKind = fk;
        return true;
    }

    const char* whole = r.kind == Kind::PunchScale ? "amount" : (r.kind == Kind::MoveTo || r.kind == Kind::MoveFrom) ? "position" : "scale";
    // The whole vector marks all three axes, then single keys override their own. Position (1, 2,
    // 3) with y 5 gives (1, 5, 3); y 5 alone leaves x and z at the object's own values.
    if (a.vector(whole, r.given)) r.axes = glm::bvec3(true);
    static constexpr const char* axisKeys[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
        if (a.number(axisKeys[i], r.given[i])) r.axes[i] = true;
    if (!glm::any(r.axes)) {
        Log::errorf("Tween {} on '{}' names no axis: give \"{}\" or \"x\", \"y\", \"z\"", kindName(r.kind), go->name, whole);
        return false;
    }
    return true;
}

glm::vec3 TweenSystem::read(const Record& r) const {
    const Transform& t = r.target->transform();
    if (r.kind == Kind::MoveTo || r.kind == Kind::MoveFrom) return r.isLocal ? t.localPosition() : t.position();
    return t.localScale();
}

void TweenSystem::write(Record& r, glm::vec3 v) {
    Transform& t = r.target->transform();
    if (r.kind == Kind::MoveTo || r.kind == Kind::MoveFrom) {
        if (r.isLocal) t.localPosition(v);
        else t.position(v);
    } else {
        t.localScale(v);
    }
}

void TweenSystem::start(Kind kind, GameObject* go, const TweenArgs& args) {
    if (!go) {
        Log::errorf("Tween {} asked for on a missing object", kindName(kind));
        return;
    }
    Record r;
    r.kind = kind;
    if (!configure(r, go, args)) return;
    if (kind == Kind::ScaleFrom || kind == Kind::MoveFrom) {
        // The object shows the start values at once, through any delay.
        const glm::vec3 original = read(r);
        // The axes act as weights of 0 or 1, so mix picks the present or the given value per axis.
        // MoveFrom with x 5 on an object at (1, 2, 3) jumps to (5, 2, 3) and travels back to (1,
        // 2, 3).
        const glm::vec3 start = glm::mix(original, r.given, glm::vec3(r.axes));
        write(r, start);
        r.from = {start, 0};
        r.to = {original, 0};
        r.started = true;
    } else if (r.delayLeft <= 0) {
        // A delayed tween stays unstarted, so its starting value is read when the delay runs out,
        // not now.
        begin(r);
    }
    (running_ ? added_ : records_).push_back(std::move(r));
}

void TweenSystem::begin(Record& r) {
    r.started = true;
    if (r.kind == Kind::Value) return;
    glm::vec3 now = read(r);
    if (r.kind == Kind::PunchScale) {
        // A punch on a punch (a button pressed again mid-swing) takes over the
        // first one's resting scale, so repeated presses never leave it skewed.
        for (auto* list : {&records_, &added_})
            for (Record& other : *list)
                if (&other != &r && !other.dead && other.started && other.kind == Kind::PunchScale && other.target == r.target) {
                    // The other punch's from is the scale before it began, whereas the scale just
                    // read may be mid-swing. The old record is marked rather than erased because
                    // updateTweens may be walking the list.
                    now = glm::vec3(other.from);
                    other.dead = true;
                }
        r.from = {now, 0};
        // Here given is an offset, not a destination: a resting x of 1 with amount 0.2 makes the
        // far end 1.2.
        r.to = {now + glm::vec3(r.axes) * r.given, 0};
        return;
    }
    r.from = {now, 0};
    r.to = {glm::mix(now, r.given, glm::vec3(r.axes)), 0};
}

void TweenSystem::apply(Record& r, float t) {
    const float e = Ease::evaluate(r.kind == Kind::PunchScale ? EaseType::punch : r.ease, t);
    // The eased factor is not clamped, so a curve may overshoot: from 10 to 20 at 1.1 gives 21.
    const glm::vec4 v = r.from + (r.to - r.from) * e;
    if (r.kind != Kind::Value) write(r, glm::vec3(v));
    // A ValueTo writes to no transform, so this callback is its sole output.
    if (!r.onUpdate.resolved()) return;
    Arg value;
    switch (r.kind == Kind::Value ? r.valueKind : ValueKind::Vector3) {
    case ValueKind::Number: value = v.x; break;
    case ValueKind::Vector2: value = glm::vec2(v); break;
    case ValueKind::Vector3: value = glm::vec3(v); break;
    case ValueKind::Colour: value = Color(v.r, v.g, v.b, v.a); break;
    }
    r.onUpdate.call(value);
}

void TweenSystem::finish(Record& r) {
    // Passing exactly 1 ends on the curve's last point however far the frame overshot. The record
    // is dead before onComplete runs, so a callback that asks count no longer sees it.
    apply(r, 1);
    r.dead = true;
    r.onComplete.call(r.completeArg);
}

void TweenSystem::updateTweens(float dt) {
    running_ = true;
    const float unscaled = Time::unscaledDeltaTime();
    // Index loop: callbacks may stop tweens; new ones wait in added_.
    for (size_t i = 0; i < records_.size(); ++i) {
        // This reference survives the callbacks because start and stop leave the size of records_
        // alone while running_ is set.
        Record& r = records_[i];
        if (r.dead) continue;
        if (!r.target) {
            r.dead = true;
            continue;
        }
        double d = r.ignoreTimeScale ? unscaled : dt;
        if (r.delayLeft > 0) {
            r.delayLeft -= d;
            if (r.delayLeft > 0) continue;
            // The part of the step beyond the delay counts as play time: with 0.01 left and a step
            // of 0.016, the tween begins 0.006 into its run.
            d = -r.delayLeft;
            r.delayLeft = 0;
        }
        if (!r.started) begin(r);
        r.elapsed += d;
        // A duration of zero or less finishes at once, even when looping, which also keeps zero
        // out of the divisions below.
        if (r.duration <= 0 || (r.loop == LoopType::none && r.elapsed >= r.duration)) {
            finish(r);
        } else if (r.loop == LoopType::none) {
            apply(r, float(r.elapsed / r.duration));
        } else if (r.loop == LoopType::loop) {
            apply(r, float(std::fmod(r.elapsed, double(r.duration)) / r.duration));
        } else {
            // Runs forward for one duration and back for the next: with duration 2, elapsed 3
            // gives phase 3 and progress 0.5 on the way back.
            const double phase = std::fmod(r.elapsed, 2.0 * r.duration);
            apply(r, float(phase <= r.duration ? phase / r.duration : 2 - phase / r.duration));
        }
    }
    running_ = false;
    std::erase_if(records_, [](const Record& r) { return r.dead; });
    // Tweens started by callbacks join here and take their first step on the next update.
    for (auto& r : added_) records_.push_back(std::move(r));
    added_.clear();
}

void TweenSystem::stop(const GameObject* go, std::string_view name) {
    auto hit = [&](Record& r) {
        if (r.target.get() == go && (name.empty() || r.name == name)) r.dead = true;
    };
    std::for_each(records_.begin(), records_.end(), hit);
    std::for_each(added_.begin(), added_.end(), hit);
    // During an update the dead records stay for its final sweep, since erasing would shift the
    // list under the loop.
    if (!running_) std::erase_if(records_, [](const Record& r) { return r.dead; });
    std::erase_if(added_, [](const Record& r) { return r.dead; });
}

void TweenSystem::stopNamed(std::string_view name) {
    for (auto* list : {&records_, &added_})
        for (auto& r : *list)
            if (r.name == name) r.dead = true;
    if (!running_) std::erase_if(records_, [](const Record& r) { return r.dead; });
    std::erase_if(added_, [](const Record& r) { return r.dead; });
}

int TweenSystem::count(const GameObject* go) const {
    int n = 0;
    for (const auto* list : {&records_, &added_})
        for (const auto& r : *list) n += !r.dead && r.target.get() == go;
    return n;
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (const auto* list : {&records_, &added_})
        for (const auto& r : *list) n += !r.dead && bool(r.target);
    return n;
}

}  // namespace gw
