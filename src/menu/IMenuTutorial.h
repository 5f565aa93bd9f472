#pragma once
// What start-up needs of the menu tutorial: starting it after the tutorial battle raised the level.
namespace varnhold {

class IMenuTutorial {
public:
    virtual ~IMenuTutorial() = default;
    virtual void Initialize() = 0;
};

}  // namespace varnhold
