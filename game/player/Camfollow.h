#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Core.h"
#include "engine/core/Ray.h"
#include "engine/physics/Physics.h"

namespace gw {
class Animator;
class Camera;
}  // namespace gw

// The third-person camera rig: a drag anywhere but on the stick turns the
// character and swings the camera on an arc around its target; short probes
// pull the camera in front of obstacles. Runs on physics steps in play only.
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
    gw::Ref<gw::GameObject> RayPos;
    gw::Ray ray, rayb;
    gw::RaycastHit hit, hitb;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void CamUpdate();
    void CheckHitforTimeBomb();
};
