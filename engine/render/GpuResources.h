#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"

namespace gw {

// GL copies of meshes and textures, keyed by the object and refreshed when
// its version moves. Entries hold weak pointers: when the last owner lets a
// mesh or texture go, its GL copy is freed at the next sweep.
class GpuResources {
public:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        float longestEdge = 0;  // of any triangle, in the mesh's own units
        uint64_t version = 0;
        std::weak_ptr<Mesh> owner;
    };
    struct GpuTexture {
        GLuint texture = 0;
        GLuint framebuffer = 0, depth = 0;  // render targets only
        int width = 0, height = 0;
        uint64_t version = 0;
        FilterMode filter = FilterMode::Bilinear;
        TextureWrapMode wrap = TextureWrapMode::Clamp;
        std::weak_ptr<Texture> owner;
    };

    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    const GpuMesh* mesh(const MeshPtr& m);
    // The texture's GL name; a plain white one for null.
    GLuint texture(const TexturePtr& t);
    // Binds the texture's framebuffer (made on first use); false when it cannot be made.
    bool bindRenderTarget(const TexturePtr& t);

    // Frees the GL copies of whatever has died since the last sweep.
    void sweep();
    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }

    // Triangles whose corners wind against their vertex normals, turned round
    // so that back-face culling agrees with the normals whichever way a mesh
    // builder wound them. Returns the corrected index list.
    static std::vector<uint32_t> orientedIndices(const Mesh& m);

private:
    GpuTexture& textureEntry(const TexturePtr& t);
    static void release(const GpuMesh& m);
    static void release(const GpuTexture& t);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    GLuint white_ = 0;
};

}  // namespace gw
