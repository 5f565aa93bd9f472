#pragma once
// Reads and parses one JSON data file. Every fault becomes one message naming the file and, where it has
// one, the entry and the field: text that is not JSON, a number beyond the range of a double ("1e400"), a
// key written twice in one object. Nothing throws out of here.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace varnhold::platform {

class DataDocument {
public:
    using Json = nlohmann::json;

    struct Result {
        std::optional<Json> document;  // empty when the file could not be read or parsed
        std::string error;
        std::string fileName;  // the name the messages use
        explicit operator bool() const { return document.has_value(); }
    };

    // `fileName` names the text in messages ("catalogue.json").
    static Result Parse(std::string_view text, const std::string& fileName);
    // Reads `path` and parses it; messages name it by its file name.
    static Result Load(const std::filesystem::path& path);
};

}  // namespace varnhold::platform
