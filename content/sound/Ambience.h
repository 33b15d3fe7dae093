#pragma once

#include "content/sound/Synth.h"

// Loopable background beds for the three environments.
namespace gw::content::sound {

enum class Environment { School, Ship, Station };

synth::Buffer ambience(Environment where);

}  // namespace gw::content::sound
