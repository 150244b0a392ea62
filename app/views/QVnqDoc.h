#pragma once
// An integrated-circuit symbol (".vnqd") in its editor. The symbol is drawn from its
// description, which is edited in the IC-description pane, not object by object: the
// document has no undo and no drawing objects, and it becomes modified only when the
// pane hands it a description that differs. Every save lets the library refresh.
#include <memory>

#include "documents/QDocVnq.h"
#include "documents/QFontCollection.h"
#include "shell/CDocument.h"

class CDC;
class PositionAspect;
class ObjColors;

class QVnqDoc : public CDocument {
 public:
  QVnqDoc();
  ~QVnqDoc() override;

  bool OnNewDocument() override;
  // Loads the symbol; a file that does not load is named with the reason, and nothing
  // opens.
  bool OnOpenDocument(const CString& path) override;
  // Writes the symbol; the modified mark goes only when it was written, and the library
  // refreshes in any case. A failed write notes its reason for the message.
  bool OnSaveDocument(const CString& path) override;

  // A copy of the description (the IC pane reads it).
  QICD GetQicd() const { return m_model->GetQicd(); }
  // Takes the description; only a different one marks the document modified.
  void SetIcd(const QICD& icd);
  void Draw(CDC* dc, int flag, const PositionAspect& pa, int showOutletNumbers, const ObjColors& colors) const;
  QDocVnq* GetDocVnq() const { return m_model.get(); }

 private:
  std::shared_ptr<QDocVnq> m_model;
  QFontCollection m_fonts;
};
