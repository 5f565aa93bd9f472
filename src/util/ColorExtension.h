#pragma once
// Setters for one channel of a colour, of a sprite renderer's colour or of a UI image's colour.
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace varnhold::ColorExtension {

// On a value: a copy with the channel replaced.
platform::Color SetAlpha(platform::Color target, float newAlpha);
platform::Color SetR(platform::Color target, float newR);
platform::Color SetG(platform::Color target, float newG);
platform::Color SetB(platform::Color target, float newB);

// On a sprite renderer: its colour changes in place.
void SetAlpha(platform::SpriteRenderer& target, float newAlpha);
void SetR(platform::SpriteRenderer& target, float newR);
void SetG(platform::SpriteRenderer& target, float newG);
void SetB(platform::SpriteRenderer& target, float newB);

// On a UI image: its colour changes in place; the image is returned for chaining.
platform::Image& SetAlpha(platform::Image& target, float newAlpha);
platform::Image& SetR(platform::Image& target, float newR);
platform::Image& SetG(platform::Image& target, float newG);
platform::Image& SetB(platform::Image& target, float newB);

}  // namespace varnhold::ColorExtension
