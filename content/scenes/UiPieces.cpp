/*
 * Assembles the scenes' interface elements from engine components. The shapes build on one
 * another: place() lays out a rectangle, panel() adds a rounded image to it, and pictures and
 * buttons start from a panel, with the button variants all ending in argButton(). Elements are
 * parented to the object passed in, and a returned component pointer is there for the caller to
 * adjust further.
 */
#include "content/scenes/UiPieces.h"

#include "content/kit/Icons.h"

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

namespace gw::content {
namespace {

// The anchor doubles as the pivot, so an offset runs from a point of the parent to the same point
// of the element. With anchor {1, 0.5} and position {-250, 0}, the right edge sits 250 pixels
// inside the parent's right edge. As both anchors coincide, sizeDelta is the full size.
RectTransform* place(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform* rt = RectTransform::Create(name, &parent);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition(position);
    return rt;
}

}  // namespace

GameObject* UiPieces::canvas(const std::string& name, int sortingOrder) {
    RectTransform* rt = RectTransform::Create(name);
    GameObject* go = rt->gameObject();
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return go;
}

GameObject* UiPieces::fill(GameObject& parent, const std::string& name, Color shade) {
    RectTransform* rt = RectTransform::Create(name, &parent);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // With the anchors on opposite corners, sizeDelta is a difference from the parent's size; zero
    // matches it exactly.
    rt->sizeDelta = {0, 0};
    // A fully transparent shade adds no Image, leaving a pure container with nothing to draw.
    if (shade.a > 0) {
        auto* img = rt->gameObject()->AddComponent<Image>();
        img->sprite = SpriteFactory::white();
        img->color = shade;
    }
    return rt->gameObject();
}

GameObject* UiPieces::panel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           Color color) {
    GameObject* go = place(parent, name, anchor, position, size)->gameObject();
    auto* img = go->AddComponent<Image>();
    // The sprite is white so that the colour can tint it, and slicing keeps the corners' shape
    // when the panel stretches.
    img->sprite = SpriteFactory::roundedRect(64, 64, 14, Color::white(), 2, Color(1, 1, 1, 0.35f));
    img->type = Image::Type::Sliced;
    img->color = color;
    return go;
}

Text* UiPieces::text(GameObject& parent, const std::string& name, const std::string& content, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, int fontSize, TextAnchor alignment, Color color) {
    auto* t = place(parent, name, anchor, position, size)->gameObject()->AddComponent<Text>();
    t->text = content;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    // Text lets pointer hits through, so a caption does not take the click from its button.
    t->raycastTarget = false;
    return t;
}

Button* UiPieces::argButton(GameObject& parent, GameObject& target, const std::string& op, Arg arg, const std::string& name,
                           const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject* go = panel(parent, name.empty() ? "Btn_" + op : name, anchor, position, size, Color(0.55f, 0.12f, 0.1f, 0.92f));
    auto* b = go->AddComponent<Button>();
    b->onClick.bind(&target, op, std::move(arg));
    // caption() looks this child up by name, so the two strings must match. An empty caption
    // creates no child, and caption() then returns null.
    if (!caption.empty()) text(*go, "Caption", caption, {0.5f, 0.5f}, {0, 0}, size, 26);
    return b;
}

Button* UiPieces::button(GameObject& parent, GameObject& target, const std::string& op, const std::string& caption,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& name) {
    return argButton(parent, target, op, {}, name, caption, anchor, position, size);
}

Button* UiPieces::namedButton(GameObject& parent, GameObject& target, const std::string& op, const std::string& name,
                             const std::string& caption, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    // The name goes in twice: as the argument passed to the operation and as the object's name.
    return argButton(parent, target, op, Arg(name), name, caption, anchor, position, size);
}

Image* UiPieces::picture(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                         const SpritePtr& sprite, Color color) {
    // Reuses the panel for its layout and Image, then replaces the rounded sprite and the sliced
    // type that panel() set.
    auto* img = panel(parent, name, anchor, position, size, color)->GetComponent<Image>();
    img->sprite = sprite;
    img->type = Image::Type::Simple;
    return img;
}

Text* UiPieces::caption(Button& button) {
    Transform* t = button.gameObject()->transform().Find("Caption");
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

Image* UiPieces::loadingBar(GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Color color) {
    Image* back = picture(parent, "LoadingBarBack", anchor, position, size, Icons::barBackground());
    back->type = Image::Type::Sliced;
    back->raycastTarget = false;
    // Eight pixels less each way leaves a rim of 4 around the fill: a 640 by 28 bar holds one of
    // 632 by 20.
    Image* fill = picture(*back->gameObject(), "LoadingBar", {0.5f, 0.5f}, {0, 0}, size - glm::vec2(8, 8), Icons::barFill(), color);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // Starts empty; the caller moves the bar through the returned fill image.
    fill->fillAmount(0);
    fill->raycastTarget = false;
    return fill;
}

}  // namespace gw::content
