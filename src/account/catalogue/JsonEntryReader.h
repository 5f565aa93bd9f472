#pragma once
// Reads the fields of one entry of a JSON data file; the first fault becomes a message naming the file,
// the entry and the field, and every later read then fails quietly.
#include <fmt/format.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "account/catalogue/EconomyEnums.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace varnhold {

class JsonEntryReader {
public:
    using Json = nlohmann::json;

    // `file` and `error` outlive the reader; `entry` names the entry ("towers[3] (\"Frost Spire\")"),
    // `prefix` is prepended to field names of nested objects ("levelTemplates[2].").
    JsonEntryReader(const Json& object, const std::string& file, std::string& error, std::string entry,
                    std::string prefix = "");

    bool ok() const { return error.empty(); }
    const std::string& Entry() const { return entry; }

    bool Has(std::string_view key) const;
    bool IsNull(std::string_view key) const;
    bool Int(std::string_view key, int& out, int min = INT_MIN, int max = INT_MAX);
    // A number of at least `min`; with `above` it must be greater than `min`.
    bool Float(std::string_view key, float& out, float min, bool above = false);
    bool Bool(std::string_view key, bool& out);
    bool Text(std::string_view key, std::string& out, bool allowEmpty = false);
    bool Colour(std::string_view key, platform::Color& out);
    bool Vec2(std::string_view key, platform::Vector2& out, bool positive = false);
    bool Vec3(std::string_view key, platform::Vector3& out, bool positive = false);
    template <class E>
    bool Enum(std::string_view key, E& out);

    // The value of a list or object field, or null after reporting it missing or mistyped.
    const Json* List(std::string_view key);
    const Json* Object(std::string_view key);
    // A reader for an object nested under `path` (a key, or a key with an index), sharing this entry.
    JsonEntryReader Nested(const Json& object, const std::string& path) const;

    // Marks an optional key as known without reading it.
    void Skip(std::string_view key) { seen.emplace(key); }

    // Reports a fault of the field at `path` (relative to this reader); always returns false.
    bool Fail(std::string_view path, std::string_view what);
    // Reports a fault of the entry as a whole ("must be an object").
    bool FailEntry(std::string_view what);
    // Reports the first key that no read asked for; keys starting with "_" are comments.
    bool CheckKnownKeys();

private:
    const Json* Field(std::string_view key);
    bool Floats(std::string_view key, float* out, size_t count, bool positive);

    const Json& object;
    const std::string& file;
    std::string& error;
    std::string entry;
    std::string prefix;
    std::set<std::string, std::less<>> seen;
};

template <class E>
bool JsonEntryReader::Enum(std::string_view key, E& out) {
    const Json* value = Field(key);
    if (!value) return false;
    if (value->is_string()) {
        if (auto parsed = ParseEnum<E>(value->get_ref<const std::string&>())) {
            out = *parsed;
            return true;
        }
    }
    return Fail(key, fmt::format("must be one of {}", fmt::join(EnumNames<E>::names, ", ")));
}

}  // namespace varnhold
