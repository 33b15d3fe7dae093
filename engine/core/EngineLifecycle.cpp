// Lifecycle hooks and removal: the one place that decides when Awake,
// OnEnable, OnDisable and OnDestroy run.
#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {

// Brings a whole subtree in line with its activity flags: an object's own components are handled
// before its children, so a parent's Awake and OnEnable run ahead of theirs. Does nothing while a
// DeferScope is open, so the tree's builder must sync once the scope has closed.
void Engine::syncObject(GameObject& go) {
    if (deferDepth_ > 0) return;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < go.components_.size(); ++i) syncComponent(*go.components_[i]);
    for (size_t i = 0; i < go.children_.size(); ++i) syncObject(*go.children_[i]);
}

// Safe to repeat: awoken_ and enabledCalled_ record which hooks have already run, so a second call
// with nothing changed runs no Awake, OnEnable or OnDisable.
void Engine::syncComponent(Component& c) {
    if (deferDepth_ > 0) return;
    GameObject& go = *c.owner_;
    const bool live = go.activeInHierarchy_ && !go.destroyPending() && !c.destroyPending();
    Behaviour* b = c.isBehaviour() ? static_cast<Behaviour*>(&c) : nullptr;
    if (!live) {
        if (b) {
            disableBehaviour(*b);
            stopRoutinesOf(*b);  // even a disabled behaviour's routines end with its object
        } else if (c.awoken_) {
            c.onActivityChanged();
        }
        return;
    }
    if (!c.awoken_) {
        // Set before Awake so that a nested sync started from inside the hook cannot run Awake a
        // second time.
        c.awoken_ = true;
        if (b) b->Awake();
        c.onAttach();
        if (!go.activeInHierarchy_) return;  // Awake may deactivate its own object
    }
    if (!b) {
        c.onActivityChanged();
        return;
    }
    if (b->enabled_ && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        b->OnEnable();
        // OnEnable may have disabled its own behaviour; disableBehaviour then cleared the flag,
        // and queueing here would start or update something that is off.
        if (!b->enabledCalled_) return;
        // A behaviour enabled again after its start goes straight back to updating; one that has
        // not started waits in startQueue_, and startQueued_ keeps it from being pushed twice.
        if (b->started_) {
            addToUpdate(*b);
        } else if (!b->startQueued_) {
            b->startQueued_ = true;
            startQueue_.push_back(Ref<Behaviour>(b));
        }
    } else if (!b->enabled_) {
        disableBehaviour(*b);
    }
}

void Engine::offerExisting(EngineSystem& system) {
    for (const auto& s : systems_)
        if (EngineSystem* other = s.get(); other != &system && typeid(*other) == typeid(system))
            Log::errorf("A second {} system was added; components find the first one", system.systemName());
    // A system added late catches up: first the scenes already loaded (the
    // start-up scene was never announced), then what they hold.
    for (Scene* scene : loadedScenes())
        if (scene->buildIndex() >= 0) system.sceneLoaded(*scene);
    // Inactive objects are walked too, because a plain component that awoke earlier and was then
    // deactivated still has to be adopted.
    forEachObject([&](GameObject& go) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            if (c.destroyPending() || c.detached_) continue;
            // Where it would have met the system: onAttach, or OnEnable for a behaviour.
            if (c.isBehaviour() ? static_cast<Behaviour&>(c).enabledCalled_ : c.awoken_) system.adopt(c);
        }
    }, true);
}

// OnDisable is paired with an earlier OnEnable: without one this returns at once. The flags and
// the update list are changed before the hook, so a nested call from OnDisable ends at the first
// check.
void Engine::disableBehaviour(Behaviour& b) {
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    b.startQueued_ = false;
    removeFromUpdate(b);
    b.OnDisable();
}

// The pending flag keeps an object from being queued twice. No hooks run here; removeDestroyed
// does that work later.
void Engine::markDestroyed(Object& obj) {
    if (obj.destroyPending_) return;
    obj.destroyPending_ = true;
    destroyQueue_.push_back(Ref<Object>(&obj));
}

void Engine::removeDestroyed() {
    // Removal can itself destroy more (OnDestroy spawning or removing); loop
    // until the queue stays empty.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        // Swapping leaves the member queue empty, so hooks that destroy more objects push there
        // without disturbing this loop. Those wait for the next round, and whatever is left after
        // 64 rounds stays queued for the next call.
        batch.swap(destroyQueue_);
        // An object freed earlier in the batch, such as a child whose parent was also queued,
        // comes back null and is skipped.
        for (auto& ref : batch)
            if (Object* o = ref.get()) destroyNow(*o);
    }
    if (routinesDirty_ && runningRoutines_.empty()) compactRoutines();
}

void Engine::destroyNow(Object& obj) {
    if (auto* go = dynamic_cast<GameObject*>(&obj)) {
        teardown(*go);
        detach(*go);  // the returned owner frees the tree here
        return;
    }
    auto* c = dynamic_cast<Component*>(&obj);
    if (!c || !c->owner_) return;
    GameObject& owner = *c->owner_;
    teardownComponent(*c);
    auto& list = owner.components_;
    // Looked up only after the teardown hooks, since they may add components and shift positions
    // in the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Runs onDetach, then OnDisable, then OnDestroy. A component that never awoke gets neither
// onDetach nor OnDestroy, and detached_ limits onDetach to one run.
void Engine::teardownComponent(Component& c) {
    c.destroyPending_ = true;
    if (c.awoken_ && !c.detached_) {
        c.detached_ = true;
        c.onDetach();
    }
    if (c.isBehaviour()) {
        auto& b = static_cast<Behaviour&>(c);
        disableBehaviour(b);
        stopRoutinesOf(b);
        if (c.awoken_) b.OnDestroy();
    }
}

// Only runs hooks and frees nothing, so the children's hooks can still reach their parent. Marking
// the object first makes syncComponent treat its components as no longer live if a hook triggers a
// sync.
void Engine::teardown(GameObject& go) {
    go.destroyPending_ = true;
    for (size_t i = 0; i < go.components_.size(); ++i) teardownComponent(*go.components_[i]);
    for (size_t i = 0; i < go.children_.size(); ++i) teardown(*go.children_[i]);
}

// Hands ownership to the caller; dropping the result frees the whole subtree. Null means the
// object was not in its expected list, and its parent link is then unchanged.
std::unique_ptr<GameObject> Engine::detach(GameObject& go) {
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &go; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    go.parent_ = nullptr;
    return owned;
}

// A parent decides the scene, so the scene argument counts only for roots. A negative or too large
// index appends: with three siblings, 1 inserts second and 5 goes last. No lifecycle hooks are
// synced here.
void Engine::adopt(std::unique_ptr<GameObject> go, GameObject* parent, Scene* scene, int siblingIndex) {
    GameObject& g = *go;
    auto& list = parent ? parent->children_ : scene->roots_;
    g.parent_ = parent;
    g.setSceneRecursive(parent ? parent->scene_ : scene);
    if (siblingIndex < 0 || siblingIndex > int(list.size())) list.push_back(std::move(go));
    else list.insert(list.begin() + siblingIndex, std::move(go));
}

Scene& Engine::sceneForNewObject() {
    if (activeScene_) return *activeScene_;
    return persistentScene();
}

Scene& Engine::persistentScene() {
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", Scene::kPersistentIndex);
    return *persistent_;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

namespace {
bool matchesPath(const GameObject& go, const std::vector<std::string_view>& parts) {
    const GameObject* o = &go;
    // Compares from the last part upwards: for "a/b" the object must be named b and its parent a.
    // Ancestors above that are not checked here.
    for (size_t i = parts.size(); i-- > 0;) {
        if (!o || o->name != parts[i]) return false;
        o = o->parent();
    }
    return true;
}
}  // namespace

GameObject* Engine::find(std::string_view nameOrPath, bool includeInactive) const {
    std::vector<std::string_view> parts;
    bool fromRoot = false;
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        fromRoot = true;
        nameOrPath.remove_prefix(1);
    }
    size_t start = 0;
    // The <= lets the final part through, even an empty one: "a/" splits into "a" and "", so parts
    // always holds at least one entry.
    while (start <= nameOrPath.size()) {
        size_t slash = nameOrPath.find('/', start);
        if (slash == std::string_view::npos) slash = nameOrPath.size();
        parts.push_back(nameOrPath.substr(start, slash - start));
        start = slash + 1;
    }
    GameObject* found = nullptr;
    const_cast<Engine*>(this)->forEachObject([&](GameObject& go) {
        // The walk cannot be stopped early, so later visits just return; the first match in
        // hierarchy order wins.
        if (found || go.destroyPending()) return;
        if (!matchesPath(go, parts)) return;
        if (fromRoot) {
            const GameObject* top = &go;
            // Climbs to the object matching the first part, one step for "/root/b", which must
            // have no parent itself.
            for (size_t i = 1; i < parts.size(); ++i) top = top->parent();
            if (top->parent()) return;
        }
        found = &go;
    }, includeInactive);
    return found;
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj || !Engine::exists()) return;
    Engine& e = Engine::current();
    if (dynamic_cast<Transform*>(obj)) {
        Log::error("Destroying a transform is not allowed; destroy its object instead");
        return;
    }
    if (delay > 0) {
        Ref<Object> ref(obj);
        // The timer holds a Ref instead of the pointer, as the object may be gone when the delay
        // ends. Until then it is not marked and stays fully live.
        e.schedule(nullptr, {}, nullptr, [ref] {
            if (Object* o = ref.get()) Engine::current().markDestroyed(*o);
        }, delay, 0);
        return;
    }
    // Hooks run and memory is freed at the end of the frame, never while the
    // object may still be on a caller's stack.
    e.markDestroyed(*obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj || !Engine::exists()) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    if (go->parent()) {
        Log::warning(fmt::format("DontDestroyOnLoad on '{}' applies to its root object", go->name));
        while (go->parent()) go = go->parent();
    }
    Engine& e = Engine::current();
    // Returning early keeps the object's place among the persistent roots; detaching and adopting
    // it again would move it to the end.
    if (go->scene() == &e.persistentScene()) return;
    auto owned = e.detach(*go);
    if (owned) e.adopt(std::move(owned), nullptr, &e.persistentScene());
}

}  // namespace gw
