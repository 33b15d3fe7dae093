#include "content/kit/Showroom.h"

#include <string>

#include "content/kit/CharacterLooks.h"
#include "content/kit/GunLooks.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"

namespace gw::content {

GunShowroom buildGunShowroom(int gunCount) {
    GunShowroom s;
    s.root = GameObject::Create("GunShowroom");
    s.camera = GameObject::Create("_gUpgradeCam", s.root);
    s.camera->tag = "MainCamera";
    s.camera->AddComponent<Camera>();
    s.menuView = GameObject::Create("MenuViewPoint", s.root);
    s.menuView->transform().position({0, 1.5f, -4});
    s.camera->transform().position(s.menuView->transform().position());
    for (int i = 0; i < gunCount; ++i) {
        GameObject* gun = GunLooks::build(*s.root, i);
        gun->transform().position({float(i) * 2, 1, 0});
        gun->SetActive(false);
        s.guns.push_back(gun);
        GameObject* point = GameObject::Create("CamPos" + std::to_string(i + 1), s.root);
        point->transform().position({float(i) * 2, 1.1f, -0.8f});
        s.camPoints.push_back(point);
    }
    return s;
}

CharacterStage buildCharacterStage() {
    CharacterStage s;
    s.envi = GameObject::Create("_gOfcEnvi");
    s.envi->transform().position({500, 0, 0});
    GameObject* cam = GameObject::Create("StageCamera", s.envi);
    cam->transform().position({0, 1.2f, -4});
    cam->AddComponent<Camera>()->depth = 1;
    for (int i = 0; i < CharacterLooks::count(); ++i) {
        GameObject* model = GameObject::Create("Character" + std::to_string(i + 1), s.envi);
        CharacterLooks::buildPlayer(*model, i, {0});
        model->transform().localRotation(Transform::Euler({0, 180, 0}));
        model->SetActive(false);
        s.characters.push_back(model);
    }
    s.envi->SetActive(false);
    return s;
}

void applyMenuLook() {}

}  // namespace gw::content
