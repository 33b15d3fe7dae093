#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/BoundOperation.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenArgs.h"

namespace gw {

// Runs every tween at the tweens step of the frame. A tween whose object has
// been removed ends without a word.
class TweenSystem : public EngineSystem {
public:
    enum class Kind { Value, ScaleTo, ScaleFrom, MoveTo, MoveFrom, PunchScale };

    const char* systemName() const override { return "tween"; }
    void updateTweens(float dt) override;

    // The installed one, or null.
    static TweenSystem* current();

    void start(Kind kind, GameObject* go, const TweenArgs& args);
    void stop(const GameObject* go, std::string_view name = {});
    void stopNamed(std::string_view name);
    int count(const GameObject* go) const;
    int activeCount() const;

private:
    enum class ValueKind { Number, Vector2, Vector3, Colour };
    struct Record {
        Kind kind = Kind::Value;
        Ref<GameObject> target;
        std::string name;
        float duration = 1;
        double delayLeft = 0, elapsed = 0;  // sums of many frames stay exact enough to end on time
        EaseType ease = EaseType::easeOutExpo;
        LoopType loop = LoopType::none;
        bool ignoreTimeScale = false, isLocal = false, started = false, dead = false;
        ValueKind valueKind = ValueKind::Number;
        glm::vec4 from{0}, to{0};
        glm::bvec3 axes{false};
        glm::vec3 given{0};  // the axes' values, or the punch amount
        BoundOperation onUpdate, onComplete;
        Arg completeArg;
    };

    bool configure(Record& r, GameObject* go, const TweenArgs& args);
    void begin(Record& r);
    void apply(Record& r, float t);
    void finish(Record& r);
    glm::vec3 read(const Record& r) const;
    void write(Record& r, glm::vec3 v);

    std::vector<Record> records_;
    std::vector<Record> added_;  // started while the list runs
    bool running_ = false;
};

}  // namespace gw
