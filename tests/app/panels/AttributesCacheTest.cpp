// The library's attribute definitions: merged from the root down to a symbol's
// folder, kept per folder, and given to a placed symbol after its part's defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "electrical/CElem.h"
#include "foundation/QSettings.h"
#include "panels/QAttributesCache.h"
#include "shell/CAppCore.h"
#include "views/QSxeDoc.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Definitions(const std::vector<std::pair<const char*, const char*>>& attributes) {
  std::string xml = "<attributes>";
  for (const auto& [name, value] : attributes)
    xml += std::string("<attribute name=\"") + name + "\" value=\"" + value + "\" visible=\"1\"/>";
  return xml + "</attributes>";
}

std::vector<std::string> NamesAndValues(const QAttributes& attributes) {
  std::vector<std::string> out;
  for (const auto& a : attributes) out.push_back(ToUtf8(a->GetName() + L"=" + a->GetValue()));
  return out;
}

// The root defines A and B ("_conf"); Relays defines B again and C ("_CONF").
class AttributesCacheTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    Write(lib / "_conf" / "attribs.xml", Definitions({{"A", "root"}, {"B", "root"}}));
    Write(lib / "Relays" / "_CONF" / "attribs.xml", Definitions({{"B", "relays"}, {"C", "relays"}}));
    fs::create_directories(lib / "Relays" / "small");
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(lib.path()));
    QAttributesCache::DestroyInstance();
  }
  void TearDown() override {
    QAttributesCache::DestroyInstance();
    FreshSettingsTest::TearDown();
  }
  testutil::TempDir lib;
};

TEST_F(AttributesCacheTest, DeeperFoldersOverrideByNameWhateverTheCaseOfTheirConfigurationFolder) {
  QAttributesCache* cache = QAttributesCache::GetInstance();
  const auto small = cache->GetAttributes(L"Relays\\small\\K1.zdg");
  EXPECT_EQ(NamesAndValues(*small), (std::vector<std::string>{"A=root", "B=relays", "C=relays"}));
  // One object per folder, shared by its symbols.
  EXPECT_EQ(cache->GetAttributes(L"Relays\\small\\K2.zdg"), small);
  EXPECT_NE(cache->GetAttributes(L"Relays\\K1.zdg"), small);
  // A symbol in the root, and a folder without definitions of its own, get the root's.
  EXPECT_EQ(NamesAndValues(*cache->GetAttributes(L"top.zdg")), (std::vector<std::string>{"A=root", "B=root"}));
  EXPECT_EQ(NamesAndValues(*cache->GetAttributes(L"Lamps\\H1.zdg")), (std::vector<std::string>{"A=root", "B=root"}));
}

TEST_F(AttributesCacheTest, DamagedFilesContributeNothing) {
  Write(lib / "Bad" / "_conf" / "attribs.xml", "<attributes><attribute name=\"X\"");
  Write(lib / "Other" / "_conf" / "attribs.xml", "<defaults><attribute name=\"X\" value=\"1\"/></defaults>");
  QAttributesCache* cache = QAttributesCache::GetInstance();
  for (const wchar_t* symbol : {L"Bad\\x.zdg", L"Other\\x.zdg"})
    EXPECT_EQ(NamesAndValues(*cache->GetAttributes(symbol)), (std::vector<std::string>{"A=root", "B=root"}));
}

TEST_F(AttributesCacheTest, EditsAndAnotherLibraryCountAfterTheRefreshOnly) {
  QAttributesCache* cache = QAttributesCache::GetInstance();
  EXPECT_EQ(cache->GetAttributes(L"Relays\\K1.zdg")->GetCount(), 3);
  Write(lib / "Relays" / "_CONF" / "attribs.xml", Definitions({{"D", "new"}}));
  EXPECT_EQ(cache->GetAttributes(L"Relays\\K1.zdg")->GetCount(), 3);
  cache->Clear();
  EXPECT_EQ(NamesAndValues(*cache->GetAttributes(L"Relays\\K1.zdg")),
            (std::vector<std::string>{"A=root", "B=root", "D=new"}));

  // Another library folder: its definitions, not the old root's.
  testutil::TempDir other;
  Write(other / "_Conf" / "attribs.xml", Definitions({{"E", "other"}}));
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(other.path()));
  cache->Clear();
  EXPECT_EQ(NamesAndValues(*cache->GetAttributes(L"Relays\\K1.zdg")), (std::vector<std::string>{"E=other"}));
}

TEST_F(AttributesCacheTest, APlacedSymbolGetsItsFoldersDefinitionsAfterThePartsDefaults) {
  fs::copy_file(testutil::SourceDir() / "library" / "IEC" / "Contacts" / "NO contact.zdg",
                lib / "Relays" / "small" / "K.zdg");
  FakeShellUi ui;
  CAppCore app;
  QSxeDoc doc;
  doc.m_bAutoDelete = false;
  ASSERT_TRUE(doc.OnNewDocument());
  CAppCore::SetSymbolPath(L"Relays\\small\\K.zdg");
  auto* symbol = dynamic_cast<CElem*>(doc.InsertElem(0, CRect(0, 0, 0, 0)));
  CAppCore::SetSymbolPath(CString());
  ASSERT_NE(symbol, nullptr);
  for (const auto& [name, value] : {std::pair{L"A", L"root"}, {L"B", L"relays"}, {L"C", L"relays"}}) {
    const auto a = symbol->GetAttributeByName(name);
    ASSERT_NE(a, nullptr) << CString(name);
    EXPECT_EQ(a->GetValue(), value);
    EXPECT_NE(a->GetLabel(), nullptr);  // shown with the symbol
  }
  // The part's own reference stays its own (a contact: a part of the first relay).
  EXPECT_EQ(symbol->GetRefText(), L"-K1.1");
}

}  // namespace
