#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace gw {

// Where a shipped file (data table, font) may live, in the order tried:
// assets/ beside the executable (a build tree, or a copied build), then the
// install prefix's share/gravewake/. Never the source tree: a built game
// copied elsewhere must start on its own.
std::vector<std::filesystem::path> assetCandidates(std::string_view relative);

// The first candidate that exists, or an empty path.
std::filesystem::path findAsset(std::string_view relative);

}  // namespace gw
