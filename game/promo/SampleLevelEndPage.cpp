/*
 * Awake deactivates the object, showPage activates it and slides the panel in, and the buttons
 * leave by loading a scene.
 */
#include "game/promo/SampleLevelEndPage.h"

#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"

void SampleLevelEndPage::Awake() { gameObject()->SetActive(false); }

void SampleLevelEndPage::showPage() {
    gameObject()->SetActive(true);
    gw::GameObject* panel = PopUp.get();
    // Without a panel the page still appears, just without the slide.
    if (!panel) return;
    gw::Tween::Stop(panel);
    const float y = panel->transform().localPosition().y;
    // A panel resting at y 40 starts at 1040 and springs back.
    gw::Tween::MoveFrom(panel, gw::Tween::Hash("y", y + 1000, "time", 0.4f, "islocal", true, "easetype", gw::EaseType::spring));
}

void SampleLevelEndPage::reloadScene() {
    if (gw::Scene* scene = gw::SceneManager::GetActiveScene()) gw::SceneManager::LoadScene(scene->name());
}

void SampleLevelEndPage::RetryBtnClick() { reloadScene(); }

void SampleLevelEndPage::Close() { gw::SceneManager::LoadScene("MenuSample"); }
