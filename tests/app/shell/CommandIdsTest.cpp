// Command numbers cross into wx and back unchanged, and no wx id is one wx refuses.
#include <gtest/gtest.h>

#include <wx/defs.h>

#include <set>

#include "foundation/QTranslator.h"
#include "shell/CommandIds.h"
#include "shell/CommandTables.h"

namespace {

// Checks the two-way mapping between command numbers and wx ids, first for the commands the tables
// use, then for the whole 16-bit range. WxId gives a positive id below 32767 or kNoWxId, and CmdId
// must lead back to the same command. The last test takes the menus, toolbars and accelerator
// tables themselves, looking for untranslated captions and for keys bound twice.
TEST(CommandIdsTest, EveryCommandOfTheTablesRoundTripsBelowTheWxLimit) {
  const std::vector<unsigned> all = CommandTables::AllCommands();
  ASSERT_FALSE(all.empty());
  std::set<int> wxIds;
  for (unsigned cmd : all) {
    SCOPED_TRACE(cmd);
    const int id = WxId(cmd);
    ASSERT_NE(id, kNoWxId);
    EXPECT_GT(id, 0);
    EXPECT_LT(id, 32767);
    EXPECT_EQ(CmdId(id), cmd);
    EXPECT_TRUE(id < wxID_LOWEST || id > wxID_HIGHEST) << "clashes with wx's own ids";
    EXPECT_TRUE(wxIds.insert(id).second);
  }
}

TEST(CommandIdsTest, WholeRangesMapOneToOneAndTheGapsHaveNoId) {
  // Starts at 1 because 0 is what CmdId returns for an id that belongs to no command. ASSERT ends
  // the test at the first wrong number instead of reporting thousands.
  for (unsigned cmd = 1; cmd <= 65535; ++cmd) {
    const int id = WxId(cmd);
    const bool mapped = cmd <= 19999 || (cmd >= 32768 && cmd <= 36863) || (cmd >= 57344 && cmd <= 61439);
    if (!mapped) {
      ASSERT_EQ(id, kNoWxId) << cmd;
      continue;
    }
    ASSERT_LT(id, 32767) << cmd;
    ASSERT_EQ(CmdId(id), cmd) << cmd;
  }
  // The second range follows directly on the first, whose last command is 19999.
  EXPECT_EQ(WxId(32768), 20000);
  EXPECT_EQ(WxId(57344), 24576);
  EXPECT_EQ(CmdId(wxID_ANY), 0u);
  EXPECT_EQ(CmdId(28672), 0u);
}

TEST(CommandIdsTest, MenuCaptionsAndAcceleratorsAreConsistent) {
  QTranslator english(L"English", CString(QTranslator::GetLangFilePath(L"English").wstring().c_str()));
  QTranslator* tr = &english;
  // Every caption key of the menus has an English text.
  std::function<void(const std::vector<CommandTables::MenuEntry>&)> walk =
      [&](const std::vector<CommandTables::MenuEntry>& items) {
        for (const auto& e : items) {
          // Entries without a caption, or whose caption does not begin with "ids_", are passed
          // over.
          if (e.caption && CString(e.caption).Find(L"ids_") == 0)
            EXPECT_NE(tr->TranslateMenuString(e.caption), CString(e.caption)) << CString(e.caption);
          if (e.kind == CommandTables::MenuEntry::SubMenu) walk(e.items);
        }
      };
  for (const auto* menu : {&CommandTables::FullMenu(), &CommandTables::StartMenu()})
    for (const auto& p : *menu) {
      EXPECT_NE(tr->TranslateMenuString(p.caption), CString(p.caption));
      walk(p.items);
    }
  for (const auto& bar : CommandTables::Toolbars())
    EXPECT_NE(tr->TranslateMenuString(bar.caption), CString(bar.caption));
  // No key of one table leads to two commands.
  for (int table : {2, 249}) {
    // Modifiers count as part of the key, so one letter may serve two commands under different
    // modifiers.
    std::set<std::pair<int, int>> keys;
    for (const auto& a : CommandTables::AccelTable(table))
      EXPECT_TRUE(keys.insert({a.mods, a.key}).second) << table << " " << a.command;
  }
  EXPECT_EQ(CommandTables::AccelText({CommandTables::kCtrl | CommandTables::kShift, 'S', 57604}), L"Ctrl+Shift+S");
  EXPECT_EQ(CommandTables::AccelText({CommandTables::kNone, VK_F1 + 11, 32815}), L"F12");
  EXPECT_FALSE(CommandTables::IsMenuAccel({CommandTables::kNone, 'R', 32772}));
  EXPECT_TRUE(CommandTables::IsMenuAccel({CommandTables::kNone, VK_F1 + 4, 32899}));
}

}  // namespace
