#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "documents/CSoucastky.h"

namespace {

CDrawObj* Obj(int n) { return reinterpret_cast<CDrawObj*>(static_cast<std::uintptr_t>(n * 16)); }

TEST(CSoucastky, ListOperationsAndRangeErrors) {
  CSoucastky list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_THROW(list.GetAt(0), std::out_of_range);
  EXPECT_FALSE(list.IsObjectFirstLast(Obj(1), true));

  list.Add(Obj(1));
  EXPECT_TRUE(list.IsObjectFirstLast(Obj(1), true));
  EXPECT_TRUE(list.IsObjectFirstLast(Obj(1), false));
  list.Add(Obj(2));
  list.Add(Obj(1));  // duplicates are kept
  list.InsertAt(0, Obj(3));
  list.InsertAt(list.GetCount(), Obj(4));  // appends
  ASSERT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.GetUpperBound(), 4);
  EXPECT_EQ(list.GetAt(0), Obj(3));
  EXPECT_EQ(list.GetAt(4), Obj(4));
  EXPECT_EQ(list.Find(Obj(1)), 1);  // the first occurrence
  EXPECT_EQ(list.Find(Obj(9)), -1);
  EXPECT_FALSE(list.IsObjectFirstLast(Obj(1), false));
  EXPECT_TRUE(list.IsObjectFirstLast(Obj(4), false));
  EXPECT_THROW(list.GetAt(5), std::out_of_range);
  EXPECT_THROW(list.GetAt(-1), std::out_of_range);

  list.RemoveAt(1);
  EXPECT_EQ(list.GetAt(1), Obj(2));
  EXPECT_EQ(list.Find(Obj(1)), 2);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
