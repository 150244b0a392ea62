#pragma once
// The small borderless window of the snippets dialog that previews the hovered snippet:
// a canvas that fills it and paints through it. A snippet file is read once, when its
// path is set, and kept for the repaints.
#include <memory>

#include <wx/popupwin.h>

#include "CString.h"
#include "dlg/QCanvas.h"

class QDocSnippet;

class QDlgPreviewSnippet : public wxPopupWindow, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 315, kIdCanvas = 213;

  explicit QDlgPreviewSnippet(wxWindow* parent);
  ~QDlgPreviewSnippet() override;

  // Reads the snippet at the path (when it is another one) and repaints.
  void SetPath(const CString& path);
  const CString& GetPath() const { return m_path; }
  // The snippet read, or null when the file could not be read.
  const QDocSnippet* GetSnippet() const { return m_snippet.get(); }
  QCanvas* GetCanvas() const { return m_canvas; }

  void Paint(CDC* dc, const CRect& client) override;

  // The snippet read from the file; null when it cannot be read.
  static std::unique_ptr<QDocSnippet> Load(const CString& path);
  // The preview in the rectangle: a light yellow frame, paler inside, and the snippet
  // (when there is one) fitted inside with its proportions, its area made at least 200
  // units wide and high and 5 units larger on every side.
  static void DrawPreview(CDC* dc, const CRect& client, const QDocSnippet* snippet);

 private:
  QCanvas* m_canvas = nullptr;
  CString m_path;
  std::unique_ptr<QDocSnippet> m_snippet;
};
