#pragma once
// Reads the fields of one entry of a parsed data file (see DataDocument); the first fault becomes a
// message "file: entry: field \"path\" problem", and every later read then fails quietly. Numbers are
// range-checked before they are converted, so no value of a file can overflow a field.
#include <fmt/format.h>

#include <array>
#include <climits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform {

class JsonEntryReader {
public:
    using Json = nlohmann::json;

    // `error` outlives the reader and receives the first fault; `entry` names the entry ("towers[3] (\"Frost
    // Spire\")"), `prefix` is prepended to field names of nested objects ("levelTemplates[2].").
    JsonEntryReader(const Json& object, std::string file, std::string& error, std::string entry,
                    std::string prefix = "");

    bool ok() const { return error.empty(); }
    const std::string& Entry() const { return entry; }

    bool Has(std::string_view key) const;
    bool IsNull(std::string_view key) const;
    bool Int(std::string_view key, int& out, int min = INT_MIN, int max = INT_MAX);
    // A number of at least `min`; with `above` it must be greater than `min`.
    bool Float(std::string_view key, float& out, float min, bool above = false);
    bool FloatBetween(std::string_view key, float& out, float min, float max);
    bool Bool(std::string_view key, bool& out);
    bool Text(std::string_view key, std::string& out, bool allowEmpty = false);
    bool Colour(std::string_view key, Color& out);
    bool Vec2(std::string_view key, Vector2& out, bool positive = false);
    bool Vec3(std::string_view key, Vector3& out, bool positive = false);
    // A point given as an element of a list; `path` names it ("positions[2]").
    bool Vec3Of(const Json& value, std::string_view path, Vector3& out, bool positive = false);
    // An enumeration value written as its name; `names` lists the names by value.
    template <class E, size_t N>
    bool Enum(std::string_view key, E& out, const std::array<std::string_view, N>& names);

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
    bool Floats(const Json& value, std::string_view path, float* out, size_t count, bool positive);

    const Json& object;
    std::string file;
    std::string& error;
    std::string entry;
    std::string prefix;
    std::set<std::string, std::less<>> seen;
};

template <class E, size_t N>
bool JsonEntryReader::Enum(std::string_view key, E& out, const std::array<std::string_view, N>& names) {
    const Json* value = Field(key);
    if (!value) return false;
    for (size_t i = 0; value->is_string() && i < N; ++i) {
        if (names[i] != value->get_ref<const std::string&>()) continue;
        out = static_cast<E>(i);
        return true;
    }
    return Fail(key, fmt::format("must be one of {}", fmt::join(names, ", ")));
}

}  // namespace varnhold::platform
