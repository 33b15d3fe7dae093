#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace gw {

class GameObject;

// A named factory for an object tree (a prefab). Fields that name a
// template hold one of these; an empty one creates nothing.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name) : name_(std::move(name)) {}
    Template(const char* name) : name_(name) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return !name_.empty(); }
    bool exists() const { return Exists(name_); }

    // Builds a copy at a pose, optionally under a parent. Lifecycle hooks run
    // once the whole tree is built and placed. Unknown names are logged.
    GameObject* Instantiate(const glm::vec3& position = {0, 0, 0}, const glm::quat& rotation = {1, 0, 0, 0},
                            GameObject* parent = nullptr) const;
    // The same at a position only: the copy keeps the rotation its builder gave it.
    GameObject* InstantiateAt(const glm::vec3& position, GameObject* parent = nullptr) const;

    static void Register(std::string name, Builder builder);
    static bool Exists(std::string_view name);

private:
    GameObject* build(const glm::vec3& position, const glm::quat* rotation, GameObject* parent) const;
    std::string name_;
};

}  // namespace gw
