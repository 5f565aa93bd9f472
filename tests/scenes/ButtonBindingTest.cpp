/*
 * Checks that a bound button press is dropped when the object it needs no longer exists. One
 * button gets two bindings to the same target, one passing an object and one a plain number, and
 * each case destroys nothing, the target or the object argument before the press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "scenes/ButtonBinding.h"

namespace varnhold {
namespace {

struct Page : platform::Behaviour {};

// Writes what it was asked into a list that outlives it.
struct Opener : platform::Behaviour {
    // Has to be set before the first press, since both operations write through it unchecked.
    std::vector<std::string>* calls = nullptr;
    void Open(Page& page) { calls->push_back("open " + page.gameObject().name); }
    void Select(int index) { calls->push_back("select " + std::to_string(index)); }
};

TEST(ButtonBinding, APressReachesItsOperationOnlyWhileTheTargetAndTheObjectArgumentExist) {
    enum class Gone { Nothing, Target, Argument };
    // Losing the target silences both bindings, while losing the page silences only the one that
    // passes it. The order of the strings is the order of binding.
    const struct {
        Gone gone;
        std::vector<std::string> calls;
    } cases[] = {
        {Gone::Nothing, {"open Page", "select 3"}},
        {Gone::Target, {}},
        {Gone::Argument, {"select 3"}},
    };
    for (const auto& c : cases) {
        platform::Engine engine;
        std::vector<std::string> calls;
        auto& button = engine.CreateGameObject("Button").AddComponent<platform::Button>();
        auto& opener = engine.CreateGameObject("Opener").AddComponent<Opener>();
        opener.calls = &calls;
        auto& page = engine.CreateGameObject("Page").AddComponent<Page>();
        ButtonBinding::OnClick(button, opener, &Opener::Open, page);
        ButtonBinding::OnClick(button, opener, &Opener::Select, 3);
        if (c.gone == Gone::Target) engine.Destroy(&opener.gameObject());
        if (c.gone == Gone::Argument) engine.Destroy(&page.gameObject());
        // One frame lets the destruction take effect before the button is invoked.
        engine.Step(1.0 / 60.0);
        button.onClick.Invoke();
        EXPECT_EQ(calls, c.calls) << static_cast<int>(c.gone);
    }
}

}  // namespace
}  // namespace varnhold
