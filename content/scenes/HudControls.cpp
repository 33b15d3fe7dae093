/*
 * Builds the touch controls and read-outs of a gameplay level and hands the ones that change
 * during play to the display controller. The builders create their pieces under `hud` or `canvas`,
 * store pointers to them in UIcontrol and bind the buttons by method name to the object that
 * carries it. Input thus runs from a button to a named method, while the controller reaches the
 * texts, images and panels through the stored pointers. The sensitivity slider stands apart: it
 * stores nothing and goes back to its caller.
 */
#include "content/scenes/HudControls.h"

#include <string>

#include "content/SoundsAsset.h"
#include "content/kit/Icons.h"
#include "content/scenes/UiPieces.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/core/StaticVariables.h"
#include "game/hud/UIcontrol.h"
#include "game/zombies/Disableit.h"

namespace gw::content {
namespace {

// The look of the other gameplay pages: soot-black faces, blood-red rims,
// bone-white captions.
const Color kSoot{0.05f, 0.04f, 0.05f, 0.72f};
constexpr Color kBlood = kUiBlood;
constexpr Color kBone = kUiBone;
const Color kPage{0.04f, 0.04f, 0.05f, 0.94f};

// Measured from this corner, negative x runs left into the screen and positive y runs up.
constexpr glm::vec2 kLowerRight{1, 0};

Image* picture(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               const SpritePtr& sprite, Color color = Color::white()) {
    return UiPieces::picture(parent, name, anchor, position, size, sprite, color);
}

// Overlays show through to the world and never take a touch meant for the aim.
Image* overlay(GameObject& parent, const std::string& name, const SpritePtr& sprite, Color color) {
    GameObject* go = UiPieces::fill(parent, name, color);
    auto* img = go->GetComponent<Image>();
    img->sprite = sprite;
    img->raycastTarget = false;
    return img;
}

// A round control centred at `centre` (pixels from the lower-right corner):
// a dark face, a red rim, an icon when there is one and a caption.
Button* roundButton(GameObject& parent, const std::string& name, glm::vec2 centre, float diameter, const SpritePtr& icon,
                    const std::string& caption, Color face = kSoot) {
    // A corner radius of half the diameter turns the square into a disc. For FIRE at 190 the
    // radius is 95 and the rim 11.4 wide.
    const int d = int(diameter);
    // Face and rim in one picture: one layer of pixels to blend, not two.
    Image* body = picture(parent, name, kLowerRight, {0, 0}, {diameter, diameter},
                          SpriteFactory::roundedRect(d, d, diameter * 0.5f, face, diameter * 0.06f, kBlood));
    // A centre pivot makes `centre` the middle of the disc whatever its diameter, so a control can
    // be resized without moving it.
    auto& rt = static_cast<RectTransform&>(body->transform());
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition(centre);
    const bool iconed = icon != nullptr;
    if (iconed) {
        Image* mark = picture(*body->gameObject(), "Icon", {0.5f, 0.5f}, {0, diameter * 0.08f}, glm::vec2(diameter * 0.56f), icon);
        mark->raycastTarget = false;
    }
    const float captionY = iconed ? -diameter * 0.28f : 0;
    // Without an icon the caption shrinks once it passes five letters, to stay inside the disc: on
    // a 92 disc STAND gets size 22 and CROUCH 17. With an icon the diameter alone decides, 32 for
    // FIRE.
    const int fontSize = iconed ? int(diameter * 0.17f) : int(diameter * (caption.size() > 5 ? 0.19f : 0.24f));
    UiPieces::text(*body->gameObject(), "Caption", caption, {0.5f, 0.5f}, {0, captionY}, {diameter, diameter * 0.3f}, fontSize,
                  TextAnchor::MiddleCenter, kBone);
    return body->gameObject()->AddComponent<Button>();
}

// A count in a small red badge at the upper right of a round button.
Text* badge(Button& button, float diameter, const std::string& name) {
    // `diameter` must be the one given to roundButton, as it is not read back from the button. For
    // 96 the badge is 34.56 wide, offset by 32.64 on both axes, and its digits get size 20.
    const float size = diameter * 0.36f;
    Image* dot = picture(*button.gameObject(), "Badge", {0.5f, 0.5f}, glm::vec2(diameter * 0.34f), glm::vec2(size),
                         SpriteFactory::circle(int(size), Color::white()), kBlood);
    dot->raycastTarget = false;
    return UiPieces::text(*dot->gameObject(), name, "0", {0.5f, 0.5f}, {0, 0}, glm::vec2(size), int(size * 0.6f),
                         TextAnchor::MiddleCenter, kBone);
}

// Binds by method name, so renaming a method of the target means changing the callers' strings
// too; the compiler does not check them. Without `release`, letting go calls nothing; FIRE and
// JUMP pass both names.
void onPress(Button& b, GameObject& target, const char* press, const char* release = nullptr) {
    b.onPress.bind(&target, press);
    if (release) b.onRelease.bind(&target, release);
}

// Places the action buttons as discs around FIRE. Two centres must stay further apart than their
// radii together: ZOOM and BOMB are the closest pair, 111 apart with radii of 48 each, which
// leaves a gap of 15.
void buildFireCluster(GameObject& hud, UIcontrol& display) {
    GameObject& target = *display.gameObject();
    Button* fire = roundButton(hud, "Btn_Fire", {-155, 170}, 190, Icons::icon(Icons::Kind::Crosshair), "FIRE",
                               Color(0.42f, 0.06f, 0.05f, 0.85f));
    onPress(*fire, target, "Shootnow", "Stopshootnow");
    onPress(*roundButton(hud, "Btn_Reload", {-320, 92}, 96, nullptr, "RELOAD"), target, "ReloadNow");
    Button* zoom = roundButton(hud, "Zoombutton", {-180, 345}, 96, Icons::icon(Icons::Kind::RedDot), "ZOOM");
    onPress(*zoom, target, "CheckZoomstatus");
    // Every gun zooms: snipers through their scope, the rest through the sight overlay.
    display.Zoombutton = zoom->gameObject();
    onPress(*roundButton(hud, "Btn_Jump", {-62, 330}, 104, nullptr, "JUMP"), target, "CheckJumpfunc", "DisableJumpe");

    Button* grenade = roundButton(hud, "Btn_Grenade", {-335, 215}, 96, Icons::icon(Icons::Kind::Grenade), "GRENADE");
    onPress(*grenade, target, "CheckGrenadefunc");
    display.Avalialbegrenadestext = badge(*grenade, 96, "Avalialbegrenadestext");
    Button* bomb = roundButton(hud, "_gBtn_TimeBomb", {-290, 330}, 96, Icons::icon(Icons::Kind::Bomb), "BOMB");
    onPress(*bomb, target, "CheckTimeBombfunc");
    display.Text_TimeBomb = badge(*bomb, 96, "Text_TimeBomb");
    // Handed over before it is switched off, so the display can switch it on again through this
    // pointer.
    display._gBtn_TimeBomb = bomb->gameObject();
    bomb->gameObject()->SetActive(false);  // the level decides once the banner closes

    // The stances in a row above the cluster.
    struct Stance {
        // `op` is the method called on the target, `x` the offset from the right edge. Centres 115
        // apart with discs 92 wide leave 23 units between neighbours.
        const char *name, *op, *caption;
        float x;
    } stances[] = {{"Btn_Stand", "CheckIdlefun", "STAND", -300}, {"Btn_Crouch", "CheckCrouchStatus", "CROUCH", -185},
                   {"Btn_Prone", "CheckProneStatus", "PRONE", -70}};
    for (const Stance& s : stances) onPress(*roundButton(hud, s.name, {s.x, 460}, 92, nullptr, s.caption), target, s.op);
}

// Lays out health and ammunition from the upper-left corner, where y is negative downwards. Later
// siblings draw over earlier ones, so a back plate or fill must be created before what it lies
// behind.
void buildStatus(GameObject& hud, UIcontrol& display) {
    UiPieces::text(hud, "Label_Health", "HEALTH", {0, 1}, {28, -18}, {200, 26}, 20, TextAnchor::MiddleLeft, kBone);
    picture(hud, "HealthBack", {0, 1}, {24, -46}, {320, 30}, Icons::barBackground())->type = Image::Type::Sliced;
    Image* bar = picture(hud, "Healthvalue", {0, 1}, {29, -51}, {310, 20},
                         SpriteFactory::gradientBar(256, 16, Color(0.35f, 0.02f, 0.02f, 1), Color(0.9f, 0.15f, 0.1f, 1)));
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->raycastTarget = false;
    display.Healthvalue = bar;

    UiPieces::text(hud, "Label_Ammo", "AMMO", {0, 1}, {28, -88}, {90, 40}, 20, TextAnchor::MiddleLeft, kBone);
    // Behind the counter: fills over a reload while the counter reads RELOADING.
    Image* reload = picture(hud, "Reloadfill", {0, 1}, {104, -88}, {226, 36}, SpriteFactory::white(), Color(kBlood.r, kBlood.g, kBlood.b, 0.55f));
    reload->type = Image::Type::Filled;
    reload->fillMethod = Image::FillMethod::Horizontal;
    reload->raycastTarget = false;
    reload->gameObject()->SetActive(false);
    display.Reloadfill = reload;
    Text* counter = UiPieces::text(hud, "_MegazineSize", "--", {0, 1}, {110, -84}, {214, 44}, 38, TextAnchor::MiddleLeft,
                                  Color(1, 0.85f, 0.45f, 1));
    // Short numbers and the longer word RELOADING share the same 214 units of width, so the text
    // may shrink from 38 to as little as 14.
    counter->resizeTextForBestFit = true;
    counter->resizeTextMinSize = 14;
    counter->resizeTextMaxSize = 38;
    display._MegazineSize = counter;
}

void buildSoundButton(GameObject& hud, UIcontrol& display) {
    Button* sound = UiPieces::button(hud, *display.gameObject(), "OnSoundClick", "Sound On", {1, 1}, {-124, -36}, {160, 56},
                                    "Btn_Sound");
    // The text child is looked up under the name Caption, so the renaming has to come after the
    // lookup.
    GameObject* caption = sound->gameObject()->transform().Find("Caption")->gameObject();
    caption->name = "Text_Sound";
    display.Text_Sound = caption->GetComponent<Text>();
    display.Text_Sound->fontSize = 22;
}

// The sight picture is a square at the reference height, so the tube stays
// round on any screen; black bars run from its edges past the screen's.
Image* buildScope(GameObject& hud, UIcontrol& display) {
    auto* rt = RectTransform::Create("Sniperscope", &hud);
    rt->sizeDelta = {720, 720};
    auto* scope = rt->gameObject()->AddComponent<Image>();
    scope->raycastTarget = false;
    // Stored in style order, so a style number is also the index of its sprite. The first entry is
    // used at once, which takes at least one style.
    for (int style = 0; style < Icons::kScopeStyles; ++style) display.Allsniperscopes.push_back(Icons::sniperScope(style));
    scope->sprite = display.Allsniperscopes[0];
    constexpr float kFar = 8000;
    // Each bar is pinned to one edge of the square with its pivot on the near side, so it grows
    // outwards. The size adds to the anchored span: the side bars are 720 + 8000 high and cover
    // the corners, while the top and bottom bars need only the square's own width.
    struct Bar {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, size;
    } bars[] = {
        {"BarLeft", {0, 0}, {0, 1}, {1, 0.5f}, {kFar, kFar}},
        {"BarRight", {1, 0}, {1, 1}, {0, 0.5f}, {kFar, kFar}},
        {"BarTop", {0, 1}, {1, 1}, {0.5f, 0}, {0, kFar}},
        {"BarBottom", {0, 0}, {1, 0}, {0.5f, 1}, {0, kFar}},
    };
    for (const Bar& b : bars) {
        auto* bar = RectTransform::Create(b.name, rt->gameObject());
        bar->anchorMin = b.anchorMin;
        bar->anchorMax = b.anchorMax;
        bar->pivot = b.pivot;
        bar->sizeDelta = b.size;
        auto* black = bar->gameObject()->AddComponent<Image>();
        black->sprite = SpriteFactory::white();
        black->color = Color(0, 0, 0, 1);
        black->raycastTarget = false;
    }
    display.Sniperscope = scope;
    rt->gameObject()->SetActive(false);
    return scope;
}

// Drawn under every control: the scope is opaque. Damage numbers and score
// texts float over the world just above them, under every control and page.
void buildOverlays(GameObject& hud, UIcontrol& display) {
    Image* scope = buildScope(hud, display);
    Image* flash = overlay(hud, "Hiteffect", SpriteFactory::white(), Color(0.85f, 0.02f, 0.02f, 0.3f));
    flash->gameObject()->AddComponent<Disableit>()->Timedelay = 0.2f;
    flash->gameObject()->SetActive(false);
    display.Hiteffect = flash;
    Image* cross = picture(hud, "Crosshair", {0.5f, 0.5f}, {0, 0}, {72, 72}, Icons::icon(Icons::Kind::Crosshair));
    static_cast<RectTransform&>(cross->transform()).pivot = {0.5f, 0.5f};
    cross->raycastTarget = false;
    display.Crosshair = cross;
    GameObject* effects = UiPieces::fill(hud, "WorldEffects");
    display.WorldEffects = effects;
    // Indices 0 to 3 push these four below whatever is already on the hud. The list order is the
    // drawing order, from the scope at the bottom through flash and crosshair to the world
    // effects.
    int index = 0;
    for (GameObject* below : {scope->gameObject(), flash->gameObject(), cross->gameObject(), effects})
        below->transform().SetSiblingIndex(index++);
}

// A hint with an OK button that closes it through `op` with status 0.
GameObject* hint(GameObject& hud, UIcontrol& display, const std::string& name, const std::string& title, const std::string& body,
                 const char* op) {
    GameObject* panel = UiPieces::panel(hud, name, {0.5f, 0.5f}, kPopupCentre, {kPopupMaxSize.x, 220}, kPage);
    UiPieces::text(*panel, "Title", title, {0.5f, 1}, {0, -12}, {kPopupMaxSize.x - 40, 40}, 28, TextAnchor::MiddleCenter, kBlood);
    UiPieces::text(*panel, "Text", body, {0.5f, 0.5f}, {0, 10}, {kPopupMaxSize.x - 40, 90}, 24, TextAnchor::MiddleCenter, kBone);
    Button* ok = UiPieces::button(*panel, *display.gameObject(), op, "OK", {0.5f, 0}, {0, 16}, {180, 56});
    // button() was given `op` as well. Its bindings are cleared first so that a tap makes one
    // call, with the argument 0, and not a second one without it.
    ok->onClick.RemoveAllBindings();
    ok->onClick.bind(display.gameObject(), op, Arg(0));
    panel->SetActive(false);
    return panel;
}

// The hints and the alert hang on the hud and disappear with it; the tutorial hangs on the canvas,
// so hiding the hud does not by itself hide it.
void buildHelp(GameObject& canvas, GameObject& hud, UIcontrol& display) {
    display._gBarrelHelp = hint(hud, display, "_gBarrelHelp", "EXPLOSIVE BARRELS",
                                "Shoot a red barrel when the dead crowd around it.", "Show_BarrelHelp");
    display._gTimeBombHelp = hint(hud, display, "_gTimeBombHelp", "TIME BOMB",
                                  "Tap BOMB to plant one on the wall ahead.\nIt waits there until you shoot it.", "Show_TimeBombHelp");

    GameObject* alert = UiPieces::panel(hud, "Chopperalertmessageobj", {0.5f, 1}, {0, -96}, {560, 60}, Color(0.45f, 0.05f, 0.04f, 0.9f));
    UiPieces::text(*alert, "Text", "CHOPPER INBOUND - HOLD ON!", {0.5f, 0.5f}, {0, 0}, {540, 56}, 28, TextAnchor::MiddleCenter, kBone);
    display.Chopperalertmessageobj = alert;

    GameObject* tutorial = UiPieces::fill(canvas, "Tutorialset", Color(0, 0, 0, 0.6f));
    GameObject* box = UiPieces::panel(*tutorial, "Panel", {0.5f, 0.5f}, {0, 0}, {760, 460}, kPage);
    UiPieces::text(*box, "Title", "HOW TO SURVIVE", {0.5f, 1}, {0, -24}, {700, 56}, 40, TextAnchor::MiddleCenter, kBlood);
    UiPieces::text(*box, "Text",
                  "Left stick: walk.  Drag anywhere else: aim.\nHold FIRE to shoot, RELOAD when the magazine runs dry.\n"
                  "CROUCH and PRONE steady your aim, JUMP or STAND gets you up.\nGRENADE and BOMB clear the horde.",
                  {0.5f, 0.5f}, {0, 10}, {700, 240}, 26, TextAnchor::MiddleCenter, kBone);
    UiPieces::button(*box, *display.gameObject(), "Closetutorialsetnow", "GOT IT", {0.5f, 0}, {0, 28}, {240, 68});
    display.Tutorialset = tutorial;
}

void buildSounds(GameObject& canvas, UIcontrol& display) {
    const Scene* scene = canvas.scene();
    // A canvas outside any scene yields an empty name here instead of a null access.
    const std::string name = scene ? scene->name() : std::string();
    auto* bed = GameObject::Create("Ambience", &canvas)->AddComponent<AudioSource>();
    // With playOnAwake off, neither this source nor the interface one starts by itself; playback
    // waits for a call.
    bed->playOnAwake = false;
    bed->loop = true;
    bed->volume = 0.6f;
    bed->clip = SoundsAsset::ambienceBed(name);
    display.Ambiencesource = bed;
    auto* ui = GameObject::Create("InterfaceSounds", &canvas)->AddComponent<AudioSource>();
    ui->playOnAwake = false;
    display.Othersoundsource = ui;
    display.Othersoundclips = SoundsAsset::Othersoundclips();
}

}  // namespace

// Call it once per display: a second call would append the scope sprites again and replace the
// stored pointers while the first set of controls still existed. The display must already sit on a
// GameObject, since the buttons bind to it.
void buildHudControls(GameObject& canvas, GameObject& hud, UIcontrol& display) {
    buildOverlays(hud, display);
    buildStatus(hud, display);
    buildFireCluster(hud, display);
    buildSoundButton(hud, display);
    buildHelp(canvas, hud, display);
    buildSounds(canvas, display);
}

Slider* buildSensitivitySlider(GameObject& parent, GameObject& target, const std::string& op, glm::vec2 position) {
    // Aim sensitivity: a thin track with a red fill and a bone handle.
    UiPieces::text(parent, "Label_Sensitivity", "AIM", {0.5f, 0}, position + glm::vec2(-140, 6), {60, 30}, 18, TextAnchor::MiddleLeft, kBone);
    Image* track = picture(parent, "Sensitivity", {0.5f, 0}, position, {200, 18}, Icons::barBackground());
    track->type = Image::Type::Sliced;
    auto* fill = RectTransform::Create("Fill", track->gameObject());
    fill->anchorMin = {0, 0};
    // Half the width matches the starting value of half the maximum. The height is the track's
    // less 6 units, so 12 of 18.
    fill->anchorMax = {0.5f, 1};
    fill->sizeDelta = {0, -6};
    auto* fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->sprite = SpriteFactory::white();
    fillImage->color = kBlood;
    fillImage->raycastTarget = false;
    Image* handle = picture(*track->gameObject(), "Handle", {0.5f, 0.5f}, {0, 0}, {26, 26}, SpriteFactory::circle(26, kBone));
    static_cast<RectTransform&>(handle->transform()).pivot = {0.5f, 0.5f};
    handle->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = static_cast<RectTransform*>(&handle->transform());
    slider->minValue = 0;
    slider->maxValue = float(StaticVariables::_iAimSensitivityMax);
    slider->wholeNumbers = true;
    // The range is set first because the start value derives from it. Setting it silently, and
    // before the binding, keeps `op` from being called while the page is built.
    slider->SetValueWithoutNotify(slider->maxValue / 2);
    slider->onValueChanged.bind(&target, op);
    return slider;
}

}  // namespace gw::content
