// Failed assertions of the toolkit and GLib's criticals and warnings: the program writes
// them to its log and goes on; the tests fail on them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/debug.h>

#include <dlfcn.h>

#include <fstream>
#include <sstream>
#include <string>

#include "FileSys.h"
#include "foundation/QLogger.h"
#include "shell/ToolkitAssertions.h"

namespace {

std::string LogText() {
  std::ifstream in(FileSys::ToFsPath(QLogger::GetPath()), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program's handler: the record names the file and line of the assertion, its
// condition and message; the caller goes on at once, with no dialog waiting for a click.
TEST(ToolkitAssertionsTest, TheProgramLogsAFailedAssertionWithWhereItFailedAndGoesOn) {
  QLogger::Init();
  const size_t before = LogText().size();
  const wxAssertHandler_t tests = InstallToolkitAssertionLog();
  const int line = __LINE__ + 1;
  wxFAIL_MSG("A non-stock menu item with an empty label?");
  wxSetAssertHandler(tests);
  const std::string record = LogText().substr(before);
  EXPECT_NE(record.find("A non-stock menu item with an empty label?"), std::string::npos) << record;
  EXPECT_NE(record.find("ToolkitAssertionsTest.cpp(" + std::to_string(line) + ")"), std::string::npos) << record;
  EXPECT_NE(record.find("failed in"), std::string::npos) << record;
}

// The tests' handler: a failed assertion fails the test that raised it, with its message.
TEST(ToolkitAssertionsTest, AFailedAssertionFailsTheTestThatRaisedIt) {
  EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("an index beyond the end"), "an index beyond the end");
}

// GLib's and GTK's criticals and warnings go to the program's log with their domain and
// text; the caller goes on.
TEST(ToolkitAssertionsTest, TheProgramLogsAToolkitCriticalOrWarningWithItsDomain) {
  QLogger::Init();
  const size_t before = LogText().size();
  const ToolkitMessageHandler tests = InstallToolkitMessageLog();
  g_log("Gtk", G_LOG_LEVEL_CRITICAL, "gtk_box_gadget_distribute: assertion '%s' failed", "size >= 0");
  g_log("GLib-GObject", G_LOG_LEVEL_WARNING, "a warning of %d objects", 2);
  SetToolkitMessageHandler(tests);
  const std::string record = LogText().substr(before);
  EXPECT_NE(record.find("Gtk-CRITICAL: gtk_box_gadget_distribute: assertion 'size >= 0' failed"), std::string::npos)
      << record;
  EXPECT_NE(record.find("GLib-GObject-WARNING: a warning of 2 objects"), std::string::npos) << record;
}

// The tests' handler: a critical or warning fails the test that raised it, with its text.
TEST(ToolkitAssertionsTest, AToolkitCriticalOrWarningFailsTheTestThatRaisedIt) {
  EXPECT_NONFATAL_FAILURE(g_log("Gtk", G_LOG_LEVEL_CRITICAL, "assertion 'height >= 0' failed"),
                          "Gtk-CRITICAL: assertion 'height >= 0' failed");
  EXPECT_NONFATAL_FAILURE(g_log("Pango", G_LOG_LEVEL_WARNING, "no font"), "Pango-WARNING: no font");
}

// A critical that GTK itself raises (a check at the top of one of its functions, logged
// through GLib as GTK's layout and tree checks are) reaches the tests' handler too, and
// fails the test with GTK's own text.
TEST(ToolkitAssertionsTest, ACriticalRaisedInsideGtkFailsTheTestThatRaisedIt) {
  using WidgetCall = void (*)(void*);
  const auto show = reinterpret_cast<WidgetCall>(dlsym(RTLD_DEFAULT, "gtk_widget_show"));
  ASSERT_NE(show, nullptr) << "the program runs on GTK";
  EXPECT_NONFATAL_FAILURE(show(nullptr), "Gtk-CRITICAL: gtk_widget_show: assertion");
}

}  // namespace
