/*
 * Plays a random clip at random intervals, with a volume worked out from the distance to the
 * player at the moment the groan starts.
 */
#include "game/zombies/ZombieGroan.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/player/Playercontrol.h"
#include "game/zombies/ZombieController.h"

float ZombieGroan::draw(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

void ZombieGroan::OnEnable() { nextGroan_ = gw::Time::time() + draw(minDelay * 0.3f, maxDelay); }

float ZombieGroan::volumeAt(float distance) const {
    // With a range of 28, a distance of 14 gives t = 0.5 and a volume of 0.25.
    const float t = std::clamp(1.f - distance / std::max(hearingRange, 1.f), 0.f, 1.f);
    return t * t;
}

void ZombieGroan::Update() {
    if (gw::Time::time() < nextGroan_ || clips.empty()) return;
    // The next turn is set before the checks below, so a dead zombie or an absent player costs one
    // turn, not a retry every frame.
    nextGroan_ = gw::Time::time() + draw(minDelay, maxDelay);
    const ZombieController* z = GetComponent<ZombieController>();
    gw::AudioSource* s = source.get();
    const Playercontrol* player = Playercontrol::Obj.get();
    if (!s || !player || (z && z->mb_isDead)) return;
    const float volume = volumeAt(glm::distance(transform().position(), player->transform().position()));
    if (volume < 0.02f) return;
    // Rounding can make the draw equal clips.size(), so the index is capped at the last clip.
    s->clip = clips[std::min(clips.size() - 1, size_t(draw(0, float(clips.size()))))];
    s->volume = volume;
    s->pitch = draw(0.85f, 1.1f);
    s->Play();
}
