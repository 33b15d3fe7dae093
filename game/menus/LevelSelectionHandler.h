#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace gw {
class Image;
class RectTransform;
class Scrollbar;
class Text;
}  // namespace gw

// The level-selection page: a scrolling row of one button per level that
// shows which are open and marks the furthest, and starts a chosen open level
// on its way through the gun page.
class LevelSelectionHandler : public gw::Behaviour {
    GW_COMPONENT(LevelSelectionHandler, gw::Behaviour)
public:
    static inline gw::Ref<LevelSelectionHandler> _instance;

    // One entry per level, level 1 first.
    std::vector<gw::Ref<gw::GameObject>> mlist_Levels;
    std::vector<gw::Ref<gw::Image>> mlist_LvlImages;
    std::vector<gw::Ref<gw::GameObject>> _gLocks;
    std::vector<gw::Ref<gw::GameObject>> _gLvlTargets;
    std::vector<gw::Ref<gw::Text>> mlist_LevelNum;
    gw::Ref<gw::RectTransform> _content;
    gw::Ref<gw::Scrollbar> _horzBar;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Check_Locks();
    void Set_ScrollOnPosition();
    void Select_Level(int _val);
    void GotoUpgrade();

    static void Operations(gw::OperationList<LevelSelectionHandler>& ops) {
        ops("Select_Level", &LevelSelectionHandler::Select_Level)("GotoUpgrade", &LevelSelectionHandler::GotoUpgrade)(
            "Set_ScrollOnPosition", &LevelSelectionHandler::Set_ScrollOnPosition);
    }

private:
    // The highest open level, brought into the row's range.
    int unlocked() const;
};
