#pragma once
// One value of the account dictionary: an integer, a boolean, a text, a list, a nested dictionary or nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnhold {

class AccountDictionary;

class AccountValue {
public:
    enum class Kind { Nothing, Int, Bool, Text, List, Dictionary };

    AccountValue();
    AccountValue(int32_t value);
    AccountValue(int64_t value);
    AccountValue(bool value);
    AccountValue(const char* value);
    AccountValue(std::string value);
    AccountValue(std::vector<AccountValue> value);
    AccountValue(AccountDictionary value);
    AccountValue(const AccountValue& other);
    AccountValue(AccountValue&& other) noexcept;
    AccountValue& operator=(const AccountValue& other);
    AccountValue& operator=(AccountValue&& other) noexcept;
    ~AccountValue();

    static AccountValue IntList(const std::vector<int>& values);

    Kind kind() const { return valueKind; }
    bool IsNothing() const { return valueKind == Kind::Nothing; }

    // Lenient reads, as a cloud document needs: an integer, a decimal text or a boolean reads as an
    // integer; a boolean, an integer or the text "true"/"false" reads as a boolean. Anything else is nothing.
    std::optional<int32_t> AsInt() const;
    std::optional<bool> AsBool() const;
    // Exact reads: null unless the value is of that kind.
    const std::string* AsText() const;
    const std::vector<AccountValue>* AsList() const;
    const AccountDictionary* AsDictionary() const;
    // A list whose every element reads as an integer.
    std::optional<std::vector<int>> AsIntList() const;

    bool operator==(const AccountValue& other) const;

private:
    Kind valueKind = Kind::Nothing;
    int64_t integer = 0;
    bool boolean = false;
    std::string text;
    std::vector<AccountValue> list;
    std::unique_ptr<AccountDictionary> dictionary;
};

}  // namespace varnhold
