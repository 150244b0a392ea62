#pragma once
// A title block: drawing objects on layers, among them title-block texts whose templates
// are filled from the summaries of the document and of the page.
#include "QDocShared.h"

class QSummInfo;

class QDocKbx : public QDocShared {
 public:
  QDocKbx();
  ~QDocKbx() override;

  CDrawObj* ProcessXmlElement(const CString& element, CMarkup* reader, int select) override;
  int LoadFromPath(const CString& path) override;
  // Fills every title-block text from the two summaries; nothing when either is null.
  void ResolveTexts(const QSummInfo* summary, const QSummInfo* otherSummary);
};
