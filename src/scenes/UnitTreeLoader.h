#pragma once
// Loads and checks the unit tree's data file; a fault gives "file: entry: field problem". Check then
// matches it against the catalogue's units and the menu scene's UnitShopWindow tree.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "scenes/UnitTreeLayout.h"

namespace varnhold {

struct BaseData;
struct MenuSceneLayout;

class UnitTreeLoader {
public:
    static constexpr const char* kFileName = "unit_tree.json";

    struct Result {
        std::optional<UnitTreeLayout> layout;
        std::string error;
        explicit operator bool() const { return layout.has_value(); }
    };

    static Result Load(const std::filesystem::path& path);
    static Result LoadText(std::string_view text, const std::string& fileName);
    static Result LoadJson(const nlohmann::json& document, const std::string& fileName);
    // Every cell's unit is one of the base's and every node is in the UnitShopWindow tree (when the menu
    // has one); the first mismatch, or nothing.
    static std::optional<std::string> Check(const UnitTreeLayout& layout, const BaseData& base,
                                            const MenuSceneLayout& menu);
};

}  // namespace varnhold
