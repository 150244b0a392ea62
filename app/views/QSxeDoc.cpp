#include "views/QSxeDoc.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>

#include "DC.h"
#include "FileSys.h"
#include "Markup.h"
#include "documents/QDocSxe.h"
#include "electrical/CElem.h"
#include "electrical/QComponents.h"
#include "electrical/QLink.h"
#include "electrical/Spoj.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsPage.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "reports/QReportView.h"
#include "shell/AppSettings.h"
#include "shell/CFrameWnd.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "tools/WireTool.h"
#include "views/MissingTitleBlocks.h"
#include "views/QSxeView.h"
#include "views/ViewPanes.h"

namespace {

void LogSxe(int line) { QLogger::Log(10, CString(), QSxeDoc::kLogSource, line, QLogger::GetProductVersion()); }

const wchar_t kElemPages[] = L"pages";

}  // namespace

const wchar_t* const QSxeDoc::kLogSource = L"QSxeDoc";

QSxeDoc::QSxeDoc() {
  OnCommand(kCmdPageUp, [this] {
    if (PageUp()) AfterPageChange();
  });
  OnCommand(kCmdPageDown, [this] {
    if (PageDown()) AfterPageChange();
  });
  OnCommand(kCmdPaperColour, [this] {
    COLORREF colour = GetPaperColor();
    if (!ChooseColour(colour)) return;
    m_pages.GetSettingsPage()->SetPaperColor(colour);
    CheckPoint(L"changed paper color");
    UpdateAllViews(nullptr, 0);
  });
  RegisterDiagramCommands();
}

QSxeDoc::~QSxeDoc() = default;

const wchar_t* QSxeDoc::LoadResultKey(int result) {
  switch (result) {
    case 1: return L"ids_opening_old_version";
    case 2: return L"ids_opening_future_version";
    case 3: return L"ids_opening_damaged_file";
    case 4: return L"ids_could_not_find";
    case 5: return L"ids_open_empty_file";
    case 6: return L"ids_open_not_diagram";
    default: return nullptr;
  }
}

bool QSxeDoc::OnNewDocument() {
  if (!MyDoc::OnNewDocument()) return false;
  m_pages.SetSnap(QNumber(QSettings::GetInstance()->GetSnap()));
  m_pages.OnNewDocument();
  m_pages.SetupFonts();
  ReportMissingTitleBlocks(m_pages, kLogSource);
  return true;
}

bool QSxeDoc::OnOpenDocument(const CString& path) {
  CString ext = QUtilsIO::GetFileExtension(path);
  ext.MakeLower();
  if (ext != L"sxe" && ext != L".sxe") return false;
  m_pages.SetSnap(QNumber(QSettings::GetInstance()->GetSnap()));
  CString message;
  if (!LoadFromPath(path, message)) {
    // The file is only read: whatever went wrong, it stays as it is.
    ShellUi().MessageBox(message, MB_OK | MB_ICONWARNING);
    return false;
  }
  SetModifiedFlag(false);
  ReportMissingTitleBlocks(m_pages, kLogSource);
  // Pages that shared a name were all kept; the user learns once which got a new one.
  const std::vector<CString>& renamed = m_pages.GetPagesRenamedOnLoad();
  if (!renamed.empty()) {
    CString names;
    for (const CString& name : renamed) {
      if (!names.IsEmpty()) names += L", ";
      names += name;
    }
    CString text = QTranslator::GetTranslator()->TranslateString(L"ids_opening_repeated_page_names");
    text.Replace(L"%s", names);
    ShellUi().MessageBox(text, MB_OK | MB_ICONINFORMATION);
  }
  return true;
}

bool QSxeDoc::LoadFromPath(const CString& path, CString& message) {
  const int result = m_pages.LoadFromPath(path);
  if (result == 0) return true;
  const wchar_t* key = LoadResultKey(result);
  message = key ? QTranslator::GetTranslator()->TranslateString(key) : CString();
  // Which file it was, whatever went wrong.
  message += L"\n" + FileSys::ToSystemText(path);
  // Nothing of a file that failed stays in the document.
  m_pages.DeleteAllPages();
  return false;
}

bool QSxeDoc::WriteToFile(const CString& path) { return m_pages.WriteToFile(path) != 0; }

void QSxeDoc::GetAllElemNames(std::set<CString>& names) const {
  std::vector<CElem*> symbols;
  m_pages.GetAllCElems(symbols);
  for (const CElem* symbol : symbols)
    if (symbol) names.insert(symbol->GetName());
}

bool QSxeDoc::OnSaveDocument(const CString& path) {
  // What still follows the pointer is no part of the file.
  const Tools::UnplacedSetAside aside(this);
  BeforeSave(path);
  const bool written = WriteToFile(path);
  if (written) SetModifiedFlag(false);
  else SetSaveError(errno);
  AfterSave(path);
  return written;
}

void QSxeDoc::Purge(PurgeStats* stats) {
  PurgeStats local;
  // A purge that finds nothing to drop leaves the diagram as it is (as it is on disk after
  // a save): no change, no undo step.
  if (m_pages.Purge(stats ? *stats : local)) CheckPoint(L"purge");
}

bool QSxeDoc::PastePage(int index) {
  if (!m_pages.PastePage(index)) return false;
  PagesChanged();
  CheckPoint(L"paste page");
  return true;
}

int QSxeDoc::PasteAsNewPage(const CString& name) {
  EndToolWork();
  const int count = m_pages.GetCount();
  const int index = m_pages.AddPageByName(name, true, false);
  if (m_pages.GetCount() == count) return -1;
  if (!m_pages.PastePage(index)) {
    // Nothing could be read: the page added for it goes again, unrecorded.
    m_pages.DeleteCurrentPage();
    return -1;
  }
  PagesChanged();
  CheckPoint(L"paste page");
  return index;
}

void QSxeDoc::BeforeSave(const CString&) { m_pages.Setup_Wire_Labels_All_Pages(1); }

void QSxeDoc::AfterSave(const CString& path) {
  m_pages.SetDocumentPath(path);
  m_pages.ResolveCurrentPage();
}

void QSxeDoc::OnRecovered(const CString& origin) { m_pages.SetDocumentPath(origin); }

QDocShared* QSxeDoc::GetDocShared() const { return m_pages[m_pages.GetCurrentPageIndex()]; }

QDocSxe* QSxeDoc::GetPageDoc(int index) const {
  if (index < 0 || index >= m_pages.GetCount()) return nullptr;
  return m_pages[index];
}

void QSxeDoc::Draw(CDC* dc, CView* view, const CRect* clip, bool grid, bool sheetBorders, int frame) {
  // A window that is not active draws its own page.
  QDocSxe* page = GetPageShownIn(view);
  if (!page || !dc) return;
  page->Draw(dc, true, clip, grid, sheetBorders, frame);
  const int shape = Tools::CDrawTool::m_nCurrentShape;
  if (dc->IsPrinting() || (shape != Tools::kShapeDimLinear && shape != Tools::kShapeDimAligned)) return;
  // The dimension tool's snap points are those of the current page.
  if (!ShowsCurrentPage(view)) return;
  CPen pen(PS_SOLID, 8, RGB(255, 0, 0));
  CPen* old = dc->SelectObject(&pen);
  for (const CPoint& p : m_dimSnapPoints) {
    dc->MoveTo(p);
    dc->LineTo(p);
  }
  dc->SelectObject(old);
}

void QSxeDoc::SetZoomView(int zoom) { m_pages.GetSettingsPage()->SetZoomView(zoom); }
int QSxeDoc::GetZoomView() const { return m_pages.GetSettingsPage()->GetZoomView(); }
COLORREF QSxeDoc::GetPaperColor() const { return m_pages.GetSettingsPage()->GetPaperColor(); }

void QSxeDoc::DeleteCurrentPage() {
  EndToolWork();
  const int count = m_pages.GetCount();
  m_pages.DeleteCurrentPage();
  if (m_pages.GetCount() != count) PagesChanged();
}

void QSxeDoc::Search(const CString& text, std::vector<std::pair<CDrawObj*, CString>>& found) const {
  m_pages.Search(text, found);
}

bool QSxeDoc::GetPageLayer(const CDrawObj* obj, int& page, int& layer) const {
  page = layer = 0;
  for (int i = 0; i < m_pages.GetCount(); ++i) {
    QDocSxe* doc = m_pages[i];
    if (!doc) continue;
    const int l = doc->GetObjectLayer(obj);
    if (l >= 0) {
      page = i;
      layer = l;
      return true;
    }
  }
  return false;
}

void QSxeDoc::GetListOfOtherLayers(CStringArray& names) const { m_pages.GetListOfOtherLayers(names); }
QNumber QSxeDoc::GetSnap() const { return m_pages.GetSnap(); }

int QSxeDoc::SetRastr(QNumber step) {
  const bool changed = !(m_pages.GetSnap() == step);
  m_pages.SetSnap(step);
  return changed ? 1 : 0;
}

void QSxeDoc::SetLayerVisible(int index, bool visible) {
  QDocShared* page = GetDocShared();
  const QLayer* layer = page ? page->GetLayers()[index] : nullptr;
  if (!layer || (layer->GetVisible() != 0) == visible) return;
  page->SetLayerVisible(index, visible);
  CheckPoint(L"layer (in)visible");
}

CString QSxeDoc::GetCurrentLayerName() const { return m_pages.GetCurrentLayerName(); }

void QSxeDoc::GetPageAndZone(const CPoint& pt, CString& text) {
  if (QDocShared* page = GetDocShared()) text = page->GetPageAndZone(pt);
}

bool QSxeDoc::MovePageUp(int index) {
  if (!m_pages.MoveCurrentPageUp(index)) return false;
  PagesChanged();
  CheckPoint(L"moved page up");
  return true;
}

bool QSxeDoc::MovePageDown(int index) {
  if (!m_pages.MoveCurrentPageDown(index)) return false;
  PagesChanged();
  CheckPoint(L"moved page down");
  return true;
}

int QSxeDoc::CanDeleteCurrentPage() const {
  if (m_pages.GetTypeOfCurrentPage() == PAGE_TYPE_DRAWING && m_pages.Has_Just_One_Drawing_Page()) return 0;
  return 1;
}

int QSxeDoc::GetCurrentLayerIndex() const {
  const QDocShared* page = GetDocShared();
  return page ? page->GetCurrentLayerIndex() : -1;
}

void QSxeDoc::SetCurrentLayer(int index) {
  QDocShared* page = GetDocShared();
  if (!page || index == page->GetCurrentLayerIndex()) return;
  page->SetCurrentLayer(index);
  if (page->GetCurrentLayerIndex() == index) CheckPoint(L"switched layer");
}

void QSxeDoc::SetCurrentPageByName(const CString& name) {
  EndToolWork();
  m_pages.SetCurrentPage(name);
  if (m_linksStale) RefreshLinks();
  else m_pages.SetupSymbolsLinks();
  ShowCurrentPageInStatusBar();
}

void QSxeDoc::SetCurrentPage(int index, bool) {
  if (index < 0) {
    LogSxe(__LINE__);
    return;
  }
  if (index == m_pages.GetCurrentPageIndex()) return;
  EndToolWork();
  m_pages.SetCurrentPage(index);
  // Symbols placed or renamed on the page left show in the cross references of the next.
  if (m_linksStale) RefreshLinks();
  else if (IsModified()) m_pages.SetupSymbolsLinks();
  ShowCurrentPageInStatusBar();
}

int QSxeDoc::GetCurrentPageIndex() const { return m_pages.GetCurrentPageIndex(); }

void QSxeDoc::CheckPoint(const CString& caption) {
  // The state before the change, when the first snapshot is still to be taken: before
  // the tables are brought up to date.
  RecordLateFirstSnapshot();
  // A coil or contact placed, renamed, moved into another zone or deleted shows in the
  // cross-reference tables at once (and so in a print made now), not only after the next
  // page turn; the tables go into the undo step with the change. So do the numbers of
  // circuits the change parted, each shown at once.
  QDocSxe* page = m_pages.GetTypeOfCurrentPage() == PAGE_TYPE_DRAWING ? m_pages.GetCurrentPage().GetDoc() : nullptr;
  // A circuit the change joined shows one number first: wires it parted again take
  // their numbers back before a number left on two circuits is given up by one.
  const bool joined = page && page->NumberJoinedCircuits();
  if (page && (page->NumberPartedCircuits() || joined)) UpdateAllViews(nullptr, 0);
  // The wires a change moved out of a cable, or into one, or made anew (joined, parted)
  // are in the cables that cross them, as a load of the saved file finds them.
  if (page) page->NameWiresOfCables();
  UpdateCrossReferences();
  MyDoc::CheckPoint(caption);
  if (page) page->NoteWireNumbers();
  if (m_linkedInStep) {
    m_linkedInStep = false;
    m_linkedRestores = GetRestoreCount();
    m_linkedEdits = GetEditsBesideNudges();
    m_restoreLinkedRestores = GetRestoreCount();
    m_restoreLinkedChanges = GetChangeCount();
    m_restoreLinkedSettings = m_linkedSettings;
  }
}

bool QSxeDoc::KeptEndsFound() const {
  // The restore under way counts once.
  return m_endsFoundRestores + 1 == GetRestoreCount() && m_endsFoundChanges == GetChangeCount();
}

void QSxeDoc::NoteEndsFound() {
  m_endsFoundRestores = GetRestoreCount();
  m_endsFoundChanges = GetChangeCount();
}

void QSxeDoc::LinkSymbolsAfterRestore(const std::vector<int>& read) {
  // The restore that reads these pages counts once; nothing else happened since the
  // symbols were linked last.
  const bool fresh = m_restoreLinkedRestores + 1 == GetRestoreCount() && m_restoreLinkedChanges == GetChangeCount() &&
                     m_restoreLinkedSettings == AppSettings::Generation();
  if (!fresh || !m_pages.SetupSymbolsLinksOfReadPages(read)) m_pages.SetupSymbolsLinks();
  m_restoreLinkedRestores = -1;
  if (m_pages.GetTypeOfCurrentPage() != PAGE_TYPE_DRAWING) return;
  m_restoreLinkedRestores = GetRestoreCount();
  m_restoreLinkedChanges = GetChangeCount();
  m_restoreLinkedSettings = AppSettings::Generation();
}

void QSxeDoc::TakeStep(const CString& caption) {
  struct Taking {
    bool& flag;
    ~Taking() { flag = false; }
  } taking{m_takingNudgeStep};
  m_takingNudgeStep = caption == L"SmallShift";
  m_stepChangedDrawing = true;
  MyDoc::TakeStep(caption);
  // The tables and links the step set up show (the nudges themselves were shown as made).
  if (m_pages.GetTypeOfCurrentPage() == PAGE_TYPE_DRAWING && (!m_takingNudgeStep || m_stepChangedDrawing))
    UpdateAllViews(nullptr, 0);
}

void QSxeDoc::UpdateCrossReferences() {
  if (m_pages.GetTypeOfCurrentPage() != PAGE_TYPE_DRAWING) return;
  // The step of a run of nudges, with nothing else done since the step before linked the
  // symbols: only the tables of the pages nudged on are placed anew, while the nudged
  // symbols stay in their zones.
  const bool onlyNudged = m_takingNudgeStep && m_linkedRestores == GetRestoreCount() &&
                          m_linkedEdits == GetEditsBesideNudges() && m_linkedSettings == AppSettings::Generation();
  bool tablesMoved = true;
  const bool onlyTables = onlyNudged && m_pages.SetupSymbolsLinksOfMovedPages(m_nudgedPages, &tablesMoved);
  if (!onlyTables) m_pages.SetupSymbolsLinks();
  m_linkedInStep = true;
  m_linkedSettings = AppSettings::Generation();
  // The links of the page's wires follow where the wires now end, as after an undo or
  // redo: the step holds what the page shows.
  const std::vector<WireLinkState> linksBefore = onlyTables && !tablesMoved ? WireLinksOfCurrentPage() : std::vector<WireLinkState>();
  m_pages.Setup_Wire_Links();
  // The step of nudges shows anew only when linking changed what the pages show.
  m_stepChangedDrawing = !onlyTables || tablesMoved || WireLinksOfCurrentPage() != linksBefore;
}

std::vector<QSxeDoc::WireLinkState> QSxeDoc::WireLinksOfCurrentPage() const {
  std::vector<WireLinkState> states;
  const QDocSxe* page = m_pages.GetTypeOfCurrentPage() == PAGE_TYPE_DRAWING ? m_pages[m_pages.GetCurrentPageIndex()] : nullptr;
  if (!page) return states;
  std::vector<CSpoj*> wires;
  page->GetAllWires(wires);
  states.reserve(wires.size());
  for (const CSpoj* wire : wires) {
    WireLinkState state;
    state.wire = wire;
    state.connectedFirst = wire->Is_connected_first();
    state.connectedLast = wire->Is_connected_last();
    for (const bool first : {true, false}) {
      const QLinkWire* link = wire->GetLink(first);
      WireLinkState::End& end = first ? state.first : state.last;
      end.link = link;
      if (!link) continue;
      end.place = const_cast<QLinkWire*>(link)->GetPosition();
      end.text = link->GetLinkText();
      end.target = link->GetTargetName();
      end.vertical = link->IsVertical();
    }
    states.push_back(std::move(state));
  }
  return states;
}

void QSxeDoc::MovePage(int from, int to) {
  m_pages.Move_Page(from, to);
  PagesChanged();
  CheckPoint(L"dragged page");
}

int QSxeDoc::AddPageByName(const CString& name) {
  EndToolWork();
  const int count = m_pages.GetCount();
  const int index = m_pages.AddPageByName(name, true, false);
  // A page of that name that exists only becomes current. (The explorer follows the
  // view to the new page.)
  if (m_pages.GetCount() != count) {
    PagesChanged();
    CheckPoint(L"added page");
  }
  return index;
}

CString QSxeDoc::GetCurrentPageName() const {
  const QDocShared* page = GetDocShared();
  return page ? page->GetName() : CString();
}

bool QSxeDoc::GetShowFrame() const { return m_pages.GetSettingsPage()->GetOramovani() != 0; }
void QSxeDoc::SetShowFrame(bool show) { m_pages.GetSettingsPage()->SetOramovani(show ? 1 : 0); }

void QSxeDoc::ShowCurrentPageInStatusBar() const {
  // A report page is named too: the status bar never keeps the name of a page left.
  const QOnePage page = m_pages.GetCurrentPage();
  if (!page.IsEmpty()) ShowStatusPage(page.GetName());
}

bool QSxeDoc::PageUp() {
  EndToolWork();
  const bool changed = m_pages.PageUp();
  if (changed && m_linksStale) RefreshLinks();
  ShowCurrentPageInStatusBar();
  return changed;
}

bool QSxeDoc::PageDown() {
  EndToolWork();
  const bool changed = m_pages.PageDown();
  if (changed && m_linksStale) RefreshLinks();
  ShowCurrentPageInStatusBar();
  return changed;
}

bool QSxeDoc::GetWireRect(const CString& name, CRect& rect) const {
  const QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  return page && page->GetCSpojRect(name, rect);
}

CElem* QSxeDoc::GetSymbolByRef(const CString& ref) const {
  const QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  return page ? page->Get_CElem_By_Ref(ref) : nullptr;
}

void QSxeDoc::RefreshLinks() {
  m_pages.SetupWireStatusLinksAll();
  m_pages.SetupSymbolsLinks();
  m_pages.Setup_Wire_Links();
  // The symbols' cross references are set up only while a drawing page is current.
  m_linksStale = m_pages.GetTypeOfCurrentPage() != PAGE_TYPE_DRAWING;
}

void QSxeDoc::PagesChanged() {
  RefreshLinks();
  // The page shown may have changed its place, or be another one.
  ShowCurrentPageInStatusBar();
}

void QSxeDoc::AfterPageChange() {
  UpdateAllViews(nullptr, 0);
  UpdateViewForCurrentPage();
}

int QSxeDoc::AddSpecialPage(TypesOfPages type, int index) {
  EndToolWork();
  const int at = m_pages.AddSpecialPage(type, index);
  // Recorded once the page is in, so that redo brings it back.
  if (at >= 0) {
    PagesChanged();
    CheckPoint(L"new report page");
  }
  return at;
}

void QSxeDoc::SwitchToViewType(int type) {
  // A copy: views come and go below.
  const std::vector<CView*> views = GetViews();
  for (CView* old : views) {
    CFrameWnd* frame = old->GetParentFrame();
    if (!frame || frame->GetActiveView() != old || !ShowsCurrentPage(old)) continue;
    const bool isReport = dynamic_cast<QReportView*>(old) != nullptr;
    if (isReport == (type == kViewReport)) continue;
    std::unique_ptr<CView> made;
    if (type == kViewReport)
      made = std::make_unique<QReportView>();
    else
      made = std::make_unique<QSxeView>();
    CView* added = frame->AddView(std::move(made));
    AddView(added);
    frame->SetActiveView(added, false);
    // The window adapter puts a window of the new view in place of the old one's.
    frame->ShowViewWindow();
    added->OnInitialUpdate();
    frame->DestroyView(old);
    added->OnActivateView(true, added, nullptr);
  }
}

void QSxeDoc::UpdateViewForCurrentPage() {
  const bool report = m_pages.GetCurrentPage().GetReport() != nullptr;
  SwitchToViewType(report ? kViewReport : kViewDiagram);
  // The page shown may be another one (undo took the page away, a report page came).
  ShowCurrentPageInStatusBar();
  if (!report) return;
  for (CView* view : std::vector<CView*>(GetViews()))
    if (auto* reportView = dynamic_cast<QReportView*>(view); reportView && ShowsCurrentPage(view))
      reportView->UpdateReport();
}

void QSxeDoc::OnWindowActivated(CFrameWnd* frame) {
  if (!frame) return;
  const int current = m_pages.GetCurrentPageIndex();
  // The windows that showed the current page keep it as theirs.
  if (current >= 0)
    for (const CView* view : GetViews()) {
      const CFrameWnd* other = view->GetParentFrame();
      if (other && other != frame && !m_windowPages.count(other)) m_windowPages[other] = WindowPageAt(current);
    }
  bool changed = false;
  if (const auto own = m_windowPages.find(frame); own != m_windowPages.end()) {
    const int index = FindWindowPage(own->second);
    m_windowPages.erase(own);
    if (index >= 0 && index != current) {
      SetCurrentPage(index, false);
      changed = true;
    }
    // The page as it is now: another window may have changed its size.
    for (CView* view : frame->GetViews())
      if (auto* drawing = dynamic_cast<QCommonView*>(view); drawing && drawing->GetDocument() == this) {
        drawing->UpdateScrollSizes();
        drawing->UpdateRulers();
        drawing->Invalidate(true);
      }
  }
  // A page that went while the window was not active leaves it its neighbour, which
  // may need the other kind of view.
  const bool report = m_pages.GetCurrentPage().GetReport() != nullptr;
  if (changed || report != (dynamic_cast<QReportView*>(frame->GetActiveView()) != nullptr))
    UpdateViewForCurrentPage();
  else
    ShowCurrentPageInStatusBar();
}

int QSxeDoc::GetPageIndexShownIn(const CView* view) const {
  const CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
  const auto own = frame ? m_windowPages.find(frame) : m_windowPages.end();
  return own == m_windowPages.end() ? m_pages.GetCurrentPageIndex() : FindWindowPage(own->second);
}

bool QSxeDoc::ShowsCurrentPage(const CView* view) const {
  const CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
  return !frame || !m_windowPages.count(frame);
}

void QSxeDoc::OnChangedViewList() {
  const std::vector<CView*>& views = GetViews();
  for (auto it = m_windowPages.begin(); it != m_windowPages.end();) {
    const bool open =
        std::any_of(views.begin(), views.end(), [&](const CView* v) { return v->GetParentFrame() == it->first; });
    it = open ? std::next(it) : m_windowPages.erase(it);
  }
  // This may close the document.
  MyDoc::OnChangedViewList();
}

QSxeDoc::WindowPage QSxeDoc::WindowPageAt(int index) const {
  const QOnePage entry = m_pages.GetAt(index);
  WindowPage page;
  if (entry.GetReport()) page.entry = entry.GetReportShared();
  else page.entry = entry.GetDocShared();
  page.name = entry.GetName();
  page.index = index;
  page.report = entry.GetReport() != nullptr;
  return page;
}

int QSxeDoc::FindWindowPage(const WindowPage& page) const {
  const int count = m_pages.GetCount();
  if (count <= 0) return -1;
  const std::shared_ptr<const void> alive = page.entry.lock();
  // The entry where it is now; after undo read the pages anew, the page of that name
  // nearest its old place; for a page that went, the nearest page of its kind.
  int named = -1, sameKind = -1;
  const auto nearer = [&](int i, int best) {
    return best < 0 || std::abs(i - page.index) < std::abs(best - page.index);
  };
  for (int i = 0; i < count; ++i) {
    const QOnePage entry = m_pages.GetAt(i);
    const void* at =
        entry.GetReport() ? static_cast<const void*>(entry.GetReport()) : static_cast<const void*>(entry.GetDoc());
    if (alive && at == alive.get()) return i;
    if ((entry.GetReport() != nullptr) != page.report) continue;
    if (nearer(i, sameKind)) sameKind = i;
    if (entry.GetName() == page.name && nearer(i, named)) named = i;
  }
  if (named >= 0) return named;
  if (sameKind >= 0) return sameKind;
  return std::clamp(page.index, 0, count - 1);
}

void QSxeDoc::OnInitialUpdateFrame(CFrameWnd*) {
  if (m_pages.GetCurrentPage().GetReport()) UpdateViewForCurrentPage();
}

bool QSxeDoc::SaveToXml(CMarkup* snapshot) {
  snapshot->IntoElem();
  // The document's own settings too: undoing a change of the document's properties or
  // of the paper colour brings them back. The repository stays in memory.
  m_pages.SaveDocumentAttributes(snapshot);
  const bool written = m_pages.SaveToXmlPages(snapshot) != 0;
  snapshot->OutOfElem();
  return written;
}

void QSxeDoc::OnNudge() {
  const QDocSxe* page = m_pages.GetTypeOfCurrentPage() == PAGE_TYPE_DRAWING ? m_pages[m_pages.GetCurrentPageIndex()] : nullptr;
  if (page && std::find(m_nudgedPages.begin(), m_nudgedPages.end(), page) == m_nudgedPages.end())
    m_nudgedPages.push_back(page);
}

std::vector<bool> QSxeDoc::PagesNudgesMayChange() const {
  const int count = m_pages.GetCount();
  std::vector<bool> may(static_cast<size_t>(count), false);
  // The components just set up for the step (UpdateCrossReferences) name the pages of
  // their parts: a table on another page lists a part on a nudged page only in the
  // component of both. (A component of one reference has no tables.)
  if (m_pages.GetTypeOfCurrentPage() == PAGE_TYPE_DRAWING &&
      QSettings::GetInstance()->GetSettingsSymbols()->GetUse_cross_ref_symbols()) {
    std::vector<bool> nudged(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
      const QDocSxe* page = m_pages[i];
      if (page && std::find(m_nudgedPages.begin(), m_nudgedPages.end(), page) != m_nudgedPages.end())
        nudged[static_cast<size_t>(i)] = may[static_cast<size_t>(i)] = true;
    }
    const auto onPage = [count](const QComponent::Symbol& part) { return part.pageNo >= 1 && part.pageNo <= count; };
    const QComponents* components = m_pages.GetComponents();
    for (int c = 0; c < components->GetCount(); ++c) {
      const std::vector<QComponent::Symbol>& parts = components->GetAt(c)->GetSymbols();
      if (std::none_of(parts.begin(), parts.end(), [&](const QComponent::Symbol& part) {
            return onPage(part) && nudged[static_cast<size_t>(part.pageNo - 1)];
          }))
        continue;
      for (const QComponent::Symbol& part : parts)
        if (onPage(part)) may[static_cast<size_t>(part.pageNo - 1)] = true;
    }
    return may;
  }
  // The components with a part on a nudged page: the tables of all their parts follow.
  std::unordered_set<std::wstring> components;
  std::vector<CElem*> symbols;
  for (int i = 0; i < count; ++i) {
    const QDocSxe* page = m_pages[i];
    if (!page || std::find(m_nudgedPages.begin(), m_nudgedPages.end(), page) == m_nudgedPages.end()) continue;
    may[static_cast<size_t>(i)] = true;
    symbols.clear();
    page->GetAllCElems(symbols);
    for (const CElem* symbol : symbols)
      if (const CString ref = symbol ? symbol->GetRefText() : CString(); !ref.IsEmpty())
        components.insert(QComponents::GetComponentName(ref).str());
  }
  if (components.empty()) return may;
  for (int i = 0; i < count; ++i) {
    const QDocSxe* page = m_pages[i];
    if (!page || may[static_cast<size_t>(i)]) continue;
    symbols.clear();
    page->GetAllCElems(symbols);
    for (const CElem* symbol : symbols) {
      const CString ref = symbol ? symbol->GetRefText() : CString();
      if (!ref.IsEmpty() && components.count(QComponents::GetComponentName(ref).str())) {
        may[static_cast<size_t>(i)] = true;
        break;
      }
    }
  }
  return may;
}

bool QSxeDoc::WriteSnapshot(Pieces& pieces, bool& parted) {
  pieces.clear();
  parted = false;
  const int flags = GetDocFlags();
  // The document's settings under the root, its end tag left off: the pages follow.
  std::string text;
  {
    CMarkup head(flags);
    head.AddElem(CUndo::kRoot);
    head.IntoElem();
    m_pages.SaveDocumentAttributes(&head);
    head.OutOfElem();
    text = head.GetDocUtf8();
  }
  const std::string root = ToUtf8(std::wstring(CUndo::kRoot));
  if (const size_t end = text.rfind("</" + root + ">"); end != std::string::npos) {
    text.erase(end);
  } else if (const size_t empty = text.rfind("/>"); empty != std::string::npos) {
    text.erase(empty);
    text += ">\n";
  } else {
    return false;
  }
  // The pages. The step of a run of nudges, with nothing else done since the snapshot
  // before, takes from it the texts of the pages it cannot have changed.
  const int count = m_pages.GetCount();
  const bool reuse = m_takingNudgeStep && m_pageTextsRestores == GetRestoreCount() &&
                     m_pageTextsEdits + 1 == GetEditsBesideNudges() && static_cast<int>(m_pageTexts.size()) == count;
  const std::vector<bool> mayChange = reuse ? PagesNudgesMayChange() : std::vector<bool>();
  pieces.reserve(static_cast<size_t>(count) + 3);
  pieces.push_back(std::make_shared<const std::string>(std::move(text)));
  pieces.push_back(
      std::make_shared<const std::string>("<pages current=\"" + std::to_string(m_pages.GetCurrentPageIndex()) + "\">\n"));
  std::vector<PageText> texts(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const QDocSxe* page = m_pages[i];
    PageText& kept = texts[static_cast<size_t>(i)];
    kept.page = page;
    if (reuse && page && !mayChange[static_cast<size_t>(i)] && m_pageTexts[static_cast<size_t>(i)].page == page &&
        m_pageTexts[static_cast<size_t>(i)].text) {
      kept.text = m_pageTexts[static_cast<size_t>(i)].text;
    } else {
      CMarkup one(flags);
      m_pages.SavePageEntryToXml(i, &one);
      kept.text = std::make_shared<const std::string>(one.GetDocUtf8());
    }
    pieces.push_back(kept.text);
    // A report page is written anew each time.
    if (!kept.page) kept.text.reset();
  }
  pieces.push_back(std::make_shared<const std::string>("</pages>\n</" + root + ">\n"));
  parted = true;
  m_pageTexts = std::move(texts);
  m_pageTextsRestores = GetRestoreCount();
  m_pageTextsEdits = GetEditsBesideNudges();
  m_nudgedPages.clear();
  return true;
}

bool QSxeDoc::RestoreWhatDiffers(CMarkup* snapshot) {
  const std::string* left = GetStateLeft();
  if (!left) return false;
  CMarkup before(snapshot->GetDocFlags());
  if (!before.SetDocUtf8(*left) || !before.FindElem(CUndo::kRoot)) return false;
  snapshot->SavePos(L"QSxeDoc::RestoreWhatDiffers");
  // The children of the two roots side by side: all but the page list must be alike.
  bool alike = true;
  bool pages = false;
  snapshot->ResetChildPos();
  while (alike) {
    const bool more = snapshot->FindChildElem();
    if (more != before.FindChildElem() || (more && snapshot->GetChildTagName() != before.GetChildTagName())) {
      alike = false;
      break;
    }
    if (!more) break;
    if (snapshot->GetChildTagName() == kElemPages) pages = true;
    else alike = CMarkup::SameChildElem(*snapshot, before);
  }
  // The page lists side by side: a drawing page that differs is read anew; the list
  // itself (its length, kinds, names) and every report page must be alike.
  std::vector<int> differing;
  alike = alike && pages;
  if (alike) {
    snapshot->ResetChildPos();
    before.ResetChildPos();
    alike = snapshot->FindChildElem(kElemPages) && before.FindChildElem(kElemPages) && snapshot->IntoElem() &&
            before.IntoElem();
    for (int index = 0; alike; ++index) {
      const bool more = snapshot->FindChildElem();
      if (more != before.FindChildElem()) alike = false;
      if (!more || !alike) break;
      const CString tag = snapshot->GetChildTagName();
      if (tag != before.GetChildTagName() || (tag != L"page" && tag != L"pageReport")) {
        alike = false;
      } else if (!CMarkup::SameChildElem(*snapshot, before)) {
        if (tag != L"page" || snapshot->GetChildAttrib(L"name") != before.GetChildAttrib(L"name")) alike = false;
        differing.push_back(index);
      }
    }
  }
  snapshot->RestorePos(L"QSxeDoc::RestoreWhatDiffers");
  if (!alike) return false;
  // The page shown is read anew in any case: whatever was done there and not yet
  // recorded goes, as a whole restore lets it go.
  const int shown = m_pages.GetCurrentPageIndex();
  if (m_pages.GetTypeOfCurrentPage() == PAGE_TYPE_DRAWING &&
      std::find(differing.begin(), differing.end(), shown) == differing.end())
    differing.push_back(shown);
  // The tools let go of the objects that are about to be deleted.
  Tools::CDrawTool::ForgetDocumentEverywhere(this);
  ViewPanes().DocumentChanged(this);
  const bool keptEndsFound = KeptEndsFound();
  m_endsFoundRestores = -1;
  if (!m_pages.RestorePagesFromXml(snapshot, differing, keptEndsFound)) return false;
  NoteEndsFound();
  // The cross references of symbols name pages and zones across the diagram.
  LinkSymbolsAfterRestore(differing);
  m_linksStale = m_pages.GetTypeOfCurrentPage() != PAGE_TYPE_DRAWING;
  return true;
}

namespace {

constexpr const wchar_t* kPageElement = L"page";
constexpr const wchar_t* kReportPageElement = L"pageReport";

// The tag and the "name" of the element that a page's text in a snapshot begins with,
// read from its start tag alone.
bool PageHead(std::string_view element, CString& tag, CString& name) {
  size_t end = 0;
  for (char quote = 0; end < element.size() && (quote || element[end] != '>'); ++end)
    if (quote ? element[end] == quote : element[end] == '"' || element[end] == '\'')
      quote = quote ? 0 : element[end];
  if (end >= element.size()) return false;
  std::string head(element.substr(0, end));
  if (head.empty() || head.back() != '/') head += '/';
  head += '>';
  CMarkup reader;
  if (!reader.SetDocUtf8(head) || !reader.FindElem()) return false;
  tag = reader.GetTagName();
  name = reader.GetAttrib(L"name");
  return true;
}

}  // namespace

bool QSxeDoc::RestoreFromParts(const std::vector<std::string_view>& parts,
                               const std::vector<std::string_view>& leftParts) {
  // The parts as WriteSnapshot makes them: the document's settings, the list's start, a
  // part for each page, the end of the list; the model's list as long.
  const int count = m_pages.GetCount();
  const size_t wanted = static_cast<size_t>(count) + 3;
  if (count <= 0 || parts.size() != wanted || leftParts.size() != wanted) return false;
  const auto pageOf = [](const std::vector<std::string_view>& p, int i) { return p[static_cast<size_t>(i) + 2]; };
  // The document's settings before the list, and what follows it, alike.
  if (parts.front() != leftParts.front() || parts.back() != leftParts.back()) return false;
  // Each page of the snapshot of the kind and name of the model's page at its place; a
  // page that differs from the state left is a drawing page of the same name in both.
  std::vector<int> differing;
  for (int i = 0; i < count; ++i) {
    const std::string_view element = pageOf(parts, i);
    const std::string_view leftElement = pageOf(leftParts, i);
    CString tag, name;
    if (!PageHead(element, tag, name)) return false;
    const QOnePage entry = m_pages.GetAt(i);
    if (tag == kPageElement ? !entry.GetDoc() || entry.GetDoc()->GetName() != name
                            : tag != kReportPageElement || entry.GetDoc())
      return false;
    // A page's text that both snapshots share is alike without a look at it.
    if ((element.data() == leftElement.data() && element.size() == leftElement.size()) || element == leftElement)
      continue;
    CString leftTag, leftName;
    if (tag != kPageElement || !PageHead(leftElement, leftTag, leftName) || leftTag != tag ||
        leftName != name)
      return false;
    differing.push_back(i);
  }
  // The page shown is read anew in any case: whatever was done there and not yet
  // recorded goes, as a whole restore lets it go.
  const int shown = m_pages.GetCurrentPageIndex();
  if (m_pages.GetTypeOfCurrentPage() == PAGE_TYPE_DRAWING &&
      std::find(differing.begin(), differing.end(), shown) == differing.end())
    differing.push_back(shown);
  std::sort(differing.begin(), differing.end());
  // Each page's element read before anything changes.
  std::vector<std::unique_ptr<CMarkup>> readers;
  std::vector<std::pair<int, CMarkup*>> pages;
  for (int i : differing) {
    auto reader = std::make_unique<CMarkup>(GetDocFlags());
    if (!reader->SetDocUtf8(pageOf(parts, i)) || !reader->FindElem(kPageElement))
      return false;
    pages.emplace_back(i, reader.get());
    readers.push_back(std::move(reader));
  }
  // The tools let go of the objects that are about to be deleted.
  Tools::CDrawTool::ForgetDocumentEverywhere(this);
  ViewPanes().DocumentChanged(this);
  const bool keptEndsFound = KeptEndsFound();
  m_pages.RestorePages(pages, keptEndsFound);
  NoteEndsFound();
  // The cross references of symbols name pages and zones across the diagram.
  LinkSymbolsAfterRestore(differing);
  m_linksStale = m_pages.GetTypeOfCurrentPage() != PAGE_TYPE_DRAWING;
  return true;
}

bool QSxeDoc::LoadFromXml(CMarkup* snapshot) {
  // A snapshot without its page list is refused before anything changes.
  snapshot->SavePos(L"undo");
  snapshot->IntoElem();
  const bool hasPages = snapshot->FindElem(kElemPages);
  snapshot->RestorePos(L"undo");
  if (!hasPages) return false;
  if (RestoreWhatDiffers(snapshot)) return true;
  // The page shown before the step; the snapshot's own page is merely the one that was
  // current when it was recorded, which may be any page the user has left since.
  const int shownIndex = m_pages.GetCurrentPageIndex();
  const CString shownName = m_pages.GetCurrentPage().GetName();
  // The names of the pages until now, sorted: a page of the snapshot not among them is
  // the one the step concerns.
  std::vector<CString> namesLeft;
  namesLeft.reserve(static_cast<size_t>(m_pages.GetCount()));
  for (int i = 0; i < m_pages.GetCount(); ++i) namesLeft.push_back(m_pages.GetAt(i).GetName());
  std::sort(namesLeft.begin(), namesLeft.end());
  // The tools let go of the objects that are about to be deleted.
  Tools::CDrawTool::ForgetDocumentEverywhere(this);
  ViewPanes().DocumentChanged(this);
  m_pages.DeleteAllPages();
  m_pages.LoadDocumentAttributes(snapshot);
  m_pages.LoadPagesFromXml(snapshot);
  m_pages.SetCurrentVersionToEachPage();
  m_pages.RecalculatePageSize();
  m_pages.Init();
  // The cross references are not part of a step: the pages read anew get theirs, also
  // when the step is undone from a report page.
  RefreshLinks();
  // A list that came back empty is no state of a diagram: the store brings the
  // current state back.
  if (m_pages.GetCount() == 0) return false;
  // Undo and redo show the page the step concerns: the one page that comes back (an
  // addition redone, a deletion undone, a page under the name a renaming gave or took);
  // else the page shown until now, wherever it stands; for a page that went (an addition
  // undone, a deletion redone) the page before it, as deleting a page shows.
  const int count = m_pages.GetCount();
  int shown = -1, comingBack = 0;
  for (int i = 0; i < count && comingBack < 2; ++i)
    if (!std::binary_search(namesLeft.begin(), namesLeft.end(), m_pages.GetAt(i).GetName())) {
      shown = i;
      ++comingBack;
    }
  if (comingBack != 1) shown = shownName.IsEmpty() ? -1 : m_pages.GetPageIndexByName(shownName);
  if (shown < 0 && shownIndex >= 0) shown = shownIndex > 0 ? std::min(shownIndex - 1, count - 1) : count - 1;
  if (shown >= 0 && shown != m_pages.GetCurrentPageIndex()) m_pages.SetCurrentPage(shown);
  return true;
}

// ---- wires and symbols of the tools

void QSxeDoc::AddWire(CSpoj* wire) {
  if (!wire) return;
  m_pages.RecalcWire(wire, false);
  Add(wire);
}

void QSxeDoc::PripravVyvody(std::vector<CPoint>& pins) { m_pages.PripravVyvody(pins, true); }

void QSxeDoc::Priprav_Zlomy(std::vector<CSpoj*>& wires) { m_pages.Priprav_Zlomy(wires); }
