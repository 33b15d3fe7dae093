#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/graphics/UIDrawList.h"
#include "engine/render/GLSurface.h"
#include "engine/render/GpuResources.h"
#include "engine/render/LightSelector.h"
#include "engine/render/QualityGovernor.h"
#include "engine/render/RenderOptions.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StaticBatcher.h"

namespace gw {

class Camera;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;

// What the last drawn frame cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    int renderersDrawn = 0;   // after culling; a static batch counts once
    int renderersCulled = 0;
    int staticBatches = 0;
    int particles = 0;
    double frameMilliseconds = 0;  // between the last two presented frames
};

// Draws the loaded scenes at the frame's render step and presents them:
// every enabled camera in rising depth (to the screen or its target
// texture), forward shaded with one directional light and the nearest point
// lights per object, fog, particles, then the interface, then the F3
// frame-time overlay.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::shared_ptr<GLSurface> surface);
    ~RenderSystem() override;
    const char* systemName() const override { return "render"; }
    void render() override;

    // Where the interface pass gets its triangles (the interface toolkit's
    // batcher); nothing is drawn for the interface while unset.
    void setInterfaceSource(std::function<void(UIDrawList&)> source) { interfaceSource_ = std::move(source); }

    const RenderStats& stats() const { return stats_; }
    bool overlayVisible() const { return overlay_; }
    void showOverlay(bool on) { overlay_ = on; }

    // Cameras that draw to the screen draw at this fraction of its size
    // (0.25..1) and are stretched to it; the interface stays sharp. Software
    // GL is bound by the pixels it shades, so 0.6 nearly triples its rate.
    float renderScale() const { return renderScale_; }
    // Fixes the scale (the command line's --render-scale, benchmarks).
    void renderScale(float scale);
    // The player's quality setting: the scale follows the governor from the
    // next presented frame, and the frame cap is what the game loop paces to.
    void quality(Quality q, int frameCap);
    const QualityGovernor& governor() const { return governor_; }
    bool scaleFixed() const { return scaleFixed_; }

    // Draws the current state once more and writes the picture as a PNG.
    bool saveScreenshot(const std::filesystem::path& path);
    // Draws the current state once more and reads it back, rows bottom to top.
    std::vector<uint8_t> capture(int& width, int& height);

    const RenderOptions& options() const { return options_; }
    void options(const RenderOptions& o);

    GpuResources& resources() { return *resources_; }
    // Waits until the GL has finished every frame asked of it, so a
    // benchmark times the drawing and not just the asking.
    void finish();

    struct Frame;  // what one drawn frame gathers from the scenes

private:
    struct DrawItem;

    void drawFrame();
    void setScale(float scale);
    void collect(Frame& f);
    static uint64_t staticKey(const MeshRenderer& mr);
    // False (and the renderer no longer static) once a merged renderer has moved.
    bool stayedPut(MeshRenderer& mr, const GameObject& go);
    void drawCamera(Camera& cam, Frame& f);
    void bindScreen(const Frame& f);  // the scaled target, or the window's framebuffer
    void presentScaled(const Frame& f);
    // `inParts` hands the rasteriser the draws in parts (RenderOptions::flushInParts).
    void drawItems(const std::vector<DrawItem>& items, const Frame& f, bool inParts = false);
    void drawParticles(Camera& cam, const Frame& f);
    void drawSky(const Camera& cam, glm::ivec2 corner, glm::ivec2 viewport);
    // `screen` is the size the list was laid out for, `origin` where the viewport starts.
    // `depth` at 1 draws behind whatever the depth buffer holds (the sky).
    void drawInterface(const UIDrawList& list, glm::ivec2 screen, glm::ivec2 origin, float depth = -1);
    void buildOverlay(UIDrawList& out, glm::ivec2 screen) const;
    void applyMaterial(const Material& m, bool forParticles);
    void applyLights(const Frame& f, const std::vector<int>& picked);
    // The lit program for this many point lights, lit per vertex or per
    // pixel, with the camera's uniforms set; built on first use. Null when
    // it does not build.
    ShaderProgram* useLit(size_t pointLights, bool perVertex);

    // What every lit draw of the current camera shares.
    struct CameraUniforms {
        glm::mat4 viewProjection{1};
        glm::vec3 eye{0};
        glm::vec3 lightDirection{0, -1, 0};
        glm::vec3 lightColor{0};
        glm::vec4 viewRect{0, 0, 1, 1};  // the viewport's corner and 1 / its size, in pixels
    };

    std::shared_ptr<GLSurface> surface_;
    std::unique_ptr<GpuResources> resources_;
    struct LitVariant {
        ShaderProgram program;
        bool tried = false;
        uint64_t stamp = 0;  // the camera its uniforms were last set for
    };
    // [per pixel, per vertex, per pixel up to a count][point lights]
    LitVariant lit_[3][LightSelector::kMaxPointLights + 1];
    ShaderProgram* current_ = nullptr;
    CameraUniforms camera_;
    uint64_t cameraStamp_ = 0;
    ShaderProgram flat_;
    StaticBatcher batcher_;
    RenderOptions options_;
    // The transform each static renderer was merged with: one that moves after
    // all is drawn on its own from then on, not merged again every frame.
    std::unordered_map<uint64_t, uint64_t> staticAt_;
    std::shared_ptr<Material> defaultMaterial_;
    std::shared_ptr<Material> defaultParticleMaterial_;
    TexturePtr particleDot_;
    float renderScale_ = 1;
    QualityGovernor governor_;
    bool scaleFixed_ = true;  // until the game applies the player's setting
    TexturePtr sceneTarget_;  // the scaled screen, while the scale is below 1
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    std::function<void(UIDrawList&)> interfaceSource_;
    UIDrawList interface_;
    UIDrawList overlayList_;
    UIDrawList sky_;
    RenderStats stats_;
    bool overlay_ = false;
    bool ready_ = false;
    bool softwareRaster_ = false;  // Mesa's llvmpipe or softpipe
    double smoothedMs_ = 0;
    std::chrono::steady_clock::time_point lastPresent_{};
};

}  // namespace gw
