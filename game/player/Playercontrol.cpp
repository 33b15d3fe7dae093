#include "game/player/Playercontrol.h"

#include "engine/ui/Text.h"
#include "game/hud/UIcontrol.h"

void Playercontrol::Awake() { Obj = this; }

void Playercontrol::Checkhealth(int damage) {
    if (Isdead) return;
    Health -= float(damage);
    UIcontrol* display = UIcontrol::Obj.get();
    if (Health <= 0) {
        Isdead = true;
        Nooftimesdead += 1;
        // Two deaths are offered a revive; the third fails the level.
        if (display && Nooftimesdead > 2) {
            display->ShowLevelFail();
        } else if (display) {
            if (gw::Text* caption = display->Resumetypetext.get()) caption->text = "GET 50% HEALTH NOW!";
            display->ShowResuemPage();
        }
    }
    if (display) display->CheckHealth();
}
