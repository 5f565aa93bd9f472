#include "account/MenuStatsCanvas.h"

#include <fmt/format.h>

#include "account/EnergyController.h"
#include "account/Wallet.h"

namespace varnhold {

void MenuStatsCanvas::SetEnergy() {
    if (!isActiveAndEnabled() || !energy || !energyController) return;
    energy->text = fmt::format("{0} / {1}", energyController->energy(), EnergyController::maxEnergy);
}

void MenuStatsCanvas::SetCoin() {
    auto current = wallet.lock();
    if (!isActiveAndEnabled() || !coin || !current) return;
    coin->text = fmt::format("{0}", current->coin());
}

void MenuStatsCanvas::SetPremCion() {
    auto current = wallet.lock();
    if (!isActiveAndEnabled() || !premCoin || !current) return;
    premCoin->text = fmt::format("{0}", current->gems());
}

}  // namespace varnhold
