#pragma once
// A title block (".kbx") in its editor: the document shares the title-block model. Its
// texts are title-block texts, whose content diagrams fill from their summaries; its
// editing area comes from the settings; every save first purges unused images.
#include <memory>

#include "documents/QDocKbx.h"
#include "views/MyDoc.h"

class QKbxDoc : public MyDoc {
 public:
  QKbxDoc();
  ~QKbxDoc() override;

  // A new title block: layer "0"; the symbol palette holds off a moment.
  bool OnNewDocument() override;
  // Loads the title block; a file that does not load is named with the reason, and
  // nothing opens.
  bool OnOpenDocument(const CString& path) override;

  void Draw(CDC* dc, CView* view, const CRect* clip, bool grid, bool sheetBorders, int frame) override;
  // A title-block text of the font kind (no checkpoint: the caller records it).
  CDrawObj* AddText(const CRect& rect, int fontKind, const CString& text) override;
  // Unused images (first record); an undo step.
  void Purge(PurgeStats* stats) override;
  CString GetExtension() const override { return L"kbx"; }
  void BeforeSave(const CString& path) override;
  void AfterSave(const CString&) override {}
  QDocShared* GetDocShared() const override { return m_model.get(); }
  bool HasPropertyPages() const override { return true; }
  // The title-block size page in the settings sheet; false unless OK. Nothing is
  // recorded for undo.
  bool EditProperties(IPropertySheet* sheet) override;

  QDocKbx* GetDocKbx() const { return m_model.get(); }

 private:
  std::shared_ptr<QDocKbx> m_model;
};
