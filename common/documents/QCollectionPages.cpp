/*
 * Keeps the pages of one diagram, drawings and reports in one ordered list, with the settings,
 * summary, title block position, cables and repository they share. Calls that add, move or delete
 * pages change the list first and then renew what depends on a page's place through ResetTbCache;
 * MakeCurrent renews the wires of the page it turns to. Wire ends are found before links, as links
 * look at ends on other pages. New diagrams start from the program's settings, older files from
 * their root attributes. A drawing page can outlive its entry and is then detached when the
 * diagram goes.
 */
#include "documents/QCollectionPages.h"

#include <algorithm>
#include <ctime>
#include <cwchar>

#include "Markup.h"
#include "PrinterInfo.h"
#include "SysInfo.h"
#include "Profile.h"
#include "documents/QDocKbx.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "drawing/QDim.h"
#include "drawing/QImage.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsConvert.h"
#include "reports/QConfRepCols.h"
#include "reports/QReportGridBom.h"
#include "reports/QReportPage.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QCollectionPages";
void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

constexpr int kCurrentVersion = 120;

// Where the profile keeps the author of new diagrams.
constexpr const wchar_t* kSecAuthor = L"PP";
constexpr const wchar_t* kValAuthor = L"author";

// Root attributes of the older single-page format.
constexpr const wchar_t* kAttrBgColor = L"bgColor";
constexpr const wchar_t* kAttrPagesHor = L"pgsHor";
constexpr const wchar_t* kAttrPagesVer = L"pgsVer";
constexpr const wchar_t* kAttrZoom = L"zoom";
constexpr const wchar_t* kAttrPagesOri = L"pgsOri";
constexpr const wchar_t* kAttrFrame = L"frame";
constexpr const wchar_t* kAttrShowTypes = L"showT";
constexpr const wchar_t* kAttrShowValues = L"showV";
constexpr const wchar_t* kAttrLayerStop = L"layerStop";
constexpr const wchar_t* kOriLandscape = L"LANDSCAPE";
constexpr const wchar_t* kElemRepo = L"repo";
constexpr const wchar_t* kElemPageReport = L"pageReport";
constexpr const wchar_t* kAttrType = L"type";

// Asked anew at each linking, so a change of the setting counts from the next one on.
bool CrossReferencesOfWires() { return QSettings::GetInstance()->GetSettingsSymbols()->GetUse_cross_ref_wires() != 0; }

}  // namespace

QCollectionPages::QCollectionPages() { m_printReportsSettings.LoadFromRegistry(); }

QCollectionPages::~QCollectionPages() {
  ForgetCut();
  // A page that a view or an undo step still holds outlives the diagram: it must not ask
  // the diagram for anything any more.
  for (const QOnePage& entry : m_pages)
    if (entry.GetDocShared().use_count() > 1) entry.GetDoc()->DetachFromCollection();
  // Pages deleted earlier are no longer in m_pages; lock gives null for those that have gone
  // since.
  for (const std::weak_ptr<QDocSxe>& released : m_released)
    if (std::shared_ptr<QDocSxe> page = released.lock()) page->DetachFromCollection();
  DeleteAllPages();
}

// ---- the page list

QOnePage QCollectionPages::GetAt(int index) const {
  // An index outside the list gives an empty entry, so a caller checks the entry's document or
  // report rather than catching an error.
  if (index < 0 || index >= GetCount()) return QOnePage();
  return m_pages[static_cast<size_t>(index)];
}

// The index is not checked here, so callers pass a valid one. It has to be set first, because
// Setup_Wire_Links works on the current page; the page hears of the change last, when its wires
// are ready.
void QCollectionPages::MakeCurrent(int index) {
  m_current = index;
  Setup_Wire_Links();
  if (QDocSxe* page = CurrentDoc()) page->OnPageChanged();
}

bool QCollectionPages::SetCurrentPage(int index) {
  if (index < 0 || index >= GetCount()) {
    Log(__LINE__);
    return false;
  }
  MakeCurrent(index);
  return true;
}

bool QCollectionPages::SetCurrentPage(const CString& name) {
  const int index = GetPageIndexByName(name);
  if (index < 0) return false;
  MakeCurrent(index);
  return true;
}

// With no current page (-1) this goes to the first page, if there is one.
bool QCollectionPages::PageDown() {
  if (m_current + 1 >= GetCount()) return false;
  MakeCurrent(m_current + 1);
  return true;
}

bool QCollectionPages::PageUp() {
  if (m_current <= 0 || m_current > GetCount()) return false;
  MakeCurrent(m_current - 1);
  return true;
}

// Compares bare addresses, so one search serves drawing pages and reports. A null address would
// match an entry that lacks a document or a report, which is why the public calls answer null
// themselves before they come here.
int QCollectionPages::IndexOf(const void* page) const {
  for (int i = 0; i < GetCount(); ++i) {
    const QOnePage& entry = m_pages[static_cast<size_t>(i)];
    if (static_cast<const void*>(entry.GetDoc()) == page || static_cast<const void*>(entry.GetReport()) == page)
      return i;
  }
  return -1;
}

// Counts from 1 the entries that show a title block, up to and including the page asked for. A
// page that shows none gets the number of the last one before it: for shown, not shown, shown the
// results are 1, 1, 2.
int QCollectionPages::IndexTbOf(const void* page) const {
  int shown = 0;
  for (const QOnePage& entry : m_pages) {
    if (entry.GetShowTb()) ++shown;
    if (static_cast<const void*>(entry.GetDoc()) == page || static_cast<const void*>(entry.GetReport()) == page)
      return shown;
  }
  return -1;
}

// -2 says that no page was given, -1 that the page is not in the list; the three calls below keep
// to the same pair.
int QCollectionPages::GetPageIndex(const QDocSxe* page) const { return page ? IndexOf(page) : -2; }

int QCollectionPages::GetPageIndex(const QReportPage* report) const { return report ? IndexOf(report) : -2; }

int QCollectionPages::GetPageIndexTb(const QDocSxe* page) const { return page ? IndexTbOf(page) : -2; }

int QCollectionPages::GetPageIndexTb(const QReportPage* report) const { return report ? IndexTbOf(report) : -2; }

void QCollectionPages::SaveReportPage(CMarkup* writer, QReportPage* report) {
  if (!writer || !report) return;
  writer->AddElem(kElemPageReport);
  report->SaveToXml(writer);
}

// The type attribute decides which report the new entry makes. A type that yields no report is
// logged and adds nothing to the list, and the caller gets an empty entry.
QOnePage QCollectionPages::LoadReportPage(CMarkup* reader) {
  if (!reader) return QOnePage();
  const int type = QUtilsConvert::String2Int(reader->GetAttrib(kAttrType));
  QOnePage page(static_cast<TypesOfPages>(type));
  QReportPage* report = page.GetReport();
  if (!report) {
    Log(__LINE__);
    return QOnePage();
  }
  report->LoadFromXml(reader, GetRepository());
  // A page saved without a name, or with the untranslated key of its title (written
  // where no translation was loaded), shows the title of its kind.
  const CString name = report->GetName();
  if (name.IsEmpty() || name.Left(4) == L"ids_") report->SetName(report->Get_Report_Title());
  AddPage(page);
  // Comes after AddPage, so that the report already has its place among the pages when its values
  // go into the summary.
  report->AddSysVarsToSummary(this);
  return page;
}

// ---- reports

std::shared_ptr<QConfRepCols> QCollectionPages::GetConfColumns(TypesOfPages type) {
  // Only the report kinds from PAGE_TYPE_LOP to PAGE_TYPE_LOT have columns; the rest get null. The
  // columns of a kind are made at the first request and shared afterwards, so a change by one
  // holder is seen by the others.
  if (type < PAGE_TYPE_LOP || type > PAGE_TYPE_LOT) return nullptr;
  auto& columns = m_confColumns[type];
  if (!columns) columns = std::make_shared<QConfRepCols>();
  return columns;
}

// Appends to out without emptying it, in the order of pages and layers. Layer names are compared
// without surrounding blanks, and an empty list of layers lets every layer through. Symbols marked
// to be skipped are left out before the include and exclude filter is asked.
void QCollectionPages::GetCElemsForBill(std::vector<CElem*>* out, const std::vector<CString>& layers,
                                        const std::vector<CString>& include,
                                        const std::vector<CString>& exclude) const {
  if (!out) return;
  std::vector<CString> wanted;
  for (CString name : layers) {
    name.Trim();
    wanted.push_back(name);
  }
  std::vector<CElem*> found;
  for (const auto& entry : m_pages) {
    const QDocSxe* page = entry.GetDoc();
    if (!page) continue;
    const QLayersCollection& pageLayers = page->GetLayers();
    for (int l = 0; l < pageLayers.GetCount(); ++l) {
      const QLayer* layer = pageLayers.GetAt(l);
      if (!layer) continue;
      if (!wanted.empty()) {
        CString name = layer->GetName();
        name.Trim();
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) continue;
      }
      found.clear();
      layer->GetAllCElems(found);
      for (CElem* symbol : found) {
        if (!symbol || symbol->GetSkipBillMaterial()) continue;
        if (QReportGridBom::Bom_Filter_Symbol(symbol->GetName(), include, exclude)) out->push_back(symbol);
      }
    }
  }
}

CString QCollectionPages::GetPageAndZone(const CElem* symbol) {
  return symbol ? symbol->GetPageAndZone() : CString();
}

// Looks at drawing pages and reports alike and gives the first match, so with equal names the
// earlier page wins.
int QCollectionPages::GetPageIndexByName(const CString& name) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_pages[static_cast<size_t>(i)].GetName() == name) return i;
  return -1;
}

// Unlike GetPageIndexByName it passes over reports and lets the page itself decide by HasName
// whether the name is its own.
QDocSxe* QCollectionPages::GetPageDocByName(const CString& name) const {
  for (const QOnePage& entry : m_pages)
    if (entry.GetDoc() && entry.GetDoc()->HasName(name)) return entry.GetDoc();
  return nullptr;
}

// Numbers start at 2: when "A" and "A (2)" are taken the result is "A (3)". Only drawing pages
// count as taken, so a report may bear the same name. The loop ends because the pages are finite
// in number.
CString QCollectionPages::UniquePageName(const CString& name) const {
  if (!GetPageDocByName(name)) return name;
  for (int n = 2;; ++n) {
    const CString candidate = FormatString(L"%s (%d)", name.GetString(), n);
    if (!GetPageDocByName(candidate)) return candidate;
  }
}

void QCollectionPages::GetListOfPageNames(CStringArray& names) const {
  for (const QOnePage& entry : m_pages) names.Add(entry.GetName());
}

void QCollectionPages::GetListOfDrawingPageNames(CStringArray& names) const {
  for (const QOnePage& entry : m_pages)
    if (entry.GetDoc()) names.Add(entry.GetDoc()->GetName());
}

// True for a diagram without a drawing page as well; reports are not counted.
bool QCollectionPages::Has_Just_One_Drawing_Page() const {
  return std::count_if(m_pages.begin(), m_pages.end(), [](const QOnePage& e) { return e.GetDoc() != nullptr; }) <= 1;
}

// Reports do not count as content: a diagram of reports and blank drawing pages is empty.
bool QCollectionPages::IsEmpty() const {
  return std::none_of(m_pages.begin(), m_pages.end(),
                      [](const QOnePage& e) { return e.GetDoc() && !e.GetDoc()->IsEmpty(); });
}

// ---- adding, moving and deleting pages

int QCollectionPages::AddPageByName(CString name, bool setup, bool append) {
  // A drawing page that already has the name is made current and returned instead of adding a
  // second one. This sets m_current alone, without the wire links and the notice to the page that
  // MakeCurrent brings.
  for (int i = 0; i < GetCount(); ++i) {
    QDocSxe* page = m_pages[static_cast<size_t>(i)].GetDoc();
    if (page && page->HasName(name)) {
      m_current = i;
      return i;
    }
  }
  auto page = std::make_shared<QDocSxe>(this);
  page->SetName(std::move(name));
  // The new page goes behind the current one unless it is to be appended. With current page 0 of
  // three it gets index 1; with no current page (-1) it gets index 0.
  const int at = append ? GetCount() : std::clamp(m_current + 1, 0, GetCount());
  m_pages.insert(m_pages.begin() + at, QOnePage(page));
  m_current = at;
  if (setup) page->OnNewDocument();
  // Every page after it moved one place down.
  ResetTbCache();
  return m_current;
}

// The index names the page the report is to follow, and -1 puts it first. Unlike AddPageByName
// this does not turn to the new page.
int QCollectionPages::AddSpecialPage(TypesOfPages type, int index) {
  QOnePage entry(type);
  QReportPage* report = entry.GetReport();
  if (!report) return -1;  // logged by the entry
  report->PrepareDefaultColumns(GetConfColumns(type));
  // For index 0 the report lands at 1. A current page 1 then becomes 2, while a current page 0
  // keeps its number.
  const int at = std::clamp(index + 1, 0, GetCount());
  m_pages.insert(m_pages.begin() + at, entry);
  // The page that was current stays current, wherever it now stands.
  if (m_current >= at) ++m_current;
  ResetTbCache();
  return at;
}

// Works on the index given, whatever page is current. m_current keeps its number, so a caller that
// wants to follow the moved page sets it itself.
bool QCollectionPages::MoveCurrentPageUp(int index) {
  if (index < 1 || index >= GetCount()) return false;
  std::swap(m_pages[static_cast<size_t>(index)], m_pages[static_cast<size_t>(index - 1)]);
  ResetTbCache();
  return true;
}

bool QCollectionPages::MoveCurrentPageDown(int index) {
  // The last page cannot go further down; the one before it can.
  if (index < 0 || index >= GetCount() - 1) return false;
  std::swap(m_pages[static_cast<size_t>(index)], m_pages[static_cast<size_t>(index + 1)]);
  ResetTbCache();
  return true;
}

// The page lands in front of the one that stood at target, and becomes current. Target counts
// places before the removal.
void QCollectionPages::Move_Page(int source, int target) {
  if (source < 0 || target < 0 || source >= GetCount() || target >= GetCount()) return;
  const QOnePage entry = m_pages[static_cast<size_t>(source)];
  m_pages.erase(m_pages.begin() + source);
  // Removing the source shifts the places behind it down by one. In A B C D, moving 0 to 2 leaves
  // B C D, target becomes 1, and the result is B A C D.
  if (target > source) --target;
  m_pages.insert(m_pages.begin() + target, entry);
  m_current = target;
  ResetTbCache();
}

// The last remaining page is never deleted; the call then does nothing.
void QCollectionPages::DeleteCurrentPage() {
  if (GetCount() < 2 || m_current < 0 || m_current >= GetCount()) return;
  const int removed = m_current;
  // The entry goes; the page itself goes with the last view or undo step that holds it.
  const std::shared_ptr<QDocSxe> page = m_pages[static_cast<size_t>(removed)].GetDocShared();
  m_pages.erase(m_pages.begin() + removed);
  // The local pointer is one holder, so a count above 1 means that somebody else still has the
  // page. It is remembered weakly, which lets the destructor detach it without keeping it alive.
  if (page && page.use_count() > 1) {
    // Pages that have gone since are swept out here, so the list does not grow with each deletion.
    std::erase_if(m_released, [](const std::weak_ptr<QDocSxe>& p) { return p.expired(); });
    m_released.push_back(page);
  }
  ResetTbCache();
  // The page before the deleted one becomes current; when the first was deleted, the last one
  // does.
  MakeCurrent(removed > 0 ? removed - 1 : GetCount() - 1);
}

// Equal settings are neither stored nor written. Changed ones go to the registry at once, where
// the constructor of the next diagram reads them.
bool QCollectionPages::Set_Print_Report_Settings(const QPrintReportsSettings& settings) {
  if (settings == m_printReportsSettings) return false;
  m_printReportsSettings = settings;
  m_printReportsSettings.SetToRegistry();
  return true;
}

// False means that the new name is taken, and since this is checked before anything is changed,
// records and pages then stand as they were. Renaming a cable to its own name counts as done.
bool QCollectionPages::RenameCable(const CString& oldName, const CString& newName) {
  if (oldName == newName) return true;
  // A cable exists by its record or by a cable symbol of its name on some page.
  if (m_cables.Find(newName) || GetCables(true).Find(newName)) return false;
  // The record and the drawings are renamed together; with one of them left out, symbols and wires
  // would name a cable that has no record.
  m_cables.RenameCable(oldName, newName);
  // Every page: its cable symbols of the old name and the wires of the old cable.
  for (const QOnePage& entry : m_pages)
    if (QDocSxe* page = entry.GetDoc()) page->RenameCable(oldName, newName);
  return true;
}

void QCollectionPages::DeleteAllPages() {
  m_pages.clear();
  m_current = -1;
}

// ---- document-wide settings and data

int QCollectionPages::SetSettingsPage(const QSettingsPage& settings) {
  // The result tells the caller whether anything changed: 0 for equal settings, 1 after storing.
  // The two setters below work the same way.
  if (settings == m_settingsPage) return 0;
  m_settingsPage = settings;
  return 1;
}

int QCollectionPages::SetSettingsRefGrid(const QSettingsRefGrid& settings) {
  if (settings == m_settingsRefGrid) return 0;
  m_settingsRefGrid = settings;
  return 1;
}

int QCollectionPages::SetSettingsNumberingWire(const QSettingsNumberingWire& settings) {
  if (settings == m_settingsNumberingWire) return 0;
  m_settingsNumberingWire = settings;
  return 1;
}

void QCollectionPages::SetDocumentPath(const CString& path) {
  m_documentPath = path;
  m_summary.SetDirty(true);
}

// Page count and path are put in at each request, so a caller sees the present ones even if pages
// came or went in between.
QSummInfo* QCollectionPages::GetSummInfo() {
  m_summary.SetPageCount(GetCount());
  m_summary.SetDocumentPath(m_documentPath);
  return &m_summary;
}

void QCollectionPages::SetupFonts() {
  m_fonts.Init();
  m_fonts.SetupFonts();
}

// ---- purging what no page uses

bool QCollectionPages::PurgeZdgs(PurgeStat& stat) {
  // Symbols of the whole diagram are gathered before anything is deleted, as a description is
  // needed while a single symbol refers to it.
  stat.before = m_repository.GetZdgsCount();
  std::vector<CElem*> symbols;
  GetAllCElems(symbols);
  m_repository.DeleteMissingZdgs(symbols);
  stat.after = m_repository.GetZdgsCount();
  // The count in stat is taken before this step, so what the step does reaches the caller only
  // through the return value.
  return m_repository.PurgeZdgs() > 0;
}

// The images of all pages are collected first and the deletion runs once. Deleting page by page
// would remove the images that only other pages use.
void QCollectionPages::PurgeImages(PurgeStat& stat) {
  stat.before = m_repository.GetImagesCount();
  std::vector<QImage*> images;
  for (const QOnePage& entry : m_pages)
    if (const QDocSxe* page = entry.GetDoc()) page->GetAllImages(images);
  m_repository.DeleteMissingImages(images);
  stat.after = m_repository.GetImagesCount();
}

// True when anything was changed: a step inside the remaining symbol descriptions, or a count that
// differs before and after.
bool QCollectionPages::Purge(PurgeStats& stats) {
  const bool inside = PurgeZdgs(stats.symbols);
  PurgeImages(stats.images);
  return inside || stats.symbols.after != stats.symbols.before || stats.images.after != stats.images.before;
}

// ---- new document, older files

CString QCollectionPages::Today() { return SysInfo::FormatShortDate(std::time(nullptr)); }

// Fills a diagram that has no pages yet. The first page is added last, when the version, the
// settings and the title block are in place for its own OnNewDocument.
void QCollectionPages::OnNewDocument() {
  m_version = kCurrentVersion;
  m_summary.SetDate(Today());
  // The profile is asked for the author only when there is an application context; otherwise the
  // author stays as it is.
  if (CAppContext::Get()) m_summary.SetAuthor(GetProfileString(kSecAuthor, kValAuthor, L""));
  Sniff_Printer_Default_Paper_Format();
  QSettings* settings = QSettings::GetInstance();
  // The diagram takes copies, so what is changed in it later, such as the margins below, leaves
  // the program's defaults alone.
  m_settingsPage = settings->GetSettingsPage();
  m_settingsRefGrid = settings->GetSettingsRefGrid();
  m_settingsNumberingWire = settings->GetSettingsNumberingWire();
  m_settingsPage.SetIncludeMargins(true);
  InsertDefaultTitleBlock();
  AddPageByName(L"1", true, true);
}

// Without a default printer the print settings keep the paper they have.
void QCollectionPages::Sniff_Printer_Default_Paper_Format() {
  if (!PrinterInfo::QueryDefaultPrinter()) return;
  const PrinterPaper paper = PrinterInfo::GetDefaultPrinterPaper();
  m_printSettings.SetPaperSizeEnum(paper.paperSize);
  m_printSettings.SetSheetSize(CSize(paper.widthMm, paper.heightMm));
  m_printSettings.SetFormName(paper.formName);
}

void QCollectionPages::InsertDefaultTitleBlock() {
  const CString name = QSettings::GetInstance()->GetDefaultTb();
  if (name.IsEmpty()) return;
  const CString path = QSettings::GetInstance()->GetTbPath() + L"\\" + name;
  m_kbxPosition.SetUseTb(1);
  // The repository is handed along because the title block is looked up there next, by the name
  // the position now has. If it is not found, the summary keeps its wanted fields.
  m_kbxPosition.ReloadFromPath(path, &m_repository);
  // The summary offers the fields that the title block shows.
  if (const QDocKbx* kbx = m_repository.GetKbx(m_kbxPosition.GetName())) {
    CStringArray fields;
    kbx->GetFieldNames(fields);
    m_summary.SetFieldsWanted(fields);
  }
}

// Ends and links of the wires come first, on all pages, then the labels, and last the texts of the
// current page.
void QCollectionPages::Init() {
  SetupWireStatusLinksAll();
  Setup_Wire_Labels_All_Pages(CSpoj::Update);
  ResolveCurrentPage();
}

// The indexes must lie within the page list, as they are used unchecked. With three pages and
// index 1 read anew, page 1 gets its size and labels, pages 0 and 2 find their wire ends again
// unless keptEndsFound, and all three are linked.
void QCollectionPages::SetUpPagesReadAnew(const std::vector<int>& indexes, bool keptEndsFound) {
  // What Init does for every page: the version; the page size of these; the ends of the
  // wires and their links across pages (which look at the ends on other pages) on every
  // page, as a page read anew changes what the others link to; the labels of these. A
  // page read anew found the ends of its wires as it was read (each page's own objects
  // alone decide them), the others find theirs again here unless they stand as found.
  SetCurrentVersionToEachPage();
  for (int i : indexes) m_pages[static_cast<size_t>(i)].RecalculatePageSize(this);
  for (int i = 0; i < GetCount() && !keptEndsFound; ++i)
    if (QDocSxe* page = m_pages[static_cast<size_t>(i)].GetDoc();
        page && std::find(indexes.begin(), indexes.end(), i) == indexes.end())
      page->SetupWireStatusConnected();
  // Must follow the loop above: a link made earlier could rest on ends of another page that are
  // not found yet.
  SetupWireLinksAll();
  for (int i : indexes)
    if (QDocSxe* page = m_pages[static_cast<size_t>(i)].GetDoc()) page->Setup_Wire_Labels(CSpoj::Update);
  ResolveCurrentPage();
}

// Reads the root attributes into the diagram's settings. m_version has to be set before the call,
// since the title block position is read according to it, and the page must exist already for its
// layer stop to be taken.
void QCollectionPages::LoadLegacyDocumentAttributes(CMarkup* reader) {
  if (!reader) return;
  // A missing colour or sheet count is logged and keeps its default; the rest of the file,
  // the repository with the symbols' drawings above all, is still read.
  const CString color = reader->GetAttrib(kAttrBgColor);
  if (color.IsEmpty()) Log(__LINE__);
  // The colour belongs to this diagram only: the default of new diagrams stays.
  else m_settingsPage.SetPaperColorOfDocument(QUtilsConvert::String2Color(color));
  const CString across = reader->GetAttrib(kAttrPagesHor);
  const CString down = reader->GetAttrib(kAttrPagesVer);
  // The two counts are taken only together: if one is missing, both keep their defaults.
  if (across.IsEmpty() || down.IsEmpty()) {
    Log(__LINE__);
  } else {
    m_settingsPage.SetPagesHor(QUtilsConvert::SheetCount(QUtilsConvert::String2Int(across)));
    m_settingsPage.SetPagesVer(QUtilsConvert::SheetCount(QUtilsConvert::String2Int(down)));
  }
  m_settingsPage.SetZoomView(QUtilsConvert::String2Int(reader->GetAttrib(kAttrZoom)));
  m_settingsPage.SetPageOriLegacy(reader->GetAttrib(kAttrPagesOri) == kOriLandscape ? 1 : 0);
  // Boolean text ("YES", "True"), as the page settings of newer files are read.
  m_settingsPage.SetOramovani(String2Bool(reader->GetAttrib(kAttrFrame)));
  m_settingsPage.SetShow_types(String2Bool(reader->GetAttrib(kAttrShowTypes)));
  m_settingsPage.SetShow_values(String2Bool(reader->GetAttrib(kAttrShowValues)));
  // Belongs to the page, not to the diagram's settings; without the attribute the page keeps the
  // layer stop it has.
  const CString layerStop = reader->GetAttrib(kAttrLayerStop);
  if (!layerStop.IsEmpty())
    if (QDocSxe* page = CurrentDoc()) page->SetLayerStop(QUtilsConvert::String2Int(layerStop));
  m_summary.FromXml(reader);
  // The printer settings follow the paper size only if print settings were read, so a file without
  // them does not disturb the printer's paper.
  if (m_printSettings.LoadFromXml(reader)) m_printerSettings.Init_From_Paper_Format_Enmm(m_printSettings.GetPaperSizeEnum());
  m_settingsRefGrid.LoadFromXml(reader);
  m_fonts.FromXml(reader);
  m_kbxPosition.FromXml(reader, m_version, &m_repository);
  // The position is saved under a name and restored under the same one, so the caller's own
  // reading goes on where it stood. The reset makes the search for the repository start at the
  // first child, whatever was read before.
  reader->SavePos(L"QCollectionPages::LoadLegacyDocumentAttributes");
  reader->ResetChildPos();
  if (reader->FindChildElem(kElemRepo) && reader->IntoElem()) {
    m_repository.LoadFromXml(reader, true);
    // Pairs with the IntoElem of the condition, which runs only if the element was found.
    reader->OutOfElem();
  }
  reader->RestorePos(L"QCollectionPages::LoadLegacyDocumentAttributes");
}

// ---- the current page

CString QCollectionPages::GetCurrentLayerName() const {
  // A report or no page at all can be current, so there may be no drawing page to ask. The name is
  // then empty, and the calls below that hand their work to the current page leave their arguments
  // as they are.
  QDocSxe* page = CurrentDoc();
  return page ? page->GetCurrentLayerName() : CString();
}

void QCollectionPages::GetListOfOtherLayers(CStringArray& names) const {
  if (QDocSxe* page = CurrentDoc()) page->GetListOfOtherLayers(names);
}

void QCollectionPages::MoveToLayer(CDrawObj* obj, int layer) {
  if (QDocSxe* page = CurrentDoc()) page->MoveToLayer(obj, layer);
}

void QCollectionPages::ResolveCurrentPage() {
  if (QDocSxe* page = CurrentDoc()) page->ResolveTexts();
}

void QCollectionPages::PripravVyvody(std::vector<CPoint>& pins, bool allLayers) {
  if (QDocSxe* page = CurrentDoc()) page->PripravVyvody(pins, allLayers);
}

void QCollectionPages::Priprav_Kotovaci_Zlomy(std::vector<QPoint>* points) const {
  if (QDocSxe* page = CurrentDoc()) page->Priprav_Kotovaci_Zlomy(points);
}

void QCollectionPages::Priprav_Kotovaci_Ticks(std::vector<int>* ticks, bool vertical) const {
  if (QDocSxe* page = CurrentDoc()) page->Priprav_Kotovaci_Ticks(ticks, vertical);
}

void QCollectionPages::Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>* circles) const {
  if (QDocSxe* page = CurrentDoc()) page->Priprav_Circles_To_Dim(circles);
}

void QCollectionPages::Priprav_Zlomy(std::vector<CSpoj*>& wires) {
  if (QDocSxe* page = CurrentDoc()) page->Priprav_Zlomy(wires);
}

// The mode is a CSpoj::UpdateDetermine value carried as an int.
void QCollectionPages::Setup_Wire_Labels_Current_Page(int mode) {
  if (QDocSxe* page = CurrentDoc()) page->Setup_Wire_Labels(static_cast<CSpoj::UpdateDetermine>(mode));
}

// Renews the current page alone. Its wire ends are found in any case; the links across pages
// follow only if the setting asks for them.
void QCollectionPages::Setup_Wire_Links() {
  QDocSxe* page = CurrentDoc();
  if (!page) return;
  page->SetupWireStatusConnected();
  if (CrossReferencesOfWires()) page->Setup_Wire_Links_All_Wires_In_This_Page();
}

// ---- every drawing page

void QCollectionPages::Setup_Wire_Labels_All_Pages(int mode) {
  for (const QOnePage& entry : m_pages)
    if (QDocSxe* page = entry.GetDoc()) page->Setup_Wire_Labels(static_cast<CSpoj::UpdateDetermine>(mode));
}

void QCollectionPages::SetupWireStatusLinksAll() {
  // Every page's ends first: a link looks at the ends of the wires of other pages.
  for (const QOnePage& entry : m_pages)
    if (QDocSxe* page = entry.GetDoc()) page->SetupWireStatusConnected();
  SetupWireLinksAll();
}

void QCollectionPages::SetupWireLinksAll() {
  if (!CrossReferencesOfWires()) return;
  // The wires of each name are gathered once for all the pages.
  std::vector<std::pair<CSpoj*, int>> all;
  // Each wire comes with the index of its page. Gathering them here spares each page from
  // collecting the wires of the whole diagram again.
  GetAllWires(all);
  const auto byName = QDocSxe::WiresByName(all);
  for (const QOnePage& entry : m_pages)
    if (QDocSxe* page = entry.GetDoc()) page->Setup_Wire_Links_All_Wires_In_This_Page(byName);
}

void QCollectionPages::SetCurrentVersionToEachPage() {
  for (const QOnePage& entry : m_pages)
    if (QDocSxe* page = entry.GetDoc()) page->SetVersion(m_version);
}

// Goes through every drawing page, not just the current one. The list is new for each page and
// does not own its objects, so they stay when it goes.
void QCollectionPages::RefreshTexts() {
  for (const QOnePage& entry : m_pages) {
    QDocSxe* page = entry.GetDoc();
    if (!page) continue;
    CSoucastky objects;
    page->GetObjectsCurrentPage(&objects);
    for (int i = 0; i < objects.GetCount(); ++i)
      if (CDrawObj* obj = objects.GetAt(i)) obj->Refresh();
  }
}

// Dimensions are picked out by their type from all elements of each drawing page; the record flag
// is passed on unchanged.
void QCollectionPages::Refresh_Dim_Labels(bool record) {
  for (const QOnePage& entry : m_pages) {
    const QDocSxe* page = entry.GetDoc();
    if (!page) continue;
    std::vector<CDrawObj*> objects;
    page->GetAllElems(objects);
    for (CDrawObj* obj : objects)
      if (auto* dimension = dynamic_cast<QDim*>(obj)) dimension->Position_Label(record);
  }
}

void QCollectionPages::RecalculatePageSize() {
  for (const QOnePage& entry : m_pages) entry.RecalculatePageSize(this);
}

// To be called after the list of pages has changed, since page values and the count depend on
// order and number. The texts are resolved last, once the summary holds the new values.
void QCollectionPages::ResetTbCache() {
  m_kbxPosition.ResetCache();
  for (const QOnePage& entry : m_pages) entry.AddSysVarsToSummary(this);
  m_summary.SetPageCount(GetCount());
  ResolveCurrentPage();
}

// Appends each wire with the index of its page. The page at the given index is left out; reports
// have no wires and are passed over.
void QCollectionPages::GetAllWiresFromOtherPages(int index, std::vector<std::pair<CSpoj*, int>>& wires) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (i == index) continue;
    if (QDocSxe* page = m_pages[static_cast<size_t>(i)].GetDoc()) page->GetAllWires(wires, i);
  }
}

void QCollectionPages::GetAllWires(std::vector<std::pair<CSpoj*, int>>& wires) const {
  // No page has the index -1, so none is left out.
  GetAllWiresFromOtherPages(-1, wires);
}

// With prefill, 7 in three digits gives "007", and 1234 stays "1234" because the width is only a
// minimum. A negative number of digits is taken as 0, as a negative width would mean left
// alignment to the format.
CString QCollectionPages::FormatWireName(int number, bool prefill, int digits) {
  CString text;
  if (prefill) text.Format(L"%0*d", std::max(digits, 0), number);
  else text.Format(L"%d", number);
  return text;
}

// ---- previews

int QCollectionPages::Path2Image(const CString& path, CDC* dc, int width, int height, CSize origin, int flag) {
  // The file is loaded into a diagram of its own that lives only for this call, so an open diagram
  // is not touched. Nothing is drawn when loading fails, and the load result is returned as it
  // came.
  QCollectionPages pages;
  const int result = pages.LoadFromPath(path);
  if (result == 0) pages.ToImage(dc, width, height, origin, flag);
  return result;
}

void QCollectionPages::ToImage(CDC* dc, int width, int height, CSize origin, int) {
  // Both sides of the target are handed on, so that a page fits the shorter of them.
  if (QDocSxe* page = CurrentDoc()) page->ToImage(dc, width, height, origin, 0, false);
}
