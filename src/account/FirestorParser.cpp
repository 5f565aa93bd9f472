#include "account/FirestorParser.h"

namespace varnhold {

void FirestorParser::ParseData(const AccountDictionary&, PlayerAccount&) {}

void FirestorParser::ReadWallet(const AccountDictionary& data) {
    // Read and discarded: the wallet is filled from the start layout instead.
    if (data.Has("Coin")) (void)data.GetInt("Coin");
    (void)data.GetInt("PremiumCoin");
}

}  // namespace varnhold
