#pragma once
// A layer of widgets drawn over the screen; it scales its 1080x1920 reference layout to the screen's size.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

namespace varnhold::platform {

class Input;

// A root canvas places itself so that world positions of its widgets are screen pixels (origin bottom-left):
// its pivot sits at the screen's centre and its scale is the scale factor.
class Canvas : public Behaviour {
public:
    static Vector2 DefaultReferenceResolution() { return {1080.0f, 1920.0f}; }

    // Higher orders are drawn over lower ones and take the pointer first.
    int sortingOrder = 0;
    // A nested canvas draws with its own order only when this is set; otherwise with its root's.
    bool overrideSorting = false;

    Vector2 referenceResolution() const { return reference; }
    void SetReferenceResolution(Vector2 value);
    // 0 fits the reference width to the screen, 1 the height; in between blends the two in log space.
    float matchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);

    int screenWidth() const { return screenW; }
    int screenHeight() const { return screenH; }
    // Sizes below one pixel are taken as one.
    void SetScreenSize(int width, int height);

    float scaleFactor() const;
    // The canvas in its own units: the screen divided by the scale factor.
    Vector2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    int EffectiveSortingOrder() const;
    uint64_t Order() const { return order; }
    // Takes the engine's screen size if it changed since this canvas last looked.
    void SyncScreen(const Input& input);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyScreenLayout();

    Vector2 reference = DefaultReferenceResolution();
    Vector2 laidOut = DefaultReferenceResolution();  // the size its widgets were last placed in
    float match = 0.5f;
    int screenW = 1080;
    int screenH = 1920;
    uint64_t screenVersionSeen = 0;
    uint64_t order = 0;
};

}  // namespace varnhold::platform
