/*
 * Checks that SerializedList writes its items to valueData before serialization and rebuilds them
 * from it afterwards, replacing earlier contents both ways.
 */
#include <gtest/gtest.h>

#include <vector>

#include "util/SerializedList.h"

using varnhold::SerializedList;

TEST(SerializedList, StoresAndLoadsItemsInOrder) {
    SerializedList<int> list;
    list.Add(3);
    list.Add(1);
    list.valueData = {7, 7, 7, 7};
    list.OnBeforeSerialize();
    EXPECT_EQ(list.valueData, (std::vector<int>{3, 1}));

    list.valueData = {5, 6};
    list.OnAfterDeserialize();
    EXPECT_EQ(list.Items(), (std::vector<int>{5, 6}));
}
