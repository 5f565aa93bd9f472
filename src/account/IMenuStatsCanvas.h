#pragma once
// What the account needs of the menu's balance display while it initialises.
namespace varnhold {

class IMenuStatsCanvas {
public:
    virtual ~IMenuStatsCanvas() = default;
    virtual void Initialize() = 0;
};

}  // namespace varnhold
