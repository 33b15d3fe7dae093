/*
 * Maps each step of the frame to the fixed lower case label shown beside its timing.
 */
#include "engine/core/FrameStats.h"

namespace gw {

// Returns string literals, so the pointer stays valid for good and needs no freeing.
const char* frameStepName(FrameStep step) {
    // Has no default case, which lets a compiler warn when a new step is added without a label.
    switch (step) {
        case FrameStep::PlatformEvents: return "platform events";
        case FrameStep::Downloads: return "downloads";
        case FrameStep::PointerEvents: return "pointer events";
        case FrameStep::AudioDevice: return "audio device";
        case FrameStep::SceneLoads: return "scene loads";
        case FrameStep::FixedUpdate: return "fixed update";
        case FrameStep::Physics: return "physics";
        case FrameStep::FixedStepRoutines: return "fixed step routines";
        case FrameStep::Start: return "start";
        case FrameStep::Update: return "update";
        case FrameStep::Particles: return "particles";
        case FrameStep::TimersAndRoutines: return "timers and routines";
        case FrameStep::Navigation: return "navigation";
        case FrameStep::Animation: return "animation";
        case FrameStep::Tweens: return "tweens";
        case FrameStep::LateUpdate: return "late update";
        case FrameStep::AudioCommit: return "audio commit";
        case FrameStep::Render: return "render";
        case FrameStep::EndOfFrameRoutines: return "end of frame routines";
        case FrameStep::Removal: return "removal";
        case FrameStep::Storage: return "storage";
        // Count is the number of steps and not a step itself, so it ends at the same fallback as a
        // value outside the enum.
        case FrameStep::Count: break;
    }
    return "?";
}

}  // namespace gw
