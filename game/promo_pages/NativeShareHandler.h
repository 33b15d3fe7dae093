#pragma once

#include <string>

#include "engine/core/Core.h"

// Hands the game's store link to the system's share sheet. Nothing is paid
// for a share, and whether the player went through with it is not known.
class NativeShareHandler : public gw::Behaviour {
    GW_COMPONENT(NativeShareHandler, gw::Behaviour)
public:
    static inline gw::Ref<NativeShareHandler> Instance;

    std::string appUrl;  // the link last shared

    void Awake() override;
    void OnDestroy() override;

    void NativeShareLink();
};
