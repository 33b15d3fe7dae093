/*
 * Appends transformed copies of meshes to one growing vertex and index list, which build() hands
 * out as a finished mesh. bakeStatic() uses one merger per material to fold the renderers under an
 * object into a few combined ones. Positions end up in whatever space the given transforms lead
 * to; for baking that is the root's local space.
 */
#include "content/kit/MeshMerger.h"

#include <map>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/ContentCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace gw::content {

// Indices are shifted by the vertex count so far. Normals use the inverse transpose to stay
// perpendicular under uneven scale: with scale (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0)
// before normalising. A normal of zero length is kept, not divided by zero.
void MeshMerger::add(const Mesh& mesh, const glm::mat4& transform, const glm::vec4& tint) {
    const uint32_t base = uint32_t(mesh_.vertices.size());
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    for (const Vertex& v : mesh.vertices) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1));
        const glm::vec3 n = normalMatrix * v.normal;
        out.normal = glm::length(n) > 0 ? glm::normalize(n) : v.normal;
        out.color = v.color * tint;
        mesh_.vertices.push_back(out);
    }
    // A mirroring transform turns the winding inside out; swap it back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = base + mesh.indices[i], b = base + mesh.indices[i + 1], c = base + mesh.indices[i + 2];
        if (mirrored) mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
        else mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
}

void MeshMerger::add(const MeshPtr& mesh, const glm::vec3& position, const glm::vec4& tint, const glm::vec3& eulerDegrees,
                     const glm::vec3& scale) {
    if (mesh) add(*mesh, trs(position, eulerDegrees, scale), tint);
}

MeshPtr MeshMerger::build(std::string name) {
    auto m = std::make_shared<Mesh>(std::move(mesh_));
    // The moved-from mesh has unspecified contents, so a new one makes the merger ready for the
    // next add().
    mesh_ = Mesh{};
    m->name = std::move(name);
    m->recalculateBounds();
    return m;
}

MeshPtr MeshMerger::cached(const std::string& key, const std::function<MeshPtr()>& make) {
    return ContentCache::get<Mesh, MeshMerger>(key, make);
}

// Reads right to left: scale, then rotate, then move. Without rotation, scale 2 and position x = 1
// take a point at x = 1 to x = 3.
glm::mat4 MeshMerger::trs(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(Transform::Euler(eulerDegrees)) * glm::scale(glm::mat4(1), scale);
}

int MeshMerger::bakeStatic(GameObject& root) {
    struct Group {
        MaterialPtr material;
        MeshMerger merger;
    };
    std::map<const Material*, Group> groups;
    // The map sorts by pointer, which can change between runs; this list keeps first-seen order,
    // so the baked names get steady numbers.
    std::vector<const Material*> order;
    const glm::mat4 toRoot = root.transform().worldToLocalMatrix();
    int folded = 0;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled || !r->mesh) continue;
        const MaterialPtr mat = r->material();
        auto [it, fresh] = groups.try_emplace(mat.get(), Group{mat, {}});
        if (fresh) order.push_back(mat.get());
        it->second.merger.add(*r->mesh, toRoot * r->transform().localToWorldMatrix());
        r->enabled = false;
        ++folded;
    }
    int n = 0;
    // Children are created after the scan has ended, so the baked meshes are not folded into
    // themselves.
    for (const Material* key : order) {
        Group& g = groups.at(key);
        GameObject* baked = GameObject::Create("Mesh_Baked_" + std::to_string(n++), &root);
        baked->AddComponent<MeshRenderer>(g.merger.build(root.name + " baked"), g.material);
    }
    return folded;
}

}  // namespace gw::content
