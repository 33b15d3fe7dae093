// Checks a screenshot: not blank, and each named region as dark or as lit as
// expected. Regions are fractions of the picture from its top-left corner.
//   render_image_check FILE [--dark x0 y0 x1 y1 MAX] [--lit x0 y0 x1 y1 MIN]...
// Brightness is mean luminance 0..1. Exit 0 when all hold, 1 otherwise.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

// One requested check. The limit is a ceiling for a dark region and a floor for a lit one.
struct Region {
    bool dark;
    double x0, y0, x1, y1, limit;
};

// The weights add up to 1, so black gives 0 and white gives 1. The alpha byte is not read.
double luminance(const unsigned char* p) { return (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [--dark|--lit x0 y0 x1 y1 LIMIT]...\n", argv[0]);
        return 2;
    }
    std::vector<Region> regions;
    // A region takes six arguments: the flag, four fractions and the limit. A group cut short is
    // refused before its missing values are read, with exit code 2 as for any misuse.
    for (int i = 2; i < argc; i += 6) {
        const std::string kind = argv[i];
        if ((kind != "--dark" && kind != "--lit") || i + 5 >= argc) {
            std::fprintf(stderr, "bad region at '%s'\n", argv[i]);
            return 2;
        }
        regions.push_back({kind == "--dark", std::atof(argv[i + 1]), std::atof(argv[i + 2]), std::atof(argv[i + 3]),
                           std::atof(argv[i + 4]), std::atof(argv[i + 5])});
    }
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, hence the steps of 4 bytes
    // below.
    unsigned char* data = stbi_load(argv[1], &w, &h, &n, 4);
    if (!data) {
        std::fprintf(stderr, "%s: cannot read: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    bool ok = true;
    double sum = 0, sumSq = 0;
    for (int i = 0; i < w * h; ++i) {
        const double l = luminance(data + size_t(i) * 4);
        sum += l;
        sumSq += l * l;
    }
    // The spread is the standard deviation. Rounding can take the variance of a flat picture just
    // below 0, so it is clamped before the root.
    const double mean = sum / (w * h), spread = std::sqrt(std::max(0.0, sumSq / (w * h) - mean * mean));
    std::printf("%s: %dx%d, mean %.3f, spread %.3f\n", argv[1], w, h, mean, spread);
    if (spread < 0.02) {
        std::printf("  blank: the picture is one flat colour\n");
        ok = false;
    }
    for (const Region& r : regions) {
        // A region is at least one pixel wide and high: 0.5 to 0.5 of 320 covers column 160.
        const int x0 = int(r.x0 * w), x1 = std::max(x0 + 1, int(r.x1 * w));
        const int y0 = int(r.y0 * h), y1 = std::max(y0 + 1, int(r.y1 * h));
        double s = 0;
        int count = 0;
        for (int y = y0; y < y1 && y < h; ++y)
            for (int x = x0; x < x1 && x < w; ++x, ++count) s += luminance(data + (size_t(y) * size_t(w) + size_t(x)) * 4);
        // A region starting at 1.0 covers no pixel, and its mean then counts as 0.
        const double m = count ? s / count : 0;
        const bool holds = r.dark ? m <= r.limit : m >= r.limit;
        std::printf("  %s region %.2f,%.2f-%.2f,%.2f: %.3f (%s %.3f) %s\n", r.dark ? "dark" : "lit", r.x0, r.y0, r.x1,
                    r.y1, m, r.dark ? "at most" : "at least", r.limit, holds ? "ok" : "FAILED");
        // The loop goes on after a failure, so one run reports each region.
        ok = ok && holds;
    }
    stbi_image_free(data);
    return ok ? 0 : 1;
}
