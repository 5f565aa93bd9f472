#pragma once
// The named game moments that make a sound; the audio data maps each one to clips and a channel.
#include <array>
#include <cstdint>
#include <string_view>

#include "account/catalogue/EconomyEnums.h"

namespace varnhold {

// The numeric values are stored in data, so they never change.
enum class TypeSoundEvent : int32_t {
    Win = 0,
    Lose = 1,
    LvlUp = 2,
    SpawnUnit = 3,
    SpawnTower = 4,
    PulingTower = 5,
    StartFight = 6,
    Buy = 7,
    UpgradedItem = 8,
    GetMoney = 9,
    OpenChest = 10,
    ButtonClick = 11,
    OpenModalWindow = 12,
    KillThem = 13,
    NotYet = 14,
    SpinWheel = 15,
    SpinWin = 16,
};

template <>
struct EnumNames<TypeSoundEvent> {
    static constexpr std::array<std::string_view, 17> names{
        "Win",    "Lose",         "LvlUp",    "SpawnUnit", "SpawnTower",  "PulingTower",     "StartFight",
        "Buy",    "UpgradedItem", "GetMoney", "OpenChest", "ButtonClick", "OpenModalWindow", "KillThem",
        "NotYet", "SpinWheel",    "SpinWin"};
};

}  // namespace varnhold
