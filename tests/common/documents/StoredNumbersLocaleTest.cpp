// Files, the profile and XML hold numbers with a decimal point. The library is
// used by processes whose locale it does not choose, so every reader must give
// the same numbers under a locale with a decimal comma as under "C".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LocaleScope.h"
#include "Markup.h"
#include "Profile.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "drawing/QLins.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsConvert.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

CString Stored(const fs::path& path) { return CString(path.string()); }

// A number in the test's own output, in the C form under any locale.
std::wstring Num(double v) { return FormatString(L"%g", v).str(); }

// A diagram page whose objects are read from and written to a "layer" element.
class PageUnderTest : public QDocSxe {
 public:
  PageUnderTest() : QDocSxe(nullptr) {}
  using QDocShared::LoadLayersFromXml;
  using QDocShared::SaveToXmlInner;
};

// Fractions in every place a page keeps one: points of a curve, its line width
// and line-type scale, the scales of a placed symbol.
const wchar_t* const kPage =
    L"<document type=\"Kestrova sxe\" version=\"11.5\"><layers>"
    L"<layer name=\"0\" v=\"1\">"
    L"<polygon pts=\"0,0,100.5,0,100.5,50.25\" op-lw=\"2.5\" op-line-scale=\"1.25\"/>"
    L"<line pts=\"10.75,20,30,40.5\"/>"
    L"<elem lG=\"\" x=\"200\" y=\"100\" sX=\"1.5\" sY=\"0.75\"/>"
    L"</layer></layers></document>";

const char* const kSymbol =
    "<document type=\"Kestrova zdg\" version=\"11.5\" t=\"K\" v=\"\" function=\"0\">\n"
    "<layers><layer name=\"0\" v=\"1\">"
    "<polyline pts=\"-10.5,0,10.25,0,10.25,20.75\" op-lw=\"1.5\"/>"
    "</layer></layers>\n"
    "</document>\n";

const char* const kLineTypes =
    "*chain,__ . __\r\n"
    "A,1.25,-.5,0,-.5\r\n"
    "*fine,..\r\n"
    "A,.75,-0.25\r\n";

// The page written back after reading it, with its version.
std::wstring ReadPage() {
  CMarkup reader(kPage);
  EXPECT_TRUE(reader.FindElem(L"document"));
  PageUnderTest page;
  const int version = QDocShared::Get_Version_Tenths(&reader);
  EXPECT_TRUE(reader.IntoElem() && reader.FindElem(L"layers"));
  page.LoadLayersFromXml(&reader, false);
  CMarkup writer;
  writer.AddElem(L"page");
  page.SaveToXmlInner(&writer, 0);
  return std::to_wstring(version) + L" " + writer.GetDoc().str();
}

std::wstring ReadSymbol(const fs::path& file) {
  int isXml = 0, error = 0;
  const int version = GetVersionNumber(Stored(file), isXml, error);
  QDocZdg symbol;
  EXPECT_EQ(symbol.LoadFromPath(Stored(file)), 0);
  CMarkup writer;
  writer.AddElem(L"document");
  symbol.SaveToXml(&writer);
  return std::to_wstring(version) + L" " + writer.GetDoc().str();
}

// Every line type of the library with its dash lengths at two scales.
std::wstring ReadLineTypes() {
  QLins lins;
  lins.Init();
  std::wstring out;
  for (const auto& lin : lins.GetLins()) {
    out += lin->GetName().str() + L":";
    for (double scale : {1.0, 0.75})
      for (DWORD d : lin->GetStyleArray(scale)) out += L" " + std::to_wstring(d);
    out += L"\n";
  }
  return out;
}

// The numbers of the settings read from the profile, and the texts they write.
std::wstring ReadSettings() {
  testutil::ResetSettings(false);
  QSettings* s = QSettings::GetInstance();
  const CRect margins = s->GetSettingsPage().GetPageMargins();
  std::wstring out = Num(s->GetInitLineThickness()) + L" " + Num(s->GetInitWireThickness()) + L" " +
                     Num(s->GetSnap()) + L" " + QUtilsConvert::Quad2String(margins.left, margins.top, margins.right,
                                                                           margins.bottom).str();
  // Writing keeps the point, whatever separator the user has.
  s->SetSnap(0.125);
  s->SetInitLineThickness(1.5);
  out += L" " + GetProfileString(L"Others", L"Snap_12").str() + L" " +
         GetProfileString(L"InitValues", L"LineThickness_double").str();
  // Restore the stored values for the next read.
  WriteProfileString(L"Others", L"Snap_12", L"12.5");
  WriteProfileString(L"InitValues", L"LineThickness_double", L"2.5");
  return out;
}

class StoredNumbersLocale : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetLibPath(Stored(m_dir.path()));
    WriteFile(m_dir / "_LIN" / "mine.lin", kLineTypes);
    WriteFile(m_dir / "K.zdg", kSymbol);
    WriteProfileString(L"InitValues", L"LineThickness_double", L"2.5");
    WriteProfileString(L"InitValues", L"WireThickness_double", L"0,75");  // a comma is read too
    WriteProfileString(L"Others", L"Snap_12", L"12.5");
    WriteProfileString(L"SettingsPage", L"PaperMargins", L"10, 12, 15, 7");
  }

  testutil::TempDir m_dir;
};

TEST_F(StoredNumbersLocale, EveryReaderGivesTheNumbersOfTheCLocale) {
  const std::vector<std::pair<const char*, std::function<std::wstring()>>> readers = {
      {"page", ReadPage},
      {"symbol", [this] { return ReadSymbol(m_dir / "K.zdg"); }},
      {"line types", ReadLineTypes},
      {"settings", ReadSettings},
  };
  std::vector<std::wstring> inC;
  for (const auto& r : readers) inC.push_back(r.second());

  // The fractions were read as fractions: the fixtures do test something.
  EXPECT_EQ(inC[0].substr(0, 4), L"115 ");
  for (const wchar_t* kept : {L"100.5", L"50.25", L"10.75", L"40.5", L"2.5", L"1.25", L"1.5000", L"0.7500"})
    EXPECT_NE(inC[0].find(kept), std::wstring::npos) << kept;
  EXPECT_EQ(inC[1].substr(0, 4), L"115 ");
  for (const wchar_t* kept : {L"-10.5", L"10.25", L"20.75", L"1.5"}) EXPECT_NE(inC[1].find(kept), std::wstring::npos) << kept;
  EXPECT_NE(inC[2].find(L"chain: 125 50 0 50 93 37 0 37\n"), std::wstring::npos) << inC[2];
  EXPECT_NE(inC[2].find(L"fine: 75 25 56 18\n"), std::wstring::npos) << inC[2];
  EXPECT_EQ(inC[3], L"2.5 0.75 12.5 10, 12, 15, 7 0.125 1.5");

  USE_GERMAN_LOCALE(german);
  for (size_t i = 0; i < readers.size(); ++i) EXPECT_EQ(readers[i].second(), inC[i]) << readers[i].first;
}

}  // namespace
