#include <gtest/gtest.h>

#include "FontMatch.h"

TEST(FontMatch, GivesTheInstalledFaceThatStandsInForAFamily) {
  // Liberation fonts are the installed stand-ins of the common Windows faces.
  EXPECT_EQ(FontMatch::MatchFamily(L"Arial"), L"Liberation Sans");
  // A face that may not be installed still gets a family, never an empty name.
  const CString lucida = FontMatch::MatchFamily(L"Lucida Sans Unicode");
  EXPECT_FALSE(lucida.IsEmpty());
  EXPECT_TRUE(FontMatch::MatchFamily(L"").IsEmpty());
}
