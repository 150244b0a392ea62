// What main() tells the toolkit before the display opens: X11 and no OpenGL, unless the
// user set the variable already.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "shell/ToolkitEnvironment.h"

namespace {

// Keeps a variable of the environment and puts it back.
class KeptVariable {
 public:
  explicit KeptVariable(const char* name) : m_name(name) {
    if (const char* value = std::getenv(name)) m_value = value;
  }
  ~KeptVariable() {
    if (m_value) setenv(m_name, m_value->c_str(), 1);
    else unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::optional<std::string> m_value;
};

TEST(ToolkitEnvironmentTest, X11AndNoOpenGlUnlessTheUserChoseOtherwise) {
  KeptVariable backend("GDK_BACKEND"), gl("GDK_GL");
  struct Case {
    const char* backendBefore;  // null: not set
    const char* glBefore;
    const char* backendAfter;
    const char* glAfter;
  };
  const Case cases[] = {
      {nullptr, nullptr, "x11", "disable"},
      {"wayland", "always", "wayland", "always"},
      {nullptr, "gles", "x11", "gles"},
  };
  for (const Case& c : cases) {
    if (c.backendBefore) setenv("GDK_BACKEND", c.backendBefore, 1);
    else unsetenv("GDK_BACKEND");
    if (c.glBefore) setenv("GDK_GL", c.glBefore, 1);
    else unsetenv("GDK_GL");
    SetToolkitEnvironment();
    EXPECT_STREQ(std::getenv("GDK_BACKEND"), c.backendAfter);
    EXPECT_STREQ(std::getenv("GDK_GL"), c.glAfter);
  }
}

}  // namespace
