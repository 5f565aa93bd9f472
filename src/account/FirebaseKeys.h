#pragma once
// The key names of the account's cloud document.
#include <array>
#include <string_view>

namespace varnhold {

struct FirebaseKeys {
    static constexpr std::string_view nameKey = "Name";
    static constexpr std::string_view energyKey = "Energy";
    static constexpr std::string_view coinKey = "Coin";
    static constexpr std::string_view premCoinKey = "PremiumCoin";
    static constexpr std::string_view premiumStatusKey = "PremiumStatus";
    static constexpr std::string_view experianceKey = "Experiance";
    static constexpr std::string_view limitedOfferLastStartTime = "limitedOfferTime";
    static constexpr std::string_view limitedOfferCountEntry = "limitedOfferCountEntry";
    static constexpr std::string_view battlesResultList = "BattlesResult";
    static constexpr std::string_view spinWheelDayCount = "SpinWheelDayCount";
    static constexpr std::string_view spinWheelLastSpin = "SpinWheelLastSpin";
    // Declared for the cloud document; the account itself keeps its base under "Base0".
    static constexpr std::array<std::string_view, 4> baseKeys{"Base-0", "Base-1", "Base-2", "Base-3"};
};

}  // namespace varnhold
