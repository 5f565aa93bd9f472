#pragma once
// The indices and names of the program's two scenes, for whoever loads one of them.
namespace varnhold {

struct GameSceneIds {
    static constexpr int kMenuIndex = 0;
    static constexpr const char* kMenuName = "menu";
    static constexpr int kBattleIndex = 1;
    static constexpr const char* kBattleName = "Game 1";
};

}  // namespace varnhold
