#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/HumanBone.h"

namespace gw {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
    int parameterIndex = -1;  // resolved by prepare()
};

struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;       // normalised time of the source state
    float duration = 0.15f;   // crossfade, seconds
    bool canTransitionToSelf = false;  // any-state transitions only
    int destinationIndex = -1;

    AnimatorTransition& when(std::string parameter, AnimatorConditionMode mode, float threshold = 0);
    AnimatorTransition& exitAt(float normalizedTime);
    AnimatorTransition& crossfade(float seconds);
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // none: holds the rest pose
    float speed = 1;
    std::vector<AnimatorTransition> transitions;

    AnimatorTransition& addTransition(std::string destination);
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;  // layer 0 always counts fully
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    // Bones this layer may override; empty means every bone its clips animate.
    std::vector<HumanBone> mask;
    bool ikPass = true;  // OnAnimatorIK is called for this layer
    int defaultStateIndex = 0;

    AnimatorState& addState(std::string name, AnimationClipPtr clip, float speed = 1);
    AnimatorTransition& addAnyStateTransition(std::string destination);
    int findState(std::string_view name) const;
};

// A state machine description shared by every animator that plays it.
// Edit it while building content, then leave it alone: animators resolve
// names against it when they bind.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    explicit AnimatorController(std::string n = {}) : name(std::move(n)) {}

    AnimatorController& addFloat(std::string name, float def = 0);
    AnimatorController& addInt(std::string name, int def = 0);
    AnimatorController& addBool(std::string name, bool def = false);
    AnimatorController& addTrigger(std::string name);
    AnimatorLayer& addLayer(std::string name, float defaultWeight = 1);

    int findParameter(std::string_view name) const;
    // Resolves parameter and state names to indices; logs names that match
    // nothing once. Cheap to call again.
    void prepare();

private:
    bool prepared_ = false;
    size_t preparedShape_ = 0;
};
using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace gw
