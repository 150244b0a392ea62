// The store of named column sets: its file in the library's configuration folder read
// back as written, names alike but for case taken as one, a damaged file kept.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "foundation/QSettings.h"
#include "reports/QConfRepColsList.h"

namespace {

namespace fs = std::filesystem;

// Each column is copied into an object of its own, so a test can write its columns as plain brace
// lists and no two sets share one.
std::shared_ptr<QConfRepCols> Set(const CString& name, std::vector<QBillColumn> columns) {
  auto set = std::make_shared<QConfRepCols>();
  set->SetName(name);
  for (const auto& c : columns) set->Add(std::make_shared<QBillColumn>(c));
  return set;
}

// Opened in binary so that the damaged file and its backup are compared byte for byte, with no
// line-end conversion.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ConfRepColsListTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    // The library path must be set before a test calls PathOf, as the file is expected under this
    // temporary folder, where File() looks for it.
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(dir.path()));
  }
  fs::path File() const { return dir / "_CONF" / "repCols.xml"; }
  testutil::TempDir dir;
};

TEST_F(ConfRepColsListTest, SetsAreWrittenIntoTheLibraryAndReadBackInOrder) {
  QConfRepColsList store;
  const CString path = QConfRepColsList::PathOf(L"repCols");
  ASSERT_TRUE(store.Load(path));  // no file yet: no sets
  EXPECT_TRUE(store.Names().empty());
  ASSERT_TRUE(store.AddOrReplace(Set(L"Short", {{L"_ref", L"Ref.", 0}, {L"Maker", L"Maker", 2}})));
  ASSERT_TRUE(store.AddOrReplace(Set(L"Long", {{L"_name", L"Name", 1}})));
  ASSERT_TRUE(fs::exists(File())) << "the folder is made with the first set";

  // A second store has nothing in memory, so what it returns can only come from the file.
  QConfRepColsList back;
  ASSERT_TRUE(back.Load(path));
  EXPECT_EQ(back.Names(), (std::vector<CString>{L"Short", L"Long"}));
  const auto shortSet = back.Find(L"Short");
  ASSERT_NE(shortSet, nullptr);
  ASSERT_EQ(shortSet->GetColumns().size(), 2u);
  EXPECT_EQ(shortSet->GetColumns()[1]->GetNameInt(), L"Maker");
  EXPECT_EQ(shortSet->GetColumns()[1]->GetAlign(), 2);
  EXPECT_EQ(back.Find(L"Other"), nullptr);

  // A name alike but for case is the same set: it is replaced, not kept twice.
  ASSERT_TRUE(back.AddOrReplace(Set(L"SHORT", {{L"_type", L"Type", 0}})));
  // The replaced set goes to the end and takes the new spelling: Short, Long becomes Long, SHORT.
  EXPECT_EQ(back.Names(), (std::vector<CString>{L"Long", L"SHORT"}));
  EXPECT_EQ(back.Find(L"short")->GetColumns()[0]->GetNameInt(), L"_type");
  ASSERT_TRUE(back.Delete(L"long"));
  // Loading once more shows that Delete, called with other letters than the stored name, also
  // rewrote the file.
  QConfRepColsList again;
  ASSERT_TRUE(again.Load(path));
  EXPECT_EQ(again.Names(), (std::vector<CString>{L"SHORT"}));
}

TEST_F(ConfRepColsListTest, AFileThatCannotBeReadIsKeptAsBakBeforeTheNextSave) {
  fs::create_directories(File().parent_path());
  // The text breaks off inside the Coll tag, so it is not well-formed XML.
  const std::string damaged = "<ConfsRepCols><Conf name=\"A\"><Coll name_int=\"_ref\"";
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before Load
  // reads them.
  std::ofstream(File(), std::ios::binary) << damaged;
  QConfRepColsList store;
  EXPECT_FALSE(store.Load(QConfRepColsList::PathOf(L"repCols")));
  EXPECT_TRUE(store.IsDamaged());
  EXPECT_TRUE(store.Names().empty());
  EXPECT_EQ(Read(File()), damaged) << "reading changes nothing";

  ASSERT_TRUE(store.AddOrReplace(Set(L"New", {{L"_ref", L"Ref.", 0}})));
  EXPECT_FALSE(store.IsDamaged());
  EXPECT_EQ(Read(fs::path(File()).concat(".bak")), damaged);
  ASSERT_TRUE(store.AddOrReplace(Set(L"Newer", {{L"_ref", L"Ref.", 0}})));
  EXPECT_EQ(Read(fs::path(File()).concat(".bak")), damaged) << "the backup is the damaged file, kept once";

  // Another root is no column-set file either.
  std::ofstream(File(), std::ios::binary) << "<document/>";
  // This file is well-formed XML, so it is refused for its root alone, which is not ConfsRepCols.
  EXPECT_FALSE(store.Load(QConfRepColsList::PathOf(L"repCols")));
}

}  // namespace
