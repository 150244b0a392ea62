/*
 * Checks line types from text to pen: a header and pattern become a QLin, its pattern becomes a
 * style array, and the array becomes a pen or, failing that, a continuous one. The QLin tests need
 * no files of their own. The QLins tests write .lin files into a temporary library, call Init and
 * look at the resulting list, which falls back to a built-in one when the folder gives nothing.
 * Whether bad input was reported is judged by the log file growing, so its size is taken before
 * the call under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileSys.h"
#include "GdiObjects.h"
#include "drawing/QLin.h"
#include "drawing/QLins.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"

namespace fs = std::filesystem;

namespace {

CString Str(const fs::path& p) { return FileSys::ToStoredPath(p); }

// Parent folders are made first because a stream does not create them. Binary mode keeps line ends
// and a byte order mark as given, and the temporary stream closes at the end of the statement, so
// the file is complete before a test reads it.
void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// Size of the log file: grows by a record whenever something is logged.
std::uintmax_t LogSize() {
  // With an error code a missing log counts as size 0 instead of throwing, so the very first
  // record also shows as growth.
  std::error_code ec;
  const auto n = fs::file_size(FileSys::ToFsPath(QLogger::GetPath()), ec);
  return ec ? 0 : n;
}

// The result of Init is not checked here: an empty header would hand back a default line.
QLin Lin(const wchar_t* head, const wchar_t* body) {
  QLin l;
  l.Init(head, body);
  return l;
}

// The steps share one object on purpose: what a later Init leaves untouched is visible only
// because an earlier one set it.
TEST(QLin, InitSplitsTheHeaderIntoNameAndDescription) {
  QLin l;
  EXPECT_EQ(l.GetName(), L"---");
  EXPECT_TRUE(l.IsContinuous());

  ASSERT_EQ(l.Init(L"mine,__ . __,rest", L"A,1,-1"), 1);
  EXPECT_EQ(l.GetName(), L"mine");
  EXPECT_EQ(l.GetDesc(), L"__ . __");  // only the second piece
  EXPECT_EQ(l.GetBody(), L"A,1,-1");
  EXPECT_EQ(l.GetHead(), L"mine,__ . __");

  // No second piece: the description held stays.
  ASSERT_EQ(l.Init(L"x", L""), 1);
  EXPECT_EQ(l.GetName(), L"x");
  EXPECT_EQ(l.GetDesc(), L"__ . __");
  EXPECT_TRUE(l.IsContinuous());

  // Pieces are not trimmed: a blank before the comma stays in the name.
  ASSERT_EQ(l.Init(L"dash dot (2x) ,____", L"A,1.0,-.5"), 1);
  EXPECT_EQ(l.GetName(), L"dash dot (2x) ");

  // An empty header changes nothing.
  const auto before = LogSize();
  // The refused call must leave the pattern of the previous Init in place and write a log record.
  EXPECT_EQ(l.Init(L"", L"A,9,-9"), 0);
  EXPECT_EQ(l.GetBody(), L"A,1.0,-.5");
  EXPECT_GT(LogSize(), before);
}

TEST(QLin, EqualsComparesNameAndPatternWhileOperatorAlsoComparesDescription) {
  const QLin a = Lin(L"dashed,one", L"A,.5,-.25");
  const QLin b = Lin(L"dashed,other", L"A,.5,-.25");
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a.Equals(nullptr));
  const QLin c = Lin(L"Dashed,one", L"A,.5,-.25");
  EXPECT_FALSE(a.Equals(&c));
  EXPECT_TRUE(a == Lin(L"dashed,one", L"A,.5,-.25"));
  EXPECT_TRUE(Lin(L"a,b", L"A,.5,-.25").Is_Valid_Body());
  // A single length is no valid body here, although QLins::VerifyLineType accepts "A,1".
  EXPECT_FALSE(Lin(L"a,b", L"A,1").Is_Valid_Body());
}

// The sign only tells a dash from a gap and is dropped in the array. At scale 0.05 the factor is
// 5, so .5 gives 2.5, cut to 2, and -.25 gives 1.25, cut to 1.
TEST(QLin, StyleArrayIsThePatternTimesHundredTimesScaleTruncated) {
  const struct {
    const wchar_t* body;
    double scale;
    std::vector<DWORD> expected;
    bool logged;
  } cases[] = {
      {L"A,.5,-.25", 1.0, {50, 25}, false},
      {L"A,0,-.25", 1.0, {0, 25}, false},  // a dot
      {L"A,.5,-.25", 2.0, {100, 50}, false},
      {L"A,.333,-.257", 1.0, {33, 25}, false},  // truncated toward zero
      {L"A,.5,-.25", 0.04, {}, true},           // scale rounds to 4: below 5
      {L"A,.5,-.25", 5.01, {}, true},           // 501: above 500
      {L"A,.5,-.25", 0.05, {2, 1}, false},      // 5 is allowed
      {L"A,.5,x", 1.0, {}, true},               // not a number
      {L"A,.5,-.25 ", 1.0, {}, true},           // not converted completely
      {L"A,inf,-1", 1.0, {}, true},
      {L"A", 1.0, {}, false},
      {L"", 1.0, {}, false},
  };
  // The log size is taken anew for each case, so growth belongs to that case alone. A pattern
  // without lengths gives an empty array but is no error and logs nothing.
  for (const auto& c : cases) {
    const auto before = LogSize();
    EXPECT_EQ(Lin(L"t,d", c.body).GetStyleArray(c.scale), c.expected) << c.body << " at " << c.scale;
    EXPECT_EQ(LogSize() > before, c.logged) << c.body << " at " << c.scale;
  }
}

TEST(QLin, EndCapOfALineEnding) {
  EXPECT_EQ(QLin::LineType2PenstyleEndCap(1), static_cast<int>(PS_ENDCAP_SQUARE));
  EXPECT_EQ(QLin::LineType2PenstyleEndCap(2), static_cast<int>(PS_ENDCAP_FLAT));
  // Values other than 1 and 2, negative ones included, end round.
  for (int cap : {0, 3, -1, 7}) EXPECT_EQ(QLin::LineType2PenstyleEndCap(cap), static_cast<int>(PS_ENDCAP_ROUND));
}

TEST(QLin, MakePenGivesAUserStyledGeometricPenForADashPattern) {
  CPen pen;
  ASSERT_TRUE(Lin(L"dashed,__", L"A,.5,-.25").MakePen(pen, 7, 0x123456, 2.0, 2));
  const gdi::PenData* p = pen.Pen();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Style(), PS_USERSTYLE);
  EXPECT_TRUE(p->Geometric());
  EXPECT_EQ(p->EndCap(), PS_ENDCAP_FLAT);
  EXPECT_EQ(p->width, 7);
  EXPECT_EQ(p->color, 0x123456u);
  EXPECT_EQ(p->userStyle, (std::vector<DWORD>{100, 50}));

  // The same CPen is passed again and must come out with the new pattern: .125 times 100 is 12.5,
  // cut to 12. Line ending 0 still allows a dashed pen; it matters only for the fallback.
  ASSERT_TRUE(Lin(L"dash dot,_._", L"A,.25,-.125,0,-.125").MakePen(pen, 2, 0, 1.0, 0));
  EXPECT_EQ(pen.Pen()->userStyle, (std::vector<DWORD>{25, 12, 0, 12}));
  EXPECT_EQ(pen.Pen()->EndCap(), PS_ENDCAP_ROUND);
}

TEST(QLin, MakePenFallsBackToAContinuousPen) {
  struct Case {
    const wchar_t* body;
    double scale;
    int cap;
    UINT endCap;
  };
  // The ends of the fallback pen still follow the line ending asked for. The last pattern has
  // eighteen lengths, while a user-styled pen takes at most sixteen.
  const Case cases[] = {
      {L"", 1.0, 1, PS_ENDCAP_SQUARE},         // continuous pattern
      {L"A,.5,-.25", 0.04, 2, PS_ENDCAP_FLAT},  // scale out of range
      {L"A,.5", 1.0, 3, PS_ENDCAP_ROUND},       // a single length
      // More lengths than the platform's pen takes still give a line.
      {L"A,.1,-.1,.1,-.1,.1,-.1,.1,-.1,.1,-.1,.1,-.1,.1,-.1,.1,-.1,.1,-.1", 1.0, 1, PS_ENDCAP_SQUARE},
  };
  // MakePen returns true for the fallback as well, so a caller learns only from the pen's style
  // whether the dashes were taken.
  for (const Case& c : cases) {
    CPen pen;
    ASSERT_TRUE(Lin(L"t,d", c.body).MakePen(pen, 5, 0xFF, c.scale, c.cap)) << c.body;
    const gdi::PenData* p = pen.Pen();
    EXPECT_EQ(p->Style(), PS_SOLID) << c.body;
    EXPECT_TRUE(p->Geometric()) << c.body;
    EXPECT_EQ(p->EndCap(), c.endCap) << c.body;
    EXPECT_EQ(p->Join(), PS_JOIN_MITER) << c.body;
    EXPECT_EQ(p->width, 5);
    EXPECT_TRUE(p->userStyle.empty());
  }
  // Line ending 0: the plain solid pen.
  CPen plain;
  // Scale 0.01 gives a factor of 1, below the limit of 5, so the pattern is dropped. With ending 0
  // the result is not an extended pen, unlike the geometric fallback above.
  ASSERT_TRUE(Lin(L"t,d", L"A,.5,-.25").MakePen(plain, 3, 0xFF, 0.01, 0));
  EXPECT_EQ(plain.Pen()->Style(), PS_SOLID);
  EXPECT_FALSE(plain.Pen()->extended);
  EXPECT_EQ(plain.Pen()->width, 3);
}

// Each test gets its own library folder and a fresh settings object.
class QLinsTest : public testutil::FreshSettingsTest {
 protected:
  // The base class goes first: the library path must be set on the fresh settings object, not on
  // the one it replaces.
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetLibPath(Str(m_lib.path()));
  }
  // The translator is dropped so that a language chosen by one test does not reach the next.
  void TearDown() override {
    QTranslator::DeleteTranslator();
    FreshSettingsTest::TearDown();
  }
  // This folder does not exist until a test creates it, which the test of the built-in list relies
  // on.
  fs::path LinDir() const { return m_lib / "_LIN"; }
  std::vector<CString> Names(const QLins& lins) const {
    std::vector<CString> out;
    for (const auto& l : lins.GetLins()) out.push_back(l->GetName());
    return out;
  }

  testutil::TempDir m_lib;
};

TEST_F(QLinsTest, ReadsDefinitionsFromLinFilesOfAnyLetterCase) {
  // Only "mine" and "spaced " survive. Lines are trimmed as a whole, so the blank before the comma
  // stays in the name. The line after a header is used up as its pattern even when it starts with
  // "*": "second" is therefore never a header, and the pattern below it belongs to nothing.
  WriteFile(LinDir() / "a.lin",
            "; comment line\r\n"
            "*mine,__  __\r\n"
            "A,1,-1\r\n"
            "   *spaced , ..  \r\n"
            "   A,0,-.5   \r\n"
            "stray text\r\n"
            "*other,x\r\n"
            "B,1,-1\r\n"            // not a pattern
            "*nocomma\r\n"
            "A,1,-1\r\n"            // header without comma
            "*first,y\r\n"
            "*second,z\r\n"         // taken as the pattern of "first"
            "A,1,-1\r\n"
            "*bad,q\r\n"
            "A,1,oops\r\n"          // a value that is no number
            "*last,w\r\n");         // no pattern line
  // The byte order mark must not hide the leading "*", the two bytes after the comma are one UTF-8
  // letter, and bare line feeds are accepted.
  WriteFile(LinDir() / "B.LIN", "\xEF\xBB\xBF*upper,\xC3\xA9\nA,.5,-.25\n");
  // None of these three is read: the extension must come last, subfolders are not entered even
  // when named like a file, and a bare ".lin" has no name before its extension.
  WriteFile(LinDir() / "c.lin.txt", "*ignored,1\nA,1,-1\n");
  WriteFile(LinDir() / "sub.lin" / "d.lin", "*nested,1\nA,1,-1\n");
  WriteFile(LinDir() / ".lin", "*tooshort,1\nA,1,-1\n");

  QLins lins;
  lins.Init();
  std::vector<CString> names = Names(lins);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), L"---");
  // The continuous line stays first; the rest is sorted so that the test does not depend on the
  // order in which files are found.
  std::sort(names.begin() + 1, names.end());
  EXPECT_EQ(names, (std::vector<CString>{L"---", L"mine", L"spaced ", L"upper"}));

  const QLin* mine = lins.FindLin(L"mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->GetDesc(), L"__  __");
  EXPECT_EQ(mine->GetBody(), L"A,1,-1");
  EXPECT_EQ(lins.FindLin(L"spaced ")->GetBody(), L"A,0,-.5");
  EXPECT_EQ(lins.FindLin(L"upper")->GetDesc(), L"\u00e9");
  EXPECT_EQ(lins.FindLin(L"dashed"), nullptr);  // no built-in ones
}

TEST_F(QLinsTest, EmptyOrMissingFolderGivesTheBuiltInList) {
  // The missing folder has to come first, since the one created in the second pass stays.
  for (bool makeFolder : {false, true}) {
    if (makeFolder) fs::create_directories(LinDir());
    QLins lins;
    lins.Init();
    // The continuous line "---" and sixteen dashed ones.
    ASSERT_EQ(lins.GetLins().size(), 17u);
    EXPECT_EQ(lins.GetLins()[0]->GetName(), L"---");
    EXPECT_TRUE(lins.GetLins()[0]->IsContinuous());
    EXPECT_EQ(lins.GetLins()[1]->GetName(), L"dashed");
    EXPECT_EQ(lins.GetLins()[16]->GetHead(), L"dash space evenly, _  _  _  _  _  _  _  _  _  _  _");
    EXPECT_EQ(lins.GetLins()[16]->GetBody(), L"A,.25,-.25");
    // FindLin returns a pointer into the list, not a copy, and compares names exactly, including
    // letter case and trailing blanks.
    EXPECT_EQ(lins.FindLin(L"dashed"), lins.GetLins()[1].get());
    EXPECT_EQ(lins.FindLin(L"Dashed"), nullptr);
    ASSERT_NE(lins.FindLin(L"dash dash dot (.5x) "), nullptr);
    EXPECT_EQ(lins.FindLin(L"dash dash dot (.5x) ")->GetDesc(), L"__.__.__.__.__.__.__.__.__.__.__.");
  }
}

TEST_F(QLinsTest, InitLoadsAnewAndANewFileReplacesTheBuiltInList) {
  QLins lins;
  lins.Init();
  EXPECT_EQ(lins.GetLins().size(), 17u);
  WriteFile(LinDir() / "one.lin", "*mine,description\nA,1,-1\n");
  // A second Init on the same object starts over: two entries remain, not the seventeen plus one.
  lins.Init();
  EXPECT_EQ(Names(lins), (std::vector<CString>{L"---", L"mine"}));
  // Clearing removes the continuous line too; only Init brings it back.
  lins.ClearLins();
  EXPECT_TRUE(lins.GetLins().empty());
}

TEST_F(QLinsTest, NamedLineTypesFollowTheLanguage) {
  {
    QLins lins;
    lins.Init();
    EXPECT_EQ(lins.GetLinSolid().GetName(), L"continuous");
    EXPECT_TRUE(lins.GetLinSolid().IsContinuous());
    EXPECT_EQ(lins.GetLinDashed().GetName(), L"dashed (.5x)");
    EXPECT_EQ(lins.GetLinDashed().GetBody(), L"A,.25,-.125");
    EXPECT_EQ(lins.GetLinDotted().GetBody(), L"A,0,-.125");
    EXPECT_EQ(lins.GetLinChainNormal().GetName(), L"chained (.5x)");
    EXPECT_EQ(lins.GetLinChainNormal().GetBody(), L"A,.25,-.125,0,-.125");
    EXPECT_EQ(lins.GetLinChain2Dots().GetName(), L"chained two dotts (.5x)");
    EXPECT_EQ(lins.GetLinChain2Dots().GetBody(), L"A,.25,-.125,0,-.125,0,-.125");
  }
  // The language spoken: Czech once its file is beside the program, English without it.
  const fs::path czech = QTranslator::GetLangFilePath(L"česky");
  QSettings::GetInstance()->SetLang(L"česky");
  // The translator is dropped after the setting changes so that the next use picks the language
  // again. Without its file Czech is not taken.
  QTranslator::DeleteTranslator();
  {
    QLins lins;
    lins.Init();
    EXPECT_EQ(lins.GetLinSolid().GetName(), L"continuous");
  }
  // The file holds no translations, so its presence alone selects the language and the Czech names
  // come from the program.
  std::ofstream(czech) << "[strings]\n";
  QTranslator::DeleteTranslator();
  QLins lins;
  lins.Init();
  std::error_code ec;
  // The file is removed before the checks so that it does not stay beside the program for other
  // tests. The names are still Czech afterwards.
  fs::remove(czech, ec);
  EXPECT_EQ(lins.GetLinSolid().GetName(), L"plná");
  EXPECT_EQ(lins.GetLinDashed().GetName(), L"čárkovaná (.5x)");
  EXPECT_EQ(lins.GetLinChain2Dots().GetName(), L"čerchovaná dvě tečky (.5x)");
}

TEST_F(QLinsTest, TheInstanceIsTheLastOneMadeUntilItIsDeleted) {
  EXPECT_EQ(QLins::GetInstance(), nullptr);
  {
    QLins first;
    EXPECT_EQ(QLins::GetInstance(), &first);
    auto second = std::make_unique<QLins>();
    EXPECT_EQ(QLins::GetInstance(), second.get());
    // Deleting the newest one clears the instance; it does not go back to the first, though that
    // is still alive.
    second.reset();
    EXPECT_EQ(QLins::GetInstance(), nullptr);
  }
  EXPECT_EQ(QLins::GetInstance(), nullptr);
}

// The name needs at least two characters and a comma after it, while the description may be empty.
// The pattern must start with "A," and hold nothing but numbers, of which one is enough.
TEST_F(QLinsTest, VerifyLineType) {
  const struct {
    const wchar_t* head;
    const wchar_t* body;
    bool ok;
  } cases[] = {
      {L"mine,d", L"A,1,-1", true},   {L"ab,", L"A,1", true},       {L"a,", L"A,1,-1", false},
      {L"mine", L"A,1,-1", false},    {L"mine,d", L"B,1,-1", false}, {L"mine,d", L"AB,1", false},
      {L"mine,d", L"A,", false},       {L"mine,d", L"A1", false},     {L"mine,d", L"A,1,x", false},
      {L"mine,d", L"A,x,1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(QLins::VerifyLineType(c.head, c.body), c.ok) << c.head << " " << c.body;
}

TEST_F(QLinsTest, TheShippedLibraryHoldsTheNamedLineTypes) {
  // Replaces the temporary library set in SetUp with the one in the source tree.
  QSettings::GetInstance()->SetLibPath(Str(testutil::SourceDir() / "library"));
  QLins lins;
  lins.Init();
  EXPECT_GT(lins.GetLins().size(), 5u);
  // A named line type must be found in the library under exactly its own name and with the same
  // pattern, so a change to either has to be made in both places.
  for (const QLin& named : {lins.GetLinDashed(), lins.GetLinDotted(), lins.GetLinChainNormal(), lins.GetLinChain2Dots()}) {
    const QLin* found = lins.FindLin(named.GetName());
    ASSERT_NE(found, nullptr) << named.GetName();
    EXPECT_EQ(found->GetBody(), named.GetBody());
    CPen pen;
    EXPECT_TRUE(found->MakePen(pen, 2, 0, 1.0, 0));
    EXPECT_EQ(pen.Pen()->Style(), PS_USERSTYLE) << named.GetName();
  }
  // Every line type of the file makes a dashed pen.
  for (size_t i = 1; i < lins.GetLins().size(); ++i) {
    CPen pen;
    lins.GetLins()[i]->MakePen(pen, 2, 0, 1.0, 0);
    EXPECT_EQ(pen.Pen()->Style(), PS_USERSTYLE) << lins.GetLins()[i]->GetName();
  }
  // The build puts the library beside the program.
  EXPECT_TRUE(fs::exists(testutil::BinDir() / "library" / "_LIN" / "kestrova.lin"));
}

}  // namespace
