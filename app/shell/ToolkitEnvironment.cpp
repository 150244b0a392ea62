/*
 * Presets two GDK variables through setenv, whose 0 leaves an existing value alone.
 */
#include "shell/ToolkitEnvironment.h"

#include <cstdlib>

void SetToolkitEnvironment() {
  setenv("GDK_BACKEND", "x11", 0);
  setenv("GDK_GL", "disable", 0);
}
