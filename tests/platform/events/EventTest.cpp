/*
 * Checks how events keep and run their subscribers: duplicates, changes made during a raise,
 * values passed along, and subscribers whose object has been destroyed. An entry is identified by
 * an object together with a method or a tag address, and unsubscribing needs the same pair.
 * Handlers leave letters or counts behind, which show both who ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/events/Event.h"

using varnhold::platform::Engine;
using varnhold::platform::EventHandler;
using varnhold::platform::SenderEvent;

namespace {

struct Recorder {
    std::string trace;
    // Must be set before RemoveB or AddA is raised, since both call through it.
    EventHandler* other = nullptr;
    void A() { trace += "a"; }
    void B() { trace += "b"; }
    void RemoveB() {
        trace += "r";
        other->Unsubscribe<&Recorder::B>(this);
    }
    void AddA() {
        trace += "+";
        other->Subscribe<&Recorder::A>(this);
    }
};

struct Listener : varnhold::platform::Behaviour {
    int* heard = nullptr;
    void Hear() { ++*heard; }
};

}  // namespace

TEST(EventHandler, DuplicatesRunTwiceAndUnsubscribeRemovesOneEntry) {
    EventHandler event;
    Recorder r;
    event.Raise();  // nothing subscribed: nothing happens
    event.Subscribe<&Recorder::A>(&r);
    event.Subscribe<&Recorder::B>(&r);
    event.Subscribe<&Recorder::A>(&r);
    event.Raise();
    EXPECT_EQ(r.trace, "aba");
    // Of the two A entries the later one goes: what is left runs as "ab", where dropping the first
    // would give "ba".
    event.Unsubscribe<&Recorder::A>(&r);
    r.trace.clear();
    event.Raise();
    EXPECT_EQ(r.trace, "ab");
    event.Unsubscribe<&Recorder::B>(&r);
    event.Unsubscribe<&Recorder::B>(&r);  // no entry left: harmless
    r.trace.clear();
    event.Raise();
    EXPECT_EQ(r.trace, "a");
}

TEST(EventHandler, RaiseRunsTheSubscribersPresentWhenItBegan) {
    EventHandler event;
    Recorder r;
    r.other = &event;
    event.Subscribe<&Recorder::RemoveB>(&r);
    event.Subscribe<&Recorder::B>(&r);
    event.Subscribe<&Recorder::AddA>(&r);
    event.Raise();
    EXPECT_EQ(r.trace, "rb+");  // b removed mid-raise still runs; a added mid-raise does not
    r.trace.clear();
    // Now B is gone and the A added last time runs. This raise adds yet another A, which again has
    // to wait for the next one.
    event.Raise();
    EXPECT_EQ(r.trace, "r+a");
}

TEST(SenderEvent, CarriesTheValue) {
    SenderEvent<int32_t> changed;
    int32_t seen = -1;
    int tag = 0;
    // A lambda cannot be compared, so the two addresses act as the key by which Unsubscribe finds
    // the entry. The value of tag plays no part.
    changed.Subscribe(&seen, &tag, [&seen](int32_t v) { seen = v; });
    changed.Raise(95);
    EXPECT_EQ(seen, 95);
    changed.Unsubscribe(&seen, &tag);
    changed.Raise(3);
    EXPECT_EQ(seen, 95);
}

TEST(EventHandler, ASubscriberWhoseObjectIsGoneIsSkippedAndDroppedOnUnsubscribe) {
    Engine engine;
    Engine::Scope scope{engine};
    EventHandler event;
    int heard = 0;
    auto& leaving = engine.CreateGameObject("leaving").AddComponent<Listener>();
    auto& staying = engine.CreateGameObject("staying").AddComponent<Listener>();
    leaving.heard = staying.heard = &heard;
    event.Subscribe<&Listener::Hear>(&leaving);
    event.Subscribe<&Listener::Hear>(&staying);
    // From here on the address is only a key for the lookup below; the object behind it is not
    // touched again.
    Listener* leavingAddress = &leaving;
    engine.Destroy(&leaving.gameObject());  // never unsubscribes
    // Lets the deferred destruction take place before the event is raised.
    engine.Advance(0.02);
    event.Raise();
    EXPECT_EQ(heard, 1) << "only the live subscriber runs";
    event.Unsubscribe<&Listener::Hear>(leavingAddress);
    // The one entry left is that of staying.
    EXPECT_EQ(event.Count(), 1u);
}
