#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/Core.h"

namespace gw {
class Texture;
class WebRequest;
}  // namespace gw
class AdManager;

// Fetches the publisher's two documents at start-up (the common one and the
// menu one, side by side) and writes their values into the kit's record and
// orchestrator, then downloads the images they name. Everything arrives from
// outside the game, so documents and images are held to the bounds below.
class XMLReader : public gw::Behaviour {
    GW_COMPONENT(XMLReader, gw::Behaviour)
public:
    static inline gw::Ref<XMLReader> Instance;

    bool IsEnableXMLDownloadSetup = true;
    bool IsXmlDataLoaded = false;
    pugi::xml_node MainNode;
    pugi::xml_node MainMenuAdNode;
    pugi::xml_node MoreGamesNode;
    int NextMGIndex = 0;

    static constexpr size_t kMaxDocumentBytes = 256 * 1024;
    static constexpr int kMaxDepth = 16;  // elements, the root counting as one
    static constexpr size_t kMaxListNumbers = 64;
    static constexpr size_t kMaxImageBytes = 2 * 1024 * 1024;
    static constexpr int kMaxImageSide = 2048;
    static constexpr int kMaxTiles = 10;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    gw::Routine LoadAllCommonXML();
    void ReadAllCommonXmlData();
    gw::Routine LoadMenuAdXML();
    void ReadMenuAdXmlData();
    gw::Routine LoadMenuAd();
    gw::Routine LoadExitAd();
    gw::Routine DownloadImg(std::string url, int Index);
    int IsFoundMGLink(int Index) const;
    // The orchestrator's menu and exit pictures handed to their pages, as they arrive.
    static void ShowPromotionPictures();

    // Parses `text` into `doc` within the bounds (size, depth, no document
    // type declaration); false with `error` saying why, `doc` then empty.
    static bool ParseDocument(std::string_view text, pugi::xml_document& doc, std::string& error);
    // Takes a fetched document: parsed into `doc`, or the refusal logged as
    // "exception ex=" and `doc` left empty.
    static void TakeDocument(const gw::WebRequest& request, pugi::xml_document& doc);

private:
    std::shared_ptr<gw::WebRequest> fetch(const std::string& url, size_t maxBytes) const;
    // The menu and exit promotions' pictures: fetched, bounded, decoded, kept by the orchestrator.
    gw::Routine LoadPromotionImage(std::string url, std::string name, std::string failure, std::string arrived,
                                   std::shared_ptr<gw::Texture> AdManager::*slot);
    pugi::xml_document commonDoc_;
    pugi::xml_document menuDoc_;
};
