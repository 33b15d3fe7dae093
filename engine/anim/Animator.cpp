/*
 * Runs a layered state machine over animation clips and writes the blended result to a rig's
 * transforms. bind() copies the controller's parameters and layers into runtime state and maps
 * clip tracks to bone indexes; the parameter and layer calls trigger it themselves, so they work
 * before the first step. step() then advances the layers and picks transitions, blends a pose,
 * applies it relative to the rest pose, bends limbs towards the IK goals and finally sends the
 * clip events gathered on the way. State times count passes through the clip, not seconds, while
 * fades are timed in seconds.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace gw {

namespace {

// Critically damped easing that never passes the target, so a blend value
// driven by joystick input settles instead of wobbling.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // A step of no time must leave both value and velocity alone, and would gain nothing from the
    // maths below.
    if (dt <= 0) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it. Going from 0 to 1 at rest, with smoothTime 0.2 and
    // dt 0.1, x is 1, decay about 0.368 and the result about 0.263.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // The first comparison tells which side the value came from. If it has crossed the target it
    // is put there, and the velocity is dropped so that it does not carry on next step.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// A state without a clip still passes time, a second per pass; a hand-made
// clip of no length counts as a moment.
float clipSeconds(const AnimatorState& s) { return s.clip ? std::max(s.clip->length, 1e-3f) : 1.f; }

// Shortest rotation taking unit vector `from` onto unit vector `to`.
glm::quat fromTo(const glm::vec3& from, const glm::vec3& to) {
    const float c = glm::dot(from, to);
    if (c > 0.99999f) return glm::quat(1, 0, 0, 0);
    // For opposite vectors the formula at the end would give a zero quaternion, so this turns half
    // a circle about an axis perpendicular to `from`. The second cross product covers a `from`
    // lying along x.
    if (c < -0.99999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(from, to);
    // Normalising (1 + cos, cross) yields the half-angle quaternion without trigonometry: at 90
    // degrees it is (1, axis) / sqrt(2), whose real part is cos 45.
    return glm::normalize(glm::quat(1 + c, axis.x, axis.y, axis.z));
}

// Depth first: a match deep under one child wins over a match at a later sibling. The starting
// object itself is not tested.
Transform* findBelow(GameObject& go, std::string_view name) {
    for (const auto& child : go.children()) {
        if (child->name == name) return &child->transform();
        if (Transform* t = findBelow(*child, name)) return t;
    }
    return nullptr;
}

// The three joints each limb goal bends, shoulder or hip first.
struct LimbChain {
    AvatarIKGoal goal;
    HumanBone upper, lower, end;
};
// runIK() uses these bones as indexes into bones_, and solveTwoBone() expects them in this order
// from the root of the limb outwards.
constexpr LimbChain kLimbChains[] = {
    {AvatarIKGoal::LeftHand, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
    {AvatarIKGoal::RightHand, HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
    {AvatarIKGoal::LeftFoot, HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
    {AvatarIKGoal::RightFoot, HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
};

const char* typeWord(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "integer";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

// The set was handed a bare pointer to this object, so it must be taken out before the memory
// goes. There may be no current system by then, hence the check.
Animator::~Animator() {
    if (auto* s = Engine::currentSystem<AnimationSystem>()) s->animators().remove(this);
}

void Animator::OnEnable() {
    if (auto* s = Engine::currentSystem<AnimationSystem>()) s->animators().add(this);
}

void Animator::OnDisable() {
    if (auto* s = Engine::currentSystem<AnimationSystem>()) s->animators().remove(this);
}

// Poses hold differences from the rest pose, so identity and zero mean "at rest". The flags record
// which bones a clip really drove, letting a layer leave the others untouched.
void Animator::Pose::reset(size_t n) {
    rotation.assign(n, glm::quat(1, 0, 0, 0));
    position.assign(n, glm::vec3(0));
    rotated.assign(n, 0);
    moved.assign(n, 0);
}

// --- binding ---------------------------------------------------------------

void Animator::reportOnce(const std::string& what) const {
    // Keyed on the full message text, so a problem met again on each step is logged a single time
    // per animator while a different name or layer is still reported.
    if (reported_.insert(what).second) Log::errorf("Animator on '{}': {}", gameObject() ? gameObject()->name : "?", what);
}

// Keeps one entry per name. A name with no matching object still gets an entry, with a null
// transform, so track indexes stay valid and applyPose() can skip it. The rest pose is whatever
// the transform holds at this moment.
int Animator::findOrAddBone(std::string_view name) {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return int(i);
    Bone b;
    b.name = std::string(name);
    if (gameObject()) {
        if (Transform* t = findBelow(*gameObject(), name)) {
            b.transform = t;
            b.restRotation = t->localRotation();
            b.restPosition = t->localPosition();
        }
    }
    bones_.push_back(std::move(b));
    return int(bones_.size()) - 1;
}

// Cached by clip address, with one bone index per track in track order, so a bound clip must keep
// its tracks in place until the bindings are cleared. The returned reference lasts until another
// clip is added.
const Animator::ClipBinding& Animator::binding(const AnimationClip& clip) {
    for (const auto& b : clipBindings_)
        if (b.clip == &clip) return b;
    ClipBinding b{&clip, {}};
    for (const auto& track : clip.tracks) {
        const int bone = findOrAddBone(track.target);
        b.boneOfTrack.push_back(bone);
        // Lets applyPose() leave the local position alone on bones that no bound clip moves.
        if (!track.positions.empty()) bones_[size_t(bone)].animatesPosition = true;
    }
    clipBindings_.push_back(std::move(b));
    return clipBindings_.back();
}

// Forgets the old rest pose and takes a new one from the transforms as they now stand, so a call
// in mid-animation makes the current pose the rest pose.
void Animator::Rebind() {
    bones_.clear();
    clipBindings_.clear();
    // The human bones must go in first: masks, IK and GetBoneTransform() use HumanBone values
    // directly as indexes into bones_.
    for (auto name : kHumanBoneNames) findOrAddBone(name);
    if (boundController_)
        for (const auto& layer : boundController_->layers)
            for (const auto& s : layer.states)
                if (s.clip) binding(*s.clip);
    const size_t n = bones_.size();
    pose_.reset(n);
    layerPose_.reset(n);
    fadePose_.reset(n);
}

bool Animator::bind() {
    if (!controller) {
        reportOnce("no controller");
        return false;
    }
    // Comparing the pointer makes this cheap enough to call everywhere, and assigning another
    // controller rebinds on the next call, with parameters and layers back at their defaults.
    if (boundController_ == controller.get()) return true;
    controller->prepare();
    boundController_ = controller.get();

    params_.assign(controller->parameters.size(), {});
    for (size_t i = 0; i < params_.size(); ++i) {
        const auto& p = controller->parameters[i];
        params_[i].f = p.defaultFloat;
        params_[i].i = p.defaultInt;
        params_[i].b = p.defaultBool;
    }
    layers_.assign(controller->layers.size(), {});
    for (size_t i = 0; i < layers_.size(); ++i) {
        const auto& l = controller->layers[i];
        auto& rt = layers_[i];
        // With no states the upper bound would be -1, below the lower one, which std::clamp does
        // not allow. The index is then 0, and the users of it check for an empty state list first.
        rt.state = std::clamp(l.defaultStateIndex, 0, std::max(0, int(l.states.size()) - 1));
        rt.weight = i == 0 ? 1.f : l.defaultWeight;
    }
    // The rest pose is the rig as the animator first finds it.
    if (bones_.empty()) {
        Rebind();
    } else {
        // The known bones stay, since reading them again here would take the animated pose of the
        // previous controller for the rest pose. Tracks with new names still add bones.
        clipBindings_.clear();
        for (const auto& layer : controller->layers)
            for (const auto& s : layer.states)
                if (s.clip) binding(*s.clip);
        pose_.reset(bones_.size());
    }
    // Masks are sized after binding because binding can add bones. A layer with an empty mask
    // keeps an empty runtime mask, which evaluatePose() reads as the whole body.
    for (size_t i = 0; i < layers_.size(); ++i) {
        const auto& mask = controller->layers[i].mask;
        if (mask.empty()) continue;
        layers_[i].mask.assign(bones_.size(), 0);
        for (HumanBone b : mask) layers_[i].mask[size_t(b)] = 1;
    }
    return true;
}

// --- parameters ------------------------------------------------------------

int Animator::param(std::string_view name, AnimatorParameterType wanted, bool triggerAsBool) const {
    // Binds first, so a value set before the first step lands in params_ rather than being
    // overwritten by the defaults later. Returns -1 after reporting an unknown name or a wrong
    // type; the setters then do nothing and the getters return zero or false.
    if (!const_cast<Animator*>(this)->bind()) return -1;
    const int i = controller->findParameter(name);
    if (i < 0) {
        reportOnce(fmt::format("no parameter named '{}'", name));
        return -1;
    }
    const auto type = controller->parameters[size_t(i)].type;
    const bool fits = type == wanted || (triggerAsBool && type == AnimatorParameterType::Trigger);
    if (!fits) {
        reportOnce(fmt::format("parameter '{}' is a {}, not a {}", name, typeWord(type), typeWord(wanted)));
        return -1;
    }
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = param(name, AnimatorParameterType::Float); i >= 0) {
        params_[size_t(i)].f = value;
        // A direct set is a jump, so speed left from earlier damped calls must not push the next
        // damped one.
        params_[size_t(i)].velocity = 0;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (int i = param(name, AnimatorParameterType::Float); i >= 0) {
        auto& p = params_[size_t(i)];
        p.f = smoothDamp(p.f, value, p.velocity, dampTime, deltaTime);
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int i = param(name, AnimatorParameterType::Float);
    return i >= 0 ? params_[size_t(i)].f : 0.f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = param(name, AnimatorParameterType::Int); i >= 0) params_[size_t(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = param(name, AnimatorParameterType::Int);
    return i >= 0 ? params_[size_t(i)].i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = param(name, AnimatorParameterType::Bool, true); i >= 0) params_[size_t(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = param(name, AnimatorParameterType::Bool, true);
    return i >= 0 && params_[size_t(i)].b;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set over any number of steps until a transition that names it starts, or
    // ResetTrigger() clears it.
    if (int i = param(name, AnimatorParameterType::Trigger); i >= 0) params_[size_t(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = param(name, AnimatorParameterType::Trigger); i >= 0) params_[size_t(i)].b = false;
}

// --- layers and states -----------------------------------------------------

int Animator::layerCount() const {
    // Without a controller this is 0, so the range checks built on it turn down every index before
    // layers_ or the controller is touched.
    return const_cast<Animator*>(this)->bind() ? int(layers_.size()) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        reportOnce(fmt::format("no layer {}", layer));
        return;
    }
    layers_[size_t(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        reportOnce(fmt::format("no layer {}", layer));
        return 0;
    }
    // The bottom layer counts in full whatever was stored for it, as evaluatePose() also assumes.
    return layer == 0 ? 1.f : layers_[size_t(layer)].weight;
}

float Animator::stateLength(const AnimatorState& s) {
    const float clipLength = clipSeconds(s);
    // Seconds per pass at the state's own speed: a 2 second clip at speed -0.5 takes 4. The lower
    // bound gives a stopped state a huge but finite length.
    return clipLength / std::max(std::abs(s.speed), 1e-6f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        reportOnce(fmt::format("no layer {}", layer));
        return {};
    }
    const auto& rt = layers_[size_t(layer)];
    const auto& states = controller->layers[size_t(layer)].states;
    if (states.empty()) return {};
    const auto& s = states[size_t(rt.state)];
    return {s.name, rt.time, stateLength(s), s.clip && s.clip->loop};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const auto& rt = layers_[size_t(layer)];
    const auto& s = controller->layers[size_t(layer)].states[size_t(rt.next)];
    return {s.name, rt.nextTime, stateLength(s), s.clip && s.clip->loop};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[size_t(layer)].next >= 0;
}

// Drops a running crossfade along with the old state. `fresh` makes the next event window open
// below zero, so an event at time 0 is not missed.
void Animator::enterState(LayerRuntime& rt, int state, float normalizedTime) {
    rt.state = state;
    rt.time = normalizedTime;
    rt.next = -1;
    rt.fresh = true;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int n = layerCount();
    // A negative layer searches them in order and the first with that state wins. Otherwise the
    // loop runs for the one layer; with 2 layers, asking for layer 2 gives an end of min(3, 2), so
    // nothing runs and the name is reported.
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? n : std::min(layer + 1, n)); ++l) {
        const int s = controller->layers[size_t(l)].findState(stateName);
        if (s < 0) continue;
        enterState(layers_[size_t(l)], s, normalizedTime);
        return;
    }
    reportOnce(fmt::format("no state named '{}'", stateName));
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    if (bone == HumanBone::Count) return nullptr;
    // Works without a controller. If bones are made here, a later bind() keeps them and their rest
    // pose.
    if (bones_.empty()) const_cast<Animator*>(this)->Rebind();
    return bones_[size_t(bone)].transform.get();
}

// --- IK goals ----------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& p) { ik_[size_t(goal)].position = p; }
void Animator::SetIKRotation(AvatarIKGoal goal, const glm::quat& q) { ik_[size_t(goal)].rotation = q; }
// runIK() zeroes both weights before calling the OnAnimatorIK hooks, so a weight has to be set
// again from the hook on each step to have effect.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) { ik_[size_t(goal)].positionWeight = std::clamp(w, 0.f, 1.f); }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) { ik_[size_t(goal)].rotationWeight = std::clamp(w, 0.f, 1.f); }
glm::vec3 Animator::GetIKPosition(AvatarIKGoal goal) const { return ik_[size_t(goal)].position; }
glm::quat Animator::GetIKRotation(AvatarIKGoal goal) const { return ik_[size_t(goal)].rotation; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[size_t(goal)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[size_t(goal)].rotationWeight; }

// --- stepping --------------------------------------------------------------

bool Animator::conditionsHold(const AnimatorTransition& t, float prevTime, float time, bool loop) const {
    for (const auto& c : t.conditions) {
        // A condition whose parameter was not resolved blocks the transition instead of being
        // ignored.
        if (c.parameterIndex < 0) return false;
        const auto type = controller->parameters[size_t(c.parameterIndex)].type;
        const auto& v = params_[size_t(c.parameterIndex)];
        const bool isInt = type == AnimatorParameterType::Int;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = isInt ? float(v.i) > c.threshold : v.f > c.threshold; break;
            case AnimatorConditionMode::Less: ok = isInt ? float(v.i) < c.threshold : v.f < c.threshold; break;
            // Thresholds are floats, so integers are compared with the rounded threshold; float
            // parameters need exact equality.
            case AnimatorConditionMode::Equals: ok = isInt ? v.i == int(std::lround(c.threshold)) : v.f == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = isInt ? v.i != int(std::lround(c.threshold)) : v.f != c.threshold; break;
        }
        if (!ok) return false;
    }
    if (t.hasExitTime) {
        const float e = t.exitTime;
        // A looping state offers its exit once per loop, as playback passes it.
        if (!loop || e >= 1) return time >= e;
        // Shifting by the exit time makes each crossing a change of whole number. With an exit at
        // 0.75, going from 1.7 to 1.8 compares floor(1.05) with floor(0.95) and fires; going on to
        // 1.9 gives 1 on both sides and does not.
        return std::floor(time - e) > std::floor(prevTime - e);
    }
    return true;
}

// Resets just the triggers this transition tested, leaving others pending for later transitions.
void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (c.parameterIndex >= 0 && controller->parameters[size_t(c.parameterIndex)].type == AnimatorParameterType::Trigger)
            params_[size_t(c.parameterIndex)].b = false;
}

void Animator::startTransition(LayerRuntime& rt, const AnimatorTransition& t) {
    consumeTriggers(t);
    // With no fade time the state is switched at once; otherwise the old state keeps playing
    // beside the new one until stepLayer() ends the fade.
    if (t.duration <= 0) {
        enterState(rt, t.destinationIndex, 0);
        return;
    }
    rt.next = t.destinationIndex;
    rt.nextTime = 0;
    rt.nextFresh = true;
    rt.fadeElapsed = 0;
    rt.fadeDuration = t.duration;
}

float Animator::advance(const AnimatorState& s, float time, float dt) const {
    // Turns seconds into passes: 0.1 s at speed 2 on a 4 second clip adds 0.05. Time has no upper
    // limit, so it can count loops and pass late exit times, but playing backwards stops at 0,
    // even in a loop.
    return std::max(0.f, time + dt * s.speed / clipSeconds(s));
}

void Animator::collectEvents(const AnimatorState& s, float prev, float cur, bool fromStart) {
    if (!s.clip || s.clip->events.empty()) return;
    const AnimationClip& clip = *s.clip;
    const float len = clip.length;
    auto fire = [&](float lo, float hi) {
        // The window excludes its start and includes its end, so neighbouring steps neither repeat
        // nor lose an event on their shared edge. A start of -1 lets in an event at 0.
        for (const auto& e : clip.events)
            if (e.time > lo && e.time <= hi) pendingEvents_.push_back({&e});
    };
    if (!clip.loop) {
        // Both ends stop at the clip's end: on a 2 second clip, 0.9 to 1.2 covers 1.8 to 2.0, and
        // later steps give an empty window. Playing backwards fires nothing, as `hi` is then below
        // `lo`.
        const float hi = std::min(cur, 1.f) * len;
        const float lo = fromStart ? -1.f : std::min(prev, 1.f) * len;
        if (hi > lo) fire(lo, hi);
        return;
    }
    const float firstPass = std::floor(prev);
    // A huge step (a stall, a fast-forward) replays a few passes, not thousands.
    const float lastPass = std::min(std::floor(cur), firstPass + 4);
    // Splits the step at the loop seams. On a 2 second clip, 0.9 to 1.1 checks 1.8 to 2.0 in pass
    // 0, then from the start to 0.2 in pass 1.
    for (float p = firstPass; p <= lastPass; ++p) {
        const float lo = p == firstPass && !fromStart ? (prev - p) * len : -1.f;
        const float hi = p == std::floor(cur) ? (cur - p) * len : len;
        if (hi > lo) fire(lo, hi);
    }
}

void Animator::stepLayer(size_t index, float dt) {
    const auto& layer = controller->layers[index];
    auto& rt = layers_[index];
    if (layer.states.empty()) return;

    const auto& cur = layer.states[size_t(rt.state)];
    const float prev = rt.time;
    // The state being left goes on playing, and firing events, during a crossfade.
    rt.time = advance(cur, rt.time, dt);
    collectEvents(cur, prev, rt.time, rt.fresh);
    rt.fresh = false;

    if (rt.next >= 0) {
        // No interruptions: a crossfade runs to its end before the next choice.
        const auto& next = layer.states[size_t(rt.next)];
        const float p = rt.nextTime;
        rt.nextTime = advance(next, p, dt);
        collectEvents(next, p, rt.nextTime, rt.nextFresh);
        rt.nextFresh = false;
        rt.fadeElapsed += dt;
        if (rt.fadeElapsed >= rt.fadeDuration) {
            // The new state takes over at the time it reached during the fade, so its motion
            // carries on without a jump.
            rt.state = rt.next;
            rt.time = rt.nextTime;
            rt.next = -1;
        }
        return;
    }

    const bool loop = cur.clip && cur.clip->loop;
    // Any-state transitions are tried before the state's own, and within a list the first that
    // holds wins. Skipping the current state keeps a condition that stays true from restarting it
    // on each step.
    for (const auto& t : layer.anyStateTransitions) {
        if (t.destinationIndex < 0 || (t.destinationIndex == rt.state && !t.canTransitionToSelf)) continue;
        if (conditionsHold(t, prev, rt.time, loop)) return startTransition(rt, t);
    }
    for (const auto& t : cur.transitions) {
        if (t.destinationIndex < 0) continue;
        if (conditionsHold(t, prev, rt.time, loop)) return startTransition(rt, t);
    }
}

void Animator::sampleState(const AnimatorState& s, float normalizedTime, Pose& out) {
    if (!s.clip) return;
    const AnimationClip& clip = *s.clip;
    // A looping state at 2.25 on a 4 second clip samples at 1 second. A state that does not loop
    // holds its last pose beyond 1.
    const float t = clip.loop ? (normalizedTime - std::floor(normalizedTime)) * clip.length
                              : std::clamp(normalizedTime, 0.f, 1.f) * clip.length;
    const ClipBinding& b = binding(clip);
    for (size_t k = 0; k < clip.tracks.size(); ++k) {
        const size_t bone = size_t(b.boneOfTrack[k]);
        // Binding a clip here can add bones after the poses were sized for this step; those have
        // no slot yet.
        if (bone >= out.rotation.size()) continue;
        if (clip.sampleRotation(clip.tracks[k], t, out.rotation[bone])) out.rotated[bone] = 1;
        if (clip.samplePosition(clip.tracks[k], t, out.position[bone])) out.moved[bone] = 1;
    }
}

void Animator::evaluatePose() {
    const size_t n = bones_.size();
    pose_.reset(n);
    for (size_t li = 0; li < layers_.size(); ++li) {
        const auto& layer = controller->layers[li];
        const auto& rt = layers_[li];
        const float weight = li == 0 ? 1.f : rt.weight;
        if (layer.states.empty() || weight <= 0) continue;

        layerPose_.reset(n);
        sampleState(layer.states[size_t(rt.state)], rt.time, layerPose_);
        if (rt.next >= 0) {
            fadePose_.reset(n);
            sampleState(layer.states[size_t(rt.next)], rt.nextTime, fadePose_);
            const float w = std::clamp(rt.fadeElapsed / std::max(rt.fadeDuration, 1e-6f), 0.f, 1.f);
            // A bone driven by just one of the two clips blends with the neutral value from
            // reset(), so it eases from or to its rest pose.
            for (size_t b = 0; b < n; ++b) {
                layerPose_.rotation[b] = blendRotation(layerPose_.rotation[b], fadePose_.rotation[b], w);
                layerPose_.position[b] = glm::mix(layerPose_.position[b], fadePose_.position[b], w);
                layerPose_.rotated[b] |= fadePose_.rotated[b];
                layerPose_.moved[b] |= fadePose_.moved[b];
            }
        }
        // Higher layers override the bones their clips animate, by weight.
        for (size_t b = 0; b < n; ++b) {
            // Bones added after the mask was sized count as outside it.
            if (!rt.mask.empty() && (b >= rt.mask.size() || !rt.mask[b])) continue;
            if (layerPose_.rotated[b]) {
                // Blends over what the lower layers left, so at weight 0.25 a quarter of the way
                // is taken towards this layer's rotation.
                pose_.rotation[b] = weight >= 1 ? layerPose_.rotation[b] : blendRotation(pose_.rotation[b], layerPose_.rotation[b], weight);
                pose_.rotated[b] = 1;
            }
            if (layerPose_.moved[b]) {
                pose_.position[b] = glm::mix(pose_.position[b], layerPose_.position[b], weight);
                pose_.moved[b] = 1;
            }
        }
    }
}

void Animator::applyPose() {
    for (size_t b = 0; b < bones_.size() && b < pose_.rotation.size(); ++b) {
        Transform* t = bones_[b].transform.get();
        if (!t) continue;
        // Written for bones without a track too: their pose is identity, so they return to rest
        // when the clip that turned them stops playing. Changes made elsewhere to a bone's local
        // rotation are therefore overwritten on each step.
        t->localRotation(bones_[b].restRotation * pose_.rotation[b]);
        if (bones_[b].animatesPosition) t->localPosition(bones_[b].restPosition + pose_.position[b]);
    }
}

void Animator::solveTwoBone(Transform& upper, Transform& lower, Transform& end, const IKGoal& goal) {
    if (goal.positionWeight > 0) {
        const glm::vec3 a = upper.position(), b = lower.position(), c = end.position();
        // The weight moves the target rather than blending the result: at 0.5 the limb reaches for
        // the point halfway between its animated end and the goal.
        const glm::vec3 target = glm::mix(c, goal.position, goal.positionWeight);
        const float lenUpper = glm::length(b - a), lenLower = glm::length(c - b);
        if (lenUpper > 1e-5f && lenLower > 1e-5f) {
            // Keeps the distance within what the two bones can span, so the triangle exists. With
            // lengths 0.3 and 0.25, a target 0.8 away is treated as 0.5499, just short of
            // straight.
            const float reach = std::clamp(glm::length(target - a), std::abs(lenUpper - lenLower) + 1e-4f,
                                           lenUpper + lenLower - 1e-4f);
            const float current = std::acos(std::clamp(glm::dot(glm::normalize(a - b), glm::normalize(c - b)), -1.f, 1.f));
            // Law of cosines for the angle at the middle joint: two bones of length 1 reaching a
            // distance of 1 need acos(0.5), 60 degrees.
            const float wanted = std::acos(std::clamp(
                (lenUpper * lenUpper + lenLower * lenLower - reach * reach) / (2 * lenUpper * lenLower), -1.f, 1.f));
            glm::vec3 axis = glm::cross(c - b, a - b);
            // A straight limb has no bend plane; bend it about the joint's own side axis.
            if (glm::dot(axis, axis) < 1e-10f) axis = upper.rotation() * glm::vec3(1, 0, 0);
            axis = glm::normalize(axis);
            // A positive turn about this axis swings the lower bone towards the upper one, so a
            // wanted angle smaller than the current one closes the joint.
            lower.rotation(glm::angleAxis(current - wanted, axis) * lower.rotation());
            // Read again because the bend has moved the end. The upper joint then swings the whole
            // limb until its end lies in the direction of the target; the length checks avoid
            // normalising a zero vector.
            const glm::vec3 reached = end.position() - a;
            const glm::vec3 toTarget = target - a;
            if (glm::dot(reached, reached) > 1e-10f && glm::dot(toTarget, toTarget) > 1e-10f)
                upper.rotation(fromTo(glm::normalize(reached), glm::normalize(toTarget)) * upper.rotation());
        }
    }
    // Must follow the bending, which turns the end joint along with the limb.
    if (goal.rotationWeight > 0) end.rotation(glm::slerp(end.rotation(), goal.rotation, goal.rotationWeight));
}

void Animator::runIK() {
    // Goals last for one step: unless a hook raises a weight again, the limb keeps its animated
    // pose.
    for (auto& g : ik_) g.positionWeight = g.rotationWeight = 0;
    GameObject* go = gameObject();
    for (size_t li = 0; li < layers_.size(); ++li) {
        if (!controller->layers[li].ikPass) continue;
        // Index loop: a hook may add components.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (c->isBehaviour() && static_cast<Behaviour*>(c)->isActiveAndEnabled())
                static_cast<Behaviour*>(c)->OnAnimatorIK(int(li));
        }
    }
    // Solved once, after the hooks of the IK layers have run, so a later hook's settings replace
    // an earlier one's. A limb missing one of its joints is skipped.
    for (const auto& chain : kLimbChains) {
        const IKGoal& g = ik_[size_t(chain.goal)];
        if (g.positionWeight <= 0 && g.rotationWeight <= 0) continue;
        Transform* u = bones_[size_t(chain.upper)].transform.get();
        Transform* l = bones_[size_t(chain.lower)].transform.get();
        Transform* e = bones_[size_t(chain.end)].transform.get();
        if (u && l && e) solveTwoBone(*u, *l, *e, g);
    }
}

void Animator::step(float deltaTime) {
    if (!bind()) return;
    // A negative playback speed holds the animator still; playing backwards is a matter of the
    // single state's speed.
    const float dt = std::max(0.f, deltaTime * speed);
    pendingEvents_.clear();
    for (size_t i = 0; i < layers_.size(); ++i) stepLayer(i, dt);
    evaluatePose();
    applyPose();
    runIK();
    // Events go out last, once the pose stands: a receiver may change this
    // animator's parameters or even its controller.
    if (pendingEvents_.empty()) return;
    // The queued entries point at events in the controller's clips, so this reference keeps the
    // controller alive if a receiver replaces it.
    const AnimatorControllerPtr keep = controller;
    std::vector<PendingEvent> events;
    // Moving the queue to a local list lets a receiver cause pendingEvents_ to change without
    // disturbing the loop.
    events.swap(pendingEvents_);
    for (const auto& e : events) gameObject()->SendMessage(e.event->functionName, e.event->Arg);
}

}  // namespace gw
