/*
 * Shipped files are located from the running executable's own path, read through Linux's /proc, so
 * the working directory does not matter.
 */
#include "engine/core/AssetPaths.h"

#include <system_error>

namespace gw {

namespace fs = std::filesystem;

std::vector<fs::path> assetCandidates(std::string_view relative) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // With no readable link there are no candidates, and findAsset returns an empty path.
    if (ec) return {};
    const fs::path dir = exe.parent_path();
    return {dir / "assets" / relative, dir.parent_path() / "share" / "gravewake" / relative};
}

fs::path findAsset(std::string_view relative) {
    for (const fs::path& p : assetCandidates(relative)) {
        std::error_code ec;
        if (fs::exists(p, ec)) return p;
    }
    return {};
}

}  // namespace gw
