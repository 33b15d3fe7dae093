#include "game/zombies/QAParking_Door.h"

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"

void QAParking_Door::Start() {
    anim = GetComponent<gw::Animation>();
    if (gw::Animation* a = anim.get(); a && a->clip) _animName = a->clip->name;
}

gw::AnimationState* QAParking_Door::Clip() {
    gw::Animation* a = anim.get();
    if (!a || _animName.empty()) return nullptr;
    // Indexing, not GetState: a default clip given after Awake has no state until asked for.
    return &(*a)[_animName];
}

void QAParking_Door::OnTriggerEnter(gw::Collider& other) {
    if (!other.CompareTag("Player")) return;
    gw::AnimationState* clip = Clip();
    if (!clip) return;
    clip->speed = AnimSpeed;
    anim->Rewind(_animName);
    anim->Play(_animName);
}

void QAParking_Door::OnTriggerExit(gw::Collider& other) {
    if (!other.CompareTag("Player")) return;
    gw::AnimationState* clip = Clip();
    if (!clip) return;
    clip->speed = -AnimSpeed;
    // A finished clip has rewound to 0; closing then starts from fully open.
    if (clip->normalizedTime() <= 0) clip->normalizedTime(1);
    anim->Play(_animName);
}
