// In the program's tests a failed assertion of the toolkit fails the test that raised it,
// with the toolkit's file, line, condition and message: a wrong id, an empty label or a
// bad index shows as a failure, never as a dialog that waits for a click, and never
// passes unseen. So does a critical or warning of GLib, GTK, GDK or Pango (a control laid
// out with a negative size, a call on a widget not made yet), with its domain and text.
// Linked into the tests of the program's windows only.
#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/string.h>

#include <cstring>
#include <string>

#include "shell/ToolkitAssertions.h"

namespace {

void FailTheTest(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  const std::string where(file.utf8_str());
  ADD_FAILURE_AT(where.c_str(), line) << "toolkit assertion \"" << cond.utf8_str() << "\" failed in "
                                      << func.utf8_str() << "(): " << msg.utf8_str();
}

// Messages that are no fault of the program: the test machine's desktop raises them
// whatever the program does. Each with its reason; a domain and the start of the text.
struct NotTheProgram {
  const char* domain;
  const char* start;
  const char* reason;
};
const NotTheProgram kNotTheProgram[] = {
    // GTK's file chooser keeps its own settings (size, sort order) in the desktop's
    // settings store, which the machine of the tests cannot start without a session bus.
    {"dconf", "failed to commit changes to dconf", "no session bus on the test machine"},
    // GTK's print dialog asks the system's bus for the printers' colour profiles; the
    // machine of the tests runs no system bus, which every desktop has. (The message has
    // no domain of its own: it is shown as GLib's.)
    {"GLib", "Couldn't connect to D-Bus system bus", "no system bus on the test machine"},
};

// A message without a domain is GLib's.
const char* DomainShown(const char* domain) { return domain && *domain ? domain : "GLib"; }

bool IsNotTheProgram(const char* domain, const char* message) {
  domain = DomainShown(domain);
  for (const NotTheProgram& m : kNotTheProgram)
    if (std::strcmp(domain, m.domain) == 0 && std::strncmp(message, m.start, std::strlen(m.start)) == 0) return true;
  return false;
}

void FailTheTestOnMessage(GLogLevelFlags level, const char* domain, const char* message) {
  if (IsNotTheProgram(domain, message)) return;
  ADD_FAILURE() << "toolkit message " << DomainShown(domain)
                << (level & G_LOG_LEVEL_CRITICAL ? "-CRITICAL: " : "-WARNING: ") << message;
}

class ToolkitAssertionsFail : public ::testing::Environment {
 public:
  // Set before the first test and kept to the end of the process: the program installs its
  // own handlers (the log) only in its main(), which tests do not run.
  void SetUp() override {
    wxSetAssertHandler(&FailTheTest);
    SetToolkitMessageHandler(&FailTheTestOnMessage);
  }
};

::testing::Environment* const kToolkitAssertionsFail =
    ::testing::AddGlobalTestEnvironment(new ToolkitAssertionsFail);

}  // namespace
