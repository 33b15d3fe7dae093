/*
 * Draws a frame of the live scenes into a GL surface. render() calls drawFrame(), swaps, and feeds
 * the time between swaps to the quality governor, which sets the scale of the next frame.
 * drawFrame() has collect() walk the objects into a Frame, runs drawCamera() for the cameras in
 * depth order, enlarges a scaled 3D picture, then lays the interface and overlay on top at full
 * size. Within a camera, useLit() must pick the program before applyMaterial() and applyLights(),
 * as both write to current_.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugFont.h"
#include "engine/render/Frustum.h"
#include "engine/render/ParticleQuads.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderShaders.h"

namespace gw {

// One mesh to draw in one camera's pass. The pointers are borrowed, so an item must not outlive
// the drawCamera() call that made it.
struct RenderSystem::DrawItem {
    const GpuResources::GpuMesh* gpu = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1};
    // Serves twice: for the distance below and for picking the point lights that matter to this
    // mesh.
    Bounds world;
    // From the eye to the centre of the bounds; the sort key for both the opaque and the
    // transparent list.
    float distance = 0;
    bool perVertex = false;
};

// Everything one drawn frame needs, gathered in one walk of the scenes.
struct RenderSystem::Frame {
    std::vector<Camera*> cameras;
    // A renderer drawn on its own. Static ones handed to the batcher do not appear here.
    struct Renderer {
        MeshRenderer* renderer;
        const Material* material;
        glm::mat4 model;
        Bounds world;
        int layer;
    };
    std::vector<Renderer> renderers;
    // Points straight into the emitter's own list, so emitters must not be stepped or destroyed
    // while the frame is drawn.
    struct Particles {
        const std::vector<ParticleSystem::Particle>* list;
        const Material* material;
        glm::mat4 toWorld;
        int layer;
    };
    std::vector<Particles> particles;
    // LightSelector::pick returns indices into this list, so it must not change between picking
    // and applyLights().
    std::vector<PointLightData> points;
    glm::vec3 lightDirection{0, -1, 0};
    // Stays black when no directional light is found, so the default direction above then adds
    // nothing.
    glm::vec3 lightColor{0};
    glm::ivec2 screen{0};  // the game's area (the letterbox band)
    glm::ivec2 origin{0};  // its lower-left corner in the window
    glm::ivec2 window{0};  // the whole drawable, bars included
};

namespace {

// How far up the view (a fraction of its height) the sky darkens from the
// horizon's colour to the camera's.
constexpr float kSkyFade = 0.3f;

// The mask keeps the shift within 32 bits, so layer 33 tests the same bit as layer 1.
bool layerVisible(const Camera& cam, int layer) { return (cam.cullingMask >> (unsigned(layer) & 31u)) & 1u; }

TexturePtr makeParticleDot() {
    // A soft round spot for particles that bring no texture of their own.
    constexpr int n = 32;
    auto t = Texture::create("particle dot", n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured at pixel centres over -1..1: column 0 gives -0.96875 and column 15 gives
            // -0.03125, so the spot is symmetric. Corners lie farther than 1 from the middle and
            // clamp to clear.
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            // Squared below when stored, so halfway out the alpha is a quarter, not a half, and
            // the edge fades softly.
            const float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            t->setPixel(x, y, 255, 255, 255, uint8_t(std::lround(a * a * 255)));
        }
    return t;
}

// Leaves the new vertex array and both buffers bound on purpose: the attrib() calls that follow
// record their layout into that array, and the index buffer binding is part of its state.
void makeStream(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

// Records the buffer bound to GL_ARRAY_BUFFER at this moment, so it has to follow makeStream()
// before anything else is bound.
void attrib(GLuint slot, int size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

// Replaces the whole contents of a stream and leaves its vertex array bound, so the caller can
// draw straight away.
template <class V>
void upload(GLuint vao, GLuint vbo, GLuint ibo, const std::vector<V>& vertices, const std::vector<uint32_t>& indices) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Orphaning first lets the driver hand us fresh memory instead of waiting
    // for the last frame's draw to finish with the old.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(V)), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(V)), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STREAM_DRAW);
}

// Sets blending and depth writing together. Both colour formulas treat alpha separately: additive
// drawing leaves the target's alpha as it was, while alpha blending accumulates coverage. Passing
// Opaque is also how drawCamera() restores depth writes at its end.
void setBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);  // see-through surfaces must not hide what is drawn after them
    if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Builds everything that lives as long as the renderer. The context is made current before the
// first GL call. Without a surface, or when a shader fails to build, ready_ stays false and
// render() and capture() do nothing.
RenderSystem::RenderSystem(std::shared_ptr<GLSurface> surface) : surface_(std::move(surface)) {
    if (!surface_) {
        Log::error("The renderer has no window to draw into; nothing will be drawn");
        return;
    }
    surface_->makeCurrent();
    resources_ = std::make_unique<GpuResources>();
    const bool es = surface_->isES();
    const auto* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Matched on the name the GL reports, which may be null. The result matters in drawItems(),
    // where it allows flushing in parts.
    softwareRaster_ = gpu && (std::strstr(gpu, "llvmpipe") || std::strstr(gpu, "softpipe"));
    ready_ = flat_.build("flat", es, shaders::kFlatVertex, shaders::kFlatFragment);
    // The per-vertex program, which nearly everything uses, is built up front;
    // the per-pixel ones when something first asks for them (a level's large
    // walls, on its first frame), so the start stays short.
    ready_ = ready_ && useLit(0, true) != nullptr;
    defaultMaterial_ = Material::create("default", Color{0.6f, 0.6f, 0.6f, 1});
    defaultParticleMaterial_ = Material::create("default particle", Color::white());
    // Additive, so particles without a material need no depth sort.
    defaultParticleMaterial_->blend = BlendMode::Additive;
    particleDot_ = makeParticleDot();

    makeStream(particleVao_, particleVbo_, particleIbo_);
    const auto stride = GLsizei(sizeof(Vertex));
    attrib(0, 3, stride, offsetof(Vertex, position));
    attrib(1, 3, stride, offsetof(Vertex, normal));
    attrib(2, 2, stride, offsetof(Vertex, uv));
    attrib(3, 4, stride, offsetof(Vertex, color));
    makeStream(uiVao_, uiVbo_, uiIbo_);
    // Slot 1, the normal in the stream above, is left out here because the flat shader takes none.
    const auto uiStride = GLsizei(sizeof(UIVertex));
    attrib(0, 2, uiStride, offsetof(UIVertex, position));
    attrib(2, 2, uiStride, offsetof(UIVertex, uv));
    attrib(3, 4, uiStride, offsetof(UIVertex, color));
    glBindVertexArray(0);
}

// Deletes act on the current context, so the surface is made current first.
RenderSystem::~RenderSystem() {
    if (!surface_) return;
    surface_->makeCurrent();
    const GLuint vaos[] = {particleVao_, uiVao_};
    const GLuint buffers[] = {particleVbo_, particleIbo_, uiVbo_, uiIbo_};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(4, buffers);
    // The caches and shaders go next, while surface_ (declared first, so
    // destroyed last) still holds their context.
}

// Draws and presents one frame, then measures it. Time is taken after the swap, from one present
// to the next, so it includes whatever happened between two calls and any wait inside the swap.
void RenderSystem::render() {
    if (!ready_) return;
    if (Input::GetKeyDown(KeyCode::F3)) overlay_ = !overlay_;
    drawFrame();
    surface_->swap();
    const auto now = std::chrono::steady_clock::now();
    // The first frame has no earlier present to measure from, so it feeds neither the average nor
    // the governor.
    if (lastPresent_.time_since_epoch().count() != 0) {
        const double ms = std::chrono::duration<double, std::milli>(now - lastPresent_).count();
        // A running average: at 16 ms, one frame of 26 ms moves it to 17. The governor below gets
        // the raw time instead, as it does its own averaging.
        smoothedMs_ = smoothedMs_ == 0 ? ms : smoothedMs_ * 0.9 + ms * 0.1;  // steady enough to read
        stats_.frameMilliseconds = smoothedMs_;
        // Once renderScale() has fixed a scale, the governor is left out until quality() hands
        // control back.
        if (!scaleFixed_) {
            governor_.observe(ms);
            if (governor_.scale() != renderScale_) Log::infof("Render scale {:.2f} to hold {} frames a second", governor_.scale(), governor_.frameCap());
            setScale(governor_.scale());
        }
    }
    lastPresent_ = now;
}

namespace {
// Tells whether the component is a particle system, not whether it had anything to draw. A
// disabled or empty one still returns true, which ends the chain of type tests in collect().
bool liveParticles(Component& c, const Material* fallback, RenderSystem::Frame& f) {
    const auto* found = dynamic_cast<const ParticleSystem*>(&c);
    if (!found) return false;
    const auto& ps = *found;
    if (!ps.enabled() || ps.particleCount() == 0) return true;
    // World-simulated particles are already in place; local ones are carried along by the
    // emitter's transform.
    const glm::mat4 toWorld = ps.simulateInWorldSpace ? glm::mat4(1) : ps.transform().localToWorldMatrix();
    f.particles.push_back({&ps.particles(), ps.material ? ps.material.get() : fallback, toWorld, ps.gameObject()->layer});
    return true;
}
}  // namespace

// Fills the Frame in one walk over the objects, testing each component for camera, mesh, particles
// and light in turn. Opaque static renderers go to the batcher; the rest go into f.renderers with
// their world bounds. Nothing is culled here, because that depends on the camera.
void RenderSystem::collect(Frame& f) {
    f.window = surface_->drawableSize();
    // On a window wider or narrower than allowed this is a band within it, and its corner is added
    // to what is drawn directly into the window.
    const Screen::Area area = Screen::areaFor(f.window.x, f.window.y, Screen::minimumAspect());
    f.origin = {area.x, area.y};
    f.screen = {area.width, area.height};
    std::vector<StaticBatchSource> statics;
    std::vector<std::pair<uint64_t, uint64_t>> merged;  // each static renderer and the transform it is merged with
    float brightestDirectional = -1;
    Engine::current().forEachObject([&](GameObject& go) {
        if (go.destroyPending()) return;
        for (const auto& c : go.components()) {
            if (auto* cam = dynamic_cast<Camera*>(c.get())) {
                if (cam->enabled) f.cameras.push_back(cam);
            } else if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) {
                if (!mr->enabled || !mr->mesh || mr->mesh->indices.empty()) continue;
                // A mesh whose builder forgot its bounds would be culled as a point at its origin.
                if (mr->mesh->bounds.min == mr->mesh->bounds.max) mr->mesh->recalculateBounds();
                const Material* mat = mr->material() ? mr->material().get() : defaultMaterial_.get();
                const glm::mat4& model = go.transform().localToWorldMatrix();
                // Blended surfaces stay out because they must be sorted one by one by distance.
                // stayedPut() comes last since it clears isStatic when the object has moved.
                if (mr->isStatic && options_.mergeStatic && mat->blend == BlendMode::Opaque && stayedPut(*mr, go)) {
                    auto mix = StaticBatcher::mix;
                    // Sums up what the merged geometry depends on: which renderer, where it
                    // stands, its mesh and that mesh's version, its material and its layer.
                    // Changing one gives a new id. Materials count by address, so recolouring one
                    // in place leaves the id alone.
                    uint64_t id = mix(staticKey(*mr), go.transform().version());
                    id = mix(mix(id, uint64_t(reinterpret_cast<uintptr_t>(mr->mesh.get()))), mr->mesh->version);
                    id = mix(mix(id, uint64_t(reinterpret_cast<uintptr_t>(mat))), uint64_t(go.layer));
                    statics.push_back({mr->mesh.get(), mr->material() ? mr->material() : defaultMaterial_, model, go.layer, id});
                    // Remembers the transform version that goes into the merge, for stayedPut() to
                    // compare on later frames.
                    merged.emplace_back(staticKey(*mr), go.transform().version());
                    continue;
                }
                f.renderers.push_back({mr, mat, model, Frustum::transformBounds(mr->mesh->bounds, model), go.layer});
            } else if (liveParticles(*c, defaultParticleMaterial_.get(), f)) {
            } else if (auto* light = dynamic_cast<Light*>(c.get())) {
                if (!light->enabled || light->intensity <= 0) continue;
                const glm::vec3 color = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
                if (light->type == LightType::Point) {
                    f.points.push_back({go.transform().position(), color, light->range});
                } else if (const float b = std::max({color.r, color.g, color.b}); b > brightestDirectional) {
                    // One sun: the brightest directional light wins.
                    brightestDirectional = b;
                    f.lightColor = color;
                    f.lightDirection = glm::normalize(go.transform().forward());
                }
            }
        }
    }, false);
    // Lower depth draws first and later cameras draw over it; cameras of equal depth keep the
    // order of the walk.
    std::stable_sort(f.cameras.begin(), f.cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // The recorded versions are replaced when the batcher reports a change, so they describe the
    // geometry it now holds.
    if (batcher_.update(statics)) {
        staticAt_.clear();
        for (const auto& [key, version] : merged) staticAt_[key] = version;
    }
}

// Made from the handle's index and generation, not the address, so a new renderer placed in freed
// memory is not taken for the old one.
uint64_t RenderSystem::staticKey(const MeshRenderer& mr) { return StaticBatcher::mix(mr.handleIndex(), mr.handleGeneration()); }

// False when the transform's version differs from the one recorded at the merge. It then clears
// isStatic, so the renderer is drawn singly from this frame on and the batch is rebuilt without
// it. A renderer with no record yet counts as unmoved, which lets it into its first merge.
bool RenderSystem::stayedPut(MeshRenderer& mr, const GameObject& go) {
    const uint64_t key = staticKey(mr);
    const auto it = staticAt_.find(key);
    if (it == staticAt_.end() || it->second == go.transform().version()) return true;
    mr.isStatic = false;
    staticAt_.erase(it);
    Log::tracef("'{}' moved after it was merged as static; drawn on its own from now on", go.name);
    return false;
}

// Drops the merged geometry and its records together, so the next collect() starts over under the
// new options.
void RenderSystem::options(const RenderOptions& o) {
    options_ = o;
    batcher_.clear();
    staticAt_.clear();
}

// Draws one frame into the back buffer without presenting it, which lets capture() share it with
// render().
void RenderSystem::drawFrame() {
    surface_->makeCurrent();
    resources_->sweep();
    // Counters start at zero for each frame, but the frame time is measured in render() and has to
    // be carried over.
    stats_ = {};
    stats_.frameMilliseconds = smoothedMs_;

    Frame f;
    collect(f);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.window.x, f.window.y);
    glDisable(GL_SCISSOR_TEST);
    // glClear writes depth only while the depth mask is on.
    glDepthMask(GL_TRUE);
    // With no camera to the screen, what is left there would be the last frame's;
    // the bars around a letterboxed game are never drawn by anything else.
    const bool screenCamera = std::any_of(f.cameras.begin(), f.cameras.end(),
                                          [](Camera* c) { return !c->targetTexture; });
    // Clearing ignores the viewport, and the scissor test is off, so this reaches the bars too.
    if (!screenCamera || f.screen != f.window) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* cam : f.cameras) drawCamera(*cam, f);
    // Comes after the last camera and before the interface, so text and buttons are not enlarged
    // with the 3D view.
    if (screenCamera && renderScale_ < 1) presentScaled(f);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(f.origin.x, f.origin.y, f.screen.x, f.screen.y);
    if (interfaceSource_) {
        interface_.clear();
        interfaceSource_(interface_);
        drawInterface(interface_, f.screen, f.origin);
    }
    if (overlay_) {
        // Built after the interface was drawn, so its figures include the interface's draws but
        // not its own.
        overlayList_.clear();
        buildOverlay(overlayList_, f.screen);
        drawInterface(overlayList_, f.screen, f.origin);
    }
}

// Fixes the scale by hand and stops the governor from changing it.
void RenderSystem::renderScale(float scale) {
    scaleFixed_ = true;
    setScale(scale);
}

// Starts the governor on a new setting and lets it steer again, undoing an earlier renderScale().
void RenderSystem::quality(Quality q, int frameCap) {
    governor_.set(q, frameCap);
    scaleFixed_ = false;
    setScale(governor_.scale());
}

// The lower limit is below the governor's own, so a scale set by hand can go further down. At full
// size the target is dropped, which matters beyond memory: drawCamera() reads its presence as a
// sign that the scene is being drawn scaled.
void RenderSystem::setScale(float scale) {
    renderScale_ = std::clamp(scale, 0.25f, 1.f);
    if (renderScale_ >= 1) sceneTarget_.reset();
}

// Binds what screen cameras draw into: the window itself at full size, otherwise an offscreen
// target. A 1280x720 area at scale 0.75 gets one of 960x540.
void RenderSystem::bindScreen(const Frame& f) {
    if (renderScale_ >= 1) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    const int w = std::max(1, int(std::lround(float(f.screen.x) * renderScale_)));
    const int h = std::max(1, int(std::lround(float(f.screen.y) * renderScale_)));
    // Remade when the size differs, so several screen cameras in one frame share one target.
    if (!sceneTarget_ || sceneTarget_->width != w || sceneTarget_->height != h) sceneTarget_ = Texture::createRenderTarget("ScaledScreen", w, h);
    if (resources_->bindRenderTarget(sceneTarget_)) return;
    // A target the GL refuses: draw at full size from now on.
    Log::error("The scaled screen cannot be drawn into; drawing at full size");
    // Also drops the target and keeps the governor off, so the failure is not met again on each
    // frame.
    renderScale(1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Stretches the scaled picture over the game's area of the window with linear filtering. Binding
// the target first and then moving just the draw side to the window leaves the target as the
// source of the copy.
void RenderSystem::presentScaled(const Frame& f) {
    if (!sceneTarget_ || !resources_->bindRenderTarget(sceneTarget_)) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneTarget_->width, sceneTarget_->height, f.origin.x, f.origin.y, f.origin.x + f.screen.x,
                      f.origin.y + f.screen.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws one camera: bind its target, clear, cull and sort, then opaque items, sky, transparent
// items and particles. That order matters, since blended surfaces leave no depth and need
// everything behind them already in place.
void RenderSystem::drawCamera(Camera& cam, Frame& f) {
    float scale = 1;
    glm::vec2 at{0};  // where the camera's pixels start in what it draws into
    if (cam.targetTexture) {
        if (!cam.targetTexture->renderTarget) {
            Log::error(fmt::format("Camera '{}' targets '{}', which is not a render target; skipped", cam.name(),
                                   cam.targetTexture->name));
            return;
        }
        if (!resources_->bindRenderTarget(cam.targetTexture)) return;
    } else {
        bindScreen(f);
        // The scaled target covers the game's area alone, so its pixels start at zero; drawn
        // directly, they start at the corner of the letterbox band. The target's presence is
        // tested, not the scale, because bindScreen() may just have fallen back to full size.
        if (sceneTarget_) scale = renderScale_;
        else at = glm::vec2(f.origin);
    }
    // A rectangle of 1280x720 pixels at scale 0.5 becomes 640x360. A camera with its own texture
    // keeps scale 1.
    const glm::vec4 r = cam.pixelRect() * scale;
    const auto vx = GLint(std::lround(r.x + at.x)), vy = GLint(std::lround(r.y + at.y));
    const auto vw = GLsizei(std::lround(r.z)), vh = GLsizei(std::lround(r.w));
    // A rectangle rounded away to nothing has no pixels to draw and would make the divisions for
    // viewRect fail.
    if (vw <= 0 || vh <= 0) return;
    ++stats_.cameras;
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport, so the scissor keeps one camera from wiping what another drew
    // beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox) {
        const Color& c = cam.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    const bool sky = cam.clearFlags == CameraClearFlags::Skybox;
    if (sky && !options_.skyLast) drawSky(cam, {vx, vy}, {vw, vh});

    const glm::mat4 viewProj = cam.projectionMatrix() * cam.viewMatrix();
    const Frustum frustum(viewProj);
    const glm::vec3 eye = cam.transform().position();
    std::vector<DrawItem> opaque, transparent;
    // Culls one mesh for this camera and files it as opaque or transparent. The GPU copy is asked
    // for after the frustum test, so meshes out of view are not requested here.
    auto consider = [&](const MeshPtr& mesh, const Material* mat, const glm::mat4& model, const Bounds& world) {
        if (!frustum.intersects(world)) {
            ++stats_.renderersCulled;
            return;
        }
        const GpuResources::GpuMesh* gpu = resources_->mesh(mesh);
        if (!gpu) return;
        ++stats_.renderersDrawn;
        // Lit per vertex when no triangle, as drawn, is longer than the cut-off.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
        const bool perVertex = options_.vertexLighting && gpu->longestEdge * scale <= RenderOptions::kVertexLitEdge;
        DrawItem item{gpu, mat, model, world, glm::distance(eye, world.center()), perVertex};
        (mat->blend == BlendMode::Opaque ? opaque : transparent).push_back(item);
    };
    for (const auto& rr : f.renderers)
        if (layerVisible(cam, rr.layer)) consider(rr.renderer->mesh, rr.material, rr.model, rr.world);
    for (const auto& b : batcher_.batches())
        if (layerVisible(cam, b.layer)) {
            // Batches already hold world-space vertices, hence the identity matrix and the mesh's
            // own bounds.
            consider(b.mesh, b.material.get(), glm::mat4(1), b.mesh->bounds);
            ++stats_.staticBatches;
        }
    // Opaque front to back, so hidden fragments fail the depth test before
    // they are shaded: on a software rasteriser shading is the frame's cost,
    // far above a change of material. See-through back to front.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.material < b.material;
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    // Holds what all lit programs need for this camera. viewRect carries the inverse size, so the
    // fragment shader can turn a pixel position into 0..1 with a multiplication.
    camera_ = {viewProj, eye, f.lightDirection, f.lightColor,
               glm::vec4(float(vx), float(vy), 1.f / float(vw), 1.f / float(vh))};
    // Raised after camera_ is filled; useLit() compares it with each program's own stamp to know
    // whether these values still have to be sent.
    ++cameraStamp_;
    glActiveTexture(GL_TEXTURE0);
    drawItems(opaque, f, true);
    if (sky && options_.skyLast) {
        // Only where no opaque surface is: the sky's pixels are shaded once.
        drawSky(cam, {vx, vy}, {vw, vh});
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    // Particles follow the transparent meshes as a group; the two are not sorted against each
    // other.
    drawItems(transparent, f);
    drawParticles(cam, f);
    // Turns depth writes back on and blending off for whatever draws next.
    setBlend(BlendMode::Opaque);
    glBindVertexArray(0);
}

// Makes the matching lit program current, building it on first use, and returns null when it did
// not build. Its per-camera uniforms are sent the first time it is used for a camera and skipped
// until the stamp changes, so calling it for each item is cheap.
ShaderProgram* RenderSystem::useLit(size_t pointLights, bool perVertex) {
    // Per vertex, and per pixel too unless asked otherwise, one program takes
    // every count of lights up to the most.
    const bool counted = perVertex || options_.countedLightLoops;
    // Exact programs are kept by light count, capped at the most the shader's arrays hold; counted
    // ones share the single slot for that maximum.
    const size_t n = counted ? size_t(LightSelector::kMaxPointLights) : std::min(pointLights, size_t(LightSelector::kMaxPointLights));
    // Row 1 is per vertex, row 2 per pixel with a counted loop, row 0 per pixel for an exact
    // number of lights.
    LitVariant& v = lit_[perVertex ? 1 : counted ? 2 : 0][n];
    if (!v.tried) {
        // Set before building, so a program that fails is not compiled again for each draw.
        v.tried = true;
        const std::string defines =
            fmt::format("#define POINT_LIGHTS {}\n#define VERTEX_LIGHTING {}\n#define COUNTED_LOOP {}\n", n, perVertex ? 1 : 0, counted ? 1 : 0);
        v.program.build(fmt::format("lit per {}, {} {} point lights", perVertex ? "vertex" : "pixel", counted ? "up to" : "exactly", n),
                        surface_->isES(), defines + shaders::kLitModel + shaders::kLitVertex,
                        defines + shaders::kLitModel + shaders::kLitFragment);
    }
    if (!v.program.valid()) return nullptr;
    ShaderProgram& p = v.program;
    p.use();
    current_ = &p;
    if (v.stamp == cameraStamp_) return &p;
    v.stamp = cameraStamp_;
    p.set("uViewProjection", camera_.viewProjection);
    p.set("uCameraPosition", camera_.eye);
    p.set("uLightDirection", camera_.lightDirection);
    p.set("uLightColor", camera_.lightColor);
    const Color& amb = RenderSettings::ambientLight;
    p.set("uAmbient", glm::vec3(amb.r, amb.g, amb.b));
    const Color& fc = RenderSettings::fogColor;
    p.set("uFogColor", glm::vec3(fc.r, fc.g, fc.b));
    p.set("uFogRange", glm::vec2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
    p.set("uViewRect", camera_.viewRect);
    p.set("uVignette", std::clamp(RenderSettings::vignette, 0.f, 1.f));
    // Texture unit 0, the one drawCamera() makes active before materials bind their textures.
    p.set("uTexture", 0);
    return &p;
}

// Sends a material to the program useLit() last chose, and sets culling, blending and texture to
// match. For particles it overrides parts of the material: no rim, no lighting, no culling.
void RenderSystem::applyMaterial(const Material& m, bool forParticles) {
    ShaderProgram& lit = *current_;
    lit.set("uColor", m.color.vec());
    lit.set("uEmission", glm::vec3(m.emission.r, m.emission.g, m.emission.b));
    lit.set("uRim", forParticles ? glm::vec3(0) : glm::vec3(m.rim.r, m.rim.g, m.rim.b));
    lit.set("uUnlit", (m.unlit || forParticles) ? 1 : 0);
    lit.set("uDoubleSided", m.doubleSided ? 1 : 0);
    lit.set("uAdditive", m.blend == BlendMode::Additive ? 1 : 0);
    lit.set("uFog", (RenderSettings::fog && m.fog) ? 1 : 0);
    if (m.doubleSided || forParticles) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    // An opaque particle would show its whole square, so it is blended by alpha instead.
    // drawParticles() sorts by the same rule, back to front for all but additive.
    setBlend(forParticles && m.blend == BlendMode::Opaque ? BlendMode::Alpha : m.blend);
    const TexturePtr& tex = forParticles && !m.texture ? particleDot_ : m.texture;
    lit.set("uTextured", tex ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, resources_->texture(tex));
}

// Copies the picked lights into the current program's arrays. The indices in picked refer to
// f.points, and there must be no more than kMaxPointLights of them, the size of the local arrays.
void RenderSystem::applyLights(const Frame& f, const std::vector<int>& picked) {
    glm::vec3 pos[LightSelector::kMaxPointLights];
    glm::vec3 col[LightSelector::kMaxPointLights];
    float invRangeSq[LightSelector::kMaxPointLights];
    const auto n = GLsizei(picked.size());
    // Sent even for zero lights: a counted program would otherwise keep the last item's number and
    // light this one with it.
    current_->set("uPointCount", int(n));
    for (size_t i = 0; i < picked.size(); ++i) {
        const PointLightData& l = f.points[size_t(picked[i])];
        pos[i] = l.position;
        col[i] = l.color;
        // Lets the shader fade without a division: range 5 gives 0.04, so at 2.5 m the fade is 1 -
        // 0.25 = 0.75, squared to 0.5625, and at 5 m it is zero. The floor guards against a range
        // of zero.
        invRangeSq[i] = 1.f / std::max(l.range * l.range, 1e-8f);
    }
    if (n == 0) return;
    glUniform3fv(current_->location("uPointPosition[0]"), n, &pos[0].x);
    glUniform3fv(current_->location("uPointColor[0]"), n, &col[0].x);
    glUniform1fv(current_->location("uPointInvRangeSq[0]"), n, invRangeSq);
}

// Draws a sorted list in the order given, changing program and material when they differ from the
// previous item's. Lights and matrices are sent for each item.
void RenderSystem::drawItems(const std::vector<DrawItem>& items, const Frame& f, bool inParts) {
    inParts = inParts && softwareRaster_ && options_.flushInParts;
    int sent = 0;
    const Material* material = nullptr;
    const ShaderProgram* program = nullptr;
    for (const DrawItem& it : items) {
        // Unlit materials skip the picking, since the shader ignores lights for them.
        const std::vector<int> picked = it.material->unlit ? std::vector<int>{} : LightSelector::pick(f.points, it.world);
        const ShaderProgram* p = useLit(picked.size(), it.perVertex);
        if (!p) continue;
        if (p != program) {
            program = p;
            material = nullptr;  // the program changed: its material uniforms are stale
        }
        if (it.material != material) {
            material = it.material;
            applyMaterial(*material, false);
        }
        current_->set("uModel", it.model);
        // The inverse transpose keeps normals perpendicular under uneven scale: stretched by 2
        // along x, a normal's x part is halved, not doubled.
        current_->set("uNormalMatrix", glm::mat4(glm::transpose(glm::inverse(glm::mat3(it.model)))));
        applyLights(f, picked);
        glBindVertexArray(it.gpu->vao);
        glDrawElements(GL_TRIANGLES, it.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += it.gpu->indexCount / 3;
        // Starts the rasteriser on each full part, here every 30 draws, while this thread goes on
        // sending.
        if (inParts && ++sent % RenderOptions::kDrawsPerPart == 0) glFlush();
    }
}

// Draws each visible emitter's particles in one call. Sorting happens within an emitter; the
// emitters themselves follow the order in which collect() found them.
void RenderSystem::drawParticles(Camera& cam, const Frame& f) {
    const ParticleQuads::View view{cam.transform().position(), cam.transform().right(), cam.transform().up()};
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    ShaderProgram* lit = useLit(0, true);  // particles are unlit: no light to lose per vertex
    if (!lit) return;
    // The quads are built in world space, so no model transform remains.
    lit->set("uModel", glm::mat4(1));
    lit->set("uNormalMatrix", glm::mat4(1));
    for (const Frame::Particles& ps : f.particles) {
        if (!layerVisible(cam, ps.layer)) continue;
        // Both lists are reused between emitters. They must be emptied, because build() appends.
        vertices.clear();
        indices.clear();
        ParticleQuads::build(*ps.list, ps.toWorld, view, ps.material->blend != BlendMode::Additive, vertices, indices);
        if (indices.empty()) continue;
        stats_.particles += int(ps.list->size());
        applyMaterial(*ps.material, true);
        upload(particleVao_, particleVbo_, particleIbo_, vertices, indices);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += int(indices.size() / 3);
    }
}

void RenderSystem::drawSky(const Camera& cam, glm::ivec2 corner, glm::ivec2 viewport) {
    // A night sky: the fog colour (or a paler background) at the horizon,
    // darkening to the background colour overhead, so fogged ground meets
    // the sky without a seam.
    const Color& top = cam.backgroundColor;
    const Color low = RenderSettings::fog ? RenderSettings::fogColor
                                          : Color{std::min(1.f, top.r * 1.8f), std::min(1.f, top.g * 1.8f),
                                                  std::min(1.f, top.b * 1.8f), top.a};
    // Where the horizon crosses the view: a far point straight ahead at eye height.
    glm::vec3 ahead = cam.transform().forward();
    ahead.y = 0;
    // With no horizontal direction to follow, looking up puts the horizon at the bottom edge and
    // looking down puts it at the top, so the view fills with the matching end of the sky.
    float horizon = cam.transform().forward().y > 0 ? 0.f : 1.f;  // looking straight up or down
    if (ahead.x != 0 || ahead.z != 0) {
        // Half the far distance keeps the point inside the camera's depth range.
        const glm::vec3 far = cam.transform().position() + glm::normalize(ahead) * cam.farClipPlane * 0.5f;
        horizon = std::clamp(cam.WorldToViewportPoint(far).y, 0.f, 1.f);
    }
    const glm::vec2 size(viewport);
    const float hy = horizon * size.y;
    // The darkening ends a little way up; above it the camera's clear is the
    // sky, which costs no pixel shading at all.
    const float darkAt = std::min(size.y, hy + size.y * kSkyFade);
    sky_.clear();
    sky_.vertices = {{{0, 0}, {0, 0}, low.vec()},       {{size.x, 0}, {1, 0}, low.vec()},
                     {{size.x, hy}, {1, 0}, low.vec()}, {{0, hy}, {0, 0}, low.vec()},
                     {{size.x, darkAt}, {1, 1}, top.vec()}, {{0, darkAt}, {0, 1}, top.vec()}};
    // The first two triangles are the flat band below the horizon, the last two the fade. They
    // share vertices 2 and 3, so no gap can open between them.
    sky_.indices = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
    UIDrawCommand cmd;
    cmd.indexCount = 12;
    sky_.commands.push_back(cmd);
    // Depth 1 is the far plane, where the sky passes the test only against cleared depth. A
    // negative depth turns the test off, for a sky drawn before the geometry.
    drawInterface(sky_, viewport, corner, options_.skyLast ? 1.f : -1.f);
}

// Draws a list of flat 2D commands in order, later ones over earlier ones. Coordinates are pixels
// of the given screen size; the caller sets the viewport, and origin is needed just for the
// scissor. A depth of zero or more marks the sky: depth tested and unblended.
void RenderSystem::drawInterface(const UIDrawList& list, glm::ivec2 screen, glm::ivec2 origin, float depth) {
    if (list.commands.empty() || list.indices.empty()) return;
    if (depth >= 0) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_CULL_FACE);
    // Interface pixels must leave the depth buffer alone, and the sky must not claim depth in
    // front of later surfaces.
    glDepthMask(GL_FALSE);
    // The sky is opaque: no blending, which would read every pixel back.
    if (depth >= 0) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    flat_.use();
    flat_.set("uScreenSize", glm::vec2(screen));
    flat_.set("uDepth", std::max(depth, 0.f));
    flat_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    upload(uiVao_, uiVbo_, uiIbo_, list.vertices, list.indices);
    for (const UIDrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0) continue;
        // Widened to size_t before the addition, so a large first index is caught instead of
        // wrapping round to a small sum.
        if (size_t(cmd.firstIndex) + cmd.indexCount > list.indices.size()) {
            Log::error(fmt::format("Interface command reaches index {} of {}; skipped", cmd.firstIndex + cmd.indexCount,
                                   list.indices.size()));
            continue;
        }
        if (cmd.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (cmd.clip) {
            glEnable(GL_SCISSOR_TEST);
            // The scissor works in window pixels, unlike the vertices, so the letterbox corner is
            // added by hand. Negative sizes are raised to zero because GL rejects them.
            glScissor(origin.x + GLint(std::floor(cmd.clipRect.x)), origin.y + GLint(std::floor(cmd.clipRect.y)),
                      GLsizei(std::max(0.f, std::ceil(cmd.clipRect.z))), GLsizei(std::max(0.f, std::ceil(cmd.clipRect.w))));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        flat_.set("uTextured", cmd.texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, resources_->texture(cmd.texture));
        // With an index buffer bound, the pointer argument is a byte offset into it, hence the
        // multiplication by the index size.
        glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(cmd.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += int(cmd.indexCount / 3);
    }
    // Undoes the last command's clip and the blending, so neither leaks into the next pass or
    // camera.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Lays out the statistics panel in the upper left: a plate first, then the lines of text over it.
// It appends to the list, so vertex and index offsets are taken from its present size.
void RenderSystem::buildOverlay(UIDrawList& out, glm::ivec2 screen) const {
    const double ms = smoothedMs_;
    std::vector<std::string> lines = {
        fmt::format("FRAME {:.1f} MS  {:.0f} FPS", ms, ms > 0 ? 1000.0 / ms : 0.0),
        fmt::format("DRAWS {}  TRIS {}", stats_.drawCalls, stats_.triangles),
    };
    // What each step of the frame cost, three to a line, in frame order.
    const FrameStats& steps = Engine::current().frameStats();
    for (size_t i = 0; i < kFrameStepCount; i += 3) {
        std::string line;
        // The inner limit covers a last line with fewer than three steps: seven would give lines
        // of 3, 3 and 1.
        for (size_t k = i; k < std::min(i + 3, kFrameStepCount); ++k)
            line += fmt::format("{}{} {:.2f}", line.empty() ? "" : "  ", frameStepName(FrameStep(k)),
                                steps.smoothedMs[k]);
        lines.push_back(std::move(line));
    }
    // Whole steps keep the bitmap letters even: 720 rows give 2, 1080 give 3, 1440 give 4.
    const float scale = std::max(2.f, std::round(float(screen.y) / 360.f));
    const float pad = 3 * scale, lineHeight = float(DebugFont::kGlyphHeight + 3) * scale;
    float width = 0;
    for (const auto& l : lines) width = std::max(width, DebugFont::measure(l, scale).x);
    const float height = lineHeight * float(lines.size()) + pad;
    // The lower-left corner, as y grows upwards here. The plate's top comes out at screen height
    // minus pad, whatever the number of lines.
    const glm::vec2 lo{pad, float(screen.y) - height - 2 * pad};
    // A dark plate keeps the figures readable over any scene.
    const glm::vec4 plate{0, 0, 0, 0.6f};
    const auto base = uint32_t(out.vertices.size());
    out.vertices.push_back({lo, {0, 0}, plate});
    out.vertices.push_back({{lo.x + width + 2 * pad, lo.y}, {1, 0}, plate});
    out.vertices.push_back({{lo.x + width + 2 * pad, lo.y + height + pad}, {1, 1}, plate});
    out.vertices.push_back({{lo.x, lo.y + height + pad}, {0, 1}, plate});
    const auto first = uint32_t(out.indices.size());
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + k);
    UIDrawCommand cmd;
    cmd.firstIndex = first;
    cmd.indexCount = 6;
    out.commands.push_back(cmd);
    const size_t n = lines.size();
    for (size_t i = 0; i < n; ++i)
        DebugFont::append(lines[i], {lo.x + pad, lo.y + pad + lineHeight * float(n - 1 - i)}, scale,
                          {0.85f, 1.f, 0.7f, 1.f}, out);
}

// Draws a fresh frame and reads it back as RGBA, rows bottom to top as PngWriter expects. The
// picture covers the whole window, bars included. Nothing is presented and no frame time is
// recorded, so the governor does not see it. Width and height are zero when the renderer is not
// ready.
std::vector<uint8_t> RenderSystem::capture(int& width, int& height) {
    width = height = 0;
    if (!ready_) return {};
    drawFrame();
    const glm::ivec2 s = surface_->drawableSize();
    width = s.x;
    height = s.y;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Waits until the GL has finished the frame before its pixels are read.
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The back buffer's alpha is whatever blending left; a picture is opaque.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

// Blocks until all GL work sent so far is done; without a ready renderer there is nothing to wait
// for.
void RenderSystem::finish() {
    if (ready_) glFinish();
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& path) {
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = capture(w, h);
    if (pixels.empty()) {
        Log::error(fmt::format("Cannot take the screenshot '{}': the renderer is not running", path.string()));
        return false;
    }
    // The writer logs its own failure, so none is logged again here.
    if (!PngWriter::write(path, w, h, pixels)) return false;
    Log::info(fmt::format("Screenshot written to {}", path.string()));
    return true;
}

}  // namespace gw
