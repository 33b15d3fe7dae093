/*
 * Builds a state machine description through chained calls, then turns its names into indices. The
 * builder functions store destinations and parameters by name, so a transition can mention a state
 * or parameter that is added later. prepare() looks the names up, destinations within their layer
 * and parameters across the controller, and writes each index beside its name, with -1 where
 * nothing matches. It has to run once the content is in place, and it does the work again only
 * when its checksum of element counts changes.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace gw {

AnimatorTransition& AnimatorTransition::when(std::string parameter, AnimatorConditionMode mode, float threshold) {
    // The index stays -1 until prepare() looks the name up.
    conditions.push_back({mode, std::move(parameter), threshold, -1});
    return *this;
}

AnimatorTransition& AnimatorTransition::exitAt(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::crossfade(float seconds) {
    duration = seconds;
    return *this;
}

AnimatorTransition& AnimatorState::addTransition(std::string destination) {
    transitions.push_back({});
    transitions.back().destination = std::move(destination);
    // Points into the vector, so finish chaining on it before adding another transition to this
    // state; growth may move the elements.
    return transitions.back();
}

AnimatorState& AnimatorLayer::addState(std::string n, AnimationClipPtr clip, float speed) {
    states.push_back({std::move(n), std::move(clip), speed, {}});
    // The same holds here: a later addState() may move the states and invalidate this reference.
    return states.back();
}

AnimatorTransition& AnimatorLayer::addAnyStateTransition(std::string destination) {
    anyStateTransitions.push_back({});
    anyStateTransitions.back().destination = std::move(destination);
    return anyStateTransitions.back();
}

// With duplicate names the first state wins.
int AnimatorLayer::findState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

AnimatorController& AnimatorController::addFloat(std::string n, float def) {
    parameters.push_back({std::move(n), AnimatorParameterType::Float, def, 0, false});
    return *this;
}

AnimatorController& AnimatorController::addInt(std::string n, int def) {
    parameters.push_back({std::move(n), AnimatorParameterType::Int, 0, def, false});
    return *this;
}

AnimatorController& AnimatorController::addBool(std::string n, bool def) {
    parameters.push_back({std::move(n), AnimatorParameterType::Bool, 0, 0, def});
    return *this;
}

AnimatorController& AnimatorController::addTrigger(std::string n) {
    parameters.push_back({std::move(n), AnimatorParameterType::Trigger, 0, 0, false});
    return *this;
}

AnimatorLayer& AnimatorController::addLayer(std::string n, float defaultWeight) {
    layers.push_back({});
    layers.back().name = std::move(n);
    layers.back().defaultWeight = defaultWeight;
    return layers.back();
}

int AnimatorController::findParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

void AnimatorController::prepare() {
    // Content may add to a controller after an animator first bound it; a
    // changed shape resolves again.
    size_t shape = parameters.size();
    for (const auto& l : layers) {
        // Only counts go in. Two parameters and one layer of three states, each with one
        // transition and no any-state ones, give 2 * 31 + 21 = 83, then 1080, 14041 and 182534.
        shape = shape * 31 + l.states.size() * 7 + l.anyStateTransitions.size();
        for (const auto& s : l.states) shape = shape * 13 + s.transitions.size();
    }
    if (prepared_ && shape == preparedShape_) return;
    prepared_ = true;
    preparedShape_ = shape;

    auto resolve = [&](AnimatorLayer& layer, AnimatorTransition& t, std::string_view from) {
        t.destinationIndex = layer.findState(t.destination);
        if (t.destinationIndex < 0)
            Log::errorf("Animator controller '{}': transition from '{}' to unknown state '{}'", name, from, t.destination);
        for (auto& c : t.conditions) {
            c.parameterIndex = findParameter(c.parameter);
            if (c.parameterIndex < 0)
                Log::errorf("Animator controller '{}': condition on unknown parameter '{}'", name, c.parameter);
        }
    };
    for (auto& layer : layers) {
        // An empty name gives 0 even for a layer without states, so the index alone does not prove
        // that a state exists.
        layer.defaultStateIndex = layer.defaultState.empty() ? 0 : layer.findState(layer.defaultState);
        if (layer.defaultStateIndex < 0) {
            Log::errorf("Animator controller '{}': layer '{}' has no state '{}'", name, layer.name, layer.defaultState);
            // Falls back to the first state, so the index is not left negative.
            layer.defaultStateIndex = 0;
        }
        for (auto& t : layer.anyStateTransitions) resolve(layer, t, "Any State");
        for (auto& s : layer.states)
            for (auto& t : s.transitions) resolve(layer, t, s.name);
    }
}

}  // namespace gw
