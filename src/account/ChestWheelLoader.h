#pragma once
// Loads and checks the chest and wheel values; a fault names the file, the entry and the field.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "account/ChestWheelSettings.h"

namespace varnhold {

class ChestWheelLoader {
public:
    static constexpr const char* kFileName = "chest_wheel.json";

    struct Result {
        ChestWheelSettings settings;
        std::string error;  // empty when loading succeeded
        explicit operator bool() const { return error.empty(); }
    };

    static Result LoadFile(const std::filesystem::path& path);
    static Result LoadJson(const nlohmann::json& document, const std::string& fileName);
};

}  // namespace varnhold
