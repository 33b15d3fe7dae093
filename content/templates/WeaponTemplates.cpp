#include "content/templates/WeaponTemplates.h"

#include "content/ContentCache.h"
#include "content/LevelTable.h"
#include "content/kit/ExplosiveLooks.h"
#include "content/kit/GunLooks.h"
#include "content/kit/Materials.h"
#include "content/kit/Palette.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "content/sound/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/Bulletscript.h"
#include "game/weapons/Poolmanager.h"
#include "game/weapons/WeaponManger.h"
#include "game/zombies/BarrelManager.h"
#include "game/zombies/Disableit.h"
#include "game/zombies/Grenade.h"
#include "game/zombies/LightFade.h"

namespace gw::content {
namespace {

// The shot ray and the camera probes leave this layer out, so spent shells
// never stop a bullet or pull the camera in.
constexpr int kUnshootableLayer = 8;

constexpr int kBloodKind = 0, kImpactKind = 1, kBlastKind = 15;

// One burst of particles, thrown out of a small sphere so it reads the same
// whichever way its object is turned (shots turn impacts up the normal,
// projectiles turn them forward along it).
struct Burst {
    int count;
    float radius;
    float lifeMin, lifeMax;
    float speedMin, speedMax;
    float sizeMin, sizeMax;
    Color from, to;
    float endSize;
    float gravity;
    BlendMode blend;
    float at = 0;  // seconds after the effect shows
};

MaterialPtr particleMaterial(BlendMode blend) {
    const bool additive = blend == BlendMode::Additive;
    const std::string name = additive ? "Effect additive" : "Effect alpha";
    return ContentCache::get<Material>(name, [&] {
        auto m = Material::create(name, Color::white());
        m->blend = additive ? BlendMode::Additive : BlendMode::Alpha;
        m->unlit = true;
        m->fog = !additive;  // fire reads through the fog
        return m;
    });
}

void addBurst(GameObject& parent, const char* name, const Burst& b) {
    GameObject* go = MeshPieces::pivot(parent, name, {});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = true;  // every return from the pool plays afresh
    ps->duration = b.at + b.lifeMax;
    ps->rateOverTime = 0;
    ps->bursts = {{b.at, b.count}};
    ps->maxParticles = b.count;
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = b.radius;
    ps->startLifetimeMin = b.lifeMin, ps->startLifetimeMax = b.lifeMax;
    ps->startSpeedMin = b.speedMin, ps->startSpeedMax = b.speedMax;
    ps->startSizeMin = b.sizeMin, ps->startSizeMax = b.sizeMax;
    ps->startColor = b.from;
    ps->endColor = b.to;
    ps->endSizeMultiplier = b.endSize;
    ps->gravityModifier = b.gravity;
    ps->material = particleMaterial(b.blend);
}

// Effects leave the pool's count when they switch themselves off.
void putAwayAfter(GameObject& root, float seconds) { root.AddComponent<Disableit>()->Timedelay = seconds; }

void buildBloodBurst(GameObject& root) {
    addBurst(root, "Mist", {6, 0.08f, 0.3f, 0.55f, 0.3f, 0.8f, 0.25f, 0.4f, Color(0.4f, 0.02f, 0.02f, 0.7f),
                            Color(0.2f, 0.0f, 0.0f, 0), 2.0f, 0.1f, BlendMode::Alpha});
    addBurst(root, "Droplets", {18, 0.05f, 0.25f, 0.45f, 1.5f, 3.5f, 0.06f, 0.12f, Color(0.5f, 0.03f, 0.03f, 1),
                                Color(0.25f, 0.0f, 0.0f, 0), 0.8f, 1.2f, BlendMode::Alpha});
    putAwayAfter(root, 0.6f);
}

void buildImpactSpark(GameObject& root) {
    addBurst(root, "Dust", {6, 0.05f, 0.25f, 0.4f, 0.2f, 0.6f, 0.08f, 0.16f, Color(0.5f, 0.46f, 0.4f, 0.6f),
                            Color(0.4f, 0.38f, 0.35f, 0), 2.5f, -0.02f, BlendMode::Alpha});
    addBurst(root, "Sparks", {10, 0.02f, 0.12f, 0.25f, 2.5f, 5.0f, 0.025f, 0.05f, Color(1.0f, 0.85f, 0.4f, 1),
                              Color(1.0f, 0.3f, 0.05f, 0), 0.5f, 1.0f, BlendMode::Additive});
    putAwayAfter(root, 0.4f);
}

// A sound that plays each time the object is shown, pooled or fresh.
void soundOnShow(GameObject& root, const char* clip, float volume) {
    auto* s = root.AddComponent<AudioSource>();
    s->clip = SoundLibrary::get(clip);
    s->volume = volume;
}

// Emitters draw in child order: the smoke first, so the fire shines through it.
void buildGrenadeBlast(GameObject& root) {
    addBurst(root, "Smoke", {20, 0.6f, 0.9f, 1.4f, 0.5f, 1.5f, 0.9f, 1.5f, Color(0.34f, 0.33f, 0.31f, 0.55f),
                             Color(0.22f, 0.22f, 0.22f, 0), 2.5f, -0.08f, BlendMode::Alpha, 0.1f});
    addBurst(root, "Fireball", {36, 0.3f, 0.35f, 0.7f, 1.0f, 4.0f, 0.8f, 1.5f, Color(1.0f, 0.72f, 0.3f, 1),
                                Color(0.9f, 0.2f, 0.02f, 0), 1.8f, -0.1f, BlendMode::Additive});
    addBurst(root, "Debris", {16, 0.2f, 0.4f, 0.8f, 4.0f, 8.0f, 0.04f, 0.08f, Color(1.0f, 0.8f, 0.35f, 1),
                              Color(0.9f, 0.3f, 0.05f, 0), 0.6f, 1.0f, BlendMode::Additive});
    GameObject* flash = MeshPieces::pivot(root, "Flash", {0, 0.5f, 0});
    auto* light = flash->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1.0f, 0.6f, 0.25f);
    light->intensity = 4;
    light->range = 9;
    flash->AddComponent<LightFade>()->duration = 0.7f;
    soundOnShow(root, "explosion", 1);
    putAwayAfter(root, 1.5f);
}

void buildShell(GameObject& root) {
    root.layer = kUnshootableLayer;
    GameObject* look = ExplosiveLooks::shell(root);
    look->layer = kUnshootableLayer;
    for (const auto& child : look->children()) child->layer = kUnshootableLayer;
    root.AddComponent<BoxCollider>()->size = {0.014f, 0.014f, 0.031f};
    auto* body = root.AddComponent<Rigidbody>();
    // The weapon kicks shells with a force over one physics step; at this
    // mass a standing shot throws one out at about 2.5 m/s.
    body->mass = 0.2f;
    body->angularDrag = 0.5f;
    soundOnShow(root, "shell_drop", 0.18f);
    putAwayAfter(root, 2.5f);
}

void buildGrenade(GameObject& root) {
    ExplosiveLooks::grenade(root);
    root.AddComponent<SphereCollider>()->radius = 0.055f;
    auto* body = root.AddComponent<Rigidbody>();
    body->mass = 0.4f;
    // Without it a throw slides on across the whole arena before the fuse burns.
    body->drag = 1.5f;
    body->angularDrag = 2;
    soundOnShow(root, "grenade_throw", 0.8f);
    root.AddComponent<Grenade>();
}

// Tag, collider and explosive share the root: the shot's ray looks for the
// explosive on the object whose collider it meets.
void buildTimeBomb(GameObject& root) {
    root.tag = "TimeBomb";
    ExplosiveLooks::timeBomb(root)->tag = "Untagged";
    auto* box = root.AddComponent<BoxCollider>();
    box->size = {0.3f, 0.26f, 0.13f};
    box->center = {0, 0, 0.005f};
    // Stuck where it was planted until its blast throws it.
    auto* body = root.AddComponent<Rigidbody>();
    body->isKinematic = true;
    // Heavy enough that the blast's fixed kick throws it under a metre up,
    // not out of the arena.
    body->mass = 5;
    auto* blast = root.AddComponent<BarrelManager>();
    blast->BarrelExpParticle = Template(kGrenadeBlastTemplate);
    blast->BarrelExp_Effect = 100;
}

void buildEnemyBullet(GameObject& root) {
    MeshPieces::mesh(root, "Mesh_Bullet", Primitives::sphere(0.05f, 8, 5), Materials::glow(Palette::kEyeYellow), {}, {}, {1, 1, 3});
    root.AddComponent<Bulletscript>();
    // A shot that meets nothing is put away once it is far out of the arena.
    putAwayAfter(root, 3.f);
}

const char* gunshotFor(GunLook::Class c) {
    switch (c) {
        case GunLook::Class::Pistol: return "gunshot_pistol";
        case GunLook::Class::SMG: return "gunshot_smg";
        case GunLook::Class::Rifle: return "gunshot_rifle";
        case GunLook::Class::Shotgun: return "gunshot_shotgun";
        case GunLook::Class::Sniper: return "gunshot_sniper";
    }
    return "gunshot_rifle";
}

}  // namespace

void registerWeaponTemplates() {
    Template::Register(kShellTemplate, buildShell);
    Template::Register(kBloodBurstTemplate, buildBloodBurst);
    Template::Register(kImpactSparkTemplate, buildImpactSpark);
    Template::Register(kGrenadeBlastTemplate, buildGrenadeBlast);
    Template::Register(kGrenadeTemplate, buildGrenade);
    Template::Register(kTimeBombTemplate, buildTimeBomb);
    Template::Register(kEnemyBulletTemplate, buildEnemyBullet);
}

WeaponManger* configureWeapon(GameObject& gunObject, const GunRow& row, GameObject* camera) {
    auto* w = gunObject.AddComponent<WeaponManger>();
    w->MagazineSize = row.magazine;
    w->sendRate = row.sendRate;
    w->Is_Sniper = row.sniper;
    w->Fieldofviewvalue = row.zoomFov;
    w->Scopeindexvalue = row.scope;
    if (Transform* flash = gunObject.transform().Find("Muzzle/MuzzleFlash")) w->Muzzleflareobj = flash->gameObject();
    if (Transform* port = gunObject.transform().Find("ShellPos")) w->shellPos = port->gameObject();
    w->shell = Template(kShellTemplate);
    w->Camerobj = camera;
    w->fireSound = SoundLibrary::get(gunshotFor(GunLooks::at(row.id - 1).type));
    auto* source = gunObject.AddComponent<AudioSource>();
    source->playOnAwake = false;
    w->fireAudioSource = source;
    if (!w->Muzzleflareobj || !w->shellPos)
        Log::errorf("gun object '{}' has no MuzzleFlash or ShellPos; was it built by the gun kit?", gunObject.name);
    return w;
}

Poolmanager* buildEffectPool(GameObject& parent) {
    GameObject* go = GameObject::Create("Poolmanager", &parent);
    auto* pool = go->AddComponent<Poolmanager>();
    pool->Allbulletobjects.resize(size_t(kBlastKind) + 1);
    auto set = [pool](int kind, const char* name, int most) {
        TypeofBullets& t = pool->Allbulletobjects[size_t(kind)];
        t.Objecttoinstantiate = Template(name);
        t.Maximumvalue = most;
    };
    set(kBloodKind, kBloodBurstTemplate, 10);
    set(kImpactKind, kImpactSparkTemplate, 10);
    set(kBlastKind, kGrenadeBlastTemplate, 3);
    return pool;
}

}  // namespace gw::content
