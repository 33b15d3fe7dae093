/*
 * Turns TrueType bytes into a glyph atlas and places text from it as textured rectangles. Loading
 * runs from path to bytes to baked atlas; layout runs from UTF-8 to code points, to line spans, to
 * placed glyphs. Metrics are stored at bakeSize and scaled by fontSize / bakeSize on use. A font
 * whose bytes fail keeps no glyphs and no atlas but still has metrics, so text is still measured
 * and wrapped.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

namespace gw {
namespace {

// A glyph the atlas lacks (or a font that failed) advances like this, in ems.
constexpr float missingAdvance = 0.6f;

}  // namespace

std::shared_ptr<Font> Font::Default() {
    // Built on the first call and kept for the rest of the run, so a failed search is not repeated
    // either.
    static const std::shared_ptr<Font> font = [] {
        // Our own copy first (beside the executable or installed), then the system's.
        std::vector<std::filesystem::path> candidates = assetCandidates("fonts/DejaVuSans.ttf");
        candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        std::string looked;
        for (const auto& p : candidates) {
            std::error_code ec;
            // The first path that exists ends the search, whatever load makes of it. With the
            // error code overload a failed lookup counts as absent instead of throwing.
            if (std::filesystem::exists(p, ec)) return load(p);
            looked += (looked.empty() ? "" : ", ") + p.string();
        }
        Log::errorf("Font DejaVuSans.ttf not found (looked in {}): texts draw nothing", looked);
        auto f = std::make_shared<Font>();
        f->name_ = "missing";
        return f;
    }();
    return font;
}

std::shared_ptr<Font> Font::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.empty()) Log::errorf("Font file {} could not be read", path.string());
    // An unreadable file still yields a font object, one without an atlas, so callers get no null
    // from here.
    return fromBytes(std::move(bytes), path.filename().string());
}

std::shared_ptr<Font> Font::fromBytes(std::vector<uint8_t> ttf, std::string name) {
    auto f = std::make_shared<Font>();
    f->name_ = std::move(name);
    stbtt_fontinfo info;
    // The empty test comes first because the parser reads from the pointer at once. Empty input is
    // not logged here, as load has already reported it.
    if (ttf.empty() || stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0 || !stbtt_InitFont(&info, ttf.data(), 0)) {
        if (!ttf.empty()) Log::errorf("Font {} is not a TrueType font: texts draw nothing", f->name_);
        return f;
    }
    // This scale makes ascent minus descent span bakeSize pixels; descent is negative below the
    // baseline, which is why lineHeight subtracts it.
    const float scale = stbtt_ScaleForPixelHeight(&info, bakeSize);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    f->ascent_ = float(ascent) * scale;
    f->descent_ = float(descent) * scale;
    f->lineGap_ = float(gap) * scale;

    std::vector<stbtt_bakedchar> baked(charCount);
    std::vector<uint8_t> coverage;
    int w = 1024, h = 512;
    // The baker returns a positive value only when all the characters fit, so the height doubles
    // from 512 up to 4096 and the coverage is cleared for each try.
    for (;; h *= 2) {
        coverage.assign(size_t(w) * size_t(h), 0);
        if (stbtt_BakeFontBitmap(ttf.data(), 0, bakeSize, coverage.data(), w, h, int(firstChar), int(charCount), baked.data()) > 0)
            break;
        if (h >= 4096) {
            Log::errorf("Font {} does not fit a glyph atlas: texts draw nothing", f->name_);
            return f;
        }
    }
    auto tex = Texture::create("font:" + f->name_, w, h);
    // The baker writes rows top down; textures run bottom up.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->setPixel(x, h - 1 - y, 255, 255, 255, coverage[size_t(y) * size_t(w) + size_t(x)]);
    f->glyphs_.resize(charCount);
    for (uint32_t i = 0; i < charCount; ++i) {
        const stbtt_bakedchar& b = baked[i];
        Glyph& g = f->glyphs_[i];
        g.size = {float(b.x1 - b.x0), float(b.y1 - b.y0)};
        // The baker's yoff runs down from the baseline to the box's top, while offsets here run up
        // to its bottom. With yoff -35 and height 37, y is 35 - 37 = -2: the box starts 2 below
        // the baseline.
        g.offset = {b.xoff, -b.yoff - g.size.y};
        g.advance = b.xadvance;
        // v is mirrored to match the flipped rows, so the box's bottom row y1 gives the lower v.
        g.uv = {float(b.x0) / float(w), 1.f - float(b.y1) / float(h), float(b.x1) / float(w), 1.f - float(b.y0) / float(h)};
    }
    f->atlas_ = std::move(tex);
    return f;
}

const Font::Glyph* Font::glyph(uint32_t cp) const {
    if (glyphs_.empty()) return nullptr;
    // Characters outside 32 to 255 borrow the question mark's glyph, which keeps the index below
    // in range.
    if (cp < firstChar || cp >= firstChar + charCount) cp = '?';
    return &glyphs_[cp - firstChar];
}

// A failed font keeps the default metrics, 38.4 + 9.6 = 48, so its line height equals fontSize.
float Font::lineHeight(float fontSize) const { return (ascent_ - descent_ + lineGap_) * fontSize / bakeSize; }

float Font::advance(uint32_t cp, float fontSize) const {
    const Glyph* g = glyph(cp);
    return g ? g->advance * fontSize / bakeSize : missingAdvance * fontSize;
}

std::vector<uint32_t> Font::decodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = uint8_t(s[i]);
        // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // i + extra is the index of the sequence's last byte, so one cut off by the end of the
        // text is not read past it.
        if (extra < 0 || (extra > 0 && i + size_t(extra) >= s.size())) {
            out.push_back('?');  // a stray byte: show something rather than drop text
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes.
        // For 0xC3 0xA9 that is 3, then 3 * 64 + 41 = 233.
        uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (uint8_t(s[i + size_t(k)]) & 0x3f);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// Works in two passes: the text is first cut into half-open spans with their widths, then each
// span is aligned and its glyphs placed. Alignment needs the line count and widths, so it cannot
// happen while breaking.
TextLayout Font::layoutAt(const std::vector<uint32_t>& text, const TextSettings& s, float fontSize) const {
    struct LineSpan {
        size_t begin, end;
        float width;
    };
    std::vector<LineSpan> lines;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float limit = s.extents.x;
    size_t begin = 0;
    float width = 0;
    size_t lastSpace = SIZE_MAX;
    auto widthOf = [&](size_t b, size_t e) {
        float w = 0;
        for (size_t i = b; i < e; ++i) w += advance(text[i], fontSize);
        return w;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t cp = text[i];
        if (cp == '\n') {
            lines.push_back({begin, i, width});
            begin = i + 1, width = 0, lastSpace = SIZE_MAX;
            continue;
        }
        const float a = advance(cp, fontSize);
        // A space never starts a break, so trailing spaces may hang over the limit. Requiring i >
        // begin leaves at least one character on each line, however narrow the rectangle. With
        // advances of 10 and a limit of 40, "ab cd" breaks at d into "ab" and "cd".
        if (wrap && cp != ' ' && width + a > limit && i > begin) {
            // Break at the last space of the line, or inside a word too long for it.
            const size_t cut = lastSpace != SIZE_MAX ? lastSpace : i;
            lines.push_back({begin, cut, widthOf(begin, cut)});
            begin = lastSpace != SIZE_MAX ? cut + 1 : cut;
            // The characters between the break and i move to the new line, so their width is
            // measured again.
            width = widthOf(begin, i);
            // The old space lies before the new begin; keeping it would cut the next line at the
            // wrong place.
            lastSpace = SIZE_MAX;
        }
        if (cp == ' ') lastSpace = i;
        width += a;
    }
    // Closes the last line, which also gives empty text one line of zero width.
    lines.push_back({begin, text.size(), width});

    const float lh = lineHeight(fontSize) * s.lineSpacing;
    TextLayout out;
    out.fontSize = fontSize;
    if (s.verticalOverflow == VerticalWrapMode::Truncate && lh > 0) {
        // The small slack keeps rounding from dropping a line that just fits. A height of 30 with
        // lines of 14 keeps two.
        const auto fit = size_t(std::max(0.f, std::floor((s.extents.y + 0.01f) / lh)));
        if (lines.size() > fit) lines.resize(fit);
    }
    out.lineCount = int(lines.size());
    const float blockHeight = float(lines.size()) * lh;
    for (const auto& l : lines) out.size.x = std::max(out.size.x, l.width);
    out.size.y = blockHeight;

    // Relies on TextAnchor listing left, centre, right within upper, middle, lower: MiddleRight is
    // 5, so column 2 and row 1.
    const int col = int(s.alignment) % 3, row = int(s.alignment) / 3;
    // y runs up, so this is the top edge of the text block. For height 100 and a block of 40, the
    // middle row gives 70, leaving 30 above and below.
    const float top = row == 0 ? s.extents.y : row == 1 ? (s.extents.y + blockHeight) * 0.5f : blockHeight;
    const float k = fontSize / bakeSize;
    for (size_t li = 0; li < lines.size(); ++li) {
        const LineSpan& l = lines[li];
        const float baseline = top - ascent_ * k - float(li) * lh;
        float pen = col == 0 ? 0 : col == 1 ? (s.extents.x - l.width) * 0.5f : s.extents.x - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Glyph* g = glyph(text[i]);
            // Boxes without area, such as a space, emit nothing but still move the pen.
            if (g && g->size.x > 0 && g->size.y > 0)
                out.glyphs.push_back({{pen + g->offset.x * k, baseline + g->offset.y * k, g->size * k}, g->uv});
            pen += advance(text[i], fontSize);
        }
    }
    return out;
}

TextLayout Font::layout(std::string_view utf8, const TextSettings& s) const {
    const std::vector<uint32_t> text = decodeUtf8(utf8);
    if (!s.bestFit) return layoutAt(text, s, s.fontSize);
    // The largest whole size between min and max whose lines all fit.
    TextSettings loose = s;
    // Truncated lines would always seem to fit, so the trial layouts keep them all.
    loose.verticalOverflow = VerticalWrapMode::Overflow;
    auto fits = [&](int size) {
        const TextLayout l = layoutAt(text, loose, float(size));
        // Width is tested only without wrapping, since wrapping already breaks lines at the limit.
        return l.size.y <= s.extents.y + 0.01f &&
               (s.horizontalOverflow == HorizontalWrapMode::Wrap || l.size.x <= s.extents.x + 0.01f);
    };
    int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize);
    // If even the minimum is too large it is used anyway, with the caller's own overflow mode.
    if (!fits(lo)) return layoutAt(text, s, float(lo));
    while (lo < hi) {
        // lo is always a size that fits. Rounding up makes mid greater than lo, so the search ends
        // when only two sizes remain.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    return layoutAt(text, s, float(lo));
}

}  // namespace gw
