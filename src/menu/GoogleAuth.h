#pragma once
// The platform's sign-in step of the menu scene. There is no cloud account in this version, so a sign-in
// request has no effect.
#include "platform/core/Behaviour.h"

namespace varnhold {

class GoogleAuth : public platform::Behaviour {
public:
    // Whether the sign-in was asked for from a modal window.
    bool isModalWindowSignIn = false;

    void OnSignIn(bool isModal);
};

}  // namespace varnhold
