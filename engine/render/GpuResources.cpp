/*
 * Keeps OpenGL copies of meshes and textures, uploading on demand and reusing the copy until its
 * source changes. Each lookup goes by the object's address, then confirms through the entry's weak
 * pointer that the address still belongs to the same object. A moved version triggers a new
 * upload, as do a changed size, filter or wrap for textures. sweep() later drops entries whose
 * owner has expired. The GL context must be current from construction to destruction, since both
 * ends make or delete GL names.
 */
#include "engine/render/GpuResources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace gw {

GpuResources::GpuResources() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources() {
    for (auto& [k, m] : meshes_) release(m);
    for (auto& [k, t] : textures_) release(t);
    glDeleteTextures(1, &white_);
}

// Frees the GL names but leaves the entry's fields as they were, so the caller must reset or erase
// the entry if the cache lives on. Releasing the same names twice could delete ones GL has since
// handed out again.
void GpuResources::release(const GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
}

void GpuResources::release(const GpuTexture& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.texture) glDeleteTextures(1, &t.texture);
}

std::vector<uint32_t> GpuResources::orientedIndices(const Mesh& m) {
    std::vector<uint32_t> out = m.indices;
    const size_t n = m.vertices.size();
    for (size_t i = 0; i + 2 < out.size(); i += 3) {
        // A triangle with an index out of range passes through unchanged, because reading its
        // vertices would run past the array.
        if (out[i] >= n || out[i + 1] >= n || out[i + 2] >= n) continue;
        const Vertex& a = m.vertices[out[i]];
        const Vertex& b = m.vertices[out[i + 1]];
        const Vertex& c = m.vertices[out[i + 2]];
        // In our left-handed space a triangle facing the viewer winds
        // counter-clockwise on screen exactly when cross(b-a, c-a) points away
        // from its front.
        const glm::vec3 geometric = glm::cross(b.position - a.position, c.position - a.position);
        // With a (0,0,0), b (1,0,0), c (0,1,0) the cross product is (0,0,1); three normals of
        // (0,0,1) make the dot product 3, so the order becomes a, c, b. A degenerate triangle
        // gives 0 and keeps its order.
        if (glm::dot(geometric, a.normal + b.normal + c.normal) > 0) std::swap(out[i + 1], out[i + 2]);
    }
    return out;
}

const GpuResources::GpuMesh* GpuResources::mesh(const MeshPtr& m) {
    if (!m || m->indices.empty() || m->vertices.empty()) return nullptr;
    // The first lookup inserts an empty entry. An unordered_map keeps its elements in place
    // through a rehash, so the pointer returned holds until the entry is erased.
    GpuMesh& e = meshes_[m.get()];
    // A different mesh at a dead one's address must not inherit its copy.
    if (e.vao && (e.owner.lock() != m)) {
        release(e);
        e = {};
    }
    if (e.vao && e.version == m->version) return &e;
    // This must come before the upload: the longest-edge loop below reads vertices through the
    // indices with no bounds test of its own.
    for (uint32_t i : m->indices)
        if (i >= m->vertices.size()) {
            if (e.version != m->version)
                Log::error(fmt::format("Mesh '{}' has an index past its {} vertices; not drawn", m->name, m->vertices.size()));
            // Recording the version stops the same bad data from being logged again on the next
            // call.
            e.version = m->version;
            e.owner = m;
            e.indexCount = 0;
            return nullptr;
        }
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
        const auto stride = GLsizei(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    } else {
        // The index buffer binding is part of the vertex array's state and comes back with it; the
        // GL_ARRAY_BUFFER binding is not, so it is bound by hand.
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    }
    const std::vector<uint32_t> indices = orientedIndices(*m);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m->vertices.size() * sizeof(Vertex)), m->vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    e.indexCount = GLsizei(indices.size());
    float longestSq = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            // The modulo closes the triangle: k = 2 pairs the third corner with the first. Squared
            // lengths are compared so that one square root at the end is enough; a 3-4-5 triangle
            // leaves 25 and gives 5.
            const glm::vec3 d = m->vertices[indices[i + size_t(k)]].position - m->vertices[indices[i + size_t(k + 1) % 3]].position;
            longestSq = std::max(longestSq, glm::dot(d, d));
        }
    e.longestEdge = std::sqrt(longestSq);
    e.version = m->version;
    e.owner = m;
    return &e;
}

GpuResources::GpuTexture& GpuResources::textureEntry(const TexturePtr& t) {
    GpuTexture& e = textures_[t.get()];
    if (e.texture && e.owner.lock() != t) {
        release(e);
        e = {};
    }
    const bool sizeChanged = e.width != t->width || e.height != t->height;
    // A render target's version is ignored, because its picture is drawn on the GL side and a new
    // upload would clear it.
    const bool stale = !e.texture || sizeChanged || (!t->renderTarget && e.version != t->version) ||
                       e.filter != t->filter || e.wrap != t->wrap;
    if (!stale) return e;
    if (e.texture && sizeChanged) {
        // The framebuffer and depth buffer go too: depth storage was made at the old size, and
        // bindRenderTarget() builds both again once their names are 0.
        release(e);
        e = {};
    }
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    const int w = std::max(t->width, 1), h = std::max(t->height, 1);
    if (!t->renderTarget) t->pixelData();
    // Four bytes a pixel, so 2x2 needs 16. A shorter buffer must not reach glTexImage2D, which
    // would read past its end.
    const bool hasPixels = t->pixels.size() >= size_t(w) * size_t(h) * 4;
    if (!t->renderTarget && !hasPixels)
        Log::error(fmt::format("Texture '{}' holds {} bytes for {}x{} pixels; drawn white", t->name, t->pixels.size(), w, h));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows run bottom to top in memory, as GL reads them.
    if (t->renderTarget || !hasPixels) {
        std::vector<uint8_t> fill(size_t(w) * size_t(h) * 4, t->renderTarget ? 0 : 255);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, fill.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
        t->releasePixels();  // the GL's copy is the one kept
    }
    // Only level 0 is uploaded, so neither choice uses mipmaps; GL's default minifying filter
    // would, leaving larger textures incomplete.
    const GLint filter = t->filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t->wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The raw size is stored, not the clamped one, or a texture of width 0 would look resized on
    // every call.
    e.width = t->width;
    e.height = t->height;
    e.version = t->version;
    e.filter = t->filter;
    e.wrap = t->wrap;
    e.owner = t;
    return e;
}

GLuint GpuResources::texture(const TexturePtr& t) {
    if (!t) return white_;
    return textureEntry(t).texture;
}

bool GpuResources::bindRenderTarget(const TexturePtr& t) {
    // The texture must not be null here. The entry is refreshed first because a resize discards
    // the framebuffer tested next.
    GpuTexture& e = textureEntry(t);
    if (!e.framebuffer) {
        glGenFramebuffers(1, &e.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
        glGenRenderbuffers(1, &e.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, std::max(t->width, 1), std::max(t->height, 1));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::error(fmt::format("Render target '{}' ({}x{}) cannot be drawn into", t->name, t->width, t->height));
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
    return true;
}

void GpuResources::sweep() {
    auto dead = [](auto& entry) {
        if (!entry.second.owner.expired()) return false;
        // The entry has no destructor to free its GL names, so they go before the map erases it.
        release(entry.second);
        return true;
    };
    std::erase_if(meshes_, dead);
    std::erase_if(textures_, dead);
}

}  // namespace gw
