/*
 * Downloads two XML documents, checks their size, depth and values, and copies the values into
 * AdManager's configuration. Start launches one coroutine per document; each fetches its document,
 * passes the answer through TakeDocument, looks up the root node and runs its Read method. A
 * Reading object records a fault, and the Read method returns once it is set, keeping what was
 * written before it. Image downloads start from these Read methods, and the textures end up in
 * AdManager. AdManager may go away during a wait, so its instance is looked up again afterwards.
 */
#include "game/promo/xml/XMLReader.h"

#include <charconv>
#include <climits>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/ImageDecode.h"
#include "game/promo/AdManager.h"
#include "game/promo_pages/ExitPopUp.h"
#include "game/promo_pages/MenuAdPage.h"

namespace {

// One document's read: it stops at the first fault, which is logged with
// the element and attribute it concerns.
struct Reading {
    const char* document;
    // Has to be tested after a read: an empty result alone does not tell an absent optional value
    // from a malformed one.
    bool failed = false;

    // Logs and sets the flag but does not throw or unwind, so the caller has to return by itself.
    void fault(std::string_view message) {
        gw::Log::errorf("The {} document stops being read: {}", document, message);
        failed = true;
    }
    // A missing optional element comes back as a null node, which tests false, without setting
    // `failed`.
    pugi::xml_node element(pugi::xml_node root, const char* name, bool mandatory) {
        pugi::xml_node e = root.child(name);
        if (!e && mandatory) fault(fmt::format("element \"{}\" is missing", name));
        return e;
    }
    // An attribute that is present but empty yields an empty string, not nullopt, so a mandatory
    // text may still be blank.
    std::optional<std::string> text(pugi::xml_node e, const char* attr, bool mandatory) {
        pugi::xml_attribute a = e.attribute(attr);
        if (!a) {
            if (mandatory) fault(fmt::format("attribute \"{}\" of \"{}\" is missing", attr, e.name()));
            return std::nullopt;
        }
        return std::string(a.value());
    }
    // Decimal integers within int range, separated by "_", at least one and
    // at most `maxCount` of them.
    std::optional<std::vector<int>> numbers(pugi::xml_node e, const char* attr, bool mandatory, size_t maxCount,
                                            const char* kind) {
        // An absent optional attribute leaves here without a fault; one that is present has to be
        // well formed even when it is optional.
        const auto raw = text(e, attr, mandatory);
        if (!raw) return std::nullopt;
        std::vector<int> out;
        std::string_view rest(*raw);
        for (;;) {
            const size_t cut = rest.find('_');
            const std::string_view token = rest.substr(0, cut);
            int v = 0;
            const char* end = token.data() + token.size();
            const auto [ptr, ec] = std::from_chars(token.data(), end, v);
            // The whole token must be consumed, so "3_7_12" gives 3, 7, 12, while "3__7", "3_" and
            // "3_x" are faults. The count is tested before the push: with a maximum of 1, "4_5"
            // stores 4 and fails at 5.
            if (token.empty() || ec != std::errc() || ptr != end || out.size() == maxCount) {
                fault(fmt::format("attribute \"{}\" of \"{}\" is \"{}\", not a valid {}", attr, e.name(), *raw, kind));
                return std::nullopt;
            }
            out.push_back(v);
            if (cut == std::string_view::npos) return out;
            rest.remove_prefix(cut + 1);
        }
    }
    std::optional<std::vector<int>> list(pugi::xml_node e, const char* attr, bool mandatory) {
        return numbers(e, attr, mandatory, XMLReader::kMaxListNumbers, "list");
    }
    std::optional<int> number(pugi::xml_node e, const char* attr, bool mandatory) {
        const auto v = numbers(e, attr, mandatory, 1, "number");
        // front() is valid here because a successful numbers() holds at least one value.
        return v ? std::optional<int>(v->front()) : std::nullopt;
    }
    // Flag k switches entry k; a list longer than the entries is a fault.
    template <class Entries>
    bool flags(pugi::xml_node e, const char* attr, Entries& entries) {
        const auto v = list(e, attr, true);
        if (!v) return false;
        // Tested before anything is written, so a list that is too long changes no switch at all.
        if (v->size() > entries.size()) {
            fault(fmt::format("attribute \"{}\" of \"{}\" has {} flags for {} switches", attr, e.name(), v->size(), entries.size()));
            return false;
        }
        // Only the value 1 switches an entry on. A shorter list leaves the rest alone: "1_0" on
        // four entries sets the first two and keeps the other two as they were.
        for (size_t k = 0; k < v->size(); ++k) entries[k].IsActive = (*v)[k] == 1;
        return true;
    }
};

void append(std::vector<int>& to, const std::vector<int>& more) { to.insert(to.end(), more.begin(), more.end()); }

const gw::ImageDecode::Limits kImageLimits{XMLReader::kMaxImageBytes, XMLReader::kMaxImageSide};

// The only failure a capped request reports as a processing error is an
// answer over its cap: a document too large, refused like a parse failure.
bool oversized(const gw::WebRequest& r) { return r.result() == gw::WebRequest::Result::DataProcessingError; }

}  // namespace

void XMLReader::Awake() { Instance = this; }

// The reference is cleared only while it still points here, so destroying an older reader does not
// drop a newer one.
void XMLReader::OnDestroy() {
    if (Instance.get() == this) Instance = {};
}

// With downloading switched off, the data counts as loaded at once and the ad index is set from
// the values AdManager already has.
void XMLReader::Start() {
    if (IsEnableXMLDownloadSetup) {
        IsXmlDataLoaded = false;
        StartCoroutine(LoadAllCommonXML());
        StartCoroutine(LoadMenuAdXML());
        return;
    }
    IsXmlDataLoaded = true;
    if (AdManager* kit = AdManager::instance.get()) kit->SetInitialAdIndex();
}

// Every download of this class goes through here, so the HTTPS rule and the byte cap hold for
// documents and images alike. Without an AdManager the CA file option keeps its default.
std::shared_ptr<gw::WebRequest> XMLReader::fetch(const std::string& url, size_t maxBytes) const {
    gw::WebRequest::Options o;
    o.httpsOnly = true;
    o.maxBytes = maxBytes;
    if (AdManager* kit = AdManager::instance.get()) o.caFile = kit->Setup.TrustedCaFile;
    return gw::WebRequest::Get(url, o);
}

// Refuses by size before parsing and by structure afterwards. load_buffer works on its own copy of
// the text, so `doc` stays valid once `text` is gone.
bool XMLReader::ParseDocument(std::string_view text, pugi::xml_document& doc, std::string& error) {
    doc.reset();
    error.clear();
    if (text.size() > kMaxDocumentBytes) {
        error = fmt::format("document is larger than {} bytes", kMaxDocumentBytes);
        return false;
    }
    // parse_doctype is needed for the check below: by default pugixml leaves the declaration out
    // of the tree, and the walk would never meet it.
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
    if (!r) {
        error = fmt::format("{} at offset {}", r.description(), r.offset);
        doc.reset();
        return false;
    }
    // Walked without recursion: the depth is what is being checked.
    int ancestors = 0;  // elements above `n`
    // Visits the nodes depth first: down to the first child, else to the next sibling, else up
    // until an ancestor has one. The root element has 0 ancestors and depth 1; an element with 16
    // ancestors would be at depth 17 and is refused.
    pugi::xml_node n = doc.first_child();
    while (n) {
        if (n.type() == pugi::node_doctype) error = "document type declarations are not accepted";
        else if (n.type() == pugi::node_element && ancestors + 1 > kMaxDepth)
            error = fmt::format("elements are nested deeper than {}", kMaxDepth);
        if (!error.empty()) {
            doc.reset();
            return false;
        }
        if (n.first_child()) {
            ++ancestors;
            n = n.first_child();
            continue;
        }
        while (!n.next_sibling()) {
            n = n.parent();
            // Climbing back to the document node means that everything has been visited. It is
            // tested before the decrement because the document itself was never counted as an
            // ancestor.
            if (n == doc) return true;
            --ancestors;
        }
        n = n.next_sibling();
    }
    return true;
}

// An oversized answer is refused without being parsed. Every refusal ends with `doc` empty, so the
// root lookup that follows gives a null node and the Read method reports it.
void XMLReader::TakeDocument(const gw::WebRequest& request, pugi::xml_document& doc) {
    std::string error;
    if (oversized(request))
        error = fmt::format("document is larger than {} bytes", kMaxDocumentBytes);
    else if (ParseDocument(request.text(), doc, error))
        return;
    doc.reset();
    gw::Log::errorf("exception ex={}", error);
}

gw::Routine XMLReader::LoadAllCommonXML() {
    AdManager* kit = AdManager::instance.get();
    if (!kit) co_return;
    // Being offline is not treated as an error: the data is marked as loaded and the configuration
    // keeps the values it already had.
    if (!kit->isWifi_OR_Data_Availble()) {
        gw::Log::info("Network Issue while Loading ALL XML");
        IsXmlDataLoaded = true;
        kit->SetInitialAdIndex();
        co_return;
    }
    // One byte over the bound, so an oversized answer is told from a fitting one.
    auto request = fetch(kit->AllCommonUrl, kMaxDocumentBytes + 1);
    co_await gw::WaitFor{request};
    // AdManager may have been destroyed while the request ran, so the pointer from before the wait
    // must not be used.
    kit = AdManager::instance.get();
    if (!kit) co_return;
    // Only a real download failure falls back to the existing values. An oversized answer goes on
    // to TakeDocument, which logs the refusal.
    if (!request->succeeded() && !oversized(*request)) {
        IsXmlDataLoaded = true;
        kit->SetInitialAdIndex();
        co_return;
    }
    TakeDocument(*request, commonDoc_);
    // The node is a handle into commonDoc_, not a copy. It has to be looked up again after each
    // parse, and the document has to outlive it.
    MainNode = commonDoc_.child("GameData");
    ReadAllCommonXmlData();
}

// Reads the elements in a fixed order and writes each value as soon as it is valid. There is no
// rollback: after a fault, earlier values are the new ones and later ones keep their old state.
void XMLReader::ReadAllCommonXmlData() {
    AdManager* kit = AdManager::instance.get();
    if (!kit) return;
    Ad_Configs& c = kit->M_Ad_Configs;
    Reading r{"common"};
    if (!MainNode) return r.fault("root element \"GameData\" is missing");

    const pugi::xml_node delay = r.element(MainNode, "Addelay", true);
    if (r.failed) return;
    if (auto v = r.number(delay, "Addelay", true)) {
        c.AdDelay = *v;
        // Places the last ad one full delay before time zero: a delay of 30 gives -30, so a
        // difference taken at time 0 is already 30.
        c.LastAdShownTime = -float(c.AdDelay);
    }
    if (r.failed) return;
    if (auto v = r.number(delay, "AdStartLvl", false)) c.AdStartFromlvl = *v;
    // Needed after optional reads too: an absent attribute keeps the old value and goes on, but a
    // malformed one has set `failed`.
    if (r.failed) return;
    if (auto v = r.number(delay, "LaunchAd", false)) kit->IsShowLaunchAppOpenAdFirstTime = *v == 1;
    if (r.failed) return;

    const pugi::xml_node version = r.element(MainNode, "Version", true);
    if (r.failed) return;
    if (auto v = r.text(version, "Version", false)) {
        gw::Log::infof("version={}", *v);
        c.LiveVersion = *v;
        gw::Log::infof("LiveVersion={}", c.LiveVersion);
        gw::Log::infof("--- XmlVersion={}", *v);
    } else {
        gw::Log::error("------- version attribute is not available");
    }

    const pugi::xml_node popups = r.element(MainNode, "PopUpLvls", true);
    if (r.failed) return;
    // This list and the sharing list replace the configured ones, whereas the gift levels below
    // are added to those already there.
    if (auto v = r.list(popups, "RateInLvls", true)) c.RatingPopInLevels = *v;
    if (r.failed) return;
    if (auto v = r.list(popups, "ShareInLvls", true)) c.SharingPopInLevels = *v;
    if (r.failed) return;
    if (auto gifts = r.list(popups, "GiftInLvls", false)) {
        append(c.GiftPopInLevels, *gifts);
        // GiftCoins is mandatory only once GiftInLvls is present.
        const auto g = r.number(popups, "GiftCoins", true);
        if (!g) return;
        // The draws add up to 900 to the base; a base that would overflow is no number of coins.
        if (*g > INT_MAX - 900) return r.fault(fmt::format("attribute \"GiftCoins\" of \"PopUpLvls\" is {}, too large", *g));
        gw::Log::infof("GiftCoins={}", *g);
        // Adds twenty amounts, each the base plus a random multiple of 100 from 100 to 900: a base
        // of 500 gives values between 600 and 1400.
        for (int i = 0; i < 20; ++i) c.GiftBoxCoinsList.push_back(*g + 100 * gw::Random::Range(1, 10));
    }
    if (r.failed) return;

    // The element may be absent, but once it is there both of its lists are mandatory.
    if (const pugi::xml_node watch = r.element(MainNode, "WatchToUnlockPop", false)) {
        if (auto v = r.list(watch, "LCCount", true)) append(c.WatchToUnlockPopList_LC, *v);
        if (r.failed) return;
        if (auto v = r.list(watch, "LFCount", true)) append(c.WatchToUnlockPopList_LF, *v);
        if (r.failed) return;
    }

    const pugi::xml_node adType = r.element(MainNode, "AdType", true);
    if (r.failed) return;
    // Each attribute is paired with the list it replaces. A fault in one keeps the lists already
    // replaced before it and skips the remaining ones.
    for (auto [attr, target] : {std::pair{"RotationType", &c.RotationAdsList}, std::pair{"RotationRewardType", &c.RotationVideoAdsList},
                                std::pair{"RotationBannerType", &c.RotationBannerAdsList}, std::pair{"AdPriority", &c.AdPriorityList}}) {
        if (auto v = r.list(adType, attr, true)) *target = *v;
        if (r.failed) return;
    }
    // Comes after the four lists are filled and before AdIn is read, so a fault further down does
    // not prevent it.
    kit->SetInitialAdIndex();

    const pugi::xml_node adIn = r.element(MainNode, "AdIn", true);
    if (r.failed || !r.flags(adIn, "pages", c.M_Ad_ButtonAction)) return;
    gw::Log::infof("befireset BannerAdsInpages={}", adIn.attribute("BannerAdPages").value());
    if (!r.flags(adIn, "BannerAdPages", c.M_Ad_BannerAtPage)) return;
    if (auto v = r.number(adIn, "RwdAdBreak", true)) c.IsRwdAdBreakEnabled = *v;
    if (r.failed) return;
    if (auto v = r.number(adIn, "AdsOn", true)) c.IsAdsOn = *v;
    if (r.failed) return;
    if (auto v = r.number(adIn, "MenuAdOn", true)) c.IsMenuAdOn = *v;
    if (r.failed) return;
    if (c.IsMenuAdOn == 0 || c.IsAdsOn == 0) {
        // No menu promotion to wait for: the menu may open at once.
        gw::Log::info("xml load handler call menuscene medu ad disabled case");
        // A pending menu opening is stopped first, so that two of them do not run side by side.
        if (kit->OpenMenuRoutine) kit->StopCoroutine(kit->OpenMenuRoutine);
        kit->OpenMenuRoutine = kit->StartCoroutine(kit->OpenMenuScene(0, true));
    }
    if (auto v = r.number(adIn, "NativeAdOn", false)) {
        c.IsNativeAdOn = *v;
        // Logged whenever the attribute is present, whatever its value, so 0 gives this line too.
        gw::Log::info("------ Native Ad Activated");
    } else if (!r.failed) {
        // The extra test keeps a malformed attribute, already logged as a fault, from being
        // reported as an absent one.
        gw::Log::info("------ Native Ad Not Activated");
    }
    if (r.failed) return;

    const pugi::xml_node debug = r.element(MainNode, "Debug", true);
    if (r.failed) return;
    if (auto v = r.number(debug, "IsOn", true)) c.IsDebugOn = *v;
    if (r.failed) return;

    if (const pugi::xml_node mg = MainNode.child("moregames")) {
        MoreGamesNode = mg;
        // Links and images are emptied together because they are matched by index; an old image
        // must not stay beside a new link.
        c.MgImgLinkList.clear();
        c.MgLinkToList.clear();
        kit->MgImgList.clear();
        const auto on = r.number(mg, "IsMgOn", false);
        if (r.failed) return;
        // When IsMgOn is absent or not 1, the lists stay empty and no tile is downloaded.
        if (on && *on == 1) {
            // The attributes are numbered from 1 to kMaxTiles, so mgImgLink1 to mgImgLink10 are
            // looked at and higher numbers are ignored.
            for (int n = 1; n <= kMaxTiles; ++n)
                if (auto v = r.text(mg, fmt::format("mgImgLink{}", n).c_str(), false)) c.MgImgLinkList.push_back(*v);
            for (size_t n = 1; n <= c.MgImgLinkList.size(); ++n)
                if (auto v = r.text(mg, fmt::format("mgLinkto{}", n).c_str(), false)) c.MgLinkToList.push_back(*v);
        }
        // One null slot per image link, so that DownloadImg can store each image at the index of
        // its link.
        kit->MgImgList.assign(c.MgImgLinkList.size(), nullptr);
        gw::Log::info("--- xmlreader MGImglist setting null");
        // Only the first tile is started here; each download starts the next one when it is done.
        if (!c.MgImgLinkList.empty()) StartCoroutine(DownloadImg(c.MgImgLinkList.front(), 0));
    }

    IsXmlDataLoaded = true;
    gw::Log::infof("---- liveVersion={}::localversion={}", c.LiveVersion, c.LocalVersion);
}

gw::Routine XMLReader::LoadMenuAdXML() {
    AdManager* kit = AdManager::instance.get();
    if (!kit) co_return;
    if (!kit->isWifi_OR_Data_Availble()) {
        gw::Log::info("Network Issue while Loading ALL XML 2");
        co_return;
    }
    auto request = fetch(kit->M_Ad_Configs.MenuAdUrl, kMaxDocumentBytes + 1);
    co_await gw::WaitFor{request};
    // A failed download ends quietly, and IsXmlDataLoaded is not touched: that flag belongs to the
    // common document.
    if (!request->succeeded() && !oversized(*request)) co_return;
    TakeDocument(*request, menuDoc_);
    MainMenuAdNode = menuDoc_.child("games");
    ReadMenuAdXmlData();
}

void XMLReader::ReadMenuAdXmlData() {
    AdManager* kit = AdManager::instance.get();
    if (!kit) return;
    Ad_Configs& c = kit->M_Ad_Configs;
    Reading r{"menu"};
    if (!MainMenuAdNode) return r.fault("root element \"games\" is missing");
    pugi::xml_node entry;
    // An entry named after the application id takes precedence; the entry for the screen
    // orientation is used only when there is none.
    if (!kit->Setup.ApplicationId.empty()) entry = MainMenuAdNode.child(kit->Setup.ApplicationId.c_str());
    if (!entry) {
        gw::Log::info(kit->b_IslandScape ? "---- Loading landscape Node" : "---- Loading Portrait Node");
        entry = r.element(MainMenuAdNode, kit->b_IslandScape ? "Landscape" : "Portrait", true);
        if (r.failed) return;
    }
    if (auto v = r.text(entry, "mimg", true)) c.MenuAdImgLink = *v;
    if (r.failed) return;
    if (auto v = r.text(entry, "linkto", true)) c.MenuAdLinkTo = *v;
    if (r.failed) return;
    if (auto v = r.text(entry, "Eimg", false)) {
        c.ExitAdImgLink = *v;
        // Elinkto is mandatory only when Eimg is given. The exit image link is already stored by
        // the time a missing one is found.
        if (auto link = r.text(entry, "Elinkto", true)) c.ExitAdLinkTo = *link;
        if (r.failed) return;
    }
    // A blank link is accepted by the reads above and simply means that there is no picture to
    // fetch. The two downloads run independently of each other.
    if (!c.MenuAdImgLink.empty()) StartCoroutine(LoadMenuAd());
    if (!c.ExitAdImgLink.empty()) StartCoroutine(LoadExitAd());
}

gw::Routine XMLReader::LoadMenuAd() {
    if (const AdManager* kit = AdManager::instance.get())
        co_await LoadPromotionImage(kit->M_Ad_Configs.MenuAdImgLink, "MenuAd", "menuAd not loaded=", "------------- MenuAdDownloaded ",
                                    &AdManager::MenuAdTexture);
    // Runs after a failed download as well; the pages are then handed whatever picture AdManager
    // holds.
    ShowPromotionPictures();
}

gw::Routine XMLReader::LoadExitAd() {
    if (const AdManager* kit = AdManager::instance.get())
        co_await LoadPromotionImage(kit->M_Ad_Configs.ExitAdImgLink, "ExitAd", "LoadExitAd not loaded=", "", &AdManager::ExitAdTexture);
    ShowPromotionPictures();
}

// Hands over both pictures whichever one has just arrived. A page that does not exist at that
// moment is skipped.
void XMLReader::ShowPromotionPictures() {
    const AdManager* kit = AdManager::instance.get();
    if (!kit) return;
    if (MenuAdPage* page = MenuAdPage::instance.get()) page->SetPicture(kit->MenuAdTexture);
    if (ExitPopUp* exit = ExitPopUp::instance.get()) exit->SetExitAdTexture();
}

// `slot` selects the AdManager member to fill, so one routine serves both pictures. The strings
// are taken by value because a coroutine keeps its parameters across the wait, while a reference
// could outlive its source.
gw::Routine XMLReader::LoadPromotionImage(std::string url, std::string name, std::string failure, std::string arrived,
                                          gw::TexturePtr AdManager::*slot) {
    auto request = fetch(url, kMaxImageBytes);
    co_await gw::WaitFor{request};
    if (!request->succeeded()) {
        gw::Log::errorf("{}{}", failure, request->error());
        co_return;
    }
    gw::TexturePtr tex = gw::ImageDecode::texture(request->data(), name, kImageLimits);
    AdManager* kit = AdManager::instance.get();
    // Covers an image that could not be decoded as well as an AdManager that went away; the slot
    // then keeps its earlier texture.
    if (!tex || !kit) co_return;
    if (!arrived.empty()) gw::Log::info(arrived);
    kit->*slot = std::move(tex);
}

// Finds another tile with the same link whose image is already there, so that it need not be
// fetched twice. With links A, B, A and the first image loaded, index 2 gives 0; -1 means that no
// such tile exists.
int XMLReader::IsFoundMGLink(int Index) const {
    const AdManager* kit = AdManager::instance.get();
    if (!kit) return -1;
    const auto& links = kit->M_Ad_Configs.MgImgLinkList;
    const auto& images = kit->MgImgList;
    if (Index < 0 || size_t(Index) >= links.size()) return -1;
    for (size_t j = 0; j < links.size() && j < images.size(); ++j)
        if (int(j) != Index && links[j] == links[size_t(Index)] && images[j]) return int(j);
    return -1;
}

// Loads one tile and then starts the next, so a chain fetches one image at a time. The link is
// passed by value because the list it comes from can be cleared during the wait.
gw::Routine XMLReader::DownloadImg(std::string url, int Index) {
    NextMGIndex = Index + 1;
    const int shared = IsFoundMGLink(Index);
    AdManager* kit = AdManager::instance.get();
    if (!kit) co_return;
    gw::TexturePtr tex;
    if (shared >= 0) {
        // The texture pointer is shared between both tiles, and no request is made.
        tex = kit->MgImgList[size_t(shared)];
    } else {
        auto request = fetch(url, kMaxImageBytes);
        co_await gw::WaitFor{request};
        if (!(kit = AdManager::instance.get())) co_return;
        // A failed or undecodable image leaves `tex` null, and the chain still moves on to the
        // next tile.
        if (request->succeeded()) tex = gw::ImageDecode::texture(request->data(), fmt::format("MoreGames{}", Index), kImageLimits);
        else gw::Log::errorf("More games tile {} not loaded={}", Index, request->error());
    }
    // The lists may have been replaced while the image came.
    if (size_t(Index) < kit->MgImgList.size()) kit->MgImgList[size_t(Index)] = std::move(tex);
    const auto& c = kit->M_Ad_Configs;
    // Goes on only while both lists have the next index: with four image links and three targets,
    // the chain ends after index 2.
    if (NextMGIndex < int(c.MgLinkToList.size()) && NextMGIndex < int(c.MgImgLinkList.size()))
        StartCoroutine(DownloadImg(c.MgImgLinkList[size_t(NextMGIndex)], NextMGIndex));
}
