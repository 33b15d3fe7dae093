#pragma once

class Poolmanager;
class WeaponManger;

namespace gw {
class GameObject;
}

namespace gw::content {

struct GunRow;

// Template names of the weapon content.
inline constexpr const char* kShellTemplate = "Shell";
inline constexpr const char* kBloodBurstTemplate = "BloodBurst";
inline constexpr const char* kImpactSparkTemplate = "ImpactSpark";
inline constexpr const char* kGrenadeBlastTemplate = "GrenadeBlast";
inline constexpr const char* kGrenadeTemplate = "Granade";
inline constexpr const char* kTimeBombTemplate = "TimeBomb";
inline constexpr const char* kEnemyBulletTemplate = "EnemyBullet";

// Registers the spent shell, the three pooled effects, the thrown grenade,
// the planted time bomb and the enemy projectile.
void registerWeaponTemplates();

// Makes a gun built by GunLooks fire as its table row says: the weapon with
// its magazine, rate, zoom and scope, its own muzzle flash and ejection port,
// the "Shell" template and its class's gunshot on a source of its own.
// `camera` is the view the shot ray starts from. The player's body damage
// (element 0 of Weapondamagevalues) is the row's `damage`; that list lives on
// the player, so the caller sets it for the gun it equips.
WeaponManger* configureWeapon(GameObject& gunObject, const GunRow& row, GameObject* camera = nullptr);

// The scene's effect pool under `parent`: blood bursts (kind 0, at most 10),
// surface impacts (kind 1, at most 10) and grenade blasts (kind 15, at most 3).
Poolmanager* buildEffectPool(GameObject& parent);

}  // namespace gw::content
