#include "game/player/Camfollow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/StaticVariables.h"
#include "game/player/Playercontrol.h"

namespace {

constexpr float kWallTestLength = 5.f;
// A pixel of drag turns the heading this many degrees and swings the arc
// this many radians (the swing a 50 Hz step gave one pixel), whatever the
// frame rate and however many steps a frame holds.
constexpr float kHeadingPerPixel = 0.15f;
constexpr float kSwingPerPixel = 0.02f * 0.15f;
// Room kept between the near plane's corners and any surface, so the recoil
// and the frame's own movement never carry the view into a wall.
constexpr float kClearance = 0.06f;
constexpr float kSkin = 0.02f;
constexpr auto kSolidOnly = gw::QueryTriggerInteraction::Ignore;
// Pulled in close, the camera keeps the head inside this share of the
// frame's half-width and half-height, clear of the edges and the stick.
constexpr float kHeadFrameX = 0.8f, kHeadFrameBelow = 0.7f, kHeadFrameAbove = 0.75f;
constexpr float kMaxSlide = 0.8f;          // metres across the view
constexpr float kSwingSlack = 0.02f;       // radians past that frame before the swing is held
constexpr float kSwingEase = 4.f;          // radians a second the swing eases back by

bool isCharacterTag(const std::string& tag) { return tag == "Player" || tag == "Body" || tag == "Head"; }

glm::quat slerpTo(const glm::quat& from, const glm::quat& to, float t) { return glm::slerp(from, to, std::clamp(t, 0.f, 1.f)); }

// The probe sphere holds the whole near plane, corners included.
float probeRadius(const gw::Camera& cam) {
    const float h = cam.nearClipPlane * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    return glm::length(glm::vec3(h * cam.aspect(), h, cam.nearClipPlane)) + kClearance;
}

// The slopes (right x / z, down and up y / z, in the view's own frame) that
// keep the head inside the part of the frame the camera holds it in.
struct HeadSlopes {
    float right, below, above;
};
HeadSlopes allowed(const gw::Camera& cam) {
    const float v = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    return {v * cam.aspect() * kHeadFrameX, v * kHeadFrameBelow, v * kHeadFrameAbove};
}

// How far to move straight up (negative: down) so the head's slope y / z
// becomes `slope`; `up` and `ahead` are world up in the view's frame.
float riseFor(float y, float z, float up, float ahead, float slope) {
    const float d = up - slope * ahead;
    return std::abs(d) > 1e-4f ? (y - slope * z) / d : 0.f;
}

}  // namespace

bool Camfollow::bodyHidden(const glm::vec3& axis, const glm::vec3& at, float radius) const {
    const glm::vec3 out = at - axis;
    const float length = glm::length(out);
    gw::RaycastHit h;
    return length > 1e-4f && gw::Physics::SphereCast(axis, radius, out, h, length, _layermask, kSolidOnly) && !isCharacterTag(h.tag);
}

const gw::GameObject* Camfollow::framedHead() const {
    const gw::GameObject* body = Mainplayerobj.get();
    const Playercontrol* p = body ? body->GetComponent<Playercontrol>() : nullptr;
    // Zoomed, the character is not drawn: nothing to keep in frame.
    return p && !p->IsZoom ? p->head.get() : nullptr;
}

// Pulled in against a wall, the camera can end up beside or above the head.
// It slides across the view (down or up, then sideways) where there is room
// until the head is well inside the frame; the view keeps its direction, so
// what is under the crosshair stays there.
glm::vec3 Camfollow::framed(const glm::vec3& at, float radius, const gw::Camera& cam, const glm::quat& look) const {
    const gw::GameObject* head = framedHead();
    if (!head) return at;
    const glm::vec3 R = look * glm::vec3(1, 0, 0), Uv = look * glm::vec3(0, 1, 0), Fv = look * glm::vec3(0, 0, 1), Y(0, 1, 0);
    const glm::vec3 h = head->transform().position();
    const HeadSlopes a = allowed(cam);
    glm::vec3 shift(0);
    glm::vec3 v = h - at;
    if (float z = glm::dot(v, Fv), y = glm::dot(v, Uv); z > 0) {
        float w = 0;
        if (y < -a.below * z) w = riseFor(y, z, glm::dot(Y, Uv), glm::dot(Y, Fv), -a.below);
        else if (y > a.above * z) w = riseFor(y, z, glm::dot(Y, Uv), glm::dot(Y, Fv), a.above);
        shift += w * Y;
        v -= w * Y;
    }
    // Nearer than this, the head would fill the view.
    const float minDepth = cam.nearClipPlane * 2;
    if (const float z = glm::dot(v, Fv), x = glm::dot(v, R); z > minDepth) shift += (x - std::clamp(x, -a.right * z, a.right * z)) * R;
    float length = glm::length(shift);
    if (length < 1e-4f) return at;
    if (length > kMaxSlide) {
        shift *= kMaxSlide / length;
        length = kMaxSlide;
    }
    // Along a slanted or curved face, the rest of the way slides along it.
    glm::vec3 from = at;
    for (int pass = 0; pass < 2 && length > 1e-4f; ++pass) {
        const glm::vec3 dir = shift / length;
        gw::RaycastHit wall;
        if (!gw::Physics::SphereCast(from, radius, dir, wall, length, _layermask, kSolidOnly) || isCharacterTag(wall.tag))
            return from + shift;
        const float moved = std::max(0.f, wall.distance - kSkin);
        from += dir * moved;
        shift = (length - moved) * dir;
        shift -= glm::dot(shift, wall.normal) * wall.normal;
        length = glm::length(shift);
    }
    return from;
}

// How far the head would be past the frame's top (positive) or bottom
// (negative), in radians, in the view the swing `angle` heads for and seen
// from where the camera would slide to; 0 while it is inside.
float Camfollow::headOutside(float angle) const {
    const gw::GameObject* head = framedHead();
    const gw::Camera* cam = _cameraobj.get();
    if (!head || !cam) return 0;
    // That view looks (angle - pi/2) up.
    const glm::vec3 F = transform().forward(), U = transform().up();
    const glm::vec3 ahead = std::sin(angle) * F - std::cos(angle) * U, up = std::cos(angle) * F + std::sin(angle) * U;
    const glm::quat look = glm::quatLookAtLH(ahead, glm::vec3(0, 1, 0));
    const glm::vec3 v = head->transform().position() - framed(unframed_, probeRadius(*cam), *cam, look);
    const float pitch = std::atan2(glm::dot(v, up), glm::dot(v, ahead));
    // A little past the frame the camera slides to, so the swing is never
    // nudged where sliding does the work.
    const HeadSlopes a = allowed(*cam);
    const float below = std::atan(a.below) + kSwingSlack, above = std::atan(a.above) + kSwingSlack;
    return pitch < -below ? pitch + below : pitch > above ? pitch - above : 0.f;
}

// Where sliding finds no room (prone, looking up, a wall behind), the swing
// stops where the head stays in sight; backed in with the view already past
// that, it eases back. The view never turns sideways on its own.
void Camfollow::limitSwing(float before) {
    const float excess = headOutside(_angle);
    if (excess == 0) return;
    if (headOutside(before) == 0) {
        float fits = before, over = _angle;
        for (int i = 0; i < 6; ++i) {
            const float mid = (fits + over) / 2;
            (headOutside(mid) == 0 ? fits : over) = mid;
        }
        _angle = fits;
        return;
    }
    const float most = kSwingEase * gw::Time::fixedDeltaTime();
    _angle = std::clamp(_angle + std::clamp(excess, -most, most), 1.f, 2.f);
}

void Camfollow::Awake() { _instance = this; }

void Camfollow::Start() {
    if (Targetobj) _centre = Targetobj->transform().position();
    gw::Input::multiTouchEnabled(true);
    _layermask = gw::LayerMask::AllExcept(8);
    CamMainPos = Maincameraobj;
}

bool Camfollow::playing() const {
    const GameManager* gm = GameManager::_instance.get();
    return gm && gm->m_GameState == GameManager::e_GameState::GamePlay;
}

float Camfollow::sensitivityScale() {
    const int stored = StaticVariables::_iAimSensitivity();
    const int top = StaticVariables::_iAimSensitivityMax;
    static int reported = -1;
    if ((stored < 0 || stored > top) && stored != reported) {
        gw::Log::errorf("AimSensitivity {} is outside 0..{}; using the nearest end", stored, top);
        reported = stored;
    }
    const float middle = float(top) / 2;
    return std::pow(4.f, (float(std::clamp(stored, 0, top)) - middle) / middle);
}

float Camfollow::headingPerPixel() const { return kHeadingPerPixel * sensitivityScale(); }
float Camfollow::swingPerPixel() const { return RotateSpeed * kSwingPerPixel * sensitivityScale(); }

void Camfollow::Update() { gatherTouches(); }

// Once a frame, at its first step or else in its update: which finger is on
// the stick, and how far the others moved.
void Camfollow::gatherTouches() {
    const int64_t frame = gw::Time::frameCount();
    if (frame == gatheredFrame_) return;
    gatheredFrame_ = frame;
    // A stopped clock (the pause page) lets no drag through to afterwards.
    const bool live = playing() && gw::Time::timeScale() > 0;
    const auto& touches = gw::Input::touches();
    for (int i = 0; i < int(touches.size()); ++i) {
        const gw::Touch& t = touches[size_t(i)];
        if (t.phase == gw::TouchPhase::Ended || t.phase == gw::TouchPhase::Canceled) {
            Ignorevalue = -1;
            continue;
        }
        if (gw::EventSystem* events = gw::EventSystem::current())
            for (const auto& r : events->RaycastAll(t.position))
                if (gw::GameObject* go = r.gameObject.get(); go && go->name.find("Joystick") != std::string::npos) {
                    Ignorevalue = i;
                    break;
                }
        if (i != Ignorevalue && live) pendingDrag_ += t.deltaPosition;
    }
    if (!live) pendingDrag_ = glm::vec2(0);  // a drag on a page never turns the view afterwards
}

void Camfollow::FixedUpdate() {
    gatherTouches();
    if (playing()) CamUpdate();
}

void Camfollow::LateUpdate() {
    // The character and its camera target moved since the step; keep the
    // view out of walls on this frame too.
    if (playing()) placeCamera(false);
}

void Camfollow::CamUpdate() {
    const float step = gw::Time::fixedDeltaTime();
    if (Targetobj) _centre = Targetobj->transform().position();

    const float before = _angle;
    if (pendingDrag_ != glm::vec2(0)) {
        const float scale = sensitivityScale();
        _angle += RotateSpeed * kSwingPerPixel * scale * pendingDrag_.y;
        roty += kHeadingPerPixel * scale * pendingDrag_.x;
        pendingDrag_ = glm::vec2(0);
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
    placeCamera(true);
    limitSwing(before);
}

void Camfollow::placeCamera(bool step) {
    gw::Camera* cam = _cameraobj.get();
    const gw::GameObject* home = CamMainPos.get();
    if (!cam || !Targetobj || !home) return;
    const float radius = probeRadius(*cam);
    const glm::vec3 target = Targetobj->transform().position();

    // The target sits off the shoulder (and, zoomed, ahead of the body), so
    // beside a wall it can be inside it: start from the body's own axis.
    glm::vec3 origin = target, axis = target;
    if (const gw::GameObject* body = Mainplayerobj.get()) {
        axis = body->transform().position();
        axis.y = target.y;
        if (const glm::vec3 out = target - axis; glm::dot(out, out) > 1e-8f) {
            rayb = gw::Ray(axis, out);
            const float length = glm::length(out);
            if (gw::Physics::SphereCast(axis, radius, rayb.direction, hitb, length, _layermask, kSolidOnly) && !isCharacterTag(hitb.tag))
                origin = rayb.GetPoint(std::max(0.f, hitb.distance - kSkin));
        }
    }

    const glm::vec3 out = home->transform().position() - origin;
    const float full = glm::length(out);
    float allowed = full;
    bool hold = false;
    if (full > 1e-4f) {
        ray = gw::Ray(origin, out);
        if (gw::Physics::SphereCast(origin, radius, ray.direction, hit, full, _layermask, kSolidOnly)) {
            if (isCharacterTag(hit.tag)) {
                // A body in the way holds the camera where it is; a wall
                // beyond the body still keeps it on the near side.
                hold = true;
                for (const gw::RaycastHit& h : gw::Physics::RaycastAll(ray, full, _layermask, kSolidOnly))
                    if (!isCharacterTag(h.tag)) {
                        allowed = std::max(0.f, h.distance - radius);
                        break;
                    }
            } else {
                allowed = std::max(0.f, hit.distance - kSkin);
            }
        }
    } else {
        ray = gw::Ray(origin, -transform().forward());
        allowed = 0;
    }
    // The body must stay in sight too, not only the shoulder: a pillar or a
    // crate corner between the two is found by halving the distance.
    if (allowed > 0 && bodyHidden(axis, ray.GetPoint(allowed), radius)) {
        float lo = 0, hi = allowed;
        for (int i = 0; i < 5; ++i) {
            const float mid = (lo + hi) / 2;
            (bodyHidden(axis, ray.GetPoint(mid), radius) ? hi : lo) = mid;
        }
        allowed = lo;
    }
    gw::Transform& camT = cam->transform();
    // In at once, so no frame shows the inside of a wall; out again gently.
    if (allowed < boom_) boom_ = allowed;
    else if (step && !hold) boom_ += (allowed - boom_) * std::clamp(5.f * gw::Time::fixedDeltaTime(), 0.f, 1.f);

    // Whatever moved the camera off its last placement (the recoil) stays on top.
    const gw::Transform* parent = camT.parent();
    const glm::vec3 extra = camT.localPosition() - placed_;
    unframed_ = ray.GetPoint(boom_);
    const glm::vec3 at = framed(unframed_, radius, *cam, camT.rotation());
    placed_ = parent ? parent->InverseTransformPoint(at) : at;
    camT.localPosition(placed_ + extra);
}

void Camfollow::CheckHitforTimeBomb() {
    Playercontrol* p = Playercontrol::Obj.get();
    // Ahead of the player, the way it faces.
    const gw::GameObject* probe = RayPos.get();
    if (probe && gw::Physics::Raycast(probe->transform().position(), probe->transform().forward(), _hit, kWallTestLength, _layermask,
                                      kSolidOnly)) {
        if (_hit.tag.find("Wall") != std::string::npos) {
            gw::Log::info(" hit..." + _hit.tag);
            if (p) p->_isHit = true;
        }
        return;
    }
    gw::Log::info("No hit...");
    if (p) p->_isHit = false;
}
