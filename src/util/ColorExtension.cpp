/*
 * Replaces a single channel of a colour and leaves the other three as they were. The overloads for
 * a plain colour do the work; those for renderers and images read the target's colour, pass it
 * through them and store the result.
 */
#include "util/ColorExtension.h"

namespace varnhold::ColorExtension {

using platform::Color;
using platform::Image;
using platform::SpriteRenderer;

// The parameter is a copy, so the caller's colour does not change. The new value is stored without
// clamping.
Color SetAlpha(Color target, float newAlpha) {
    target.a = newAlpha;
    return target;
}
Color SetR(Color target, float newR) {
    target.r = newR;
    return target;
}
Color SetG(Color target, float newG) {
    target.g = newG;
    return target;
}
Color SetB(Color target, float newB) {
    target.b = newB;
    return target;
}

// The inner call picks the Color overload by its argument type, so this does not call itself.
void SetAlpha(SpriteRenderer& target, float newAlpha) { target.color = SetAlpha(target.color, newAlpha); }
void SetR(SpriteRenderer& target, float newR) { target.color = SetR(target.color, newR); }
void SetG(SpriteRenderer& target, float newG) { target.color = SetG(target.color, newG); }
void SetB(SpriteRenderer& target, float newB) { target.color = SetB(target.color, newB); }

Image& SetAlpha(Image& target, float newAlpha) {
    target.color = SetAlpha(target.color, newAlpha);
    return target;
}
Image& SetR(Image& target, float newR) {
    target.color = SetR(target.color, newR);
    return target;
}
Image& SetG(Image& target, float newG) {
    target.color = SetG(target.color, newG);
    return target;
}
Image& SetB(Image& target, float newB) {
    target.color = SetB(target.color, newB);
    return target;
}

}  // namespace varnhold::ColorExtension
