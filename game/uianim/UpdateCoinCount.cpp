/*
 * Compares the stored coin total with the last one shown on every frame and rewrites the label
 * only when they differ. A missing label is logged once.
 */
#include "game/uianim/UpdateCoinCount.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/StaticVariables.h"

void UpdateCoinCount::Update() {
    const int total = StaticVariables::_iTotalCoins();
    if (total == currentCoinVal) return;
    gw::Text* label = _CoinText.get();
    if (!label) {
        if (!reported_) gw::Log::errorf("'{}' counts coins but has no coin text", gameObject()->name);
        reported_ = true;
        return;  // shown once a text is set
    }
    currentCoinVal = total;
    label->text = std::to_string(total);
}
