/*
 * Implements a diagram page that borrows its repository, fonts, wire numbering and reference grid
 * from the collection behind m_pages. Part descriptions are looked up through the virtual
 * repository getters, so the page sees the collection's data. Without a collection the repository
 * falls back to the page's own, fonts and numbering become null, and the grid takes default
 * settings.
 */
#include "QDocSxe.h"

#include "QCollectionPages.h"
#include "QDocZdg.h"
#include "QSettingsRefGrid.h"
#include "RefGrid.h"

QDocSxe::QDocSxe(QCollectionPages* pages) : m_pages(pages) {}

// Once this destructor has finished, virtual calls reach only the base versions, so objects
// destroyed later would get the base's repository instead of the collection's.
QDocSxe::~QDocSxe() {
  // The objects go while the page is still a page: they may ask it for its repository.
  m_layers.RemoveAll();
}

CDrawObj* QDocSxe::ProcessXmlElement(const CString& element, CMarkup* reader, int select) {
  return QDocShared::ProcessXmlElement(element, reader, select);
}

const QDocZdg* QDocSxe::GetPdFromGuid(const CString& guid) const {
  if (guid.IsEmpty()) return nullptr;
  return GetRepositoryConst()->GetPd(guid);
}

QDocZdg* QDocSxe::GetPdFromGuidVolatile(const CString& guid) {
  if (guid.IsEmpty()) return nullptr;
  return GetRepository()->GetPdVolatile(guid);
}

Repository* QDocSxe::GetRepository() { return m_pages ? m_pages->GetRepository() : QDocShared::GetRepository(); }

const Repository* QDocSxe::GetRepositoryConst() const {
  return m_pages ? m_pages->GetRepositoryConst() : QDocShared::GetRepositoryConst();
}

CString QDocSxe::GetName() const { return m_props.GetSummInfo()->GetPageAbbr(); }

void QDocSxe::SetName(const CString& name) { m_props.GetSummInfo()->SetPageAbbr(name); }

CString QDocSxe::GetExtension() const { return L"sxe"; }

int QDocSxe::LoadFromPath(const CString&) { return 0; }

// A current-layer index out of range yields null and counts as invisible.
bool QDocSxe::IsCurrentLayerVisible() const {
  QLayer* layer = Get_Current_Layer();
  return layer && layer->GetVisible();
}

QFontCollection* QDocSxe::GetFontCollection() { return m_pages ? m_pages->GetFontCollection() : nullptr; }

QSettingsNumberingWire* QDocSxe::GetSettingsNumberingWire() const {
  return m_pages ? m_pages->GetSettingsNumberingWire() : nullptr;
}

// Page name 3 and zone B2 give "/3.B2".
CString QDocSxe::GetPageAndZone(const CPoint& pt) {
  const QSettingsRefGrid settings = m_pages ? *m_pages->GetSettingsRefGrid() : QSettingsRefGrid();
  CString zone;
  GetRefGridZone(GetRect(), pt, zone, settings);
  CString text;
  text.Format(L"/%s.%s", GetName().GetString(), zone.GetString());
  return text;
}

// The scale is held twice; setting it here keeps the summary in step with the member.
void QDocSxe::SetScale(int scale) {
  m_scale = scale;
  m_props.GetSummInfo()->SetPageScale(scale);
}
