#pragma once
// The data reader's former place; loaders include platform/data/JsonEntryReader.h.
#include "platform/data/JsonEntryReader.h"

namespace varnhold {
using platform::JsonEntryReader;
}  // namespace varnhold
