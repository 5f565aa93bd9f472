#pragma once
// The account dictionary: the string-keyed document a cloud save holds, nested to any depth.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "account/AccountValue.h"

namespace varnhold {

class AccountDictionary {
public:
    using Map = std::map<std::string, AccountValue, std::less<>>;

    AccountDictionary() = default;
    AccountDictionary(std::initializer_list<Map::value_type> entries) : entries(entries) {}

    void Set(std::string key, AccountValue value) {
        entries.insert_or_assign(std::move(key), std::move(value));
    }
    bool Remove(std::string_view key);
    bool Has(std::string_view key) const { return entries.find(key) != entries.end(); }
    // The stored value, or null when the key is absent.
    const AccountValue* Find(std::string_view key) const;

    // Reads of one key; nothing when the key is absent or its value does not read as asked.
    std::optional<int32_t> GetInt(std::string_view key) const;
    std::optional<bool> GetBool(std::string_view key) const;
    const std::string* GetText(std::string_view key) const;
    const std::vector<AccountValue>* GetList(std::string_view key) const;
    const AccountDictionary* GetDictionary(std::string_view key) const;

    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    Map::const_iterator begin() const { return entries.begin(); }
    Map::const_iterator end() const { return entries.end(); }

    bool operator==(const AccountDictionary& other) const { return entries == other.entries; }

private:
    Map entries;
};

}  // namespace varnhold
