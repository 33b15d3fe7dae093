#pragma once

namespace gw::content {

// Zombie map markers live here alone, for a minimap camera to draw and the
// main camera to leave out.
constexpr int kMapMarkerLayer = 9;

// Registers one zombie template per row of the zombie table ("Walker",
// "Crawler", "Brute", "Batterer"): the look, hit colliders tagged "Body" and
// "Head", a ragdoll, a navigation agent, the animation controller and the
// zombie component configured from the table, and a map marker. Non-human
// zombies also carry the clip preview (SpecialZombie).
void registerZombieTemplates();

}  // namespace gw::content
