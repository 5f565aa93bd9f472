/*
 * Compares the version text of the build with an empty string.
 */
#include <gtest/gtest.h>

#include "build_info.h"

TEST(BuildInfo, VersionIsSet) { EXPECT_STRNE(varnhold::build_info::Version(), ""); }
