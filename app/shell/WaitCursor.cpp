/*
 * Counts live CWaitCursor objects in g_depth and calls the hook only when the count leaves or
 * returns to 0.
 */
#include "WaitCursor.h"

#include <utility>

namespace {
std::function<void(bool)> g_show;
int g_depth = 0;
}  // namespace

CWaitCursor::CWaitCursor() {
  if (g_depth++ == 0 && g_show) g_show(true);
}

CWaitCursor::~CWaitCursor() {
  if (--g_depth == 0 && g_show) g_show(false);
}

void CWaitCursor::SetHook(std::function<void(bool)> show) { g_show = std::move(show); }
