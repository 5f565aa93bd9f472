#pragma once
// What an inventory cell needs of an owned item: its catalogue id and level, and a release hook.
namespace varnhold {

class IInventoryData {
public:
    virtual ~IInventoryData() = default;
    virtual void Dispose() = 0;

    int assetID = 0;
    int Level = 0;
};

}  // namespace varnhold
