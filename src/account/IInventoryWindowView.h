#pragma once
// What the account tells the tower inventory window while it initialises.
#include <string>

namespace varnhold {

class IInventoryWindowView {
public:
    virtual ~IInventoryWindowView() = default;
    virtual void SetUserName(const std::string& name) = 0;
    virtual void LvlBarDisplay() = 0;
};

}  // namespace varnhold
