/*
 * Places an embedded circuit document as a symbol on the page. The document supplies the size, the
 * pin offsets and the drawing, while this class adds the axis, the placement, the colours and the
 * pin numbers. Loading and saving nest the document inside the symbol's own element.
 */
#include "electrical/QIObvod.h"

#include "DC.h"
#include "Markup.h"
#include "foundation/QUtilsBL.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsDraw.h"

namespace {

const wchar_t* const kElemIc = L"ic";
const wchar_t* const kElemVnqd = L"vnqd";
const wchar_t* const kAttrName = L"name";
constexpr COLORREF kEmphasized = 0x0000FF;

}  // namespace

QIObvod::QIObvod(const CRect& rect, QDocShared* document, QFontCollection* fonts, double scale)
    : CElem(rect, CString(), document, scale), m_doc(fonts) {}

QIObvod::QIObvod(CMarkup* reader, QDocShared* document, QFontCollection* fonts)
    : CElem(reader, document), m_doc(fonts) {
  if (!reader) return;
  m_name = QUtilsIO::WithoutDotFolders(reader->GetAttrib(kAttrName));
  // The search for the child has to start at the first one, wherever earlier reading left the
  // position. Without a circuit element the document stays as constructed.
  reader->ResetChildPos();
  if (reader->FindChildElem(kElemVnqd)) {
    reader->IntoElem();
    m_doc.LoadFromXmlFile(reader);
    reader->OutOfElem();
  }
}

QIObvod::~QIObvod() = default;

// LoadFromPath reports success as 0, so its result is turned round here.
int QIObvod::InitFromPath(const CString& path) { return m_doc.LoadFromPath(path) == 0 ? 1 : 0; }

void QIObvod::WriteToFile(const CString& path) const { m_doc.WriteToFile(path); }

CString QIObvod::GetElemPartName() const { return QTranslator::GetTranslator()->TranslateString(L"ids_ic_abbr"); }

CString QIObvod::GetDebugString() {
  const CPoint c = GetAxis();
  CString s;
  s.Format(L"QIObvod on pos %d %d", static_cast<int>(c.x), static_cast<int>(c.y));
  return s;
}

CSize QIObvod::GetSizeFromCenter() const { return m_doc.GetSize(); }

int QIObvod::GetVyvody(std::vector<CPoint>& pins) const {
  std::vector<CPoint> offsets;
  if (!m_doc.GetVyvody(offsets)) return 0;
  const CPoint axis = GetAxis();
  for (const CPoint& p : offsets) AddVyvod(pins, axis.x + p.x, axis.y + p.y);
  return 1;
}

void QIObvod::Draw(CDC* dc, const ObjColors& colors, double, double, double, int) const {
  if (!dc) return;
  ObjColors own;
  // Emphasis comes first, then the symbol's own line colour unless it is 0, then the caller's
  // colour.
  own.m_color = m_bEmphasized ? kEmphasized : (m_ObjProps.m_lineColor != 0 ? m_ObjProps.m_lineColor : colors.m_color);
  own.m_bkColor = m_ObjProps.m_fillColor;
  own.m_normalFill = !m_ObjProps.GetBrush();

  // A copy, so the line thickness set next applies to this drawing only.
  PositionAspect pa = GetPlacement();
  pa.m_lineCoef = m_coefThick;
  const bool numbered = QUtilsBL::Should_Draw_Outlet_Numbers(dc);
  m_doc.Draw(dc, 0, pa, numbered ? 1 : 0, own);

  if (numbered) {
    m_outletno = 0;
    std::vector<CPoint> pins;
    // The result can be ignored: on failure no pins are added and the loop does nothing.
    GetVyvody(pins);
    for (const CPoint& p : pins) DrawOutletNumberDescendant(dc, p.x, p.y);
  }
  if (m_bEmphasizeOutlets) {
    std::vector<CPoint> pins;
    GetVyvody(pins);
    for (const CPoint& p : pins) QUtilsDraw::EmphasizeOutlet(dc, &p);
  }
}

void QIObvod::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemIc);
  writer->SetAttrib(kAttrName, m_name);
  SaveToXmlCommon(writer);
  m_doc.SaveToXml(writer);
}
