// In the program's tests a failed assertion of the toolkit fails the test that raised it,
// with the toolkit's file, line, condition and message: a wrong id, an empty label or a
// bad index shows as a failure, never as a dialog that waits for a click, and never
// passes unseen. Linked into the tests of the program's windows only.
#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/string.h>

#include <string>

namespace {

void FailTheTest(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  const std::string where(file.utf8_str());
  ADD_FAILURE_AT(where.c_str(), line) << "toolkit assertion \"" << cond.utf8_str() << "\" failed in "
                                      << func.utf8_str() << "(): " << msg.utf8_str();
}

class ToolkitAssertionsFail : public ::testing::Environment {
 public:
  // Set before the first test and kept to the end of the process: the program installs its
  // own handler (the log) only in its main(), which tests do not run.
  void SetUp() override { wxSetAssertHandler(&FailTheTest); }
};

::testing::Environment* const kToolkitAssertionsFail =
    ::testing::AddGlobalTestEnvironment(new ToolkitAssertionsFail);

}  // namespace
