#pragma once

namespace gw {
class GameObject;
}

namespace gw::content {

// The kit's reward pages on its persistent canvas: the date keeper, the
// daily gift, offline earnings and the coins-added pop-up. Each page hides
// itself when created and opens over whatever scene is showing.
void buildRewardPages(GameObject& kitCanvas);

}  // namespace gw::content
