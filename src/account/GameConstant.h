/*
 * Gathers compile-time values and the pool of bot names in one struct, so code reads them without
 * an object or any state to set up. PlayerAccount.cpp takes the tower level cap and the length of
 * the battle list from here. The two GetBotName overloads build on the name pool: one is handed
 * its random source, the other finds one itself.
 */
#pragma once
// The fixed numbers of battles and of the economy, shared by the battle and the account.
#include <array>
#include <string>
#include <string_view>

namespace varnhold {

namespace platform {
// A declaration is enough here, because the struct only takes a reference to it; the source that
// draws numbers from it needs the full definition.
class Random;
}

struct GameConstant {
    static constexpr float unitUpgradeConstant = 0.1f;
    static constexpr float castleUpgradeConstan = 0.05f;
    static constexpr float towerUpgradeConstant = 0.03f;
    static constexpr int disconnectTime = 20;
    static constexpr int maxUnitLvl = 3;
    // Inclusive: UpgradeTowerInInventory refuses a tower already at 9, and FillInventory stops at
    // a stored level outside 1 to 9.
    static constexpr int maxTowerLvl = 9;
    static constexpr int battlesForLvlUp = 10;
    static constexpr int maxBaseLvl = 89;
    static constexpr int winExperience = 1;
    // Coins and premium coins of the three win cases keep the ratio 100 to 1: 100 and 1, 200 and
    // 2, 300 and 3.
    static constexpr int winDoeToLeavCoin = 100;
    static constexpr int winDoeToLeavPremiumCoin = 1;
    static constexpr int winTimeIsGoneCoin = 200;
    static constexpr int winTimeIsGonePremiumCoin = 2;
    static constexpr int winCastleDestroyCoin = 300;
    static constexpr int winCastleDestroyPremiumCoin = 3;
    static constexpr int loseExperience = 1;
    static constexpr int loseCoin = 0;
    static constexpr int losePremiumCoin = 0;
    static constexpr std::string_view prefixNotification = "{*}";
    static constexpr int offerTime = 6;
    static constexpr int refreshOfferTime = 30;
    static constexpr int limitedOfferGems = 300;
    static constexpr int limitedOfferGold = 15000;
    // StartLayout gives a new account PlayerAccount::StartCoinCount instead, so a change here does
    // not reach it.
    static constexpr int defaultCoin = 1000;
    // AddStartBattleResult drops the oldest entry at this size, and BattleResultParser reads the
    // keys "0" to "9" because of it; a smaller value would leave the higher stored keys unread.
    static constexpr int battleResultListCount = 10;

    // Tower efficiency coefficients, by attack type and category.
    static constexpr float fildDamageCoefficient = 2.0f;
    static constexpr float rangeDamageCoefficient = 1.0f;
    static constexpr float deBuffCoefficient = 1.5f;
    static constexpr float oneTargetCoefficient = 1.0f;
    static constexpr float splashCoefficient = 1.5f;

    // The names the computer opponent takes.
    static constexpr std::array<std::string_view, 70> BotNames{
        "Icianandelag", "Eyannabe",     "Ziardneya",    "Maeli",        "Colan",        "Kristanita",
        "Yoshw",        "Jeressahky",   "Fordean",      "Prichor",      "Ileenalari",   "Gradeltyan",
        "Rnabella",     "Rylliora",     "Ubanjinezare", "Quintonyakod", "Llarshastro",  "Manemonala",
        "Eranzaaa",     "Chengerma",    "Ylian",        "Nadoi",        "Ceanosan",     "Dinard",
        "Silviaha",     "Vadnestil",    "Rynara",       "Njaydenie",    "Palmanuel",    "Fidel",
        "Liora",        "Garley",       "Naela",        "Garibellavan", "Umerri",       "Tamy",
        "Alyaakodako",  "Qalassicad",   "Jobaaaaaaaaa", "Willerinaye",  "Toniche",      "Zizellsierg",
        "Rvin",         "Xtoneyalaha",  "Jena",         "Onelle",       "Pacomony",     "Mekoaaaa",
        "Wenanettello", "Arleynandis",  "Mart",         "Quilli",       "Ughbyaakodav", "Ncoleth",
        "Ilikassi",     "Bineastracia", "Ffiel",        "Tone",         "Wynnetherann", "Jocascath",
        "Vileyn",       "Iannahir",     "Vingoaaaaaa",  "Marlenned",    "Temusokeral",  "Lsperretange",
        "Mimimil",      "Deolandra",    "Fahanetterr",  "Mienda",
    };

    // A random bot name with a number below 1000 appended ("Maeli537"), from the current engine's gameplay
    // random source.
    static std::string GetBotName();
    static std::string GetBotName(platform::Random& random);
};

}  // namespace varnhold
