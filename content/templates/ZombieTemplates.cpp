/*
 * Turns each row of the level table's zombie list into a template whose builder assembles a
 * complete zombie on an empty root object. The body is built first, because the later steps look
 * up its parts and renderers to wire them into ZombieController. The row supplies speeds, health,
 * reach and behaviour, while its `human` flag also picks the animation controller, the ragdoll
 * hand-over and the clip preview.
 */
#include "content/templates/ZombieTemplates.h"

#include "content/LevelTable.h"
#include "content/anim/ZombieControllers.h"
#include "content/kit/HumanoidRig.h"
#include "content/kit/Materials.h"
#include "content/kit/MeshPieces.h"
#include "content/kit/Primitives.h"
#include "content/kit/ZombieLooks.h"
#include "content/sound/SoundLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/zombies/CheckMapobject.h"
#include "game/zombies/SpecialZombie.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieGroan.h"

namespace gw::content {
namespace {

// The name matters only for human rows: a non-human row is a Brute whatever it is called, and a
// human row with any name but "Crawler" is a Walker.
ZombieLooks::Kind kindFor(const ZombieRow& z) {
    if (!z.human) return ZombieLooks::Kind::Brute;
    return z.name == "Crawler" ? ZombieLooks::Kind::Crawler : ZombieLooks::Kind::Walker;
}

// A flat red disc; it leaves its zombie when the zombie first becomes active.
void addMapMarker(GameObject& root) {
    GameObject* disc = MeshPieces::mesh(root, "MapMarker", Primitives::cylinder(0.6f, 0.6f, 0.05f, 16),
                                   Materials::glow(Color(0.95f, 0.12f, 0.1f, 1)));
    disc->layer = kMapMarkerLayer;
    root.AddComponent<CheckMapobject>()->Iconobj = disc;
}

void buildZombie(GameObject& root, const ZombieRow& row) {
    const ZombieLooks::Kind kind = kindFor(row);
    // Must come before the head, blood and renderer lookups below, which search what this puts
    // under the root.
    ZombieLooks::build(root, kind, 0);

    auto* agent = root.AddComponent<NavMeshAgent>();
    // The agent starts at walking pace; the controller receives the same walk speed below, along
    // with the run speed.
    agent->speed = row.walkSpeed;
    agent->radius = kind == ZombieLooks::Kind::Brute ? 0.55f : 0.4f;
    agent->height = 1.8f;
    agent->stoppingDistance = 0.2f;

    auto* animator = root.AddComponent<Animator>();
    // Chosen by the flag rather than by `kind`, so walkers and crawlers share one controller.
    animator->controller = row.human ? ZombieControllers::Human() : ZombieControllers::NonHuman();

    auto* voice = root.AddComponent<AudioSource>();
    voice->playOnAwake = false;
    auto* groan = root.AddComponent<ZombieGroan>();
    groan->source = voice;
    // The library makes a clip on first use and then keeps it, so the first zombie built may wait
    // here while later ones share the same four clips.
    for (const char* clip : {"zombie_groan_1", "zombie_groan_2", "zombie_groan_3", "zombie_groan_4"})
        groan->clips.push_back(SoundLibrary::get(clip));
    auto* z = root.AddComponent<ZombieController>();
    z->Is_HumanType = row.human;
    // The same flag decides the target further down: only a zombie that attacks others is given
    // the barricade as its attack object.
    z->m_BehaviorType = row.attacksOthers ? ZombieController::e_BehaviorType::AttackOthers
                                           : ZombieController::e_BehaviorType::AttacktoPlayer;
    z->_fMaxHealth = row.health;
    z->_fWalkSpeed = row.walkSpeed;
    z->_fRunSpeed = row.runSpeed;
    z->_fAttackDistance = row.attackDistance;
    // Batterers go for the scene's barricade.
    if (row.attacksOthers) z->_gAttackObj = GameObject::Find("Barricade");
    z->_gHead = HumanoidRig::find(root, "Head");
    z->_gBlood = HumanoidRig::find(root, "NeckBlood");
    // Renderers are gathered by slot so that clothing and skin can be given different materials;
    // each list goes with the material list of the same name filled below.
    for (MeshRenderer* r : HumanoidRig::renderers(root, HumanoidRig::Slot::Top)) z->mlist_BodyMesh.push_back(r);
    for (MeshRenderer* r : HumanoidRig::renderers(root, HumanoidRig::Slot::Skin)) z->mlist_SkinMesh.push_back(r);
    // Both lists grow together, so one index picks the shirt and skin of the same set. Adding to
    // only one of them would mismatch the pairs.
    for (int set = 0; set < ZombieLooks::kSets; ++set) {
        z->mlist_BodyMaterials.push_back(ZombieLooks::shirt(kind, set));
        z->mlist_SkinMaterials.push_back(ZombieLooks::skin(kind, set));
    }
    // The ragdoll's bodies are every zombie's hit boxes, following the bones
    // while kinematic; only human zombies hand them to the simulation on death.
    auto* ragdoll = root.AddComponent<Ragdoll>();
    // The controller keeps the body pointers taken from this ragdoll, so building it has to
    // precede the copy. For non-human zombies the controller's list stays empty, though the bodies
    // exist all the same.
    ragdoll->build();  // now, not when first active, so the list below can hold its bodies
    if (row.human)
        for (Rigidbody* body : ragdoll->bodies()) z->mlist_Rigid.push_back(body);
    // The special zombies' clip set, to preview with the developer keys.
    if (!row.human) root.AddComponent<SpecialZombie>();
    addMapMarker(root);
}

}  // namespace

void registerZombieTemplates() {
    // The builder holds its own copy of the row, so it does not depend on the table's storage when
    // it runs, and later edits to the table do not reach templates already registered.
    for (const ZombieRow& row : LevelTable::get().zombies)
        Template::Register(row.name, [row](GameObject& root) { buildZombie(root, row); });
}

}  // namespace gw::content
