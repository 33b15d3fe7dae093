#pragma once

#include <memory>
#include <string>
#include <vector>

namespace gw {

class GameObject;

// A loaded scene: the root objects one content builder made, plus whatever
// was created into it while it was the active scene.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    bool isPersistent() const { return buildIndex_ == kPersistentIndex; }

    static constexpr int kPersistentIndex = -1;

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace gw
