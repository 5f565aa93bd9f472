#pragma once
// The shipped audio data, loaded for tests; fails the calling test when it does not load.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu/audio/AudioDataBaseLoader.h"

namespace varnhold::testing {

inline AudioDataBaseLoader::Result ShippedAudioData() {
    auto result =
        AudioDataBaseLoader::LoadFile(std::filesystem::path(VARNHOLD_SOURCE_DATA_DIR) / "audio.json");
    EXPECT_TRUE(result) << result.error;
    return result;
}

}  // namespace varnhold::testing
