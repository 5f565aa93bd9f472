#pragma once
// The data reader's former place, kept so that loaders still being written elsewhere build; new code
// includes platform/data/JsonEntryReader.h.
#include "platform/data/JsonEntryReader.h"

namespace varnhold {
using platform::JsonEntryReader;
}  // namespace varnhold
