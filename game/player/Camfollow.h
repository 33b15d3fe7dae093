#pragma once

#include <glm/vec2.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Core.h"
#include "engine/core/Ray.h"
#include "engine/physics/Physics.h"

namespace gw {
class Animator;
class Camera;
}  // namespace gw

// The third-person camera rig: a drag anywhere but on the stick turns the
// character and swings the camera on an arc around its target; probes from
// the player out to the camera pull it in front of whatever is in between.
// Touches are gathered once every frame and spent on the next physics step,
// so no drag or release is lost however frames and steps interleave.
class Camfollow : public gw::Behaviour {
    GW_COMPONENT(Camfollow, gw::Behaviour)
public:
    static inline gw::Ref<Camfollow> _instance;
    gw::Ref<gw::Animator> CamAnim;
    gw::Ref<gw::GameObject> Mainplayerobj;
    gw::Ref<gw::Camera> _cameraobj;
    uint32_t _layermask = 0;
    int Ignorevalue = -1;
    float roty = 0;
    float RotateSpeed = 1;
    float Radius = 1;
    glm::vec3 _centre{0};
    float _angle = 1.5f;
    glm::vec3 Targetpos{0};
    gw::Ref<gw::GameObject> Targetobj;
    gw::Ref<gw::GameObject> Maincameraobj;
    gw::RaycastHit _hit;
    glm::vec3 currentangles{0};
    gw::Ref<gw::GameObject> CamMainPos;
    // The time-bomb wall test looks from here along its forward axis.
    gw::Ref<gw::GameObject> RayPos;
    // ray: from the camera target out to the anchor; rayb: from the body's
    // axis out to the camera target (which sits off the shoulder).
    gw::Ray ray, rayb;
    gw::RaycastHit hit, hitb;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void CamUpdate();
    void CheckHitforTimeBomb();

    // Degrees of heading and radians of swing per pixel of drag, at the
    // stored aim sensitivity.
    float headingPerPixel() const;
    float swingPerPixel() const;
    // The stored aim sensitivity as a factor on both: 1 at the slider's
    // middle, a quarter at its bottom, four times at its top.
    static float sensitivityScale();

private:
    bool playing() const;
    void gatherTouches();
    bool bodyHidden(const glm::vec3& axis, const glm::vec3& at, float radius) const;
    // Puts the camera on the probe line; eased outward only on a step.
    void placeCamera(bool step);
    // Close to a wall: the head to keep in the frame (none while zoomed),
    // where the camera slides to for that, and the swing held where it cannot.
    const gw::GameObject* framedHead() const;
    glm::vec3 framed(const glm::vec3& at, float radius, const gw::Camera& cam, const glm::quat& look) const;
    float headOutside(float angle) const;
    void limitSwing(float before);

    glm::vec2 pendingDrag_{0};
    int64_t gatheredFrame_ = -1;
    float boom_ = 1e9f;         // the camera's distance out along `ray`
    glm::vec3 placed_{0};       // where the rig last put it, in its parent's space
    glm::vec3 unframed_{0};     // where the probes alone put it
};
