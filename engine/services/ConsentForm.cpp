/*
 * Builds the consent dialog in code and reports its outcome to the consent service exactly as one
 * of two things: a list of granted purpose ids, or a close without a choice. The dialog has two
 * pages on one panel, of which one is active at a time. Row taps edit the granted list and redraw
 * that row; the three deciding buttons all end in the same finishing step. The service pointer
 * doubles as the "still unanswered" flag: it is cleared before the service is told, so the outcome
 * is reported once.
 */
#include "engine/services/ConsentForm.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/services/ConsentService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gw {
namespace {

constexpr const char* kTitle = "Your privacy";
constexpr const char* kWhy =
    "Gravewake is free to play because it shows ads. With your consent, our ad partner may store and read "
    "information on this device to choose ads that suit you and to measure how they perform, and we count how "
    "the game is played to improve it. Without it you still get ads, but not ones chosen for you. "
    "You can pick purposes one by one under Manage options.";

// The blue marks a purpose that is on as well as the agreeing buttons; the grey marks a purpose
// that is off and the other buttons.
constexpr Color kOn{0.16f, 0.38f, 0.75f, 1};
constexpr Color kOff{0.42f, 0.44f, 0.48f, 1};

// Both anchors sit at the parent's middle, so `centre` is an offset from there and `size` is the
// full size whatever the parent measures. Positive y is up: the title uses 250, the bottom buttons
// -230.
RectTransform* box(const char* name, GameObject* parent, glm::vec2 centre, glm::vec2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->anchoredPosition(centre);
    return rt;
}

Text* label(const char* name, GameObject* parent, glm::vec2 centre, glm::vec2 size, std::string text, int fontSize,
            TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = box(name, parent, centre, size)->gameObject()->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = Color{0.1f, 0.1f, 0.12f, 1};
    // Text lets touches through, so a caption doesn't take the press meant for the button under
    // it.
    t->raycastTarget = false;
    return t;
}

Button* button(const char* name, GameObject* parent, glm::vec2 centre, glm::vec2 size, std::string caption, Color colour) {
    RectTransform* rt = box(name, parent, centre, size);
    // The Image sits on the button's own object and the Text on a child; build() relies on this
    // when it collects the parts of each purpose row.
    rt->gameObject()->AddComponent<Image>()->color = colour;
    Button* b = rt->gameObject()->AddComponent<Button>();
    Text* t = label("Label", rt->gameObject(), {0, 0}, size, std::move(caption), 24);
    t->color = Color::white();
    return b;
}

}  // namespace

ConsentForm* ConsentForm::Show(ConsentService& service) {
    RectTransform* root = RectTransform::Create("ConsentForm");
    GameObject* go = root->gameObject();
    go->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    Object::DontDestroyOnLoad(go);
    auto* form = go->AddComponent<ConsentForm>();
    // Set before build() wires up the buttons, since a form without a service ignores every
    // choice.
    form->service_ = &service;
    form->build();
    return form;
}

void ConsentForm::build() {
    GameObject* root = gameObject();
    // The dimmed backdrop takes every touch, so nothing under the form reacts.
    RectTransform* dim = RectTransform::Create("Backdrop", root);
    dim->stretchToParent();
    dim->gameObject()->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};
    RectTransform* panel = box("Panel", root, {0, 0}, {960, 600});
    panel->gameObject()->AddComponent<Image>()->color = Color{0.96f, 0.95f, 0.92f, 1};
    label("Title", panel->gameObject(), {0, 250}, {880, 60}, kTitle, 36);

    RectTransform* mainRt = RectTransform::Create("ConsentMainPage", panel->gameObject());
    mainRt->stretchToParent();
    GameObject* main = mainRt->gameObject();
    mainPage_ = Ref<GameObject>(main);
    label("Why", main, {0, 40}, {880, 320}, kWhy, 27, TextAnchor::UpperLeft);
    button("Btn_Consent", main, {300, -230}, {260, 72}, "Consent", kOn)->onClick.AddListener([this] {
        // Passes every listed id whatever was switched on in the options page; the service sees
        // the full count and stores "all".
        std::vector<std::string> all;
        for (const ConsentPurpose& p : ConsentService::purposes()) all.push_back(p.id);
        finish(std::move(all));
    });
    // An empty list is a real answer, stored as "none", and differs from closing the form without
    // one.
    button("Btn_DoNotConsent", main, {0, -230}, {260, 72}, "Do not consent", kOff)->onClick.AddListener([this] { finish({}); });
    button("Btn_ManageOptions", main, {-300, -230}, {260, 72}, "Manage options", kOff)->onClick.AddListener([this] { showOptions(true); });

    RectTransform* optionsRt = RectTransform::Create("ConsentOptionsPage", panel->gameObject());
    optionsRt->stretchToParent();
    GameObject* options = optionsRt->gameObject();
    optionsPage_ = Ref<GameObject>(options);
    label("Choose", options, {0, 190}, {880, 40}, "Tap a purpose to switch it on or off:", 24, TextAnchor::MiddleLeft);
    const auto& purposes = ConsentService::purposes();
    for (size_t i = 0; i < purposes.size(); ++i) {
        const std::string name = std::string("Purpose_") + purposes[i].id;
        // Rows are 72 apart and 60 high, leaving gaps of 12. The four purposes sit at y 120, 48,
        // -24 and -96, so the last ends at -126, clear of the buttons below, whose top is at -194.
        // A fifth row would reach -198 and overlap them.
        Button* b = button(name.c_str(), options, {0, 120 - 72 * float(i)}, {880, 60}, {}, kOff);
        // Labels and backs are added in purpose order, so index i means the same purpose in both
        // lists and in purposes().
        purposeLabels_.emplace_back(b->gameObject()->GetComponentInChildren<Text>());
        purposeBacks_.emplace_back(b->gameObject()->GetComponent<Image>());
        b->onClick.AddListener([this, i] { togglePurpose(i); });
    }
    button("Btn_Back", options, {-160, -230}, {260, 72}, "Back", kOff)->onClick.AddListener([this] { showOptions(false); });
    button("Btn_Confirm", options, {160, -230}, {260, 72}, "Confirm choices", kOn)->onClick.AddListener([this] {
        // Takes the switches as they stand: none on counts as a refusal, all on as full consent.
        finish(granted_);
    });
    // The rows were made without captions; this first draw fills them in, all "[off]" because
    // nothing is granted yet.
    for (size_t i = 0; i < purposes.size(); ++i) drawPurpose(i);
    showOptions(false);
}

bool ConsentForm::showingOptions() const { return optionsPage_ && optionsPage_->activeSelf(); }

// Only visibility changes, so switches set before "Back" are still set when the options are opened
// again.
void ConsentForm::showOptions(bool on) {
    if (mainPage_) mainPage_->SetActive(!on);
    if (optionsPage_) optionsPage_->SetActive(on);
}

// Granted ids are kept in the order they were switched on, so one switched off and on again moves
// to the end. Each id is in the list at most once, which the service's count comparison depends
// on.
void ConsentForm::togglePurpose(size_t index) {
    const ConsentPurpose& p = ConsentService::purposes()[index];
    auto it = std::find(granted_.begin(), granted_.end(), p.id);
    const bool on = it == granted_.end();
    if (on)
        granted_.push_back(p.id);
    else
        granted_.erase(it);
    drawPurpose(index);
}

void ConsentForm::drawPurpose(size_t index) {
    const ConsentPurpose& p = ConsentService::purposes()[index];
    const bool on = std::find(granted_.begin(), granted_.end(), p.id) != granted_.end();
    if (Text* t = purposeLabels_[index].get()) t->text = std::string(on ? "[on]  " : "[off]  ") + p.title;
    if (Image* back = purposeBacks_[index].get()) back->color = on ? kOn : kOff;
}

// Takes its own copy of the list, so the service isn't reading the form's member while it removes
// the form. Clearing the pointer first makes a second press do nothing and keeps OnDestroy() from
// reporting a dismissal.
void ConsentForm::finish(std::vector<std::string> granted) {
    if (ConsentService* s = service_) {
        service_ = nullptr;
        s->choose(granted);  // removes this form
    }
}

// A service still set here means the form went away unanswered; a choice, a quit or detach() has
// cleared it by then.
void ConsentForm::OnDestroy() {
    if (ConsentService* s = service_) {
        service_ = nullptr;
        s->formClosedWithoutChoice();
    }
}

}  // namespace gw
