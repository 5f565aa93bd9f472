#pragma once
// Turns typed or stored text into a name that is safe to keep and to show: valid UTF-8 only, no control or
// invisible formatting characters, no rich-text tag brackets, single spaces, trimmed, and cut to a length.
#include <cstddef>
#include <string>
#include <string_view>

namespace varnhold {

class NameFilter {
public:
    // The limit when the layout gives none; long enough for a name, short enough for the header.
    static constexpr size_t kDefaultCharacters = 16;

    // The cleaned name; empty when nothing usable is left (then the name is refused).
    static std::string Clean(std::string_view raw, size_t maxCharacters = kDefaultCharacters);

private:
    static bool Dropped(char32_t codePoint);
    static bool IsSpace(char32_t codePoint);
};

}  // namespace varnhold
