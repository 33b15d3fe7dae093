/*
 * Reads the label every frame and sets the bar from it, so whatever changes the text moves the
 * bar.
 */
#include "game/uianim/FillBarController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

bool FillBarController::ParseFill(const std::string& label, float& fill) {
    std::string digits;
    for (char c : label)
        if (c != '%') digits += c;
    // "12.5 %" is a number; "7 5" is not.
    const size_t first = digits.find_first_not_of(" \t"), last = digits.find_last_not_of(" \t");
    // A label of blanks or only "%" becomes empty here and is refused below.
    digits = first == std::string::npos ? std::string() : digits.substr(first, last - first + 1);
    float number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, err] = std::from_chars(digits.data(), end, number);
    // Parsing must use up the whole text, and "inf" or "nan", which from_chars accepts, are
    // refused.
    if (digits.empty() || err != std::errc() || stop != end || !std::isfinite(number)) return false;
    // "150%" gives 1 and "-5%" gives 0.
    fill = std::clamp(number / 100, 0.f, 1.f);
    return true;
}

void FillBarController::Update() {
    gw::Image* bar = fillImage.get();
    gw::Text* label = fillAmountText.get();
    if (!bar || !label) {
        if (!reported_) gw::Log::errorf("'{}' fills a bar but lacks its {}", gameObject()->name, bar ? "text" : "image");
        reported_ = true;
        return;
    }
    float fill = 0;
    if (ParseFill(label->text, fill)) {
        bar->fillAmount(fill);
        // Forgetting the bad label lets it be reported again if it returns after a good one.
        rejected_.clear();
    } else if (label->text != rejected_) {
        // The bar keeps its last fill; one line per bad label, not one a frame.
        rejected_ = label->text;
        gw::Log::errorf("'{}': fill text \"{}\" is not a number; the bar keeps {}", gameObject()->name, rejected_, bar->fillAmount());
    }
}
