#pragma once
// Reader of a cloud document into an account; kept for a later cloud save, it changes nothing yet.
#include "account/AccountDictionary.h"

namespace varnhold {

class PlayerAccount;

class FirestorParser {
public:
    void ParseData(const AccountDictionary& data, PlayerAccount& playerAccount);

private:
    void ReadWallet(const AccountDictionary& data);
};

}  // namespace varnhold
