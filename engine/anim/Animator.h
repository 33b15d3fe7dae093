#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanBone.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace gw {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // whole part counts completed loops
    float length = 0;          // seconds of one pass at the state's speed
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Plays an AnimatorController on the humanoid rig below its object: the
// state machine, layer blending, clip events and the left-hand IK goal.
// Stepped by the AnimationSystem; while disabled the pose stays as it was.
class Animator : public Behaviour {
    GW_COMPONENT(Animator, Behaviour)
public:
    AnimatorControllerPtr controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetFloat(std::string_view name, float value);
    // Eases towards `value` without overshoot; dampTime is the smoothing time.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Also sets or clears a trigger, which then reads back as a flag.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int layerCount() const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Jumps to a state; layer -1 is the first layer that has it.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);

    Transform* GetBoneTransform(HumanBone bone) const;

    // Goals are cleared before each IK pass; set them from OnAnimatorIK.
    void SetIKPosition(AvatarIKGoal goal, const glm::vec3& worldPosition);
    void SetIKRotation(AvatarIKGoal goal, const glm::quat& worldRotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    glm::vec3 GetIKPosition(AvatarIKGoal goal) const;
    glm::quat GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;

    // Finds the bones again and records their current pose as the rest pose.
    void Rebind();
    // One step of the state machine and the pose; the system calls this.
    void step(float deltaTime);

    ~Animator() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bone {
        std::string name;
        Ref<Transform> transform;
        glm::quat restRotation{1, 0, 0, 0};
        glm::vec3 restPosition{0};
        bool animatesPosition = false;
    };
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;  // of damped floats
    };
    struct Pose {
        std::vector<glm::quat> rotation;
        std::vector<glm::vec3> position;
        std::vector<uint8_t> rotated, moved;
        void reset(size_t n);
    };
    struct LayerRuntime {
        int state = 0;
        float time = 0;  // normalised
        int next = -1;
        float nextTime = 0;
        float fadeElapsed = 0, fadeDuration = 0;
        float weight = 1;
        bool fresh = true, nextFresh = true;  // events at 0 still due
        std::vector<uint8_t> mask;  // per bone; empty lets every bone through
    };
    struct PendingEvent {
        const AnimationEvent* event;
    };
    struct ClipBinding {
        const AnimationClip* clip;
        std::vector<int> boneOfTrack;
    };
    struct IKGoal {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
    };

    bool bind();
    int findOrAddBone(std::string_view name);
    const ClipBinding& binding(const AnimationClip& clip);
    int param(std::string_view name, AnimatorParameterType wanted, bool triggerAsBool = false) const;
    void reportOnce(const std::string& what) const;

    bool conditionsHold(const AnimatorTransition& t, float prevTime, float time, bool loop) const;
    void consumeTriggers(const AnimatorTransition& t);
    void startTransition(LayerRuntime& rt, const AnimatorTransition& t);
    void enterState(LayerRuntime& rt, int state, float normalizedTime);
    void stepLayer(size_t index, float dt);
    float advance(const AnimatorState& s, float time, float dt) const;
    void collectEvents(const AnimatorState& s, float prev, float cur, bool fromStart);
    void sampleState(const AnimatorState& s, float normalizedTime, Pose& out);
    void evaluatePose();
    void applyPose();
    void runIK();
    void solveTwoBone(Transform& upper, Transform& lower, Transform& hand, const IKGoal& goal);

    static float stateLength(const AnimatorState& s);

    AnimatorController* boundController_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<ClipBinding> clipBindings_;
    std::vector<ParamValue> params_;
    std::vector<LayerRuntime> layers_;
    Pose pose_, layerPose_, fadePose_;
    std::vector<PendingEvent> pendingEvents_;
    std::array<IKGoal, 4> ik_{};
    mutable std::unordered_set<std::string> reported_;
};

}  // namespace gw
