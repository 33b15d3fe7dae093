#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace gw {

class Button;
class ConsentService;
class GameObject;
class Image;
class Text;

// Our consent form: a top-most canvas over whatever scene is showing, that
// says what is asked and why, with "Consent", "Do not consent" and "Manage
// options" (the purposes one by one, then back or confirm). It survives
// scene loads until the player has chosen.
class ConsentForm : public Behaviour {
    GW_COMPONENT(ConsentForm, Behaviour)
public:
    static constexpr int kSortingOrder = 32000;

    static ConsentForm* Show(ConsentService& service);

    bool showingOptions() const;
    // The purposes switched on in the options page.
    const std::vector<std::string>& granted() const { return granted_; }

    // The service is going away first.
    void detach() { service_ = nullptr; }
    // Quitting with the form up is no answer, and no dismissal either.
    void OnApplicationQuit() override { detach(); }
    void OnDestroy() override;

private:
    void build();
    void showOptions(bool on);
    void togglePurpose(size_t index);
    void drawPurpose(size_t index);
    void finish(std::vector<std::string> granted);

    ConsentService* service_ = nullptr;  // outlives the form but for detach()
    Ref<GameObject> mainPage_, optionsPage_;
    std::vector<Ref<Text>> purposeLabels_;
    std::vector<Ref<Image>> purposeBacks_;
    std::vector<std::string> granted_;
};

}  // namespace gw
