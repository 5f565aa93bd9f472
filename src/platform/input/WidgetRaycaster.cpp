#include "platform/input/WidgetRaycaster.h"

#include <cstdint>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace varnhold::platform {

namespace {

struct Candidate {
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    uint64_t canvasOrder = 0;
    int64_t drawIndex = 0;

    // Compared left to right: (1, 2, 5) beats (0, 9, 80). The tuple refers to this candidate's
    // members, so it must not outlive it.
    auto Key() const { return std::tie(sortingOrder, canvasOrder, drawIndex); }
};

struct Walk {
    Walk(Vector2 screen, int sortingOrder, uint64_t canvasOrder)
        : screen(screen), sortingOrder(sortingOrder), canvasOrder(canvasOrder) {}

    Vector2 screen;
    int sortingOrder;
    uint64_t canvasOrder;
    int64_t drawIndex = 0;
    Candidate best;

    bool Hits(const Graphic& graphic) const {
        if (!graphic.enabled() || !graphic.raycastTarget) return false;
        RectTransform* rt = graphic.rectTransform();
        if (!rt) return false;
        // The graphic's own z puts the tested point at its depth.
        return rt->ContainsWorldPoint({screen.x, screen.y, graphic.transform().position().z});
    }

    // Depth first in drawing order; nested canvases that sort on their own are walked separately.
    void Visit(const Transform& node, const Canvas& root) {
        const GameObject& object = node.gameObject();
        if (!object.activeSelf() || object.IsDestroyQueued()) return;
        if (auto* nested = object.GetComponent<Canvas>(); nested && nested != &root)
            if (!nested->enabled() || nested->overrideSorting) return;
        // Outside a viewport nothing below it can be hit, as nothing below it is drawn there.
        if (auto* mask = object.GetComponent<RectMask2D>(); mask && !mask->PassesPointer(screen)) return;
        // Most nodes only hold others: the kept answer of the first lookup spares them a cast of each part.
        if (object.GetComponent<Graphic>() != nullptr) VisitGraphics(object);
        for (const Transform* child : node.Children()) Visit(*child, root);
    }

    // Nearly every node draws one graphic at most: its kept lookup answers without a list.
    void VisitGraphics(const GameObject& object) {
        if (object.ComponentCount<Graphic>() == 1) return VisitGraphic(*object.GetComponent<Graphic>());
        for (Graphic* graphic : object.GetComponents<Graphic>()) VisitGraphic(*graphic);
    }

    void VisitGraphic(Graphic& graphic) {
        ++drawIndex;
        if (!Hits(graphic)) return;
        Candidate found{&graphic, sortingOrder, canvasOrder, drawIndex};
        if (!best.graphic || found.Key() > best.Key()) best = found;
    }
};

// A canvas draws only while it and every canvas above it are enabled.
bool Drawn(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (auto* above = t->gameObject().GetComponent<Canvas>(); above && !above->enabled()) return false;
    return canvas.isActiveAndEnabled();
}

}  // namespace

Graphic* WidgetRaycaster::Raycast(const ComponentList<Canvas>& canvases, Vector2 screen) {
    Candidate best;
    for (Canvas* canvas : canvases.Items()) {
        // A nested canvas without its own sorting is skipped here, because its root's walk visits
        // it.
        if (!(canvas->isRootCanvas() || canvas->overrideSorting) || !Drawn(*canvas)) continue;
        Walk walk(screen, canvas->EffectiveSortingOrder(), canvas->Order());
        walk.Visit(canvas->transform(), *canvas);
        // On equal keys the canvas met first stays.
        if (walk.best.graphic && (!best.graphic || walk.best.Key() > best.Key())) best = walk.best;
    }
    return best.graphic;
}

}  // namespace varnhold::platform
