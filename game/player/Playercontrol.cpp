#include "game/player/Playercontrol.h"

void Playercontrol::Awake() { Obj = this; }

void Playercontrol::Checkhealth(int damage) {
    if (Isdead) return;
    Health -= float(damage);
    if (Health <= 0) {
        Isdead = true;
        Nooftimesdead += 1;
    }
}
