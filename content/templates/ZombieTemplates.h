#pragma once

namespace gw::content {

// Registers one zombie template per row of the zombie table ("Walker",
// "Crawler", "Brute", "Batterer"): the look, hit colliders tagged "Body" and
// "Head", a ragdoll, a navigation agent, the animation controller and the
// zombie component configured from the table.
void registerZombieTemplates();

}  // namespace gw::content
