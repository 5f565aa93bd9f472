#pragma once
// A tower or unit that finds its target again after a rejoin.
namespace varnhold {

class IReconnectTarget {
public:
    virtual ~IReconnectTarget() = default;
    virtual void ReconnectFindTarget() = 0;
};

}  // namespace varnhold
