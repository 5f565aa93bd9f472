/*
 * Reads typed fields out of one JSON object and stops at the first fault. Keyed reads go through
 * Field, which notes the key as seen and finds the value; the typed method then checks kind and
 * range and writes the result only when all is well. The shared error string is the state that
 * matters: once it holds text, reads return false or null, so a caller can run many reads and test
 * ok() once. CheckKnownKeys belongs after the last read, because it compares the object with the
 * keys seen so far.
 */
#include "platform/data/JsonEntryReader.h"

#include <limits>
#include <optional>

namespace varnhold::platform {

namespace {

// The value as a single-precision float, or nothing when it is not a number or lies beyond the float
// range (converting such a double is undefined).
std::optional<float> SingleOf(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto number = value.get<double>();
    // Written as a negation so that NaN is refused too. lowest() is the most negative float; min()
    // would be the smallest positive one.
    if (!(number >= std::numeric_limits<float>::lowest() && number <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(number);
}

}  // namespace

// Keeps references to `object` and `error`, so both must outlive the reader. Text already in
// `error` makes the reads fail from the start.
JsonEntryReader::JsonEntryReader(const Json& object, std::string file, std::string& error, std::string entry,
                                 std::string prefix)
    : object(object), file(std::move(file)), error(error), entry(std::move(entry)), prefix(std::move(prefix)) {}

// Does not mark the key as seen: an optional key that is present must still be read or passed to
// Skip, or CheckKnownKeys reports it.
bool JsonEntryReader::Has(std::string_view key) const {
    return object.is_object() && object.find(key) != object.end();
}

bool JsonEntryReader::IsNull(std::string_view key) const {
    if (!Has(key)) return false;
    return object.find(key)->is_null();
}

// Keeps an earlier fault and returns false so that callers can return its result directly. Entry
// "towers[3]", prefix "stats." and path "hp" give: towers[3]: field "stats.hp", after the file
// name.
bool JsonEntryReader::Fail(std::string_view path, std::string_view what) {
    if (!error.empty()) return false;
    const std::string where = entry.empty() ? file : fmt::format("{}: {}", file, entry);
    error = fmt::format("{}: field \"{}{}\" {}", where, prefix, path, what);
    return false;
}

bool JsonEntryReader::FailEntry(std::string_view what) {
    if (!error.empty()) return false;
    error = entry.empty() ? fmt::format("{}: {}", file, what) : fmt::format("{}: {}: {}", file, entry, what);
    return false;
}

const JsonEntryReader::Json* JsonEntryReader::Field(std::string_view key) {
    if (!ok()) return nullptr;
    // Marked before the lookup, so asking for a key is enough to make it known. A null value
    // counts as present and is left to the caller's type check.
    seen.emplace(key);
    auto it = object.find(key);
    if (it == object.end()) {
        Fail(key, "is missing");
        return nullptr;
    }
    return &*it;
}

bool JsonEntryReader::Int(std::string_view key, int& out, int min, int max) {
    const Json* value = Field(key);
    if (!value) return false;
    // A number written as 3.0 is parsed as floating point and refused here, though it is whole.
    if (!value->is_number_integer()) return Fail(key, "must be an integer");
    // Huge unsigned values would wrap when read as signed; they are out of range either way.
    const bool huge = value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(INT_MAX);
    // 18446744073709551615 would turn into -1 as int64_t. It becomes 2147483648 instead, one above
    // the largest int, so the check below refuses it for every `max`.
    const int64_t number = huge ? int64_t{INT_MAX} + 1 : value->get<int64_t>();
    if (number < min || number > max) {
        if (max == INT_MAX) return Fail(key, fmt::format("must be at least {}", min));
        return Fail(key, fmt::format("must be between {} and {}", min, max));
    }
    out = static_cast<int>(number);
    return true;
}

bool JsonEntryReader::Float(std::string_view key, float& out, float min, bool above) {
    const Json* value = Field(key);
    if (!value) return false;
    if (!value->is_number()) return Fail(key, "must be a number");
    const std::optional<float> single = SingleOf(*value);
    if (!single) return Fail(key, "is out of range");
    // Compares the converted value: 1e-50 becomes 0 as a float, so it fails "greater than 0"
    // although the double passes.
    if (above && !(*single > min)) return Fail(key, fmt::format("must be greater than {}", min));
    if (!above && !(*single >= min)) return Fail(key, fmt::format("must be at least {}", min));
    out = *single;
    return true;
}

bool JsonEntryReader::FloatBetween(std::string_view key, float& out, float min, float max) {
    float number = 0.0f;
    // The lowest float as bound lets every float through, so a value outside the range gets the
    // message with both limits. The local keeps `out` unchanged on a fault.
    if (!Float(key, number, std::numeric_limits<float>::lowest())) return false;
    if (!(number >= min && number <= max)) return Fail(key, fmt::format("must be between {} and {}", min, max));
    out = number;
    return true;
}

bool JsonEntryReader::Bool(std::string_view key, bool& out) {
    const Json* value = Field(key);
    if (!value) return false;
    if (!value->is_boolean()) return Fail(key, "must be true or false");
    out = value->get<bool>();
    return true;
}

bool JsonEntryReader::Text(std::string_view key, std::string& out, bool allowEmpty) {
    const Json* value = Field(key);
    if (!value) return false;
    if (!value->is_string()) return Fail(key, "must be a text");
    const auto& text = value->get_ref<const std::string&>();
    if (text.empty() && !allowEmpty) return Fail(key, "must not be empty");
    out = text;
    return true;
}

bool JsonEntryReader::Colour(std::string_view key, Color& out) {
    const Json* value = Field(key);
    if (!value) return false;
    if (value->is_string()) {
        if (auto colour = Color::FromHex(value->get_ref<const std::string&>())) {
            out = *colour;
            return true;
        }
    }
    return Fail(key, "must be a colour \"#RRGGBBAA\"");
}

// Fills `out` element by element, so a fault can leave it half written; callers pass a local array
// and build their vector only on success.
bool JsonEntryReader::Floats(const Json& value, std::string_view path, float* out, size_t count,
                             bool positive) {
    // Vec3Of arrives here without going through Field, so the earlier fault has to be checked
    // again.
    if (!ok()) return false;
    const char* kind = positive ? "positive numbers" : "numbers";
    const auto what = fmt::format("must be a list of {} {}", count, kind);
    if (!value.is_array() || value.size() != count) return Fail(path, what);
    for (size_t i = 0; i < count; ++i) {
        const Json& element = value[i];
        if (!element.is_number()) return Fail(path, what);
        const std::optional<float> number = SingleOf(element);
        if (!number) return Fail(path, "is out of range");
        if (positive && !(*number > 0.0f)) return Fail(path, what);
        out[i] = *number;
    }
    return true;
}

bool JsonEntryReader::Vec2(std::string_view key, Vector2& out, bool positive) {
    const Json* value = Field(key);
    float values[2];
    if (!value || !Floats(*value, key, values, 2, positive)) return false;
    out = Vector2(values[0], values[1]);
    return true;
}

bool JsonEntryReader::Vec3(std::string_view key, Vector3& out, bool positive) {
    const Json* value = Field(key);
    return value && Vec3Of(*value, key, out, positive);
}

bool JsonEntryReader::Vec3Of(const Json& value, std::string_view path, Vector3& out, bool positive) {
    float values[3];
    if (!Floats(value, path, values, 3, positive)) return false;
    out = Vector3(values[0], values[1], values[2]);
    return true;
}

// The pointer leads into the parsed document, not to a copy. An empty list is accepted.
const JsonEntryReader::Json* JsonEntryReader::List(std::string_view key) {
    const Json* value = Field(key);
    if (!value) return nullptr;
    if (value->is_array()) return value;
    Fail(key, "must be a list");
    return nullptr;
}

const JsonEntryReader::Json* JsonEntryReader::Object(std::string_view key) {
    const Json* value = Field(key);
    if (!value) return nullptr;
    if (value->is_object()) return value;
    Fail(key, "must be an object");
    return nullptr;
}

// The nested reader writes to the same error string, so its fault stops this reader as well. It
// starts with its own empty set of seen keys and needs its own CheckKnownKeys call.
JsonEntryReader JsonEntryReader::Nested(const Json& nested, const std::string& path) const {
    return JsonEntryReader(nested, file, error, entry, prefix + path + ".");
}

bool JsonEntryReader::CheckKnownKeys() {
    // A value that is not an object has no keys to check and is not reported here; reading a field
    // of it reports that field as missing.
    if (!ok() || !object.is_object()) return ok();
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (key.empty() || key[0] == '_' || seen.contains(key)) continue;
        return Fail(key, "is not known");
    }
    return true;
}

}  // namespace varnhold::platform
