/*
 * Plays no pictures itself but keeps the parameters of a state machine and times the events of its
 * clips. SetBool starts a swing for each usable rule on a bool that turns true, Update moves the
 * swings on, and Fire calls the listener when an event is due. Values and rules stand in the same
 * order as the controller's parameters and events, so one index serves both lists.
 */
#include "platform/anim/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace varnhold::platform {

Animator::Animator(std::shared_ptr<const AnimatorController> controller, LogSink* log)
    : controller(std::move(controller)), log(log) {
    // The parameter of the same name has been moved from, so only the member can be tested here.
    if (!this->controller) {
        if (log) log->Error("Animator: no controller");
        return;
    }
    const AnimatorController& data = *this->controller;
    for (const AnimatorParameter& parameter : data.parameters)
        values.push_back(Value{parameter.defaultBool, parameter.defaultFloat, 0});
    for (const std::string& problem : data.Problems())
        if (log) log->Error(fmt::format("Animator {0}: {1}", data.name, problem));
    for (const AnimationEventRule& event : data.events) {
        Rule rule;
        rule.usable = data.RuleProblem(event).empty();
        rule.parameter = data.ParameterIndex(event.parameter);
        rule.condition = event.whenFloat.empty() ? -1 : data.ParameterIndex(event.whenFloat);
        const AnimationClip* clip = data.FindClip(event.clip);
        rule.period = clip ? clip->length : 0.0f;
        rules.push_back(rule);
    }
}

int Animator::Lookup(std::string_view name, AnimatorParameterType type) const {
    int index = controller ? controller->ParameterIndex(name) : -1;
    if (index >= 0 && controller->parameters[index].type == type) return index;
    // A bad name is logged once per animator, however often it is asked for, so a call made every
    // frame does not flood the log.
    if (std::find(reported.begin(), reported.end(), name) != reported.end()) return -1;
    reported.emplace_back(name);
    const char* kind = type == AnimatorParameterType::Bool ? "bool" : "float";
    std::string owner = controller ? controller->name : std::string();
    Report(index < 0 ? fmt::format("Animator {0}: parameter \"{1}\" does not exist", owner, name)
                     : fmt::format("Animator {0}: parameter \"{1}\" is not a {2}", owner, name, kind));
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    int index = Lookup(name, AnimatorParameterType::Bool);
    if (index < 0) return;
    Value& slot = values[index];
    // Only the change from false to true counts; setting true again starts nothing.
    bool rising = value && !slot.b;
    slot.b = value;
    if (!rising) return;
    // Raised before StartSwings, because each new swing copies this count to know which rise it
    // belongs to.
    ++slot.rises;
    StartSwings(index);
}

bool Animator::GetBool(std::string_view name) const {
    int index = Lookup(name, AnimatorParameterType::Bool);
    return index >= 0 && values[index].b;
}

void Animator::SetFloat(std::string_view name, float value) {
    int index = Lookup(name, AnimatorParameterType::Float);
    if (index >= 0) values[index].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    int index = Lookup(name, AnimatorParameterType::Float);
    return index >= 0 ? values[index].f : 0.0f;
}

void Animator::SetEventListener(std::string_view eventName, std::function<void()> listener) {
    auto entry = std::find_if(listeners.begin(), listeners.end(),
                              [eventName](const auto& item) { return item.first == eventName; });
    if (entry == listeners.end()) {
        if (listener) listeners.emplace_back(std::string(eventName), std::move(listener));
    } else if (listener) {
        entry->second = std::move(listener);
    } else {
        // An empty listener removes the entry.
        listeners.erase(entry);
    }
}

void Animator::StartSwings(int parameter) {
    for (size_t i = 0; i < rules.size(); ++i)
        if (rules[i].usable && rules[i].parameter == parameter)
            swings.push_back(Swing{i, values[parameter].rises, 0.0f, false, false});
}

void Animator::Update(float dt) {
    if (!enabled || swings.empty()) return;
    float step = dt * std::max(0.0f, speed);
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(step > 0.0f)) return;
    // Listeners may start swings (appended, left for the next update) or clear them all.
    size_t count = swings.size();
    for (size_t i = 0; i < count && i < swings.size(); ++i) AdvanceSwing(i, step);
    // Finished swings are removed only after the loop, since erasing earlier would shift the
    // indices it runs on.
    std::erase_if(swings, [](const Swing& swing) { return swing.done; });
}

void Animator::AdvanceSwing(size_t index, float step) {
    swings[index].time += step;
    // A long step can cover an event and the start of the next repeat; the loop plays them in turn.
    while (index < swings.size() && !swings[index].done) {
        Swing& swing = swings[index];
        const AnimationEventRule& event = controller->events[swing.rule];
        if (!swing.fired) {
            if (swing.time < event.delay) return;
            // Set before the call, because a listener may grow or clear the swings and leave this
            // reference dangling; the loop then fetches the swing anew.
            swing.fired = true;
            Fire(swing.rule);
            continue;
        }
        if (!event.repeat) {
            swing.done = true;
            return;
        }
        if (swing.time < rules[swing.rule].period) return;
        // Asked only at the clip's end, so a bool that turned false earlier stops the next repeat
        // but not the current event.
        if (!Held(swing)) {
            swing.done = true;
            return;
        }
        // Subtracting keeps the time beyond the clip's end, so repeats do not drift with the frame
        // rate.
        swing.time -= rules[swing.rule].period;
        swing.fired = false;
    }
}

bool Animator::Held(const Swing& swing) const {
    const Value& trigger = values[rules[swing.rule].parameter];
    // If the bool went off and on again, the count has moved from 1 to 2: the old swing ends and
    // the new one carries on alone, without doubled events.
    return trigger.b && trigger.rises == swing.rise;
}

void Animator::Fire(size_t rule) {
    const AnimationEventRule& event = controller->events[rule];
    int condition = rules[rule].condition;
    // A mismatch skips the call only; the swing still counts as fired and may repeat.
    if (condition >= 0 && values[condition].f != event.whenFloatValue) return;
    auto entry = std::find_if(listeners.begin(), listeners.end(),
                              [&event](const auto& item) { return item.first == event.eventName; });
    if (entry == listeners.end()) return;
    // Moved out while it runs, so that a listener may replace or remove itself (or add others).
    std::function<void()> listener = std::move(entry->second);
    // A moved-from function has no guaranteed state, so it is emptied to mark the entry as
    // untouched.
    entry->second = nullptr;
    listener();
    // Searched again because the listener may have changed the list. An entry it removed stays
    // gone, and one it replaced keeps the new function.
    entry = std::find_if(listeners.begin(), listeners.end(),
                         [&event](const auto& item) { return item.first == event.eventName; });
    if (entry != listeners.end() && !entry->second) entry->second = std::move(listener);
}

void Animator::Report(std::string text) const {
    if (log) log->Error(text);
}

}  // namespace varnhold::platform
