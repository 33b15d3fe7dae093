#pragma once

#include <string>

#include "engine/core/Core.h"

namespace gw {
class Image;
class Text;
}  // namespace gw

// Fills a bar to the percentage its label shows ("75%" fills three quarters).
class FillBarController : public gw::Behaviour {
    GW_COMPONENT(FillBarController, gw::Behaviour)
public:
    gw::Ref<gw::Image> fillImage;
    gw::Ref<gw::Text> fillAmountText;

    void Update() override;

    // The fill a label stands for, 0 to 1; false when it is no number.
    static bool ParseFill(const std::string& label, float& fill);

private:
    std::string rejected_;  // the last text that was no number, reported once
    bool reported_ = false;
};
