/*
 * Builds the ad check page: a canvas with titled text blocks and a table of ad units, one row
 * each. The scene only lays things out and stores the text pointers in the AdsCheckPage component;
 * the texts start empty. The load and show buttons send that component a row index, so its Units
 * list must stay in the order of the rows.
 */
#include "content/AdTable.h"
#include "content/scenes/KitDemoScenes.h"
#include "content/scenes/UiPieces.h"
#include "engine/core/Core.h"
#include "engine/ui/Text.h"
#include "game/promo/AdsCheckPage.h"

namespace gw::content {
namespace {

constexpr glm::vec2 kTopLeft{0, 1};
const Color kHeading{0.55f, 0.75f, 1.0f, 1};
const Color kBlock{0.09f, 0.11f, 0.16f, 1};

// A titled block, top left at `at`, holding one text of lines.
Text* block(GameObject& canvas, const std::string& name, const std::string& heading, glm::vec2 at, glm::vec2 size) {
    GameObject* box = UiPieces::panel(canvas, name + "Block", kTopLeft, at, size, kBlock);
    UiPieces::text(*box, "Heading", heading, kTopLeft, {12, -6}, {size.x - 24, 26}, 20, TextAnchor::MiddleLeft, kHeading);
    // The text starts 34 below the top, under the heading, and is 40 shorter than the box, which
    // leaves a margin of 6 at the bottom.
    return UiPieces::text(*box, name, "", kTopLeft, {12, -34}, {size.x - 24, size.y - 40}, 16, TextAnchor::UpperLeft, kUiBone);
}

AdsCheckPage::Unit unitOf(const AdUnitEntry& e) {
    AdsCheckPage::Unit u;
    u.id = e.unit.id;
    switch (e.unit.kind) {
        case HouseAdUnit::Kind::AppOpen: u.format = AdFormat::AppOpen; break;
        case HouseAdUnit::Kind::Interstitial: u.format = AdFormat::Interstitial; break;
        case HouseAdUnit::Kind::Rewarded: u.format = AdFormat::Rewarded; break;
        case HouseAdUnit::Kind::Banner:
            // A banner is marked by this flag plus a size and position; its format field is left
            // as it was, so check the flag before reading the format.
            u.banner = true;
            // As the adapters take them: banner key2 is the medium rectangle.
            u.size = e.key == 1 ? AdSize::MediumRectangle : AdSize::Banner;
            u.position = e.position;
            break;
    }
    return u;
}

// One row a unit: its id and state, and its load and show buttons.
void buildUnits(GameObject& canvas, AdsCheckPage& page, glm::vec2 at, glm::vec2 size) {
    GameObject* box = UiPieces::panel(canvas, "UnitsBlock", kTopLeft, at, size, kBlock);
    UiPieces::text(*box, "Heading", "AD UNITS", kTopLeft, {12, -6}, {size.x - 24, 26}, 20, TextAnchor::MiddleLeft, kHeading);
    const std::vector<AdUnitEntry>& units = AdTable::get().units;
    constexpr float kRow = 52;
    for (size_t i = 0; i < units.size(); ++i) {
        AdsCheckPage::Unit u = unitOf(units[i]);
        // Named after the unit, so a path like house-banner/Btn_Load finds its button.
        GameObject* row = UiPieces::fill(*box, u.id);
        // Rows step down by 52 from -36: the first at -36, the fourth at -192. A row's state text
        // ends 46 below its y, so the 410-high block holds seven rows, and an eighth would run
        // past its bottom.
        const float y = -36 - float(i) * kRow;
        UiPieces::text(*row, "UnitId", u.id, kTopLeft, {12, y}, {250, 24}, 16, TextAnchor::MiddleLeft, kUiBone);
        u.StateTxt = UiPieces::text(*row, "StateTxt", "", kTopLeft, {12, y - 22}, {250, 24}, 15, TextAnchor::MiddleLeft,
                                    Color(1.0f, 0.82f, 0.3f, 1));
        // The argument is the row's index, which equals its position in page.Units because each
        // pass of the loop appends exactly one unit.
        KitDemo::button(*row, *page.gameObject(), "LoadUnit", "LOAD", kTopLeft, {size.x - 168, y - 4}, {76, 40}, Arg(int(i)),
                        "Btn_Load");
        KitDemo::button(*row, *page.gameObject(), "ShowUnit", "SHOW", kTopLeft, {size.x - 86, y - 4}, {76, 40}, Arg(int(i)),
                        "Btn_Show");
        // The move comes last, since the row's name and label above still read u.id.
        page.Units.push_back(std::move(u));
    }
}

}  // namespace

// "AdsCheckPage": the developers' view of the ad layer and the kit.
void buildAdsCheckPageScene(Scene&) {
    GameObject* canvas = KitDemo::canvas("AdsCheckPage", "ADS CHECK");
    auto* page = canvas->AddComponent<AdsCheckPage>();
    KitDemo::back(*canvas, *canvas);
    // The blocks form columns with gaps of 12: the first spans x 16 to 376, the second starts at
    // 388 and the third at 840, ending at 1264. Resizing one block means shifting its neighbours.
    page->ConsentTxt = block(*canvas, "ConsentTxt", "CONSENT", {16, -96}, {360, 124});
    page->SwitchesTxt = block(*canvas, "SwitchesTxt", "REMOTE SWITCHES", {16, -228}, {360, 228});
    page->DocumentTxt = block(*canvas, "DocumentTxt", "COMMON DOCUMENT", {388, -96}, {440, 360});
    buildUnits(*canvas, *page, {840, -96}, {424, 410});
    page->NotificationsTxt = block(*canvas, "NotificationsTxt", "SCHEDULED NOTIFICATIONS", {16, -468}, {360, 236});
    page->AnalyticsTxt = block(*canvas, "AnalyticsTxt", "ANALYTICS JOURNAL", {388, -518}, {876, 186});
    // Switched on last, when the component has all its texts and units.
    canvas->SetActive(true);
}

}  // namespace gw::content
