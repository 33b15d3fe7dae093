#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Core.h"

namespace gw {
class SceneLoadOperation;
class Text;
}  // namespace gw

// The gun and character pages between level selection and play: a showroom
// to browse, unlock (coins or rewarded videos) and pick from, the
// consumables for sale, and the load of the chosen level's scene.
class UpgradeManager : public gw::Behaviour {
    GW_COMPONENT(UpgradeManager, gw::Behaviour)
public:
    static inline gw::Ref<UpgradeManager> _instance;
    static constexpr int kGrenadePrice = 750;
    static constexpr int kTimeBombPrice = 1050;

    int mi_GunID = 1;
    int mi_CharID = 1;
    std::vector<gw::Ref<gw::GameObject>> mg_Guns;
    std::vector<gw::Ref<gw::GameObject>> mg_Characters;
    std::vector<std::string> ms_GunNames;
    std::vector<std::string> ms_CharacterNames;
    gw::Ref<gw::Text> Text_GunName;
    gw::Ref<gw::Text> Text_CharacterName;
    std::vector<int> mi_GunCost;
    std::vector<int> mi_CharacterCost;
    std::vector<int> WatchVideoCount_Gun;
    std::vector<int> WatchVideoCount_Char;
    gw::Ref<gw::Text> Text_GunCost;
    gw::Ref<gw::Text> Text_CharacterCost;
    gw::Ref<gw::GameObject> mg_BtnBuyGun;
    gw::Ref<gw::GameObject> mg_BtnBuyCharacter;
    gw::Ref<gw::GameObject> _gCoinGun;
    gw::Ref<gw::GameObject> _gCoinChar;
    gw::Ref<gw::GameObject> _gVideoGun;
    gw::Ref<gw::GameObject> _gVideoChar;
    gw::Ref<gw::GameObject> gWatchTxtGun;
    gw::Ref<gw::GameObject> gWatchTxtChar;
    gw::Ref<gw::GameObject> mg_BtnNextGun;
    gw::Ref<gw::GameObject> mg_BtnPrevGun;
    gw::Ref<gw::GameObject> mg_BtnNextChar;
    gw::Ref<gw::GameObject> mg_BtnPrevChar;
    gw::Ref<gw::Text> AccuracyTxt;
    gw::Ref<gw::Text> DamageTxt;
    gw::Ref<gw::Text> ReloadSpeedTxt;
    std::vector<int> AccuracyValues;
    std::vector<int> DamageValues;
    std::vector<int> ReloadSpeedValue;
    gw::Ref<gw::GameObject> _gConumables;
    gw::Ref<gw::Text> Text_GrenadeCount;
    gw::Ref<gw::Text> Text_TimeBombCount;
    gw::Ref<gw::GameObject> Loading;
    gw::Ref<gw::GameObject> _gOfcEnvi;
    gw::Ref<gw::GameObject> _gUpgradeCam;
    std::vector<gw::Ref<gw::GameObject>> CamPos;
    bool canMove = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void OnBtnClick(std::string _str);
    void Enable_GunUpgrade();
    void Enable_CharacterUpgrade();
    gw::Routine Dispaly_Gun(float _delay);
    gw::Routine Dispaly_Character(float _delay);
    void SelectGun(int ID);
    void SelectCharacter(int ID);
    void Check_GunAvailability();
    void Check_CharacterAvailability();
    void PurchaseCheckGun();
    void PurchaseCheckCharacter();
    void Update_Cosumables();
    void Call_Consumables(bool _st);
    void LoadLevel();
    void load();

    // The load started by `load`, for the loading bar; null before it.
    const std::shared_ptr<gw::SceneLoadOperation>& levelLoad() const { return levelLoad_; }

    static void Operations(gw::OperationList<UpgradeManager>& ops) {
        ops("OnBtnClick", &UpgradeManager::OnBtnClick)("Call_Consumables", &UpgradeManager::Call_Consumables)(
            "SelectGun", &UpgradeManager::SelectGun)("SelectCharacter", &UpgradeManager::SelectCharacter)(
            "load", &UpgradeManager::load);
    }

private:
    // What differs between the gun and the character side of the pages.
    struct Shelf;
    Shelf gunShelf();
    Shelf characterShelf();
    void checkAvailability(const Shelf& shelf);
    void purchaseCheck(const Shelf& shelf);
    void videoWatched(const Shelf& shelf);
    void moveShowroomCamera(float dt);

    std::shared_ptr<gw::SceneLoadOperation> levelLoad_;
    // Where each character model rests; a slide always starts from there, so
    // browsing fast never leaves a model off its spot.
    std::vector<glm::vec3> characterRest_;
};
