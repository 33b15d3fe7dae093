#pragma once

#include "content/sound/Synth.h"

// The game's music, composed in code: two loopable pieces and two jingles.
namespace gw::content::sound {

synth::Buffer menuMusic();           // D minor, slow and eerie; loops
synth::Buffer gameplayTheme();       // E minor, driving; loops
synth::Buffer levelCompleteJingle();
synth::Buffer levelFailedJingle();

}  // namespace gw::content::sound
