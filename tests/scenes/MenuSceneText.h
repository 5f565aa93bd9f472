#pragma once
// Test data: a menu scene file with valid settings around the windows a test lays out.
#include <string>
#include <string_view>

namespace varnhold::testing {

// `windows` is the JSON text of the windows list's entries.
inline std::string MenuSceneText(std::string_view windows) {
    return std::string(R"({
      "settings": {"timeOutFindEnemy": 30, "termsOfUseAddress": "https://example.org/terms",
                   "privacyPolicyAddress": "https://example.org/privacy", "nameCharacterLimit": 16,
                   "gray": "#808080FF", "backgroundColor": "#000000B4", "backGroundColor": "#00000080"},
      "windows": [)") +
           std::string(windows) + "]}";
}

}  // namespace varnhold::testing
