#pragma once
// An action set up from a catalogue item (the shop's purchase).
namespace varnhold {

class ItemData;

class IConfirmBuy {
public:
    virtual ~IConfirmBuy() = default;
    virtual IConfirmBuy& SetupButton(const ItemData& itemData) = 0;
};

}  // namespace varnhold
