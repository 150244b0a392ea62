#pragma once
// The properties that every page of a diagram carries: its own summary, with the page's
// system fields (number, name, scale, sheets), and, for a report page, its own title-block
// placement and whether it has an orientation of its own and which.
#include "documents/QKbxPosition.h"
#include "documents/QSummInfo.h"
#include "foundation/QPaperSize.h"

class CMarkup;

class QOnePageProps {
 public:
  QOnePageProps() = default;
  QOnePageProps(const QOnePageProps&) = default;
  QOnePageProps& operator=(const QOnePageProps&) = default;

  QSummInfo* GetSummInfo() { return &m_summary; }
  const QSummInfo* GetSummInfo() const { return &m_summary; }

  QKbxPosition* GetKbxPosition() { return &m_kbxPosition; }
  const QKbxPosition* GetKbxPosition() const { return &m_kbxPosition; }

  bool GetHasOwnOri() const { return m_hasOwnOri; }
  void SetHasOwnOri(bool own) { m_hasOwnOri = own; }
  EnumPageOri GetPageOri() const { return m_ori; }
  void SetPageOri(EnumPageOri ori) { m_ori = ori; }
  // Reads the attribute "ori" of the reader's current element: when present the page has
  // its own orientation, 1 landscape, anything else portrait.
  void LoadFromXml(CMarkup* reader);

 private:
  QSummInfo m_summary;
  QKbxPosition m_kbxPosition;
  bool m_hasOwnOri = false;
  EnumPageOri m_ori = PAGE_ORI_PORTRAIT;
};
