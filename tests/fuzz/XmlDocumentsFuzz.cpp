// libFuzzer target for the kit's two remote documents: the bytes after the
// first are a document from outside; the first byte picks which reader takes
// it (bit 0: common or menu) and how the game is set up (bit 1: landscape,
// bit 2: the game's package name known). Downloads fail at once here (no
// network system), so the images and tiles the documents name are asked for
// and dropped without leaving the process.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Core.h"
#include "game/promo/AdManager.h"
#include "game/promo/xml/XMLReader.h"

namespace {

struct Game {
    gw::Engine engine;
    AdManager* kit = nullptr;
    XMLReader* reader = nullptr;
    Ad_Configs fresh;
    Game() {
        gw::Log::setConsoleLevel(gw::LogLevel::Off);
        gw::GameObject* go = gw::GameObject::Create("AdManager");
        kit = go->AddComponent<AdManager>();
        reader = go->AddComponent<XMLReader>();
        reader->IsEnableXMLDownloadSetup = false;
        fresh.M_Ad_ButtonAction.resize(9);
        fresh.M_Ad_BannerAtPage.resize(10);
        fresh.GiftBoxCoinsList = {300, 500, 800};
        fresh.InitValues();
        engine.frame();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    if (size == 0) return 0;
    AdManager& kit = *game.kit;
    XMLReader& reader = *game.reader;
    kit.M_Ad_Configs = game.fresh;
    kit.MgImgList.clear();
    kit.IsMenuLoaded = false;
    kit.b_IslandScape = data[0] & 2;
    kit.Setup.ApplicationId = data[0] & 4 ? "com.vellumark.gravewake" : "";
    reader.IsXmlDataLoaded = false;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    pugi::xml_document doc;
    std::string error;
    const bool parsed = XMLReader::ParseDocument(text, doc, error);
    if (!parsed && error.empty()) __builtin_trap();  // a refusal always says why
    if (data[0] & 1) {
        reader.MainMenuAdNode = doc.child("games");
        reader.ReadMenuAdXmlData();
    } else {
        reader.MainNode = doc.child("GameData");
        reader.ReadAllCommonXmlData();
        // The reader's own bounds hold whatever the document says.
        const Ad_Configs& c = kit.M_Ad_Configs;
        if (c.MgImgLinkList.size() > size_t(XMLReader::kMaxTiles) || c.MgLinkToList.size() > c.MgImgLinkList.size() ||
            kit.MgImgList.size() != c.MgImgLinkList.size() || c.RatingPopInLevels.size() > XMLReader::kMaxListNumbers ||
            c.M_Ad_ButtonAction.size() != 9 || c.M_Ad_BannerAtPage.size() != 10)
            __builtin_trap();
    }
    reader.MainNode = {};
    reader.MainMenuAdNode = {};
    reader.MoreGamesNode = {};
    game.engine.frame();  // the menu routine a document may start runs out here
    return 0;
}
