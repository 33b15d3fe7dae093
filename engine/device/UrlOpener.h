#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// Opens an address for the player in the system's browser or store. Only
// http, https and market links are opened, never through a shell; a market
// link opens the store's web page for the same id on the desktop. Until a
// real opener is switched on (a windowed game) addresses are only recorded,
// so headless runs and tests never start a browser.
class UrlOpener {
public:
    // True when the address was accepted (opened or recorded).
    static bool OpenURL(std::string_view url);

    // The address that would be handed to the browser: the address itself
    // for http(s), the store's web page for a market link; empty when refused.
    static std::optional<std::string> webAddressFor(std::string_view url);

    static void openForReal(bool on) { openForReal_ = on; }
    // Every accepted address since the last clear, in order.
    static const std::vector<std::string>& opened() { return opened_; }
    static void clearOpened() { opened_.clear(); }

private:
    static inline bool openForReal_ = false;
    static inline std::vector<std::string> opened_;
};

}  // namespace gw
