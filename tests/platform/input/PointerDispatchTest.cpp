/*
 * Feeds pointer events into the input and checks which object's handlers run, in what order and at
 * what position. Injected events wait in a queue until a frame is stepped, so a test injects,
 * steps and then reads the log. The loggers share one log in the scene and write name, event and
 * position, which makes the order visible across objects. Both world colliders and canvas widgets
 * take part, and the widget hit on top comes first. Events then climb from the hit object to a
 * parent that handles them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/PointerTestScene.h"
#include "platform/ui/RectMask2D.h"

namespace varnhold::platform {
namespace {

using testing::ClickLogger;
using testing::DragLogger;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PointerTestScene;
using testing::PressLogger;

// Lies over the scene's box, so a tap here reaches the box unless a widget takes it first.
constexpr Vector2 kCentre{540, 960};

class PointerDispatchTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so every test starts with its own
    // scene and an empty log.
    PointerTestScene scene;
};

TEST_F(PointerDispatchTest, WorldObjectGetsDownUpAndClickInTheNextFrame) {
    scene.box.AddComponent<PressLogger>(&scene.log, "box");
    scene.input.PointerDown(kCentre);
    EXPECT_THAT(scene.log, IsEmpty());  // queued until the input phase
    scene.Frame();
    EXPECT_THAT(scene.log, ElementsAre("box:down@540,960"));
    // Release and click come from this one event, the release first.
    scene.input.PointerUp(kCentre);
    scene.Frame();
    EXPECT_THAT(scene.log, ElementsAre("box:down@540,960", "box:up@540,960", "box:click@540,960"));
}

TEST_F(PointerDispatchTest, WidgetOverAColliderTakesThePress) {
    scene.box.AddComponent<PressLogger>(&scene.log, "box");
    // A widget takes the press merely by being hit. Having no handler does not let the press fall
    // through to the collider behind it.
    GameObject& panel = scene.Widget("Panel", scene.canvas.transform(), kCentre);  // no handlers of its own
    scene.Tap(kCentre);
    EXPECT_THAT(scene.log, IsEmpty());
    panel.GetComponent<Image>()->raycastTarget = false;
    scene.Tap(kCentre);
    // A tap that reaches the box logs down, up and click, so the size goes from 0 to 3 here and to
    // 6 after the last tap.
    EXPECT_EQ(scene.log.size(), 3u);
    panel.GetComponent<Image>()->raycastTarget = true;
    scene.canvas.SetEnabled(false);  // a hidden layer takes nothing either
    scene.Tap(kCentre);
    EXPECT_EQ(scene.log.size(), 6u);
}

TEST_F(PointerDispatchTest, DisabledColliderOrInactiveObjectReceivesNothing) {
    scene.box.AddComponent<PressLogger>(&scene.log, "box");
    scene.box.GetComponent<BoxCollider>()->SetEnabled(false);
    scene.Tap(kCentre);
    // The collider is switched back on before the object is deactivated, so each condition is
    // tested by itself.
    scene.box.GetComponent<BoxCollider>()->SetEnabled(true);
    scene.box.SetActive(false);
    scene.Tap(kCentre);
    EXPECT_THAT(scene.log, IsEmpty());
    scene.box.SetActive(true);
    scene.Tap({10, 10});  // beside the box
    EXPECT_THAT(scene.log, IsEmpty());
}

TEST_F(PointerDispatchTest, TopmostOfOverlappingWidgetsWins) {
    Transform& root = scene.canvas.transform();
    GameObject& a = scene.Widget("A", root, kCentre);
    GameObject& b = scene.Widget("B", root, {560, 960});
    a.AddComponent<ClickLogger>(&scene.log, "A");
    b.AddComponent<ClickLogger>(&scene.log, "B");
    scene.Tap(kCentre);                // the later sibling is drawn on top
    a.transform().SetAsLastSibling();  // now A is
    scene.Tap(kCentre);
    // Spans x 515 to 565, so it covers the centre but not 620, where the last tap finds B itself.
    GameObject& child = scene.Widget("C", b.transform(), kCentre, {50, 50});
    child.AddComponent<ClickLogger>(&scene.log, "C");
    b.transform().SetAsLastSibling();  // a deeper child is drawn over its parent
    scene.Tap(kCentre);
    scene.Tap({620, 960});  // only B reaches here
    EXPECT_THAT(scene.log,
                ElementsAre("B:click@540,960", "A:click@540,960", "C:click@540,960", "B:click@620,960"));
}

// Most widgets draw one graphic; one that draws two is hit through the second as well.
TEST_F(PointerDispatchTest, AWidgetWithTwoGraphicsIsHitThroughEither) {
    GameObject& both = scene.Widget("Both", scene.canvas.transform(), kCentre);
    // Done before the second Image is added, while there is only one for GetComponent to find. The
    // hit can then come only through the second.
    both.GetComponent<Image>()->raycastTarget = false;
    both.AddComponent<Image>();
    both.AddComponent<ClickLogger>(&scene.log, "both");
    scene.Tap(kCentre);
    EXPECT_THAT(scene.log, ElementsAre("both:click@540,960"));
}

// A scrolled row half out of its viewport: the part outside is neither drawn nor hit, so the label drawn
// under it there takes the press; a switched-off viewport clips nothing.
TEST_F(PointerDispatchTest, AViewportKeepsThePointerOffWhatLiesBelowItOutsideItsRectangle) {
    Transform& root = scene.canvas.transform();
    GameObject& label = scene.Widget("Label", root, {540, 1160});
    GameObject& viewport = scene.Widget("Viewport", root, kCentre, {400, 200});  // y 860..1060
    // Keeps the viewport's own image from taking presses, so only the row and the label compete.
    viewport.GetComponent<Image>()->raycastTarget = false;
    auto& mask = viewport.AddComponent<RectMask2D>();
    // At y 1100 the row is inside its own rectangle but past the viewport's edge at 1060, so the
    // mask alone decides whether row or label gets the tap there.
    GameObject& row = scene.Widget("Row", viewport.transform(), {540, 1060});  // y 960..1160
    label.AddComponent<ClickLogger>(&scene.log, "label");
    row.AddComponent<ClickLogger>(&scene.log, "row");
    scene.Tap({540, 1000});  // inside the viewport
    scene.Tap({540, 1100});  // outside it, over the label
    mask.SetEnabled(false);
    scene.Tap({540, 1100});
    EXPECT_THAT(scene.log, ElementsAre("row:click@540,1000", "label:click@540,1100", "row:click@540,1100"));
}

TEST_F(PointerDispatchTest, HigherSortingOrderWinsOverDrawingOrder) {
    Canvas& over = scene.MakeCanvas(5);
    Canvas& later = scene.MakeCanvas(0);  // created last, but a lower order
    scene.Widget("Over", over.transform(), kCentre).AddComponent<ClickLogger>(&scene.log, "over");
    scene.Widget("Later", later.transform(), kCentre).AddComponent<ClickLogger>(&scene.log, "later");
    // Added last of the three, yet it never wins: the order of the canvases counts before the
    // order in which widgets were made.
    scene.Widget("Base", scene.canvas.transform(), kCentre).AddComponent<ClickLogger>(&scene.log, "base");
    scene.Tap(kCentre);
    over.SetEnabled(false);
    scene.Tap(kCentre);  // equal orders: the canvas enabled later is on top
    EXPECT_THAT(scene.log, ElementsAre("over:click@540,960", "later:click@540,960"));
}

TEST_F(PointerDispatchTest, EventsBubbleToTheFirstLiveHandler) {
    Transform& root = scene.canvas.transform();
    GameObject& outer = scene.Widget("Outer", root, kCentre, {400, 400});
    GameObject& inner = scene.Widget("Inner", outer.transform(), kCentre, {100, 100});
    scene.Widget("Leaf", inner.transform(), kCentre, {50, 50});  // the object actually hit
    // Also handles clicks, but each kind of event looks for its handler separately, starting from
    // the leaf. Down and up find none on inner and go on to outer, while the click meets inner
    // first.
    outer.AddComponent<PressLogger>(&scene.log, "outer");
    auto& innerClicks = inner.AddComponent<ClickLogger>(&scene.log, "inner");
    scene.Tap(kCentre);  // down and up go to outer, the click stops at inner
    // A disabled handler is passed over as if it were absent, so the second click climbs on to
    // outer.
    innerClicks.SetEnabled(false);
    scene.Tap(kCentre);
    EXPECT_THAT(scene.log, ElementsAre("outer:down@540,960", "outer:up@540,960", "inner:click@540,960",
                                       "outer:down@540,960", "outer:up@540,960", "outer:click@540,960"));
}

TEST_F(PointerDispatchTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    GameObject& page = scene.Widget("Page", scene.canvas.transform(), kCentre, {600, 600});
    page.AddComponent<DragLogger>(&scene.log, "page");
    Vector2 seenDelta;
    // Keeps only the latest delta, so the check below sees that of the last move.
    struct DeltaProbe : Behaviour, IDragHandler {
        Vector2* seen;
        explicit DeltaProbe(Vector2* s) : seen(s) {}
        void OnDrag(const PointerEventData& e) override { *seen = e.delta; }
    };
    // Sits beside the DragLogger on the same object; both receive the drag.
    page.AddComponent<DeltaProbe>(&seenDelta);
    scene.input.PointerDown({500, 900});
    scene.input.PointerMove({503, 900});  // within 5 px: nothing yet
    // 10 px from the press, which is past the threshold: begin and the first drag are both sent,
    // at this position and not at that of the press.
    scene.input.PointerMove({510, 900});
    scene.input.PointerMove({530, 950});
    scene.Frame();
    // From (510, 900) to (530, 950). The delta is taken from one event to the next, even though
    // all these moves are dispatched in a single frame.
    EXPECT_EQ(seenDelta, Vector2(20, 50));
    // The release also moves the pointer, so a last drag is sent at the new position before the
    // end.
    scene.input.PointerUp({540, 960});
    scene.Frame();
    EXPECT_THAT(scene.log, ElementsAre("page:begin@510,900", "page:drag@510,900", "page:drag@530,950",
                                       "page:drag@540,960", "page:end@540,960"));
}

TEST_F(PointerDispatchTest, DragTakenByAnotherObjectCancelsTheClick) {
    GameObject& page = scene.Widget("Page", scene.canvas.transform(), kCentre, {600, 600});
    page.AddComponent<DragLogger>(&scene.log, "page");
    // Has no drag handler, so a drag begun on it climbs to the page, while a click stays with the
    // cell.
    GameObject& cell = scene.Widget("Cell", page.transform(), kCentre, {100, 100});
    cell.AddComponent<ClickLogger>(&scene.log, "cell");
    scene.input.PointerDown(kCentre);  // a short wobble still clicks
    // 3 px from the press is within the threshold: no drag begins, and the click carries the
    // position of the release.
    scene.input.PointerUp({543, 960});
    scene.Frame();
    scene.input.PointerDown(kCentre);  // a swipe does not, even when released back over the cell
    // 60 px away, so the page takes the drag. That rules out the click, although press and release
    // both lie on the cell.
    scene.input.PointerMove({600, 960});
    scene.input.PointerUp(kCentre);
    scene.Frame();
    EXPECT_THAT(scene.log, ElementsAre("cell:click@543,960", "page:begin@600,960", "page:drag@600,960",
                                       "page:drag@540,960", "page:end@540,960"));
}

TEST_F(PointerDispatchTest, ReleaseGoesToThePressedObjectButClicksOnlyOverIt) {
    scene.box.AddComponent<PressLogger>(&scene.log, "box");
    scene.input.PointerDown(kCentre);
    scene.input.PointerMove({100, 100});
    // The box still gets its release, with the position outside it, because the release follows
    // the press and not what is under the pointer now.
    scene.input.PointerUp({100, 100});
    scene.Frame();
    scene.input.PointerDown({100, 100});  // pressed beside, released over: no click either
    scene.input.PointerUp(kCentre);
    scene.Frame();
    EXPECT_THAT(scene.log, ElementsAre("box:down@540,960", "box:up@100,100"));
}

TEST_F(PointerDispatchTest, PressedObjectDestroyedBeforeReleaseGetsNothing) {
    scene.box.AddComponent<PressLogger>(&scene.log, "box");
    scene.input.PointerDown(kCentre);
    scene.Frame();
    scene.engine.Destroy(&scene.box);
    // Carries out the deferred destruction, so the release below finds its pressed object gone.
    scene.Frame();
    scene.input.PointerMove({700, 960});
    scene.input.PointerUp(kCentre);
    scene.Frame();
    EXPECT_THAT(scene.log, ElementsAre("box:down@540,960"));
    // The button state is cleared even though no object was left to receive the release.
    EXPECT_FALSE(scene.input.GetMouseButton(0));
}

TEST_F(PointerDispatchTest, PollingStatesHoldForTheDispatchFrameOnly) {
    // Writes one entry per frame from Update: D pressed this frame, H held, U released this frame,
    // B the back key as Escape, then the pointer's x. A dash means false.
    struct Poll : Behaviour {
        Input* input;
        std::vector<std::string>* seen;
        Poll(Input* i, std::vector<std::string>* s) : input(i), seen(s) {}
        void Update() override {
            seen->push_back(
                fmt::format("{}{}{}{} {}", input->GetMouseButtonDown(0) ? "D" : "-",
                            input->GetMouseButton(0) ? "H" : "-", input->GetMouseButtonUp(0) ? "U" : "-",
                            input->GetKeyDown(KeyCode::Escape) ? "B" : "-", input->mousePosition().x));
        }
    };
    std::vector<std::string> seen;
    scene.engine.CreateGameObject("Poll").AddComponent<Poll>(&scene.input, &seen);
    // A frame without input first, to record the resting state: no flags and x at 0.
    scene.Frame();
    scene.input.PointerDown({10, 20});
    scene.Frame();
    scene.input.PointerMove({30, 20});
    scene.input.BackKey();
    scene.Frame();
    // Nothing is injected before this frame: held and position stay, while the back key seen in
    // the frame before is gone.
    scene.Frame();
    scene.input.PointerUp({40, 20});
    scene.Frame();
    scene.Frame();
    // Down and up each show for a single frame. H begins together with D and is already off in the
    // frame that shows U, and x keeps its last value after the release.
    EXPECT_THAT(seen, ElementsAre("---- 0", "DH-- 10", "-H-B 30", "-H-- 30", "--U- 40", "---- 40"));
    // Button 1 was never pressed and must not pick up the state of button 0.
    EXPECT_FALSE(scene.input.GetMouseButtonDown(1));
}

TEST_F(PointerDispatchTest, HandlersPollTheStateOfTheirOwnEvent) {
    struct Probe : Behaviour, IPointerDownHandler, IPointerUpHandler {
        Input* input;
        std::vector<std::string>* seen;
        Probe(Input* i, std::vector<std::string>* s) : input(i), seen(s) {}
        void OnPointerDown(const PointerEventData&) override { Note("down"); }
        void OnPointerUp(const PointerEventData&) override { Note("up"); }
        // Reads the input from inside the handler call, so it sees the state in the middle of
        // dispatch and not the one left for Update.
        void Note(const char* what) {
            seen->push_back(fmt::format("{} {}{}{}", what, input->GetMouseButtonDown(0) ? "D" : "-",
                                        input->GetMouseButton(0) ? "H" : "-",
                                        input->GetMouseButtonUp(0) ? "U" : "-"));
        }
    };
    std::vector<std::string> seen;
    scene.box.AddComponent<Probe>(&scene.input, &seen);
    scene.input.PointerDown(kCentre);
    scene.Frame();
    scene.input.PointerUp(kCentre);
    scene.Frame();
    // The state is updated before the handler runs: down already reads as held, and up no longer
    // does.
    EXPECT_THAT(seen, ElementsAre("down DH-", "up --U"));
}

}  // namespace
}  // namespace varnhold::platform
