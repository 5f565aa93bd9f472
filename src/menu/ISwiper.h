#pragma once
// A page turner: takes the begin, moves and end of a pointer drag.
#include "platform/input/IBeginDragHandler.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IEndDragHandler.h"

namespace varnhold {

class ISwiper : public platform::IBeginDragHandler,
                public platform::IDragHandler,
                public platform::IEndDragHandler {};

}  // namespace varnhold
