/*
 * Looks up, removes and reads entries of the map by key. The typed reads all go through Find and
 * then leave any conversion to the AccountValue they get, so an absent key and an unsuitable value
 * give the same empty answer. Returned pointers lead into the map itself and last only while that
 * entry stays in place and unchanged.
 */
#include "account/AccountDictionary.h"

namespace varnhold {

bool AccountDictionary::Remove(std::string_view key) {
    auto it = entries.find(key);
    if (it == entries.end()) return false;
    // Erasing by the found iterator avoids building a std::string from the key.
    entries.erase(it);
    return true;
}

const AccountValue* AccountDictionary::Find(std::string_view key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

std::optional<int32_t> AccountDictionary::GetInt(std::string_view key) const {
    const AccountValue* value = Find(key);
    return value ? value->AsInt() : std::nullopt;
}

std::optional<bool> AccountDictionary::GetBool(std::string_view key) const {
    const AccountValue* value = Find(key);
    return value ? value->AsBool() : std::nullopt;
}

const std::string* AccountDictionary::GetText(std::string_view key) const {
    const AccountValue* value = Find(key);
    return value ? value->AsText() : nullptr;
}

const std::vector<AccountValue>* AccountDictionary::GetList(std::string_view key) const {
    const AccountValue* value = Find(key);
    return value ? value->AsList() : nullptr;
}

const AccountDictionary* AccountDictionary::GetDictionary(std::string_view key) const {
    const AccountValue* value = Find(key);
    return value ? value->AsDictionary() : nullptr;
}

}  // namespace varnhold
