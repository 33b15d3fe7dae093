#pragma once

#include "content/sound/Synth.h"

// The game's sound effects, each rendered from nothing but code.
namespace gw::content::sound {

enum class GunClass { Pistol, Smg, Rifle, Shotgun, Sniper };

synth::Buffer buttonClick();
synth::Buffer gunshot(GunClass kind);
synth::Buffer shellDrop();
synth::Buffer reload();
synth::Buffer zombieGroan(int variant);  // 0..3
synth::Buffer zombieDeath();
synth::Buffer explosion();
synth::Buffer grenadeThrow();
synth::Buffer headshotSting();
synth::Buffer zoom(bool in);
synth::Buffer levelCompleteSound();
synth::Buffer levelFailSound();
synth::Buffer reviveSound();

}  // namespace gw::content::sound
