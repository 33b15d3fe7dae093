#pragma once

#include "engine/core/Behaviour.h"

namespace gw {

// The ears of the scene. Its volume is global: it scales every source at
// once, and 0 silences the output while sounds keep playing unheard.
class AudioListener : public Behaviour {
    GW_COMPONENT(AudioListener, Behaviour)
public:
    static float volume();
    static void volume(float v);
};

}  // namespace gw
