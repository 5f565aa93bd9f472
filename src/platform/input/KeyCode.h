#pragma once
// Keys the game polls; the back key of a phone arrives as Escape.
namespace varnhold::platform {

enum class KeyCode { None, Escape };

}  // namespace varnhold::platform
