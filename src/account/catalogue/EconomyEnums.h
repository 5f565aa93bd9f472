#pragma once
// The fixed enumerations of the item catalogue and the economy, with their names for data files and texts.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace varnhold {

// The numeric values are stored and compared, so they never change.
enum class TypeAttack : int32_t { Range = 0, Field = 1, Melee = 2, RangeMelee = 3 };
enum class TypeRarity : int32_t { Normal = 0, Great = 1, Epic = 2, Legendary = 3 };
enum class TypeCurrency : int32_t { Gold = 0, Gems = 1, Energy = 2 };
// Declared order is also the grouping order of the inventory; Sell and All only name filter tabs.
enum class CategoriesTower : int32_t { Damage = 0, Debuff = 1, Splash = 2, Sell = 3, All = 4 };
enum class TypeChest : int32_t { Wooden = 0, Silver = 1, Gold = 2, Legendary = 3 };
enum class TowerEffect : int32_t { Poison = 0, Deceleration = 1 };
enum class TowerTarget : int32_t {
    Hp = 0,
    Speed = 1,
    Attack = 2,
    AttackSpeed = 3,
    HpPercent = 4,
    SpeedPercent = 5,
    AttackPercent = 6,
    AttackSpeedPercent = 7
};
enum class TypeBase : int32_t { Human = 0 };

// Names of an enumeration's values, indexed by value.
template <class E>
struct EnumNames;

template <>
struct EnumNames<TypeAttack> {
    static constexpr std::array<std::string_view, 4> names{"Range", "Field", "Melee", "RangeMelee"};
};
template <>
struct EnumNames<TypeRarity> {
    static constexpr std::array<std::string_view, 4> names{"Normal", "Great", "Epic", "Legendary"};
};
template <>
struct EnumNames<TypeCurrency> {
    static constexpr std::array<std::string_view, 3> names{"Gold", "Gems", "Energy"};
};
template <>
struct EnumNames<CategoriesTower> {
    static constexpr std::array<std::string_view, 5> names{"Damage", "Debuff", "Splash", "Sell", "All"};
};
template <>
struct EnumNames<TypeChest> {
    static constexpr std::array<std::string_view, 4> names{"Wooden", "Silver", "Gold", "Legendary"};
};
template <>
struct EnumNames<TowerEffect> {
    static constexpr std::array<std::string_view, 2> names{"Poison", "Deceleration"};
};
template <>
struct EnumNames<TowerTarget> {
    static constexpr std::array<std::string_view, 8> names{
        "Hp",        "Speed",        "Attack",        "AttackSpeed",
        "HpPercent", "SpeedPercent", "AttackPercent", "AttackSpeedPercent"};
};
template <>
struct EnumNames<TypeBase> {
    static constexpr std::array<std::string_view, 1> names{"Human"};
};

// The name of a value; empty for a value outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
    const auto index = static_cast<size_t>(value);
    return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : std::string_view{};
}

// The value of a name (exact spelling); nothing for an unknown name.
template <class E>
constexpr std::optional<E> ParseEnum(std::string_view text) {
    for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
        if (EnumNames<E>::names[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace varnhold
