#pragma once
// Text helpers shared by the menus.
#include <string>
#include <string_view>
#include <vector>

namespace varnhold::StringExtensions {

// One string per character of a UTF-8 word, in order. A character is a code point, so "é" or "ж" stays
// whole; a byte that does not start a valid sequence becomes an entry of its own.
std::vector<std::string> SplitWordToList(std::string_view word);

}  // namespace varnhold::StringExtensions
