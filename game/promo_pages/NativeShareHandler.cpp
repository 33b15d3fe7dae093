/*
 * Turns the application id into a web link for the store and passes it, under the product's name,
 * to the share sheet.
 */
#include "game/promo_pages/NativeShareHandler.h"

#include "engine/device/ShareSheet.h"
#include "engine/device/UrlOpener.h"
#include "game/promo/AdManager.h"

void NativeShareHandler::Awake() { Instance = this; }

void NativeShareHandler::OnDestroy() {
    if (Instance.get() == this) Instance = {};
}

void NativeShareHandler::NativeShareLink() {
    const AdManager* kit = AdManager::instance.get();
    if (!kit) return;
    // The store's own web page for the game: the opener owns the store's web host.
    const std::optional<std::string> link = gw::UrlOpener::webAddressFor("market://details?id=" + kit->Setup.ApplicationId);
    if (!link) {
        gw::Log::errorf("Nothing shared: \"{}\" is not an application id the store knows", kit->Setup.ApplicationId);
        return;
    }
    // Stored only once the address is known, so a failed attempt leaves the earlier link in place.
    appUrl = *link;
    // Only the clipboard outcome gets a toast; other outcomes pass without a message.
    if (gw::ShareSheet::Share(kit->Setup.ProductName, "All New Exciting Game\n" + appUrl) == gw::ShareSheet::Outcome::CopiedToClipboard)
        AdManager::ShowToast("Link copied to the clipboard");
}
