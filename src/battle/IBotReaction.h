#pragma once
// The computer opponent as its mana pool sees it: asked to act whenever its mana changes.
namespace varnhold {

class IBotReaction {
public:
    virtual ~IBotReaction() = default;
    virtual void BotReaction() = 0;
};

}  // namespace varnhold
