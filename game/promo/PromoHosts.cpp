/*
 * Maps a publisher to its host by a switch without a default; a value outside its cases gives an
 * empty string.
 */
#include "game/promo/PromoHosts.h"

std::string promotionHost(AdTypes::e_publisher publisher) {
    using P = AdTypes::e_publisher;
    switch (publisher) {
        case P::Quillmoor:
        case P::Vellumark: return "https://promo.vellumark.example";
        case P::Brambleworks: return "https://promo.brambleworks.example";
        case P::Ostrafen: return "https://promo.ostrafen.example";
    }
    return {};
}
