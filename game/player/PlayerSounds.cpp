/*
 * Plays the reload clip once as a magazine change begins, by comparing IsReloading with the value
 * kept from the previous Update.
 */
#include "game/player/PlayerSounds.h"

#include "engine/audio/AudioSource.h"
#include "game/player/Playercontrol.h"

void PlayerSounds::Update() {
    const Playercontrol* p = player.get();
    if (!p) return;
    if (p->IsReloading && !wasReloading_)
        if (gw::AudioSource* s = source.get(); s && reload) {
            s->clip = reload;
            s->Play();
        }
    wasReloading_ = p->IsReloading;
}
