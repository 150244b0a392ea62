#pragma once
// QTbText: a text of a title block. It keeps the template it was written with, in which
// placeholders ("{name}") stand for fields of the document's summary, and shows the
// resolved text. GetText and the file give the template.
#include "CString.h"
#include "drawing/QFreeText.h"

class QSummInfo;

class QTbText : public QFreeText {
 public:
  static const wchar_t* const kLogSource;

  explicit QTbText(CMarkup* reader);
  QTbText(const CRect& rect, const CString& text, unsigned kind, int turns, const EFont* font,
          int turnWithSymbol);
  ~QTbText() override;

  // The template.
  CString GetText() override { return m_template; }
  const CString& GetTemplate() const { return m_template; }
  // The text shown now.
  const CString& GetShownText() const { return m_text; }
  // Template and shown text both become the text.
  void SetText(const CString& text) override;
  CString GetLabelForListOfObjects() override { return m_template; }
  // The name inside the template's first placeholder; empty when there is none.
  CString GetFieldNames() const;
  CString GetParamName() const { return GetFieldNames(); }

  // ---- resolution, in this order: ClearTextOfATemplate, ResolveText (first summary,
  // false), ResolveText (document summary, true), ClearUnusedTemplate, Refresh.
  // The shown text becomes the template again when it has a placeholder.
  void ClearTextOfATemplate();
  // Fills the placeholders of the fields of the summary; a field with an empty value only
  // when withEmpty.
  void ResolveText(const QSummInfo* summary, bool withEmpty);
  // Removes every placeholder still in the shown text.
  void ClearUnusedTemplate();

  // Writes the template, the pivot and the link.
  void SaveToXml(CMarkup* writer) const override;

 private:
  // The template is longer than 2 characters and its first "{" comes before its first "}"
  // with at least one character between them.
  bool IsTemplate() const;

  CString m_template;
};
