/*
 * Keeps one document value as a kind tag beside one field per kind, and converts between kinds
 * only when it is read. A constructor sets the tag and its matching field, the other fields keep
 * their defaults, and readers and comparison look at the tag before touching a field. Lists and
 * dictionaries hold further values, so copying, comparing and destroying run through the whole
 * tree.
 */
#include "account/AccountValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "account/AccountDictionary.h"

namespace varnhold {

namespace {

// Returns a narrower view of the caller's characters, not a copy. The cast matters because
// std::isspace is undefined for negative char values, which bytes above 127 can be.
std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Strict once trimmed: " +12 " gives 12, while "12a", an empty text and "2147483648", one past the
// int32_t range, give nothing.
std::optional<int32_t> ParseDecimal(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars takes a leading minus but refuses a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters, since std::from_chars stops quietly at the first
    // one it cannot use.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

AccountValue::AccountValue() = default;
AccountValue::AccountValue(int32_t value) : valueKind(Kind::Int), integer(value) {}
AccountValue::AccountValue(int64_t value) : valueKind(Kind::Int), integer(value) {}
AccountValue::AccountValue(bool value) : valueKind(Kind::Bool), boolean(value) {}
// A null pointer becomes an empty text, because building a std::string from null is undefined.
AccountValue::AccountValue(const char* value) : valueKind(Kind::Text), text(value ? value : "") {}
AccountValue::AccountValue(std::string value) : valueKind(Kind::Text), text(std::move(value)) {}
AccountValue::AccountValue(std::vector<AccountValue> value) : valueKind(Kind::List), list(std::move(value)) {}
AccountValue::AccountValue(AccountDictionary value)
    : valueKind(Kind::Dictionary), dictionary(std::make_unique<AccountDictionary>(std::move(value))) {}

// A deep copy: the unique_ptr cannot be copied, so the nested dictionary is cloned and the two
// values share nothing.
AccountValue::AccountValue(const AccountValue& other)
    : valueKind(other.valueKind),
      integer(other.integer),
      boolean(other.boolean),
      text(other.text),
      list(other.list),
      dictionary(other.dictionary ? std::make_unique<AccountDictionary>(*other.dictionary) : nullptr) {}

// Defaulted here rather than in the header, because unique_ptr needs the complete
// AccountDictionary to destroy what it holds.
AccountValue::AccountValue(AccountValue&& other) noexcept = default;

AccountValue& AccountValue::operator=(const AccountValue& other) {
    // The copy is finished before the old contents go, so a value can be assigned from an element
    // of its own list, and a failed allocation leaves it unchanged.
    if (this != &other) *this = AccountValue(other);
    return *this;
}

AccountValue& AccountValue::operator=(AccountValue&& other) noexcept = default;
AccountValue::~AccountValue() = default;

AccountValue AccountValue::IntList(const std::vector<int>& values) {
    std::vector<AccountValue> items;
    items.reserve(values.size());
    for (int value : values) items.emplace_back(static_cast<int32_t>(value));
    return AccountValue(std::move(items));
}

std::optional<int32_t> AccountValue::AsInt() const {
    switch (valueKind) {
        case Kind::Int:
            // The field is 64 bits wide, so 3000000000 can be stored but reads as nothing instead
            // of wrapping to a negative number.
            if (integer < std::numeric_limits<int32_t>::min() ||
                integer > std::numeric_limits<int32_t>::max())
                return std::nullopt;
            return static_cast<int32_t>(integer);
        case Kind::Bool:
            return boolean ? 1 : 0;
        case Kind::Text:
            return ParseDecimal(text);
        default:
            return std::nullopt;
    }
}

std::optional<bool> AccountValue::AsBool() const {
    switch (valueKind) {
        case Kind::Bool:
            return boolean;
        case Kind::Int:
            return integer != 0;
        case Kind::Text:
            // Only these two words count, in either case and with outer spaces ignored; the text
            // "1" reads as an integer but not as a boolean.
            if (EqualsIgnoringCase(Trimmed(text), "true")) return true;
            if (EqualsIgnoringCase(Trimmed(text), "false")) return false;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

const std::string* AccountValue::AsText() const { return valueKind == Kind::Text ? &text : nullptr; }

const std::vector<AccountValue>* AccountValue::AsList() const {
    return valueKind == Kind::List ? &list : nullptr;
}

const AccountDictionary* AccountValue::AsDictionary() const {
    return valueKind == Kind::Dictionary ? dictionary.get() : nullptr;
}

// All or nothing: 3, "4" and true give 3, 4 and 1, but one unreadable element voids the whole
// result. An empty list gives an empty vector, which differs from nothing.
std::optional<std::vector<int>> AccountValue::AsIntList() const {
    if (valueKind != Kind::List) return std::nullopt;
    std::vector<int> values;
    values.reserve(list.size());
    for (const auto& item : list) {
        auto value = item.AsInt();
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

bool AccountValue::operator==(const AccountValue& other) const {
    // Comparison is exact where reading is lenient: the integer 1 and the boolean true are unequal
    // although both read as 1.
    if (valueKind != other.valueKind) return false;
    switch (valueKind) {
        case Kind::Nothing:
            return true;
        case Kind::Int:
            return integer == other.integer;
        case Kind::Bool:
            return boolean == other.boolean;
        case Kind::Text:
            return text == other.text;
        case Kind::List:
            return list == other.list;
        case Kind::Dictionary:
            // Compares the contents; comparing the pointers would make every copy differ from its
            // source.
            return *dictionary == *other.dictionary;
    }
    return false;
}

}  // namespace varnhold
