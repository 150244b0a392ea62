#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileSys.h"
#include "LogProbe.h"
#include "Markup.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/QDocSxe.h"
#include "drawing/QDimStyle.h"
#include "drawing/QDimStyleManager.h"

namespace fs = std::filesystem;

namespace {

QDimStyle Edited(const CString& name) {
  QDimStyle s(name);
  s.m_extLine = {0x0000FF, 3};
  s.m_dimLine = {0xFFFFFF, 5};
  s.m_arrow = QDimStyle::arrow_alternative;
  s.m_fixedLengthExtLines = true;
  s.m_labelPosition = QDimStyle::label_below;
  s.m_offsetFromOrigin = 0;
  s.m_unit = QDimStyle::unit_foot;
  s.m_font = EFont::String2Efont(L"95,1,0,1,Arial,00FF80", 1);
  s.m_alignText = false;
  s.m_suppressZeros = false;
  s.m_numDigits = 0;
  return s;
}

QDimStyle ReadBack(const QDimStyle& style) {
  CMarkup xml;
  style.SaveToXml(&xml);
  CMarkup back(xml.GetDoc());
  EXPECT_TRUE(back.FindElem(QDimStyle::TAG_STYLE));
  QDimStyle read;
  read.FromXml(&back);
  return read;
}

QDimStyle Parse(const wchar_t* text) {
  CMarkup xml{CString(text)};
  EXPECT_TRUE(xml.FindElem());
  QDimStyle read;
  read.FromXml(&xml);
  return read;
}

TEST(QDimStyle, ElementOfTheDefaultStyle) {
  CMarkup xml;
  QDimStyle(L"A").SaveToXml(&xml);
  EXPECT_EQ(xml.GetDoc(),
            CString(L"<DimStyle name=\"A\" arrow=\"0\" flel=\"0\" off_ori=\"10\" lbl_pos=\"0\" align_text=\"1\" "
                    L"f=\"70,0,0,0,DejaVu Sans,000000\" unit=\"0\" num-digits=\"2\" suppress-zeros=\"1\">\n"
                    L"<DimLine op-lw=\"1\" op-lc=\"0\" />\n<ExtLine op-lw=\"1\" op-lc=\"0\" />\n</DimStyle>\n"));
  EXPECT_EQ(xml.GetTagName(), CString(L"DimStyle"));  // the writer stays on the style
}

TEST(QDimStyle, RoundTripKeepsEveryField) {
  EXPECT_EQ(ReadBack(QDimStyle(L"A")), QDimStyle(L"A"));
  const QDimStyle edited = Edited(L"Floor plan");
  EXPECT_EQ(ReadBack(edited), edited);
  // A style without a name writes nothing.
  const int logged = testutil::LogRecordsFrom("..\\common\\QDimStyle");
  CMarkup xml;
  QDimStyle().SaveToXml(&xml);
  EXPECT_TRUE(xml.GetDoc().IsEmpty());
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDimStyle"), logged + 1);
}

TEST(QDimStyle, MissingAttributesReadAsEmptyTextExceptTheDigits) {
  const QDimStyle s = Parse(L"<DimStyle name=\"x\"><DimLine op-lw=\"4\" op-lc=\"255\"/><ExtLine op-lw=\"2\"/></DimStyle>");
  EXPECT_EQ(s.m_offsetFromOrigin, 0);
  EXPECT_FALSE(s.m_alignText);
  EXPECT_FALSE(s.m_suppressZeros);
  EXPECT_EQ(s.m_numDigits, 2);
  EXPECT_EQ(s.m_font.GetSize(), 0);
  EXPECT_EQ(s.m_dimLine, (QDimStyle::ColorThickness{255, 4}));
  EXPECT_EQ(s.m_extLine, (QDimStyle::ColorThickness{0, 2}));
}

TEST(QDimStyle, LineChildrenAreReadInWriterOrder) {
  const int logged = testutil::LogRecordsFrom("..\\common\\QDimStyle");
  const QDimStyle s =
      Parse(L"<DimStyle name=\"x\"><ExtLine op-lw=\"7\" op-lc=\"9\"/><DimLine op-lw=\"4\" op-lc=\"255\"/></DimStyle>");
  EXPECT_EQ(s.m_dimLine, (QDimStyle::ColorThickness{255, 4}));
  EXPECT_EQ(s.m_extLine, (QDimStyle::ColorThickness{0, 1}));  // missed, kept
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDimStyle"), logged + 1);
}

TEST(QDimStyle, UnitText) {
  const std::pair<int, const wchar_t*> cases[] = {{0, L"mm"}, {1, L"cm"},  {2, L"m"},  {3, L"km"},
                                                  {4, L"inch"}, {5, L"foot"}, {7, L"mm"}, {-1, L"mm"}};
  for (const auto& [unit, text] : cases) {
    QDimStyle s;
    s.m_unit = unit;
    EXPECT_EQ(s.GetUnitAsText(), CString(text)) << unit;
  }
}

// Every case gets its own library folder.
class QDimStyleManagerTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    fs::create_directories(m_lib / "_CONF");
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(m_lib.path()));
  }
  fs::path Folder() const { return m_lib / "_CONF" / "dimstyles"; }
  void WriteFile(const std::string& name, const std::string& text) const {
    fs::create_directories(Folder());
    std::ofstream(Folder() / name) << text;
  }
  static int Logged() { return testutil::LogRecordsFrom("..\\common\\QDimStyleManager"); }

  testutil::TempDir m_lib;
};

TEST_F(QDimStyleManagerTest, StylesRoundTripThroughTheirFiles) {
  const QDimStyle edited = Edited(L"Floor plan");
  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(edited));
  EXPECT_TRUE(fs::exists(Folder() / "Floor plan.xml"));
  EXPECT_EQ(QDimStyleManager::GetDimStyle(L"Floor plan"), edited);
  // Replacing the file.
  QDimStyle changed = edited;
  changed.m_numDigits = 4;
  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(changed));
  EXPECT_EQ(QDimStyleManager::GetDimStyle(L"Floor plan").m_numDigits, 4);

  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(QDimStyle(L"A")));
  CStringArray names;
  names.Add(L"kept 1");
  names.Add(L"kept 2");
  QDimStyleManager::GetDimStyleNames(names);
  ASSERT_EQ(names.GetCount(), 4);
  EXPECT_EQ(names[0], CString(L"kept 1"));
  EXPECT_EQ(names[1], CString(L"kept 2"));
  EXPECT_TRUE((names[2] == L"A" && names[3] == L"Floor plan") || (names[3] == L"A" && names[2] == L"Floor plan"));

  ASSERT_TRUE(QDimStyleManager::Delete(L"Floor plan"));
  EXPECT_FALSE(fs::exists(Folder() / "Floor plan.xml"));
  // A name without a file: nothing removed, nothing logged.
  const int logged = Logged();
  EXPECT_TRUE(QDimStyleManager::Delete(L"none"));
  EXPECT_EQ(Logged(), logged);
}

TEST_F(QDimStyleManagerTest, NamesThatLeaveTheFolderAreRefused) {
  for (const wchar_t* name : {L"..\\evil", L"../evil", L"c:evil", L""}) {
    const int logged = Logged();
    EXPECT_FALSE(QDimStyleManager::AddOrUpdate(QDimStyle(name))) << CString(name);
    EXPECT_FALSE(QDimStyleManager::Delete(name));
    EXPECT_EQ(Logged(), logged + 2);
  }
  EXPECT_FALSE(fs::exists(m_lib / "_CONF" / "evil.xml"));
  EXPECT_FALSE(fs::exists(Folder())) << "nothing saved, no folder made";
}

TEST_F(QDimStyleManagerTest, FailedSaveIsReportedAndKeepsNothingHalfWritten) {
  // A folder standing where the file should go makes the save fail.
  fs::create_directories(Folder() / "B.xml");
  const int logged = Logged();
  EXPECT_FALSE(QDimStyleManager::AddOrUpdate(QDimStyle(L"B")));
  EXPECT_EQ(Logged(), logged + 1);
  EXPECT_TRUE(fs::is_directory(Folder() / "B.xml"));
}

TEST_F(QDimStyleManagerTest, MissingStyleFallsBackToTheFirstFileUnderItsOwnName) {
  // Missing folder: the defaults with an empty name; looking makes no folder (the
  // library may be one nobody writes into).
  EXPECT_EQ(QDimStyleManager::GetDimStyle(L"B"), QDimStyle());
  CStringArray none;
  QDimStyleManager::GetDimStyleNames(none);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_FALSE(fs::exists(Folder()));
  fs::create_directories(Folder());
  EXPECT_EQ(QDimStyleManager::GetDimStyle(L"B"), QDimStyle()) << "an empty folder";

  QDimStyle a = Edited(L"A");
  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(a));
  const int logged = Logged();
  EXPECT_EQ(QDimStyleManager::GetDimStyle(L"B"), a);  // A's values, A's name
  EXPECT_EQ(Logged(), logged + 1);                     // the substitution is logged

  // The name in the file does not count: the file's name does.
  WriteFile("B.xml", "<DimStyle name=\"C\" num-digits=\"3\"/>");
  const QDimStyle b = QDimStyleManager::GetDimStyle(L"B");
  EXPECT_EQ(b.m_name, CString(L"B"));
  EXPECT_EQ(b.m_numDigits, 3);

  // A damaged file does not fall back to another one.
  WriteFile("B.xml", "<DimStyle name=\"B\"");
  const int before = Logged();
  EXPECT_EQ(QDimStyleManager::GetDimStyle(L"B"), QDimStyle());
  EXPECT_EQ(Logged(), before + 1);
}

// Looking a style up by its name finds its own file only, and says nothing when there is
// none; a page without a name takes the library's first style without a word either; a
// diagram's own style is found before a built-in one of that name.
TEST_F(QDimStyleManagerTest, AStyleLookedUpByNameIsItsOwnFileAndNothingIsLoggedWithoutOne) {
  QDimStyle found;
  const int logged = Logged();
  EXPECT_FALSE(QDimStyleManager::FindDimStyle(L"standard", found));
  const QDimStyle narrow = Edited(L"narrow");
  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(narrow));
  EXPECT_FALSE(QDimStyleManager::FindDimStyle(L"standard", found)) << "narrow does not stand in for it";
  ASSERT_TRUE(QDimStyleManager::FindDimStyle(L"narrow", found));
  EXPECT_EQ(found, narrow);
  EXPECT_EQ(QDimStyleManager::GetDimStyle(CString()), narrow) << "no name: the library's first";

  QDocSxe page(nullptr);
  QDimStyle own(L"standard");
  own.m_numDigits = 3;
  page.SetStyle(own);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(page.FindDimStyle(L"standard"), own);
  EXPECT_EQ(page.FindDimStyle(L"wide"), QDimStyle(L"wide"));
  EXPECT_EQ(Logged(), logged);
}

TEST_F(QDimStyleManagerTest, StylesGoWhereTheLibraryKeepsItsConfiguration) {
  // A library whose configuration folder is spelled in lower case keeps its styles there.
  fs::remove_all(m_lib / "_CONF");
  fs::create_directories(m_lib / "_conf");
  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(QDimStyle(L"A")));
  EXPECT_TRUE(fs::exists(m_lib / "_conf" / "dimstyles" / "A.xml"));
  EXPECT_FALSE(fs::exists(m_lib / "_CONF"));
  EXPECT_EQ(QDimStyleManager::GetDimStyle(L"A").m_name, CString(L"A"));

  // A library without one gets "_CONF" with the styles folder inside.
  fs::remove_all(m_lib / "_conf");
  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(QDimStyle(L"B")));
  EXPECT_TRUE(fs::exists(Folder() / "B.xml"));
}

TEST_F(QDimStyleManagerTest, PageTakesItsStyleFromTheRepositoryThenTheFiles) {
  QDocSxe page(nullptr);
  // Nothing anywhere: "standard" with the defaults, stored in the repository.
  QDimStyle s = page.GetDimStyle();
  EXPECT_EQ(s, QDimStyle(L"standard"));
  EXPECT_EQ(page.GetDimStyleName(), CString(L"standard"));
  ASSERT_NE(page.GetRepository()->GetDimStyle(L"standard"), nullptr);

  // A file of the page's style: read once, then the repository's copy is used.
  QDimStyle inch = Edited(L"inch");
  inch.m_unit = QDimStyle::unit_inch;
  ASSERT_TRUE(QDimStyleManager::AddOrUpdate(inch));
  page.SetDimStyleName(L"inch");
  EXPECT_EQ(page.GetDimStyle(), inch);
  EXPECT_EQ(page.GetProps()->GetSummInfo()->GetItem(L"_du"), CString(L"inch"));
  ASSERT_TRUE(QDimStyleManager::Delete(L"inch"));
  EXPECT_EQ(page.GetDimStyle(), inch);

  // The repository writes its styles with the title blocks and reads them back.
  CMarkup xml;
  page.GetRepository()->SaveToXml(&xml, nullptr, true);
  Repository other;
  CMarkup back(xml.GetDoc());
  ASSERT_TRUE(back.FindElem(L"repo"));
  other.LoadFromXml(&back, true);
  ASSERT_NE(other.GetDimStyle(L"inch"), nullptr);
  EXPECT_EQ(*other.GetDimStyle(L"inch"), inch);
  EXPECT_EQ(other.GetDimStylesCount(), 2);
}

}  // namespace
