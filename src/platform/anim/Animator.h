#pragma once
// One object's animation state machine: its parameter values and the clip events they set off.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/log/LogSink.h"

namespace varnhold::platform {

// Unknown or mistyped parameter names are reported once per name to the log (when one is given) and
// otherwise ignored; reading one gives false or 0.
class Animator {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller, LogSink* log = nullptr);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // The one listener of an event name; an empty function removes it. Events without a listener pass.
    void SetEventListener(std::string_view eventName, std::function<void()> listener);

    // Advances the clips in progress by dt × speed and calls the events that fall due, in the order their
    // clips started. Nothing moves while disabled. A clip started during this call counts from the next.
    void Update(float dt);
    // Drops the clips in progress (the object was reset).
    void ClearPendingEvents() { swings.clear(); }
    size_t PendingEventCount() const { return swings.size(); }

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller; }

    // Playback rate; negative counts as 0.
    float speed = 1.0f;
    bool enabled = true;

private:
    struct Value {
        bool b = false;
        float f = 0.0f;
        uint32_t rises = 0;
    };
    // An event rule checked once at construction; rules with problems never start.
    struct Rule {
        int parameter = -1;
        int condition = -1;
        float period = 0.0f;
        bool usable = false;
    };
    struct Swing {
        size_t rule;
        uint32_t rise;
        float time;
        bool fired;
        bool done;
    };

    int Lookup(std::string_view name, AnimatorParameterType type) const;
    void StartSwings(int parameter);
    void AdvanceSwing(size_t index, float step);
    bool Held(const Swing& swing) const;
    void Fire(size_t rule);
    void Report(std::string text) const;

    std::shared_ptr<const AnimatorController> controller;
    LogSink* log;
    std::vector<Value> values;
    std::vector<Rule> rules;
    std::vector<Swing> swings;
    std::vector<std::pair<std::string, std::function<void()>>> listeners;
    // Names already reported, so a per-frame call with a wrong name writes one line, not one per frame.
    mutable std::vector<std::string> reported;
};

}  // namespace varnhold::platform
