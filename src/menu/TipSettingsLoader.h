#pragma once
// Loads and checks the tips file: one object with a non-empty list "Tips" of non-empty texts; a fault gives a
// message naming the file, the entry and the field.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "menu/TipSettings.h"
#include "platform/data/DataDocument.h"

namespace varnhold {

class TipSettingsLoader {
public:
    static constexpr const char* kFileName = "tips.json";

    struct Result {
        TipSettings settings;
        std::string error;  // empty when loading succeeded
        explicit operator bool() const { return error.empty(); }
    };

    static Result LoadFile(const std::filesystem::path& path);
    // `fileName` is the name the messages use.
    static Result LoadText(std::string_view text, const std::string& fileName);
    static Result LoadJson(const nlohmann::json& document, const std::string& fileName);

private:
    static Result LoadDocument(const platform::DataDocument::Result& parsed);
};

}  // namespace varnhold
