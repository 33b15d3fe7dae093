#pragma once

#include "engine/core/Core.h"

// A kit pop-up built in the persistent kit canvas: when created it registers
// `instance` and hides its page, so the kit can reach it before its first opening.
template <class Page>
class KitPopUp : public gw::Behaviour {
public:
    static inline gw::Ref<Page> instance;

    void Awake() override {
        instance = static_cast<Page*>(this);
        gameObject()->SetActive(false);
    }
    void OnDestroy() override {
        if (instance.get() == static_cast<Page*>(this)) instance = {};
    }
};
