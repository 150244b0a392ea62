// The clipboard interface kept in memory and the archive layout of wide strings that
// the page clipboard carries between running programs.
#include <gtest/gtest.h>

#include <string>

#include "Clipboard.h"

namespace {

// Round-trips wide strings through ArchiveWideString and UnarchiveWideString, checking the bytes
// in between, then exercises MemoryClipboard separately. The layout pinned here is the marker FF
// FE FF, a length field and two bytes per 16-bit unit, low byte first. Decoding reports damage
// through its return value and must then leave the output string alone.
TEST(ArchivedString, LengthTakesOneThreeOrSevenBytes) {
  struct Case {
    size_t length;
    std::vector<std::uint8_t> lengthBytes;
  };
  // The lengths sit at the switches of form: 254 is the last to fit one byte, as FF announces a
  // 16-bit length, and 0xFFFE moves on to 32 bits.
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const CString text(std::wstring(c.length, L'\x00e9'));
    const std::vector<std::uint8_t> bytes = ArchiveWideString(text);
    ASSERT_EQ(bytes.size(), 3 + c.lengthBytes.size() + 2 * c.length);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 3), (std::vector<std::uint8_t>{0xFF, 0xFE, 0xFF}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 3, bytes.begin() + 3 + static_cast<long>(c.lengthBytes.size())),
              c.lengthBytes);
    if (c.length > 0) {
      EXPECT_EQ(bytes[3 + c.lengthBytes.size()], 0xE9);
      EXPECT_EQ(bytes[4 + c.lengthBytes.size()], 0x00);
    }
    CString back;
    ASSERT_TRUE(UnarchiveWideString(bytes, back));
    EXPECT_EQ(back, text);
  }
}

TEST(ArchivedString, CharactersBeyondTheBasicPlaneAndDamagedBytes) {
  // U+1F50C does not fit one 16-bit unit, so a truncating encoder would fail this round trip.
  const CString text(L"<envelope a=\"\U0001F50C \x00fc\"/>");
  CString back;
  ASSERT_TRUE(UnarchiveWideString(ArchiveWideString(text), back));
  EXPECT_EQ(back, text);

  std::vector<std::uint8_t> cut = ArchiveWideString(L"abc");
  cut.pop_back();
  CString untouched = L"keep";
  EXPECT_FALSE(UnarchiveWideString(cut, untouched));
  EXPECT_FALSE(UnarchiveWideString({}, untouched));
  // FF after the marker promises a two-byte length, but just one byte follows.
  EXPECT_FALSE(UnarchiveWideString({0xFF, 0xFE, 0xFF, 0xFF, 0x01}, untouched));
  EXPECT_FALSE(UnarchiveWideString({0x41, 0x00}, untouched));
  EXPECT_EQ(untouched, L"keep");
}

TEST(MemoryClipboardTest, NewDataReplacesEveryFormat) {
  MemoryClipboard clipboard;
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(clipboard.IsFormatAvailable("a"));
  EXPECT_FALSE(clipboard.GetData("a", bytes));
  ASSERT_TRUE(clipboard.SetData("a", {1, 2}));
  ASSERT_TRUE(clipboard.SetData("b", {3}));
  EXPECT_FALSE(clipboard.IsFormatAvailable("a"));
  ASSERT_TRUE(clipboard.GetData("b", bytes));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{3}));

  IClipboard::Install(&clipboard);
  EXPECT_EQ(IClipboard::Get(), &clipboard);
  // The installed pointer outlives the test, so it must not keep pointing at the local clipboard.
  IClipboard::Install(nullptr);
  EXPECT_NE(IClipboard::Get(), &clipboard);
}

}  // namespace
