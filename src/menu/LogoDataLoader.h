#pragma once
// The logo screen's loading text: "Loading your data" and "Get game progress" with growing dots, then done.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/events/Event.h"

namespace varnhold {

namespace platform {
class Text;
}

class LogoDataLoader : public platform::Behaviour {
public:
    static constexpr const char* kLoadingText = "Loading your data";
    static constexpr const char* kProgressText = "Get game progress";

    platform::EventHandler OnFinished;
    platform::Ref<platform::Text> statusText;
    float timeoutTextUpdate = 0.3f;
    float endYScrollPos = 10.0f;  // not read
    float duration = 0.8f;        // not read
    float fadeDuration = 1.75f;
    bool isLoaded = false;

    // Run by the logo window: activates this object and starts the animated text on it.
    platform::Routine SimulatedLoad();
    // Raises OnFinished, then stops.
    void Finish();
    // Stops the text and fades it out.
    void Stop();

private:
    platform::Routine AnimatedText();
    platform::Routine LoadData();
    platform::Routine Dots(std::string status);
    void SetStatus(std::string value);

    platform::RoutineHandle animatedText;
};

}  // namespace varnhold
