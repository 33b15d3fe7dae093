#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/Texture.h"

namespace gw {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    float fontSize = 14;
    glm::vec2 extents{100, 30};  // the rectangle the text lays out in
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
};

struct PlacedGlyph {
    glm::vec4 rect;  // x, y, width, height from the rectangle's lower-left corner
    glm::vec4 uv;    // u0, v0, u1, v1 in the atlas
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float fontSize = 0;   // after best fit
    glm::vec2 size{0};    // width of the widest line, height of all lines
    int lineCount = 0;
};

// A TrueType face baked once into a glyph atlas (Latin-1) at a large size and
// scaled to the size asked. The atlas is white with coverage in alpha.
// A font that failed to load lays text out as empty boxes and draws nothing.
class Font {
public:
    // DejaVu Sans: next to the executable under assets/fonts, else the system copy.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> load(const std::filesystem::path& path);
    static std::shared_ptr<Font> fromBytes(std::vector<uint8_t> ttf, std::string name);

    bool valid() const { return atlas_ != nullptr; }
    const TexturePtr& atlas() const { return atlas_; }
    const std::string& name() const { return name_; }

    float lineHeight(float fontSize) const;
    float advance(uint32_t codepoint, float fontSize) const;
    TextLayout layout(std::string_view utf8, const TextSettings& s) const;

    static std::vector<uint32_t> decodeUtf8(std::string_view text);

    static constexpr float bakeSize = 48.f;
    static constexpr uint32_t firstChar = 32;
    static constexpr uint32_t charCount = 224;  // through Latin-1

private:
    struct Glyph {
        glm::vec4 uv{0};
        glm::vec2 offset{0};  // from the pen on the baseline to the box's lower-left, at bakeSize
        glm::vec2 size{0};
        float advance = 0;
    };
    const Glyph* glyph(uint32_t codepoint) const;
    TextLayout layoutAt(const std::vector<uint32_t>& text, const TextSettings& s, float fontSize) const;

    std::string name_;
    TexturePtr atlas_;
    std::vector<Glyph> glyphs_;
    float ascent_ = bakeSize * 0.8f, descent_ = -bakeSize * 0.2f, lineGap_ = 0;  // at bakeSize
};

}  // namespace gw
