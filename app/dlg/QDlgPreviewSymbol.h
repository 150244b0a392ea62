#pragma once
// The switch of a placed symbol, shown before it is made: the placed symbol (from a
// file its definition was written to) with its name beside the library symbol that
// would replace it with its library path. OK confirms the switch.
#include "CString.h"
#include "dlg/QCanvas.h"
#include "ui/QDlgTranslator.h"

class QDlgPreviewSymbol : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1255, kIdOldCanvas = 1250, kIdNewCanvas = 214, kIdOldTitle = 1252,
                       kIdNewTitle = 1253, kIdOldName = 1254, kIdNewName = 1255;

  // Draws one symbol file, white around it, in the largest square at the top left of
  // the canvas; a file that cannot be drawn leaves it white.
  class MyPainterHere : public QCanvasPainter {
   public:
    void SetPath(const CString& path) { m_path = path; }
    const CString& GetPath() const { return m_path; }
    void Paint(CDC* dc, const CRect& client) override;

   private:
    CString m_path;
  };

  explicit QDlgPreviewSymbol(wxWindow* parent);

  void SetOldSymbolPath(const CString& path) { m_oldPainter.SetPath(path); }
  void SetNewSymbolPath(const CString& path) { m_newPainter.SetPath(path); }
  // The placed symbol's name and the new symbol's library path, shown under the titles.
  void SetNames(const CString& oldName, const CString& newPath);

  bool OnInitDialog() override;

  QCanvas* GetOldCanvas() const { return m_oldCanvas; }
  QCanvas* GetNewCanvas() const { return m_newCanvas; }

 private:
  MyPainterHere m_oldPainter, m_newPainter;
  CString m_oldName, m_newPath;
  QCanvas* m_oldCanvas = nullptr;
  QCanvas* m_newCanvas = nullptr;
};
