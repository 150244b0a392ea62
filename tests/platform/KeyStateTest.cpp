// The key-state query that the model asks whether Alt or Shift is held.
#include <gtest/gtest.h>

#include "KeyState.h"

TEST(KeyState, AnswersFromTheInstalledQueryAndRestoresThePrevious) {
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // no query: nothing is held
  {
    CKeyStateScope shift([](int vk) { return vk == VK_SHIFT; });
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_MENU), 0);
    {
      CKeyStateScope alt([](int vk) { return vk == VK_MENU; });
      EXPECT_TRUE(IsKeyHeld(VK_MENU));
      EXPECT_FALSE(IsKeyHeld(VK_SHIFT));
    }
    EXPECT_TRUE(IsKeyHeld(VK_SHIFT));
  }
  EXPECT_FALSE(IsKeyHeld(VK_SHIFT));
  SetKeyStateQuery([](int vk) { return vk == VK_CONTROL; });
  EXPECT_TRUE(IsKeyHeld(VK_CONTROL));
  SetKeyStateQuery(nullptr);
  EXPECT_FALSE(IsKeyHeld(VK_CONTROL));
}
