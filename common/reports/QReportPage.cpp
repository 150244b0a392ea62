/*
 * Lays out, prints, sorts and stores a report as one page of a diagram; derived kinds collect and
 * fill in the rows. The page size follows the print settings, turned to the orientation that suits
 * the title block, and the table gets that rectangle less the block. OnBeginPrinting must precede
 * PrintReport, because it has m_paper measure columns and sheet breaks for the rectangle that
 * PrintReport hands over again. Comparisons given to tables share the page's m_sortRule, so a
 * change of the rule reaches them. Loading and saving handle the page element in the same order,
 * the kind's own part coming before columns, placement and summary.
 */
#include "reports/QReportPage.h"

#include <algorithm>
#include <cwctype>

#include "DC.h"
#include "Markup.h"
#include "PrintInfo.h"
#include "documents/QCollectionPages.h"
#include "documents/QFontCollection.h"
#include "documents/QKbxPosition.h"
#include "foundation/QLogger.h"
#include "foundation/QPrintReportsSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsText.h"

namespace {

constexpr const wchar_t* kLogSource = L"..\\common\\QReportPage";
void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

constexpr const wchar_t* kAttrType = L"type";
constexpr const wchar_t* kAttrOri = L"ori";
constexpr const wchar_t* kAttrGrouped = L"bom_grouped";
constexpr const wchar_t* kAttrSubords = L"bom_subords";
constexpr const wchar_t* kAttrSortColumn = L"sort_col";
constexpr const wchar_t* kAttrSortAscending = L"sort_asc";

// The gap between the table and the title block below it.
constexpr int kTitleBlockGap = 80;
// The format version with which a report page reads its title-block placement.
constexpr int kTbReadVersion = 120;
// The report font's role in the diagram's font table.
constexpr int kReportFontRole = 6;

// Digits with at most one decimal point and an optional leading sign; at least one digit.
bool IsNumberText(const CString& text) {
  const int n = text.GetLength();
  int i = 0;
  // A sign counts only in first place, so "-5" passes and "5-" fails.
  if (n > 0 && (text[0] == L'-' || text[0] == L'+')) ++i;
  bool digit = false;
  bool point = false;
  for (; i < n; ++i) {
    const wchar_t c = text[i];
    if (c >= L'0' && c <= L'9') {
      digit = true;
    } else if (c == L'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Texts without a digit fail, such as an empty cell, "-" or "."; "5." and ".5" pass.
  return digit;
}

}  // namespace

QReportPage::QReportPage() : m_sortRule(std::make_shared<QReportSortRule>()) {}

// The sort rule gets an object of its own. Sharing the pointer would let a sort of the copy change
// the rule that the original's tables compare by.
QReportPage::QReportPage(const QReportPage& other)
    : m_paper(other.m_paper),
      m_columns(other.m_columns),
      m_width(other.m_width),
      m_height(other.m_height),
      m_props(other.m_props),
      m_keepColumnWidths(other.m_keepColumnWidths),
      m_sortColumn(other.m_sortColumn),
      m_sortAscending(other.m_sortAscending),
      m_sortNumeric(other.m_sortNumeric),
      m_sortRule(std::make_shared<QReportSortRule>(*other.m_sortRule)) {}

// Writes into the existing rule object instead of replacing it, so comparisons this page has
// already handed out follow the assigned rule. The members are listed by hand here and in the copy
// constructor, so a new one has to be added to both.
QReportPage& QReportPage::operator=(const QReportPage& other) {
  if (this == &other) return *this;
  m_paper = other.m_paper;
  m_columns = other.m_columns;
  m_width = other.m_width;
  m_height = other.m_height;
  m_props = other.m_props;
  m_keepColumnWidths = other.m_keepColumnWidths;
  m_sortColumn = other.m_sortColumn;
  m_sortAscending = other.m_sortAscending;
  m_sortNumeric = other.m_sortNumeric;
  *m_sortRule = *other.m_sortRule;
  return *this;
}

QReportPage::~QReportPage() = default;

CString QReportPage::Translate(const CString& key) {
  return QTranslator::GetTranslator()->TranslateString(key);
}

CString QReportPage::TranslateMenu(const CString& key) {
  return QTranslator::GetTranslator()->TranslateMenuString(key);
}

// ------------------------------------------------------------------ name and summary

CString QReportPage::GetName() const { return m_props.GetSummInfo()->GetPageAbbr(); }

void QReportPage::SetName(const CString& name) { m_props.GetSummInfo()->SetPageAbbr(name); }

// A null summary keeps the present one and only renews the system fields. They are set after the
// copy, which may overwrite them.
void QReportPage::SetSummary(const QSummInfo* summary, QCollectionPages* diagram) {
  if (summary) *m_props.GetSummInfo() = *summary;
  AddSysVarsToSummary(diagram);
}

void QReportPage::AddSysVarsToSummary(QCollectionPages* diagram) {
  if (!diagram) return;
  QSummInfo* summary = m_props.GetSummInfo();
  // The page index counts from 0 and the ordinal from 1, so index 0 is stored as 1.
  summary->SetPageOrdinary(diagram->GetPageIndex(this) + 1);
  summary->SetPageOrdinaryTb(diagram->GetPageIndexTb(this));
}

// ------------------------------------------------------------------ columns

CString QReportPage::GetColumnName(int index) const {
  // A slot holding a null pointer is treated like an index outside the list. The initial sort
  // column of -1 can therefore be passed in and gives an empty name.
  const auto& columns = m_columns.GetColumns();
  if (index < 0 || index >= static_cast<int>(columns.size()) || !columns[index]) return CString();
  return columns[index]->GetNameInt();
}

// The first match wins. found stays untouched when nothing matches, so the caller has to test the
// result.
bool QReportPage::FindColumn(const std::vector<QBillColumn>& columns, const CString& internalName,
                             QBillColumn& found) {
  for (const auto& c : columns) {
    if (c.GetNameInt() == internalName) {
      found = c;
      return true;
    }
  }
  return false;
}

// Names the kind does not know are skipped without a message. Each match is copied into a shared
// object because builtIn lasts only for this call.
void QReportPage::Add_Init_Columns(const std::vector<CString>& internalNames) {
  std::vector<QBillColumn> builtIn;
  GetSystemColumns(builtIn);
  for (const auto& name : internalNames) {
    QBillColumn found(CString(), CString(), 0);
    if (FindColumn(builtIn, name, found)) m_columns.Add(std::make_shared<QBillColumn>(found));
  }
}

COLORREF QReportPage::GetColumnBgColor(const CString& internalName) {
  std::vector<CString> readOnly;
  GetReadOnlyColumns(readOnly);
  return std::find(readOnly.begin(), readOnly.end(), internalName) != readOnly.end() ? COLOR_READ_ONLY : 0xFFFFFF;
}

// Starts after the fixed rows and stops at the first cell that fails. One empty cell is enough to
// make the column non-numeric.
bool QReportPage::IsColumnNumeric(IGrid* table, int column) {
  if (!table) return false;
  const int rows = table->GetRowCount();
  for (int r = table->GetFixedRowCount(); r < rows; ++r)
    if (!IsNumberText(table->GetItemText(r, column))) return false;
  return true;
}

// Compares instead of subtracting, because a difference of 0.4 cut to int would count as equal:
// 1.2 against 1.6 gives -1.
int QReportPage::CompareNumbers(const CString& a, const CString& b) {
  const double x = QUtilsConvert::String2Double(a);
  const double y = QUtilsConvert::String2Double(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// The order of the tests matters: a table of at most one row clears the flag, yet a width over 500
// sets it again. In other cases the flag keeps its value, so a report that was once wide is not
// stretched again until a call finds at most one row and a width of 500 or less.
void QReportPage::Auto_Scale_If_Needed(IGrid* table) {
  if (!table) return;
  if (table->GetRowCount() <= 1) m_keepColumnWidths = false;
  if (table->GetVirtualWidth() > 500) m_keepColumnWidths = true;
  if (!m_keepColumnWidths) table->ExpandColumnsToFit(true);
}

// ------------------------------------------------------------------ sorting

int QReportPage::DefaultRuleCompare(const QReportSortRule& rule, const CString& a, const CString& b) {
  if (rule.numeric) return CompareNumbers(a, b);
  return QUtilsText::CompareStringUnicode(a, b);
}

// Overriding this changes both the base MySort and the comparison handed to tables. The result is
// a plain function pointer, so it carries no reference to the page.
QReportPage::RuleCompare QReportPage::Get_Rule_Compare() const { return &QReportPage::DefaultRuleCompare; }

int QReportPage::MySort(const CString& a, const CString& b) { return Get_Rule_Compare()(*m_sortRule, a, b); }

GridCompare QReportPage::Get_Compare_Function() const {
  // Captures the rule and the function pointer but not this, so a table may outlive the page. The
  // rule is read at each comparison, while the function is fixed at this moment; a kind that
  // switches functions has to install a new comparison.
  return [rule = m_sortRule, compare = Get_Rule_Compare()](const CString& a, const CString& b) {
    return compare(*rule, a, b);
  };
}

// Changes the shared object in place; a new object would leave tables comparing by the old rule.
void QReportPage::UpdateSortRule(const CString& columnName, bool numeric) {
  m_sortRule->columnName = columnName;
  m_sortRule->numeric = numeric;
}

// A newly chosen column starts ascending whatever the caller passed; only a repeated click takes
// the passed direction. With column 2 current, (3, false) gives column 3 ascending, and a second
// (3, false) makes it descending.
void QReportPage::ApplyClickToSort(int column, bool ascending, bool numeric) {
  m_sortAscending = ascending;
  if (column != m_sortColumn) {
    m_sortColumn = column;
    m_sortAscending = true;
  }
  m_sortNumeric = numeric;
}

// tableColumn is the position in this table and is kept apart from m_sortColumn, which is not
// touched here. The direction is read from m_sortAscending, so a click or a load has to be applied
// before. The rule is filled before the table sorts with it.
void QReportPage::SortTable(IGrid* table, int tableColumn, const CString& columnName, bool numeric) {
  if (!table) return;
  m_sortNumeric = numeric;
  UpdateSortRule(columnName, numeric);
  table->SetCompareFunction(Get_Compare_Function());
  table->SortItems(tableColumn, m_sortAscending ? 1 : 0);
}

// ------------------------------------------------------------------ geometry

namespace {

// The report paper turned to the orientation, less the margins, in tenths of a millimetre.
CSize PrintableSize(const QPrintReportsSettings& settings, bool landscape) {
  const CSize sheet = settings.GetPA();
  // Ordering the two sides makes the result independent of how the sheet is stored. The margins
  // are not turned with the paper. A sheet of 210 by 297 with margins of 10 all round gives 277 by
  // 190 in landscape, returned as 2770 by 1900.
  const int longer = std::max(sheet.cx, sheet.cy);
  const int shorter = std::min(sheet.cx, sheet.cy);
  const int width = (landscape ? longer : shorter) - settings.m_margins.left - settings.m_margins.right;
  const int height = (landscape ? shorter : longer) - settings.m_margins.top - settings.m_margins.bottom;
  return CSize(width * 10, height * 10);
}

}  // namespace

// Whether a block is shown is asked of the page's own placement, even when the diagram's placement
// supplies the block. An absent block file counts as no block.
CSize QReportPage::TitleBlockExtent(const QCollectionPages* diagram) const {
  if (!diagram || !m_props.GetKbxPosition()->GetUseTb()) return CSize(0, 0);
  const QKbxPosition* placement = GetQKbxPositionAuto(diagram);
  const Repository* repository = diagram->GetRepositoryConst();
  if (!placement || !placement->TbFileExists(repository)) return CSize(0, 0);
  // Placed in a page larger than any paper, measured from that page's corner.
  constexpr int kFar = 1000000;
  CRect covered = placement->GetRectOnPage(CRect(0, 0, kFar, kFar), repository);
  if (covered.IsRectEmpty()) return CSize(0, 0);
  covered.NormalizeRect();
  // Measuring up to the far corner includes the block's distance from the page edge. A left of
  // 998200 and a top of 999500 give 1800 by 500.
  return CSize(kFar - covered.left, kFar - covered.top);
}

// The page's own orientation is tried first, so a block that fits both ways does not turn the
// page. With room for 1900 by 2770 upright and 2770 by 1900 turned, a block of 2500 by 500 moves a
// portrait page to landscape.
EnumPageOri QReportPage::GetPrintOri(const QCollectionPages* diagram) const {
  const EnumPageOri own = m_props.GetPageOri();
  const CSize block = TitleBlockExtent(diagram);
  if (block.cx <= 0 || block.cy <= 0) return own;
  // diagram is not null here: a null one gives an extent of (0, 0) and has already returned.
  const QPrintReportsSettings settings = diagram->Get_Print_Reports_Settings();
  auto fits = [&](EnumPageOri ori) {
    const CSize room = PrintableSize(settings, ori == PAGE_ORI_LANDSCAPE);
    return block.cx <= room.cx && block.cy <= room.cy;
  };
  if (fits(own)) return own;
  const EnumPageOri other = own == PAGE_ORI_LANDSCAPE ? PAGE_ORI_PORTRAIT : PAGE_ORI_LANDSCAPE;
  if (fits(other)) return other;
  // Too large for both: the side of the paper that is its longer side, where it shrinks least.
  return block.cx >= block.cy ? PAGE_ORI_LANDSCAPE : PAGE_ORI_PORTRAIT;
}

// Sets the size that GetRect reads, so it has to run again after a change of paper, margins,
// orientation or title block. A null diagram leaves the old size.
void QReportPage::RecalculatePageSize(QCollectionPages* diagram) {
  if (!diagram) return;
  const CSize size = PrintableSize(diagram->Get_Print_Reports_Settings(), GetPrintOri(diagram) == PAGE_ORI_LANDSCAPE);
  SetSize(size.cx, size.cy);
}

// Margins are in millimetres and the page size in tenths, hence the factor 10. Until
// RecalculatePageSize has run, the size is 0 and the rectangle is empty.
CRect QReportPage::GetRect(QCollectionPages* diagram) const {
  CRect margins(0, 0, 0, 0);
  if (diagram) margins = diagram->Get_Print_Reports_Settings().m_margins;
  const int left = margins.left * 10;
  const int top = margins.top * 10;
  return CRect(left, top, left + m_width, top + m_height);
}

CRect QReportPage::Get_Rect_For_Report_Grid(QCollectionPages* diagram) {
  CRect r = GetRect(diagram);
  // An empty page is only logged; the rectangle is still returned.
  if (m_width == 0) Log(__LINE__);
  if (r.top == r.bottom) Log(__LINE__);
  // A block 500 high moves the bottom up by 580, gap included.
  const int tb = Get_Height_Of_Tb_In_Tenths_Mm(diagram);
  // The whole height of the title block is kept free, however tall it is.
  if (tb > 0) r.bottom -= tb + kTitleBlockGap;
  return r;
}

const QKbxPosition* QReportPage::GetQKbxPositionAuto(const QCollectionPages* diagram) const {
  const QKbxPosition* own = m_props.GetKbxPosition();
  if (!own->GetName().IsEmpty()) return own;
  return diagram ? diagram->GetKbxPosition() : nullptr;
}

// Both placements must ask for a title block: the page's own and the one GetQKbxPositionAuto
// picks, which may be the diagram's.
int QReportPage::Get_Height_Of_Tb_In_Tenths_Mm(QCollectionPages* diagram) const {
  if (!diagram || !m_props.GetKbxPosition()->GetUseTb()) return 0;
  const QKbxPosition* placement = GetQKbxPositionAuto(diagram);
  if (!placement || !placement->GetUseTb() || !placement->TbFileExists(diagram->GetRepositoryConst())) return 0;
  return m_props.GetKbxPosition()->GetHeight(diagram);
}

void QReportPage::DrawTitleBlock(CDC* dc, QCollectionPages* diagram) {
  if (!dc || !diagram || !m_props.GetKbxPosition()->GetUseTb()) return;
  const QKbxPosition* placement = GetQKbxPositionAuto(diagram);
  if (!placement) return;
  const CRect r = GetRect(diagram);
  // The placement can belong to the diagram and serve several pages, so its texts are resolved for
  // this page before each drawing.
  placement->ResolveTexts(diagram->GetSummInfo(), m_props.GetSummInfo(), diagram->GetRepository());
  // A title block larger than the page in either orientation is drawn smaller, at its
  // place, so that the whole of it is on the paper.
  const CSize block = TitleBlockExtent(diagram);
  // The smaller ratio wins and applies to both directions. A block of 3000 by 2400 on a page of
  // 2770 by 1900 gives 0.92 and 0.79 and is drawn at 0.79; a block that fits stays at 1.
  double scale = 1.0;
  if (block.cx > r.Width() && block.cx > 0) scale = std::min(scale, static_cast<double>(r.Width()) / block.cx);
  if (block.cy > r.Height() && block.cy > 0) scale = std::min(scale, static_cast<double>(r.Height()) / block.cy);
  placement->Draw(dc, r, diagram->GetRepositoryConst(), scale);
}

void QReportPage::GetNumberOfPagesReal(int& first, int& count) const {
  first = 1;
  count = GetNumberOfPages();
}

// ------------------------------------------------------------------ printing

void QReportPage::OnBeginPrinting(CDC* dc, CPrintInfo* info, QCollectionPages* diagram, short paperFormat) {
  if (!dc || !info || !diagram) return;
  // The printer is turned by the same choice that RecalculatePageSize makes, so sheet and layout
  // agree.
  QUtilsDraw::SetupPrinterOri(GetPrintOri(diagram), dc);
  QUtilsDraw::SetupPrinterPaperFormat(paperFormat, dc);
  RecalculatePageSize(diagram);
  info->m_rectDraw = Get_Rect_For_Report_Grid(diagram);
  m_paper.SetHeader(GetName());
  // The font has to be set before the paper begins, since the cell margin and the text measures
  // derive from it. Without a font collection the paper is not measured here.
  if (QFontCollection* fonts = diagram->GetFontCollection()) {
    m_paper.SetEfont(fonts->GetEfont(kReportFontRole));
    m_paper.OnBeginPrinting(dc, info);
  }
}

void QReportPage::OnEndPrinting(CDC* dc, CPrintInfo* info) { m_paper.OnEndPrinting(dc, info); }

// Draws the title block anew with each sheet. The table's rectangle must come out as in
// OnBeginPrinting, because row breaks and column widths were computed for it.
void QReportPage::PrintReport(CDC* dc, CPrintInfo* info, QCollectionPages* diagram) {
  if (!dc || !info || !diagram) return;
  RecalculatePageSize(diagram);
  DrawTitleBlock(dc, diagram);
  const QPrintReportsSettings settings = diagram->Get_Print_Reports_Settings();
  // The call copies the colours, so the local settings need not outlive it. It comes before
  // OnPrint, which uses them for its pen and fills.
  m_paper.SetPrintReportsSettings(&settings);
  info->m_rectDraw = Get_Rect_For_Report_Grid(diagram);
  m_paper.OnPrint(dc, info);
}

// ------------------------------------------------------------------ XML

void QReportPage::SaveToXml(CMarkup* writer) {
  if (!writer) return;
  // Attributes belong to the page element itself, so they are written before IntoElem moves down
  // to its children. Flags that are off are left out, and loading reads a missing one as false.
  writer->SetAttrib(kAttrType, static_cast<int>(GetTypeOfPage()));
  if (m_props.GetHasOwnOri()) writer->SetAttrib(kAttrOri, static_cast<int>(m_props.GetPageOri()));
  if (GetGrouped()) writer->SetAttrib(kAttrGrouped, L"1");
  if (GetShowSubOrds()) writer->SetAttrib(kAttrSubords, L"1");
  if (m_sortColumn >= 0) {
    writer->SetAttrib(kAttrSortColumn, m_sortColumn);
    writer->SetAttrib(kAttrSortAscending, m_sortAscending ? L"1" : L"0");
  }
  SaveToXmlChildren(writer);
  writer->IntoElem();
  m_columns.SaveToXml(writer, GetTagColumns());
  m_props.GetKbxPosition()->SaveToXml(writer);
  m_props.GetSummInfo()->SaveToXml(writer);
  writer->OutOfElem();
}

void QReportPage::LoadFromXml(CMarkup* reader, Repository* repository) {
  if (!reader) return;
  m_props.LoadFromXml(reader);
  SetGrouped(reader->GetAttrib(kAttrGrouped) == L"1");
  SetShowSubOrds(reader->GetAttrib(kAttrSubords) == L"1");
  // Without a stored column the present sort state stays. The numeric flag is not stored; the next
  // SortTable supplies it.
  const CString sortColumn = reader->GetAttrib(kAttrSortColumn);
  if (!sortColumn.IsEmpty()) {
    m_sortColumn = QUtilsConvert::String2Int(sortColumn);
    m_sortAscending = reader->GetAttrib(kAttrSortAscending) == L"1";
  }
  LoadFromXmlChildren(reader);
  // The kind's reader may have moved the child position, and the search goes forward from there.
  // Resetting it before each search makes the order of the children irrelevant.
  reader->ResetChildPos();
  if (reader->FindChildElem(GetTagColumns())) {
    reader->IntoElem();
    m_columns.LoadFromXml(reader);
    reader->OutOfElem();
  }
  reader->ResetChildPos();
  // The placement only: a title block kept inside "tb" by older files is not read here.
  m_props.GetKbxPosition()->FromXmlWithOrWithoutDoc(reader, kTbReadVersion, false, repository);
  reader->ResetChildPos();
  m_props.GetSummInfo()->FromXml(reader);
}
