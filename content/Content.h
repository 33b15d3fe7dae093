#pragma once

namespace gw::content {

// Registers every scene of the build list and every template with the engine.
void registerAll();

}  // namespace gw::content
