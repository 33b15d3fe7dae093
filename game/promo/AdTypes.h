#pragma once

#include <functional>

// The promotion kit's enumerations and callback type. AdManager declares them
// as its own (AdManager::PageType and so on); they live here so the
// configuration record can name them without the orchestrator.
struct AdTypes {
    enum class PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LCPage = 4, LFPage = 5, Pause = 6, Settings = 7, Loading = 9 };
    enum class Actiontype {
        Launch_Ad = 0,
        Menu_Play = 1,
        LvlSelection_Play = 2,
        Upgrade_Play = 3,
        Lvl_Win = 4,
        Lvl_Fail = 5,
        Pause_Home = 6,
        Pause_Click = 7,
        LC_Next = 8
    };
    enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4, Gift = 5 };
    enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Gift = 5, Other = 6 };
    enum class Ad_Type { Admob = 0, IronSource = 1, EngineAds = 2, FB = 3 };
    enum class GameCategory { Driving = 0, Simulation = 1, Action = 2, Racing = 3, Casual = 4, Tapping = 5, Match3 = 6, Other = 7 };
    enum class e_publisher { Quillmoor = 0, Vellumark = 1, Brambleworks = 2, Ostrafen = 3 };
    // Called with true once a rewarded video has been watched to its reward.
    using RewardVideoCallback = std::function<void(bool rewarded)>;
};
