#pragma once
// QIObvod: a placed integrated-circuit symbol. Instead of referring to a library part it
// embeds a whole IC-symbol document, which holds the circuit's description and draws the
// box with its pins. The document is loaded from a ".vnqd" file when the symbol is
// placed, travels inside the symbol's element, and can be written back to a file.
// Everything else (placement, attributes, parameters, reference table) is that of CElem.
#include <vector>

#include "documents/QDocVnq.h"
#include "electrical/CElem.h"
#include "foundation/QUtilsIO.h"

class QFontCollection;

class QIObvod : public CElem {
 public:
  QIObvod(const CRect& rect, QDocShared* document, QFontCollection* fonts, double scale);
  // Reads the element "ic" and the circuit document inside it; the document then calls
  // UpdateSize.
  QIObvod(CMarkup* reader, QDocShared* document, QFontCollection* fonts);
  ~QIObvod() override;

  // Loads the circuit from a ".vnqd" file: 1 when loaded, else 0 (the document stays as
  // the loading left it).
  int InitFromPath(const CString& path);
  QDocVnq* GetDocVnq() { return &m_doc; }
  const QDocVnq* GetDocVnq() const { return &m_doc; }
  void SetName(const CString& name) { m_name = QUtilsIO::WithoutDotFolders(name); }

  // ---- CElem
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  CString GetDebugString() override;
  int IsQIObvod() override { return 1; }
  void SaveToXml(CMarkup* writer) const override;
  CSize Align(int mode, CDrawObj& other) override { return CElem::Align(mode, other); }
  CString GetPropNameForListOfObjects() override { return L"ids_lob_ic"; }
  CString GetExtension() const override { return L"vnqd"; }
  CString GetGroupName() const override { return GetElemPartName(); }
  CString GetName() const override { return m_name; }
  CString GetElemPartName() const override;
  int GetVyvody(std::vector<CPoint>& pins) const override;
  CString GetMiniPathToSave() const override { return m_name; }
  CSize GetSizeFromCenter() const override;
  void WriteToFile(const CString& path) const override;

 private:
  QDocVnq m_doc;
  CString m_name;
};
