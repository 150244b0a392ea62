/*
 * Keeps one shape number for the whole process, starting at select.
 */
#include "tools/ToolState.h"

namespace Tools {
namespace {
int g_shape = kShapeSelect;
}

int GetCurrentShape() { return g_shape; }
void SetCurrentShape(int shape) { g_shape = shape; }

}  // namespace Tools
