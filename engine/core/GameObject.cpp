/*
 * Builds scene objects, keeps their active state in step down the tree, and passes named messages
 * to their components. Creation, activation and attaching all follow one order: the object's own
 * fields are settled first, and then the engine is asked to sync, so it sees a finished state.
 * Messages go through each component's method table, and the three senders differ only in which
 * objects they visit.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return createWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::createWithTransform(std::string name, GameObject* parent, std::unique_ptr<Transform> t) {
    Engine& e = Engine::current();
    // Plain new, because the constructor is private and out of reach for make_unique.
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name = std::move(name);
    raw->transform_ = t.get();
    t->owner_ = raw;
    raw->components_.push_back(std::move(t));
    if (parent) raw->layer = parent->layer;
    // A new object is active itself, so the parent's state alone decides.
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    e.adopt(std::move(go), parent, parent ? parent->scene_ : &e.sceneForNewObject());
    e.syncObject(*raw);
    return raw;
}

// The explicit order matters: left to the language, components_ would be destroyed first, as it is
// declared after children_.
GameObject::~GameObject() {
    // Children first, then components, so no component outlives its children's view of it.
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    struct Refresh {
        static void run(GameObject& g) {
            // An object is active only if it and all above it are. Switching a parent off leaves
            // each child's activeSelf_ alone, so switching it on again brings back just the
            // children that were on before.
            const bool now = g.activeSelf_ && (!g.parent_ || g.parent_->activeInHierarchy_);
            g.activeInHierarchy_ = now;
            for (auto& c : g.children_) run(*c);
        }
    };
    Refresh::run(*this);
    Engine::current().syncObject(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    if (dynamic_cast<Transform*>(c.get())) {
        Log::errorf("'{}' already has a transform", name);
        return;
    }
    Component* raw = c.get();
    // The owner must be set before the sync, which works on the attached component.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    Engine::current().syncComponent(*raw);
}

void GameObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->setSceneRecursive(s);
}

// Tells whether at least one component knew the operation. The active state isn't checked, so
// inactive objects receive messages too.
bool GameObject::sendToComponents(std::string_view op, const Arg& arg) const {
    bool received = false;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The reference outlives growth of the vector, since each component is held by its own
        // pointer.
        Component& c = *components_[i];
        if (const MethodTable::Entry* e = c.methods().find(op)) {
            received = true;
            e->call(c, arg);
        }
    }
    return received;
}

void GameObject::SendMessage(std::string_view op, const Arg& arg) const {
    if (!sendToComponents(op, arg)) Log::errorf("SendMessage {} has no receiver on '{}'!", op, name);
}

void GameObject::BroadcastMessage(std::string_view op, const Arg& arg) const {
    struct Walk {
        static bool run(const GameObject& g, std::string_view o, const Arg& a) {
            bool any = g.sendToComponents(o, a);
            // The call stands left of the or, so that a receiver already found doesn't stop the
            // remaining children from being visited.
            for (size_t i = 0; i < g.children_.size(); ++i) any = run(*g.children_[i], o, a) || any;
            return any;
        }
    };
    if (!Walk::run(*this, op, arg)) Log::errorf("BroadcastMessage {} has no receiver below '{}'!", op, name);
}

void GameObject::SendMessageUpwards(std::string_view op, const Arg& arg) const {
    bool any = false;
    for (const GameObject* g = this; g; g = g->parent_) any = g->sendToComponents(op, arg) || any;
    if (!any) Log::errorf("SendMessageUpwards {} has no receiver above '{}'!", op, name);
}

GameObject* GameObject::Find(std::string_view nameOrPath, bool includeInactive) {
    return Engine::exists() ? Engine::current().find(nameOrPath, includeInactive) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    if (!Engine::exists()) return nullptr;
    Engine::current().forEachObject([&](GameObject& go) {
        // The walk isn't cut short after a match; the test on found keeps the first one.
        if (!found && !go.destroyPending() && go.tag == t) found = &go;
    }, false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    if (!Engine::exists()) return out;
    Engine::current().forEachObject([&](GameObject& go) {
        if (!go.destroyPending() && go.tag == t) out.push_back(&go);
    }, false);
    return out;
}

std::string GameObject::path() const {
    // Recurses to the root, so c under b under the root a gives a/b/c, the form of path Find
    // takes.
    return parent_ ? parent_->path() + "/" + name : name;
}

}  // namespace gw
