#pragma once
// What start-up needs of the limited-offer popup: its timer set, and opening it.
namespace varnhold {

class ILimitedOfferPopup {
public:
    // Initialisations within one offer between two showings of the popup.
    static constexpr int showingCount = 2;

    virtual ~ILimitedOfferPopup() = default;
    // The timer at its default duration (a new offer period).
    virtual void Initialize() = 0;
    // The timer at the seconds left of the running offer.
    virtual void Initialize(float timerSeconds) = 0;
    virtual void Open() = 0;
};

}  // namespace varnhold
