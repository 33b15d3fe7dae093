#include "game/player/Camfollow.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/player/Playercontrol.h"

namespace {

// Probes this far find the obstacles that pull the camera in.
constexpr float kProbeLength = 1.5f;
constexpr float kWallTestLength = 5.f;

bool isCharacterTag(const std::string& tag) { return tag == "Player" || tag == "Body" || tag == "Head"; }

glm::quat slerpTo(const glm::quat& from, const glm::quat& to, float t) { return glm::slerp(from, to, std::clamp(t, 0.f, 1.f)); }

}  // namespace

void Camfollow::Awake() { _instance = this; }

void Camfollow::Start() {
    if (Targetobj) _centre = Targetobj->transform().position();
    gw::Input::multiTouchEnabled(true);
    _layermask = gw::LayerMask::AllExcept(8);
    CamMainPos = Maincameraobj;
}

void Camfollow::FixedUpdate() {
    GameManager* gm = GameManager::_instance.get();
    if (gm && gm->m_GameState == GameManager::e_GameState::GamePlay) CamUpdate();
}

void Camfollow::CamUpdate() {
    const float step = gw::Time::fixedDeltaTime();
    if (Targetobj) _centre = Targetobj->transform().position();

    const auto& touches = gw::Input::touches();
    for (int i = 0; i < int(touches.size()); ++i) {
        const gw::Touch& t = touches[size_t(i)];
        if (t.phase == gw::TouchPhase::Began || t.phase == gw::TouchPhase::Moved || t.phase == gw::TouchPhase::Stationary) {
            if (gw::EventSystem* events = gw::EventSystem::current())
                for (const auto& r : events->RaycastAll(t.position))
                    if (gw::GameObject* go = r.gameObject.get(); go && go->name.find("Joystick") != std::string::npos) {
                        Ignorevalue = i;
                        break;
                    }
            if (i != Ignorevalue) {
                _angle += step * (RotateSpeed * t.deltaPosition.y) * 0.15f;
                roty += t.deltaPosition.x * 0.15f;
            }
        } else {
            Ignorevalue = -1;
        }
    }

    if (gw::GameObject* body = Mainplayerobj.get()) {
        const glm::vec3 now = body->transform().eulerAngles();
        currentangles = {now.x, roty, now.z};
        const float fov = _cameraobj ? _cameraobj->fieldOfView : 60.f;
        body->transform().rotation(slerpTo(body->transform().rotation(), gw::Transform::Euler(currentangles), step * (fov / 60.f * 20.f)));
    }

    _angle = std::clamp(_angle, 1.f, 2.f);
    const glm::vec3 F = transform().forward(), U = transform().up();
    Targetpos = _centre - Radius * (std::sin(_angle) * F - std::cos(_angle) * U);
    if (gw::GameObject* anchor = Maincameraobj.get()) {
        anchor->transform().position(Targetpos);
        glm::vec3 look = Targetobj ? Targetobj->transform().position() - Targetpos : glm::vec3(0);
        if (glm::dot(look, look) > 1e-10f) {
            const glm::quat goal = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0));
            anchor->transform().rotation(slerpTo(anchor->transform().rotation(), goal, step * 18.f));
        }
    }

    gw::Camera* cam = _cameraobj.get();
    if (!RayPos || !cam) return;
    const glm::vec3 origin = RayPos->transform().position();
    ray = gw::Ray(origin, RayPos->transform().forward());
    rayb = gw::Ray(origin, -RayPos->transform().forward());
    const bool front = gw::Physics::Raycast(ray, hit, kProbeLength, _layermask);
    const bool back = !front && gw::Physics::Raycast(rayb, hitb, kProbeLength, _layermask);
    gw::Transform& camT = cam->transform();
    const float pull = std::clamp(5.f * step, 0.f, 1.f);
    if (front || back) {
        const gw::RaycastHit& h = front ? hit : hitb;
        if (isCharacterTag(h.tag)) return;  // the camera holds still against bodies
        const gw::Ray& r = front ? ray : rayb;
        camT.position(glm::mix(camT.position(), r.GetPoint(h.distance - 0.5f), pull));
    } else if (gw::GameObject* home = CamMainPos.get()) {
        camT.position(glm::mix(camT.position(), home->transform().position(), pull));
    }
}

void Camfollow::CheckHitforTimeBomb() {
    Playercontrol* p = Playercontrol::Obj.get();
    if (gw::Physics::Raycast(ray, _hit, kWallTestLength, _layermask)) {
        if (_hit.tag.find("Wall") != std::string::npos) {
            gw::Log::info(" hit..." + _hit.tag);
            if (p) p->_isHit = true;
        }
        return;
    }
    gw::Log::info("No hit...");
    if (p) p->_isHit = false;
}
