/*
 * Turns a mesh resource into a Bullet triangle shape and lists its triangles in world space.
 * createShape copies the scaled vertices and the indices into buffers that the returned shape
 * owns, so later edits of the mesh do not reach it; a changed shapeKey is what makes PhysicsSystem
 * build a new one. appendTriangles reads the mesh afresh and needs no shape.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace gw {

namespace {

// Bullet's mesh shape reads the triangles in place; this keeps them alive
// exactly as long as the shape.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base gets the raw pointer before array_ takes ownership. Moving the vectors keeps their
    // heap buffers, so the addresses stored in the array stay valid.
    OwnedMeshShape(std::unique_ptr<btTriangleIndexVertexArray> array, std::vector<float> vertices, std::vector<int> indices)
        : btBvhTriangleMeshShape(array.get(), true),
          array_(std::move(array)),
          vertices_(std::move(vertices)),
          indices_(std::move(indices)) {}

private:
    std::unique_ptr<btTriangleIndexVertexArray> array_;
    std::vector<float> vertices_;
    std::vector<int> indices_;
};

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const glm::vec3& scale) const {
    if (!sharedMesh || sharedMesh->indices.size() < 3 || sharedMesh->vertices.empty()) {
        Log::errorf("MeshCollider on '{}' has no triangles", gameObject() ? gameObject()->name : std::string("?"));
        return nullptr;
    }
    const Mesh& m = *sharedMesh;
    std::vector<float> vertices;
    vertices.reserve(m.vertices.size() * 3);
    for (const Vertex& v : m.vertices) {
        const glm::vec3 p = v.position * scale;
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
    }
    std::vector<int> indices;
    indices.reserve(m.indices.size());
    const size_t triangles = m.indices.size() / 3;
    // Leftover indices that make no whole triangle are dropped: 7 indices give 2 triangles, so 6
    // are read.
    for (size_t i = 0; i < triangles * 3; ++i) {
        const uint32_t index = m.indices[i];
        if (index >= m.vertices.size()) {
            Log::errorf("Mesh '{}' has an index {} past its {} vertices; collider left empty", m.name, index,
                        m.vertices.size());
            return nullptr;
        }
        indices.push_back(int(index));
    }
    auto array = std::make_unique<btTriangleIndexVertexArray>(int(triangles), indices.data(), int(3 * sizeof(int)),
                                                              int(m.vertices.size()), vertices.data(),
                                                              int(3 * sizeof(float)));
    return std::make_unique<OwnedMeshShape>(std::move(array), std::move(vertices), std::move(indices));
}

glm::vec4 MeshCollider::shapeKey() const {
    // Pointer and version together tell a new or edited mesh.
    const auto addr = reinterpret_cast<uintptr_t>(sharedMesh.get());
    // A float holds integers of up to 24 bits exactly, so the address is split into two 24-bit
    // pieces instead of being rounded in one.
    return {float(addr & 0xFFFFFF), float((addr >> 24) & 0xFFFFFF), float(sharedMesh ? sharedMesh->version : 0), 0};
}

void MeshCollider::appendTriangles(std::vector<glm::vec3>& out) const {
    if (!sharedMesh) return;
    const Transform& t = transform();
    const auto& v = sharedMesh->vertices;
    const auto& idx = sharedMesh->indices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // A bad index ends the listing, but triangles already appended stay in out.
        if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) return;
        for (int k = 0; k < 3; ++k) out.push_back(t.TransformPoint(v[idx[i + k]].position + center));
    }
}

}  // namespace gw
