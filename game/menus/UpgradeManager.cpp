/*
 * Drives the gun and character pages: a button name enters OnBtnClick, which changes the browsed
 * id, and a delayed coroutine then redraws the page for that id. Both sides buy through one path
 * that works on a Shelf, a bundle of one side's data and widgets. Ids count from 1 while the lists
 * count from 0, so lookups subtract one. Picking an owned gun leads to the character page, and
 * picking an owned character stores it and starts the level load.
 */
#include "game/menus/UpgradeManager.h"

#include <algorithm>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneManager.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ads/FirebaseController.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticVariables.h"
#include "game/menus/MenuHandler.h"
#include "game/promo/AdManager.h"
#include "game/uianim/ButtonHighLightScript.h"
#include "game/uianim/FadeInOut.h"

namespace {

// Seconds a redraw waits. A press during the wait changes the id that the redraw then reads.
constexpr float kBrowseDelay = 0.15f;
constexpr float kOpenDelay = 0.1f;
constexpr float kCharacterSwapDelay = 0.4f;
constexpr float kFadeDelay = 0.01f;
constexpr float kSlideDistance = 5;
constexpr float kSlideTime = 1.15f;
// Share of the remaining way covered per second: a frame of 0.02 seconds closes 10% of the gap.
constexpr float kCameraGlide = 5;
constexpr float kLoadDelay = 1;

// An index outside the list gives the fallback, so lists of unequal length read as 0, empty text
// or a null reference. The sign is tested first, because the cast would turn -1 into a huge
// number.
template <class T>
T at(const std::vector<T>& list, int index, T fallback = {}) {
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : fallback;
}

void setText(const gw::Ref<gw::Text>& t, const std::string& value) {
    if (gw::Text* text = t.get()) text->text = value;
}

// Shows the models' entry `index` alone.
void showOnly(const std::vector<gw::Ref<gw::GameObject>>& models, int index) {
    // All go off first, so an index outside the list leaves no model showing.
    for (const auto& m : models) gw::SetActive(m, false);
    if (gw::GameObject* m = at(models, index).get()) m->SetActive(true);
}

// A stored id brought into 1..count; a damaged one is said and replaced.
int storedId(int stored, int count, const char* what) {
    // An empty list has no valid id, so the stored one passes through unchanged. Otherwise 7 with
    // five items becomes 1; the setting itself is not rewritten here.
    if (count <= 0 || (stored >= 1 && stored <= count)) return stored;
    gw::Log::warningf("Stored {} {} is outside 1..{}; showing 1", what, stored, count);
    return 1;
}

// Gun id 3 has index 2, so its counter is "WatchVideo_Gun2". Changing this form would orphan the
// progress already stored.
std::string videoKey(const char* prefix, int index) { return prefix + std::to_string(index); }

}  // namespace

// The gun side or the character side of the pages: one purchase and one
// availability check serve both.
struct UpgradeManager::Shelf {
    bool gun;
    // A copy, unlike the references below, so a caller can point the shelf at another item than
    // the browsed one.
    int id;
    // These references reach into the manager's own members, so a Shelf must not outlive the
    // manager that made it.
    const std::vector<int>& cost;
    const std::vector<int>& videos;
    const gw::Ref<gw::Text>& priceText;
    const gw::Ref<gw::GameObject>& buyButton;
    const gw::Ref<gw::GameObject>& coinIcon;
    const gw::Ref<gw::GameObject>& videoIcon;
    const gw::Ref<gw::GameObject>& watchCaption;
    const char* videoKeyPrefix;  // "WatchVideo_Gun" + 0-based index
    const char* eventPrefix;     // + id + "_Call" / "_Finish"
    const char* unlockedToast;
    bool (*owned)(int id);
    void (*unlock)(int id);

    int index() const { return id - 1; }
    int watched() const { return gw::Settings::GetInt(videoKey(videoKeyPrefix, index()), 0); }
    // An item without an entry needs 0 videos and is therefore sold for coins.
    int required() const { return at(videos, index()); }
    int price() const { return at(cost, index()); }
    std::string progress(int count) const { return std::to_string(count) + "/" + std::to_string(required()); }
};

// The values are matched to Shelf's fields by position. Swapping two of the same type, such as the
// two icons, would still compile, so keep both builders in step with the struct.
UpgradeManager::Shelf UpgradeManager::gunShelf() {
    return {true, mi_GunID, mi_GunCost, WatchVideoCount_Gun, Text_GunCost, mg_BtnBuyGun, _gCoinGun, _gVideoGun, gWatchTxtGun,
            "WatchVideo_Gun", "RewardVideo_Upgrade_Gun_", "Gun Unlocked Successfully!", &StaticVariables::IsGunUnlocked,
            &StaticVariables::UnlockGun};
}

UpgradeManager::Shelf UpgradeManager::characterShelf() {
    return {false, mi_CharID, mi_CharacterCost, WatchVideoCount_Char, Text_CharacterCost, mg_BtnBuyCharacter, _gCoinChar, _gVideoChar,
            gWatchTxtChar, "WatchVideo_Char", "RewardVideo_Upgrade_Char_", "Character Unlocked Successfully!",
            &StaticVariables::IsCharUnlocked, &StaticVariables::UnlockChar};
}

void UpgradeManager::Awake() {
    _instance = this;
    SoundManager::ApplySoundStatus();
    gw::Settings::Batch counters;  // one commit for all of them, not one per item
    // Only missing counters are written; setting them all to 0 would wipe the videos already
    // watched.
    for (size_t i = 0; i < mg_Characters.size(); ++i)
        if (const std::string key = videoKey("WatchVideo_Char", int(i)); !gw::Settings::HasKey(key)) gw::Settings::SetInt(key, 0);
    for (size_t i = 0; i < mg_Guns.size(); ++i)
        if (const std::string key = videoKey("WatchVideo_Gun", int(i)); !gw::Settings::HasKey(key)) gw::Settings::SetInt(key, 0);
    // Recorded before a slide can move the models. A null model still adds an entry, which keeps
    // these indices in line with mg_Characters.
    for (const auto& c : mg_Characters) characterRest_.push_back(c ? c->transform().localPosition() : glm::vec3(0));
}

// Starts again from the stored choices, so an item that was browsed but not selected is dropped.
void UpgradeManager::OnEnable() {
    mi_GunID = storedId(StaticVariables::_iSelectedGun(), int(mg_Guns.size()), "SelectedGun");
    mi_CharID = storedId(StaticVariables::_iSelectedChar(), int(mg_Characters.size()), "SelectedChar");
}

void UpgradeManager::OnDestroy() {
    // Another manager may have taken over _instance in its Awake before this one goes, and its
    // reference must stay.
    if (_instance.get() == this) _instance = {};
}

void UpgradeManager::Update() {
    if (canMove) moveShowroomCamera(gw::Time::deltaTime());
}

// Glides toward the CamPos point of the browsed gun by a fraction of what remains, so the move is
// fast at first and slows near the end. Without a camera or a point for that gun, it stays put.
void UpgradeManager::moveShowroomCamera(float dt) {
    gw::GameObject* cam = _gUpgradeCam.get();
    gw::GameObject* point = at(CamPos, mi_GunID - 1).get();
    if (!cam || !point) return;
    // A long frame must not overshoot: 0.3 seconds gives 1.5, which is cut to 1 and lands exactly
    // on the point.
    const float t = std::clamp(dt * kCameraGlide, 0.f, 1.f);
    gw::Transform& from = cam->transform();
    const gw::Transform& to = point->transform();
    from.position(from.position() + (to.position() - from.position()) * t);
    // Normalised linear blend, taking the short way round.
    glm::quat a = from.rotation(), b = to.rotation();
    // A quaternion and its negative are the same rotation, so the flip changes the path and not
    // the goal. The weighted sum is shorter than unit length, hence the normalise after it.
    if (glm::dot(a, b) < 0) b = -b;
    from.rotation(glm::normalize(a * (1 - t) + b * t));
}

// Dispatches on the button's name. The next and previous branches keep the ids within 1..count,
// which SelectCharacter and the display routines don't check themselves.
void UpgradeManager::OnBtnClick(std::string _str) {
    SoundManager::Click();
    const int guns = int(mg_Guns.size()), characters = int(mg_Characters.size());
    if (_str == "Btn_NextGun") {
        if (mi_GunID < guns) {
            ++mi_GunID;
            StartCoroutine(Dispaly_Gun(kBrowseDelay));
        }
    } else if (_str == "Btn_PrevGun") {
        // Id 1 is the first gun; below it there is nothing to show or select.
        if (mi_GunID > 1) {
            --mi_GunID;
            StartCoroutine(Dispaly_Gun(kBrowseDelay));
        }
    } else if (_str == "Btn_NextChar") {
        if (mi_CharID < characters) SelectCharacter(mi_CharID + 1);
    } else if (_str == "Btn_PrevChar") {
        if (mi_CharID > 1) SelectCharacter(mi_CharID - 1);
    } else if (_str == "Btn_SelectGun") {
        // Only an unlocked gun is stored as the selection.
        if (StaticVariables::IsGunUnlocked(mi_GunID)) {
            FirebaseController::LogEvent("Gun_UpgradePage_Play");
            if (MenuHandler* menu = MenuHandler::_instance.get()) {
                menu->Call_Upgrade(0, false);
                menu->Call_Upgrade(1, true);
            }
            StaticVariables::_iSelectedGun(mi_GunID);
            Enable_CharacterUpgrade();
        } else {
            // On a locked gun the press becomes a purchase attempt. It does not select the gun
            // afterwards; that takes another press.
            OnBtnClick("Btn_BuyGun");
        }
    } else if (_str == "Btn_SelectChar") {
        if (StaticVariables::IsCharUnlocked(mi_CharID)) {
            StaticVariables::_iSelectedChar(mi_CharID);
            LoadLevel();
        } else {
            OnBtnClick("Btn_BuyChar");
        }
    } else if (_str == "Btn_BuyGun") {
        PurchaseCheckGun();
    } else if (_str == "Btn_BuyChar") {
        PurchaseCheckCharacter();
    } else if (_str == "Btn_CloseGunSel") {
        if (MenuHandler* menu = MenuHandler::_instance.get()) {
            menu->Call_Upgrade(0, false);
            menu->Call_LvlSel(true);
        }
    } else if (_str == "Btn_CloseCharSel") {
        if (MenuHandler* menu = MenuHandler::_instance.get()) {
            menu->Call_Upgrade(0, true);
            menu->Call_Upgrade(1, false);
        }
        // Runs after the page switch and goes back to the stored gun.
        Enable_GunUpgrade();
    } else if (_str == "Btn_BuyGrenades" || _str == "Btn_BuyTimeBomb") {
        const bool grenade = _str == "Btn_BuyGrenades";
        const int price = grenade ? kGrenadePrice : kTimeBombPrice;
        const int coins = StaticVariables::_iTotalCoins();
        // Exactly the price is enough; with less, the press ends here without a message.
        if (coins < price) return;
        // The payment and the added item share one batch, which lasts to the end of this branch.
        // With 2000 coins, a grenade leaves 1250.
        gw::Settings::Batch purchase;
        StaticVariables::_iTotalCoins(coins - price);
        if (grenade) StaticVariables::_iGrenadeCount(StaticVariables::_iGrenadeCount() + 1);
        else StaticVariables::_iTimeBombCount(StaticVariables::_iTimeBombCount() + 1);
        Update_Cosumables();
    }
}

void UpgradeManager::Enable_GunUpgrade() {
    FirebaseController::LogEvent("Gun_UpgradePage");
    mi_GunID = storedId(StaticVariables::_iSelectedGun(), int(mg_Guns.size()), "SelectedGun");
    canMove = true;
    gw::SetActive(_gOfcEnvi, false);
    if (gw::GameObject* cam = _gUpgradeCam.get())
        if (gw::GameObject* point = at(CamPos, mi_GunID - 1).get()) {
            // On opening, the camera jumps straight to the selected gun's point; later browsing
            // glides from there.
            cam->transform().position(point->transform().position());
            cam->transform().rotation(point->transform().rotation());
        }
    StartCoroutine(Dispaly_Gun(kOpenDelay));
}

void UpgradeManager::Enable_CharacterUpgrade() {
    FirebaseController::LogEvent("Character_UpgradePage");
    gw::SetActive(_gOfcEnvi, true);
    mi_CharID = storedId(StaticVariables::_iSelectedChar(), int(mg_Characters.size()), "SelectedChar");
    StartCoroutine(Dispaly_Character(kOpenDelay));
}

// Redraws the whole gun page after the wait. The id is read only after the wait, so when quick
// presses start several of these, each draws the gun browsed by then and not the one it was
// started for.
gw::Routine UpgradeManager::Dispaly_Gun(float _delay) {
    co_await gw::WaitForSeconds{_delay};
    const int i = mi_GunID - 1;
    showOnly(mg_Guns, i);
    gw::SetActive(mg_BtnNextGun, mi_GunID < int(mg_Guns.size()));
    gw::SetActive(mg_BtnPrevGun, mi_GunID > 1);
    setText(AccuracyTxt, std::to_string(at(AccuracyValues, i)) + "%");
    setText(DamageTxt, std::to_string(at(DamageValues, i)) + "%");
    setText(ReloadSpeedTxt, std::to_string(at(ReloadSpeedValue, i)) + "%");
    setText(Text_GunName, at(ms_GunNames, i));
    // Comes last and uses the same id, so the buy button matches the model just shown.
    Check_GunAvailability();
}

gw::Routine UpgradeManager::Dispaly_Character(float _delay) {
    // Id 0 would give index -1 and hide every model.
    if (mi_CharID == 0) mi_CharID = 1;
    co_await gw::WaitForSeconds{_delay};
    const int i = mi_CharID - 1;
    showOnly(mg_Characters, i);
    if (gw::GameObject* model = at(mg_Characters, i).get()) {
        // Without a recorded rest position, the model's present place serves instead.
        const glm::vec3 rest = at(characterRest_, i, model->transform().localPosition());
        // A slide still running would keep moving the model, so it is stopped before the model is
        // put back. The new slide begins kSlideDistance away along z: a rest z of 2 starts at 7.
        gw::Tween::Stop(model);
        model->transform().localPosition(rest);
        gw::Tween::MoveFrom(model, gw::Tween::Hash("z", rest.z + kSlideDistance, "time", kSlideTime, "islocal", true, "easetype",
                                                   gw::EaseType::linear));
    }
    gw::SetActive(mg_BtnNextChar, mi_CharID < int(mg_Characters.size()));
    gw::SetActive(mg_BtnPrevChar, mi_CharID > 1);
    setText(Text_CharacterName, at(ms_CharacterNames, i));
    Check_CharacterAvailability();
}

void UpgradeManager::SelectGun(int ID) {
    mi_GunID = ID;
    StartCoroutine(Dispaly_Gun(kBrowseDelay));
}

// The fade is called at once, while the model changes only after kCharacterSwapDelay.
void UpgradeManager::SelectCharacter(int ID) {
    mi_CharID = ID;
    if (FadeInOut* fade = FadeInOut::_instance.get()) fade->Call_Fade(kFadeDelay);
    StartCoroutine(Dispaly_Character(kCharacterSwapDelay));
}

// Picks one of three states: owned hides the buy button, videos still due show progress, and
// otherwise the coin price shows. With 3 videos required, 1 watched shows "1/3" and the video
// icon; with none required, the coin icon and price show.
void UpgradeManager::checkAvailability(const Shelf& shelf) {
    gw::GameObject* buy = shelf.buyButton.get();
    if (shelf.owned(shelf.id)) {
        if (buy) buy->SetActive(false);
        return;
    }
    const int watched = shelf.watched();
    const bool byVideo = watched < shelf.required();
    if (buy) buy->SetActive(true);
    gw::SetActive(shelf.coinIcon, !byVideo);
    gw::SetActive(shelf.videoIcon, byVideo);
    gw::SetActive(shelf.watchCaption, byVideo);
    setText(shelf.priceText, byVideo ? shelf.progress(watched) : std::to_string(shelf.price()));
    // The buy button pulses only when a press would unlock something now.
    if (auto* pulse = buy ? buy->GetComponent<ButtonHighLightScript>() : nullptr)
        pulse->enabled(byVideo || StaticVariables::_iTotalCoins() >= shelf.price());
}

void UpgradeManager::Check_GunAvailability() {
    // Index -1 would read a counter that belongs to no gun.
    if (mi_GunID <= 0) return;
    checkAvailability(gunShelf());
}

void UpgradeManager::Check_CharacterAvailability() { checkAvailability(characterShelf()); }

// Videos come before coins: while any are still due, a press asks for a video and takes no coins.
// The coin price applies once the count is reached or where no videos are required.
void UpgradeManager::purchaseCheck(const Shelf& shelf) {
    if (shelf.watched() < shelf.required()) {
        FirebaseController::LogEvent(shelf.eventPrefix + std::to_string(shelf.id) + "_Call");
        AdManager* kit = AdManager::instance.get();
        if (!kit) return;
        // The video pays for the item it was asked for, whatever is shown when it ends.
        kit->ShowRewardVideoWithCallback([self = gw::Ref<UpgradeManager>(this), gun = shelf.gun, id = shelf.id](bool result) {
            // The video can end after this page is gone, so the reference is checked before use.
            UpgradeManager* me = self.get();
            if (!result || !me) return;
            // Builds the shelf afresh, which takes the id browsed now, and then puts back the id
            // the video was requested for.
            Shelf paid = gun ? me->gunShelf() : me->characterShelf();
            paid.id = id;
            me->videoWatched(paid);
        });
        return;
    }
    const int coins = StaticVariables::_iTotalCoins();
    if (coins < shelf.price()) {
        if (AdManager::instance) AdManager::ShowToast("You have insufficient coins");
        return;
    }
    {
        // Payment and unlock belong together; the batch closes before the button is refreshed.
        gw::Settings::Batch purchase;
        StaticVariables::_iTotalCoins(coins - shelf.price());
        shelf.unlock(shelf.id);
    }
    checkAvailability(shelf);
}

// Counts one finished video and unlocks the item when the count reaches the requirement. With 3
// required and 2 stored, this video makes 3 and unlocks; with 1 stored, it only changes the text
// to "2/3".
void UpgradeManager::videoWatched(const Shelf& shelf) {
    FirebaseController::LogEvent(shelf.eventPrefix + std::to_string(shelf.id) + "_Finish");
    const int count = shelf.watched() + 1;
    {
        // The last video's count and the unlock it earns are saved together.
        gw::Settings::Batch watched;
        gw::Settings::SetInt(videoKey(shelf.videoKeyPrefix, shelf.index()), count);
        if (count == shelf.required()) shelf.unlock(shelf.id);
    }
    setText(shelf.priceText, shelf.progress(count));
    if (count != shelf.required()) return;
    checkAvailability(shelf);
    AdManager::ShowToast(shelf.unlockedToast);
}

void UpgradeManager::PurchaseCheckGun() { purchaseCheck(gunShelf()); }

void UpgradeManager::PurchaseCheckCharacter() { purchaseCheck(characterShelf()); }

void UpgradeManager::Update_Cosumables() {
    setText(Text_GrenadeCount, " " + std::to_string(StaticVariables::_iGrenadeCount()));
    setText(Text_TimeBombCount, " " + std::to_string(StaticVariables::_iTimeBombCount()));
}

void UpgradeManager::Call_Consumables(bool _st) {
    // Bound to buttons too, which all click.
    SoundManager::Click();
    gw::SetActive(_gConumables, _st);
    // The counts may have changed while the panel was hidden.
    Update_Cosumables();
}

void UpgradeManager::LoadLevel() {
    // Stored here as well, so a direct call also loads with the browsed character.
    StaticVariables::_iSelectedChar(mi_CharID);
    for (const auto& c : mg_Characters) gw::SetActive(c, false);
    gw::SetActive(Loading, true);
    // The method is named by a string, so a rename must change this, too, along with its entry in
    // Operations. The loading screen is already up during the wait.
    Invoke("load", kLoadDelay);
}

void UpgradeManager::load() {
    const int level = StaticVariables::_iSelectedLevel();
    const std::string scene = StaticVariables::SceneForLevel(level);
    // A level without a scene ends in a log entry, and levelLoad_ keeps what it held.
    if (scene.empty()) {
        gw::Log::errorf("Level {} is in none of the environments; nothing to load", level);
        return;
    }
    levelLoad_ = gw::SceneManager::LoadSceneAsync(scene);
}
