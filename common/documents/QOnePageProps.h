#pragma once
// The properties that every page of a diagram carries: its own summary, with the page's
// system fields (number, name, scale, sheets), whether it has an orientation of its own
// and which, its own title-block placement and its own paper format.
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

  // Whether the page has an orientation of its own, and which.
  bool GetHasOwnOri() const { return m_oriByPage; }
  void SetHasOwnOri(bool own) { m_oriByPage = own; }
  void IsOriByPage(bool own) { m_oriByPage = own; }
  EnumPageOri GetPageOri() const { return m_ori; }
  void SetPageOri(EnumPageOri ori) { m_ori = ori; }
  // Sets the orientation and makes it the page's own.
  void SetOrientation(EnumPageOri ori) {
    m_ori = ori;
    m_oriByPage = true;
  }

  // The page's own title block; the diagram's applies where it names none.
  QKbxPosition* GetKbxPosition() { return &m_kbxPosition; }
  const QKbxPosition* GetKbxPosition() const { return &m_kbxPosition; }

  short GetPaperSize() const { return m_paperSize; }
  void SetPaperSize(short code) { m_paperSize = code; }

  // Reads the attribute "ori" of the reader's current element: when present its integer is
  // the page's own orientation (1 landscape); when absent the page has none of its own.
  void LoadFromXml(CMarkup* reader);

 private:
  QSummInfo m_summary;
  bool m_oriByPage = false;
  EnumPageOri m_ori = PAGE_ORI_PORTRAIT;
  QKbxPosition m_kbxPosition;
  short m_paperSize = 0;
};
