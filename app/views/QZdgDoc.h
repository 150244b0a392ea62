#pragma once
// A part symbol (".zdg") in its editor: the document owns the symbol model and a font
// table. On top of the document base it sizes the symbol editor from the symbol it
// opens, draws the symbol at the display scale that the scale dialog previews with,
// resizes and centres the symbol, edits its properties, and before every save drops the
// attributes of pins that are gone, gives the symbol a new GUID (by which diagrams see
// that it changed) and purges unused images and nested symbols.
#include <memory>

#include "documents/QDocZdg.h"
#include "documents/QFontCollection.h"
#include "views/MyDoc.h"

class QZdgDoc : public MyDoc {
 public:
  QZdgDoc();
  ~QZdgDoc() override;

  // A new symbol: layer "0", a first GUID; the symbol palette holds off a moment.
  bool OnNewDocument() override;
  // Loads the symbol; only a symbol that loaded sets the editor size (shared by all
  // symbol documents through the settings). A file that does not load is named with
  // the reason, and nothing opens.
  bool OnOpenDocument(const CString& path) override;

  void Draw(CDC* dc, CView* view, const CRect* clip, bool grid, bool sheetBorders, int frame) override;
  // Unused images (first record) and nested symbols (second record); an undo step when
  // anything was dropped.
  void Purge(PurgeStats* stats) override;
  CString GetExtension() const override { return L"zdg"; }
  void SetLayerVisible(int index, bool visible) override;
  void BeforeSave(const CString& path) override;
  // The library panes and open documents learn of the changed file.
  void AfterSave(const CString& path) override;
  QDocShared* GetDocShared() const override { return m_model.get(); }
  bool HasPropertyPages() const override { return true; }
  // The symbol page in the settings sheet; false unless OK.
  bool EditProperties(IPropertySheet* sheet) override;

  QDocZdg* GetDocZdg() const { return m_model.get(); }
  // Scales the symbol by the percentage: an undo step "resized symbol".
  void Resize(int percent);
  // Centres the symbol on the origin; whether anything moved.
  bool Center();
  // The display scale of both directions (the scale dialog's preview).
  void SetScale(double factor);
  double GetScaleX() const { return m_scaleX; }
  double GetScaleY() const { return m_scaleY; }

  // The editor size (document units) for a symbol of that size (half width and half
  // height): the larger one plus a fifth, at least 100 and at most 10000.
  static int EditorSizeFor(const CSize& symbolSize);

 private:
  // Drops what the purge drops, unrecorded; whether anything went.
  bool DropUnused(PurgeStats& stats);

  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  QFontCollection m_fonts;
  std::unique_ptr<QDocZdg> m_model;
};
