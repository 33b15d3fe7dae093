/*
 * Keeps one table from name to builder function and turns a name into a placed object tree. A
 * Template holds just its name and looks the builder up at each build, so it can exist before that
 * name is registered. Both instantiate calls end in build().
 */
#include "engine/core/Template.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {
namespace {
std::map<std::string, Template::Builder, std::less<>>& templates() {
    static std::map<std::string, Template::Builder, std::less<>> t;
    return t;
}
}  // namespace

// Registering a name again replaces its builder for later builds.
void Template::Register(std::string name, Builder builder) { templates()[std::move(name)] = std::move(builder); }

bool Template::Exists(std::string_view name) { return templates().find(name) != templates().end(); }

GameObject* Template::Instantiate(const glm::vec3& position, const glm::quat& rotation, GameObject* parent) const {
    return build(position, &rotation, parent);
}

GameObject* Template::InstantiateAt(const glm::vec3& position, GameObject* parent) const {
    return build(position, nullptr, parent);
}

GameObject* Template::build(const glm::vec3& position, const glm::quat* rotation, GameObject* parent) const {
    auto it = templates().find(name_);
    if (it == templates().end()) {
        Log::errorf("Template '{}' is not registered", name_);
        return nullptr;
    }
    Engine& e = Engine::current();
    GameObject* root = nullptr;
    {
        Engine::DeferScope defer(e);
        root = GameObject::Create(name_, parent);
        it->second(*root);
        // Placement comes after the builder, so the given pose wins over the one the builder set
        // on the root. A null rotation leaves the builder's.
        if (rotation) root->transform().SetPositionAndRotation(position, *rotation);
        else root->transform().position(position);
    }
    e.syncObject(*root);
    return root;
}

}  // namespace gw
