/*
 * Tests how a text key becomes a text: first from the section of the chosen language's ini file,
 * then from English, and last as the key itself. One group of tests writes its own language file
 * and hands the path to a translator; the other goes through the shared translator, which takes
 * its language from the settings and its file from the program's folder. For that second group the
 * application context and the language must be in place before GetTranslator is called, and the
 * shared objects are deleted after each test. Tables cover line breaks in messages, window titles
 * and language codes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Profile.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUiText.h"
#include "TestUtil.h"

namespace fs = std::filesystem;

namespace {

class TranslatorFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a translator opens it. The text begins with a UTF-8 byte order mark directly before
    // the first section, which must still be found. Each "\\" in the source is one backslash in
    // the file.
    std::ofstream(m_file, std::ios::binary) << "\xEF\xBB\xBF[strings]\r\n"
                                               "ids_name=Bezeichnung\r\n"
                                               "ids_sum=a=b\r\n"
                                               "ids_empty=\r\n"
                                               "ids_two_lines=Not here.\\Please install it.\r\n"
                                               "ids_chars=It may not hold \\ / : or \\\\.\r\n"
                                               "[dialog]\r\n"
                                               "ids_dlg_ok=OK\r\n"
                                               "[menu]\r\n"
                                               "ids_menu_file=&Datei\r\n";
  }
  testutil::TempDir m_tmp;
  // Built from m_tmp, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  fs::path m_file = m_tmp / "deutsch.ini";
};

// A key the chosen file lacks shows its English text (English.ini beside the program);
// only a key English lacks too shows as itself.
TEST_F(TranslatorFileTest, EachSectionAnswersForItsOwnKeysAndFallsBackToEnglish) {
  QTranslator t(L"deutsch", CString(m_file.string()));
  EXPECT_EQ(t.TranslateString(L"ids_name"), L"Bezeichnung");
  EXPECT_EQ(t.TranslateString(L"ids_name"), L"Bezeichnung");  // again, from the cache
  // Only the first "=" separates key and text; the second belongs to the text.
  EXPECT_EQ(t.TranslateString(L"ids_sum"), L"a=b");
  EXPECT_EQ(t.TranslateString(L"ids_value"), L"Value");
  EXPECT_EQ(t.TranslateString(L"ids_could_not_find"), L"Could not find the file:");
  EXPECT_EQ(t.TranslateString(L"ids_no_such_key"), L"ids_no_such_key");
  // An empty text counts as found and must not fall back to English or to the key. The second call
  // asks the same after the first lookup.
  EXPECT_EQ(t.TranslateString(L"ids_empty"), L"") << "an empty text is the file's own";
  EXPECT_EQ(t.TranslateString(L"ids_empty"), L"");
  EXPECT_EQ(t.TranslateDialogString(L"ids_name"), L"ids_name") << "each section on its own";
  EXPECT_EQ(t.TranslateDialogString(L"ids_dlg_ok"), L"OK");
  EXPECT_EQ(t.TranslateMenuString(L"ids_menu_file"), L"&Datei");
  EXPECT_EQ(t.TranslateMenuString(L"ids_menu_file_exit"), L"E&xit");
  // The key exists, but in the dialog section, so the menu lookup ends with the key itself.
  EXPECT_EQ(t.TranslateMenuString(L"ids_dlg_ok"), L"ids_dlg_ok");
  EXPECT_EQ(t.GetLang(), L"deutsch");
}

// A "\" before a letter is a line break of the message; other backslashes are shown.
TEST_F(TranslatorFileTest, MessagesHaveTheirLineBreaks) {
  QTranslator t(L"deutsch", CString(m_file.string()));
  EXPECT_EQ(t.TranslateString(L"ids_two_lines"), L"Not here.\nPlease install it.");
  EXPECT_EQ(t.TranslateString(L"ids_chars"), L"It may not hold \\ / : or \\\\.");
  // A digit after the backslash breaks the line as a letter does: a\1 becomes "a" and "1" on two
  // lines. Before a space or at the end of the text the backslash stays.
  struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"a\\b", L"a\nb"}, {L"a\\1", L"a\n1"}, {L"\\", L"\\"}, {L"a\\ b", L"a\\ b"}, {L"end\\", L"end\\"}};
  for (const auto& c : cases) EXPECT_EQ(QUiText::MessageLines(c.in), c.out) << ToUtf8(c.in);
}

// A caption as a window title: no mnemonic, no trailing ellipsis of a menu command.
TEST(UiTextTest, WindowTitlesHaveNoMnemonicsOrEllipsis) {
  // Pairs of ampersands are taken from the left: in "&&&Go" the first two give one visible "&" and
  // the third is the mnemonic mark, which goes. A single full stop, as in "Page 1.", is no
  // ellipsis and stays.
  struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"Cable &Manager", L"Cable Manager"},
               {L"Renumber &Terminals...", L"Renumber Terminals"},
               {L"Save &labels\u2026", L"Save labels"},
               {L"Wires && Cables", L"Wires & Cables"},
               {L"&&&Go", L"&Go"},
               {L"Page 1.", L"Page 1."},
               {L"", L""}};
  for (const auto& c : cases) EXPECT_EQ(QUiText::WindowTitle(c.in), c.out) << ToUtf8(c.in);
}

TEST_F(TranslatorFileTest, MissingFileSpeaksEnglish) {
  // This file is never created, so each section has to be answered from English.
  QTranslator t(L"klingon", CString((m_tmp / "klingon.ini").string()));
  EXPECT_EQ(t.TranslateString(L"ids_name"), L"Name");
  EXPECT_EQ(t.TranslateDialogString(L"ids_dlg_ok"), L"OK");
  EXPECT_EQ(t.TranslateMenuString(L"ids_menu_file"), L"&File");
  EXPECT_EQ(t.TranslateMenuString(L"ids_no_such_key"), L"ids_no_such_key");
}

TEST(TranslatorTest, LanguageCodes) {
  // The names are matched with their case: "deutsch" gives de, but "Deutsch" is unknown and gives
  // en like any other unknown name in the table. The path is empty here, so the code comes from
  // the name alone.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"cesky", L"cs"},      {L"slovensky", L"cs"},  {L"deutsch", L"de"}, {L"francais", L"fr"},
      {L"italiano", L"it"},   {L"nederlands", L"nl"}, {L"espanol", L"es"}, {L"portuguese", L"pt"},
      {L"romanian", L"ro"},   {L"english", L"en"},    {L"magyar", L"en"},  {L"Deutsch", L"en"},
      {L"", L"en"},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(QTranslator(name, L"").GetLangAbbr(), code) << name;
}

// The process-wide translator reads the language of the settings from the
// program's "lang" folder (the build puts it beside the tests).
class TranslatorSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CAppContext::InstallDefault();
    QSettings::GetInstance()->SetLang(L"english");
  }
  void TearDown() override {
    // The shared objects go in the reverse order of their set-up, the context last, and the next
    // test starts with new ones.
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
    CAppContext::Install(nullptr);
  }
};

TEST_F(TranslatorSingletonTest, LoadsTheLanguageFileBesideTheProgram) {
  // The stored language name is lower case; the file is "English.ini".
  const fs::path file = QTranslator::GetLangFilePath(L"english");
  EXPECT_EQ(file.filename(), "English.ini");
  EXPECT_TRUE(fs::is_regular_file(file)) << file;
  EXPECT_EQ(file.parent_path().filename(), "lang");

  QTranslator* t = QTranslator::GetTranslator();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(QTranslator::GetTranslator(), t);
  EXPECT_EQ(t->GetLang(), L"english");
  EXPECT_EQ(t->GetLangAbbr(), L"en");
  EXPECT_EQ(t->TranslateMenuString(L"ids_menu_file_exit"), L"E&xit");
  EXPECT_EQ(t->TranslateString(L"ids_no_such_key"), L"ids_no_such_key");

  // Without a matching file the name is used as given, with ".ini" added; the path is returned
  // although nothing exists there.
  EXPECT_EQ(QTranslator::GetLangFilePath(L"klingon").filename(), "klingon.ini");
}

// A stored language without a file (a profile from another installation, or one that
// named the desktop's language) is spoken in English: its texts and its language code.
TEST_F(TranslatorSingletonTest, AStoredLanguageWithoutAFileIsSpokenInEnglish) {
  EXPECT_EQ(QTranslator::UsableLang(L"klingon"), L"english");
  // A deutsch.ini exists only in the temporary folder of the other fixture, not in the program's
  // folder, so it is not usable here.
  EXPECT_EQ(QTranslator::UsableLang(L"deutsch"), L"english");
  EXPECT_EQ(QTranslator::UsableLang(L""), L"english");
  // A usable name comes back in the spelling it was given.
  EXPECT_EQ(QTranslator::UsableLang(L"English"), L"English");
  EXPECT_EQ(QTranslator::UsableLang(L"english"), L"english");
  QSettings::GetInstance()->SetLang(L"deutsch");
  QTranslator* t = QTranslator::GetTranslator();
  EXPECT_EQ(t->GetLang(), L"english");
  EXPECT_EQ(t->GetLangAbbr(), L"en");
  EXPECT_EQ(t->TranslateMenuString(L"ids_menu_file_exit"), L"E&xit");
  EXPECT_EQ(t->TranslateString(L"ids_app_name"), L"Kestrova");
  EXPECT_EQ(QSettings::GetInstance()->GetLang(), L"deutsch") << "the profile is left as it is";
}

TEST_F(TranslatorSingletonTest, DeletedTranslatorIsNeverReachedAgain) {
  // Deleting the object directly must also clear the stored pointer. Otherwise HasTranslator would
  // still report it, and the next GetTranslator would hand out a dead object.
  delete QTranslator::GetTranslator();  // as the program does at exit
  EXPECT_FALSE(QTranslator::HasTranslator());
  QSettings::GetInstance()->SetLang(L"klingon");
  QTranslator* t = QTranslator::GetTranslator();
  EXPECT_NE(t, nullptr);
  QTranslator::DeleteTranslator();
  EXPECT_FALSE(QTranslator::HasTranslator());
  QTranslator::DeleteTranslator();  // twice is harmless
  // The language is set while no translator exists, so the next GetTranslator call creates one
  // under this setting; TearDown deletes it.
  QSettings::GetInstance()->SetLang(L"english");
  EXPECT_EQ(QTranslator::GetTranslator()->GetLang(), L"english");
}

}  // namespace
