/*
 * Constructs a scene and lists its roots as raw pointers; the scene keeps ownership, and the list
 * is a snapshot.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace gw {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here because destroying the roots needs the complete GameObject type, which the header
// only forward-declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace gw
