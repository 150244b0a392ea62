#pragma once
// A new diagram shown in a view without a window, made the active view of a frame that
// the shell's helpers (GetActiveView, GetActiveDocument) see; the caller undoes that
// with SetMainFrameWnd(nullptr).
#include <gtest/gtest.h>

#include "FakeViewWindow.h"
#include "shell/CFrameWnd.h"
#include "shell/ShellHelpers.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace testutil {

inline void OpenActiveDiagram(QSxeDoc& doc, QSxeView& view, FakeViewWindow& window, CFrameWnd& frame) {
  doc.m_bAutoDelete = false;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.AddView(&view);
  view.SetWindow(&window);
  view.OnInitialUpdate();
  frame.SetActiveView(&view, false);
  SetMainFrameWnd(&frame);
}

}  // namespace testutil
