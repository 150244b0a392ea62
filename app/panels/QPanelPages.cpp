/*
 * Carries out the page commands on the active diagram and keeps a copy of its page names and
 * current index for the list. Commands pass through Execute, which asks IsEnabled and then calls
 * the method for the command; those that alter the pages change the document first and then call
 * Refill to renew copy and list. Clicks and drags arrive through OnSelectionChanged and OnDragged.
 * SelectPage switches the current page and brings the view along, which may replace the active
 * view. FollowActiveView compares the copy with the document to catch changes made elsewhere.
 */
#include "panels/QPanelPages.h"

#include "documents/QCollectionPages.h"
#include "drawing/IPropertyChanger.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "shell/IDialogs.h"
#include "shell/IShellUi.h"
#include "shell/NumberedNames.h"
#include "shell/ShellHelpers.h"
#include "shell/WaitCursor.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewPanes.h"

namespace {

QPanelPages* g_instance = nullptr;

// The line is a parameter so that the log names the place of the call, not this helper.
void LogPages(int line) { QLogger::Log(10, CString(), QPanelPages::kLogSource, line, QLogger::GetProductVersion()); }

QCommonView* ActiveDrawingView() { return dynamic_cast<QCommonView*>(GetActiveView()); }

std::vector<CString> PageNames(const QSxeDoc* doc) {
  std::vector<CString> names;
  if (!doc) return names;
  CStringArray all;
  doc->GetListOfPageNames(all);
  // The names are copied into a vector, which FollowActiveView can compare with the shown ones by
  // a plain ==.
  names.assign(all.begin(), all.end());
  return names;
}

}  // namespace

const wchar_t* const QPanelPages::kLogSource = L"QPanelPages";

QPanelPages::QPanelPages() = default;

QPanelPages::~QPanelPages() {
  if (g_instance == this) g_instance = nullptr;
}

QPanelPages* QPanelPages::GetInstance() { return g_instance; }

void QPanelPages::AttachList(IPagesList* list) {
  m_list = list;
  if (list) g_instance = this;
  else if (g_instance == this) g_instance = nullptr;
}

void QPanelPages::UpdateForDocument(CDocument* doc) {
  auto* diagram = dynamic_cast<QSxeDoc*>(doc);
  // Unlike the layers panel, a document that is not a diagram leaves the list as it is;
  // FollowActiveView empties it once no diagram is active.
  if (g_instance && diagram) g_instance->Refill(diagram);
}

void QPanelPages::EnableList(bool enable) {
  if (g_instance && g_instance->m_list) g_instance->m_list->EnableList(enable);
}

CString QPanelPages::NextPageName(const CStringArray& names) {
  const std::vector<CString> list(names.begin(), names.end());
  // The search starts one above the number found in the existing names: if that is 4, the first
  // number tried is 5. An empty result means no free name was found; that is logged and a fixed
  // name is used, so the caller gets a name in any case.
  const CString name = FirstFreeNumber(list, LastNameNumber(list, 1, kNameTries) + 1, kNameTries);
  if (!name.IsEmpty()) return name;
  LogPages(__LINE__);
  return L"XXX";
}

QSxeDoc* QPanelPages::ActiveDiagram() { return dynamic_cast<QSxeDoc*>(GetActiveDocument()); }

void QPanelPages::Refill(QSxeDoc* doc) {
  m_shownDoc = doc;
  m_names = PageNames(doc);
  m_shownCurrent = doc ? doc->GetCurrentPageIndex() : -1;
  if (m_list) m_list->ShowLines(m_names, m_shownCurrent);
}

void QPanelPages::FollowActiveView() {
  QSxeDoc* doc = ActiveDiagram();
  // With no diagram now and none before there is nothing to do. Otherwise the index is compared
  // before the names, since those have to be collected from the document on each call.
  if (doc == m_shownDoc && (!doc || (doc->GetCurrentPageIndex() == m_shownCurrent && PageNames(doc) == m_names))) return;
  Refill(doc);
}

int QPanelPages::Selection() const { return m_list ? m_list->GetSelection() : -1; }

bool QPanelPages::IsEnabled(unsigned command) const {
  const int selected = Selection();
  switch (command) {
    case kCmdAdd:
    // The limit is tested on the names last shown, not on the document, so the copy has to be kept
    // up to date by Refill.
    case kCmdCopy: return LineCount() < kMaxPages;
    case kCmdDelete: {
      QSxeDoc* doc = ActiveDiagram();
      return selected >= 0 && doc && doc->CanDeleteCurrentPage();
    }
    case kCmdListOfPages: return Dialogs().HasListOfPages();
    // Asks the clipboard's formats as the program keeps them, never the system itself.
    case kCmdPaste: return QCollectionPages::CanPastePage();
    case kCmdAddReport: return Dialogs().HasReportPageChoice();
    case kCmdUp: return selected > 0;
    case kCmdDown: return selected < LineCount() - 1;
    default: return false;
  }
}

void QPanelPages::Execute(unsigned command) {
  if (!IsEnabled(command)) return;
  switch (command) {
    case kCmdAdd: AddPage(); break;
    case kCmdDelete: DeletePage(); break;
    case kCmdListOfPages: ListOfPages(); break;
    case kCmdCopy: CopyPage(); break;
    case kCmdPaste: PastePage(); break;
    case kCmdAddReport: AddReportPage(); break;
    case kCmdUp: MovePage(true); break;
    case kCmdDown: MovePage(false); break;
    default: break;
  }
}

void QPanelPages::AddPage() {
  QSxeDoc* doc = ActiveDiagram();
  if (!doc || LineCount() >= kMaxPages) return;
  CStringArray names;
  doc->GetListOfPageNames(names);
  // The new page becomes current: nothing of the page left stays selected, or a
  // command would act on objects that are not shown.
  DropSelection(doc);
  doc->AddPageByName(NextPageName(names));
  Refill(doc);
  // The active view is refreshed only if it shows this diagram; another document's view has no
  // part in the new page.
  if (QCommonView* view = ActiveDrawingView(); view && view->GetDocument() == doc) {
    view->UpdateScrollSizes();
    view->UpdateRulers();
    view->Invalidate(true);
  }
}

void QPanelPages::DeletePage() {
  QSxeDoc* doc = ActiveDiagram();
  if (!doc) return;
  const CString question = QTranslator::GetTranslator()->TranslateString(L"ids_page_del");
  if (ShellUi().AskToDelete(question, MB_ICONWARNING) != IDYES) return;
  doc->DeleteCurrentPage();
  // The page that took its place is named in the status bar, not the deleted one.
  doc->ShowCurrentPageInStatusBar();
  doc->CheckPoint(L"deleted page");
  Refill(doc);
  // Deleting puts another page in the current place, so SelectPage runs even though the index may
  // be the same: it drops the old selection, resizes the view and picks the kind of view the page
  // needs.
  SelectPage(doc->GetCurrentPageIndex());
}

void QPanelPages::ListOfPages() {
  QSxeDoc* doc = ActiveDiagram();
  // The list of pages is opened only from a diagram's own drawing view.
  if (!doc || !dynamic_cast<QSxeView*>(GetActiveView())) return;
  Dialogs().RunListOfPages(*doc);
  InvalidateActiveView();
  Refill(doc);
}

void QPanelPages::CopyPage() {
  QSxeDoc* doc = ActiveDiagram();
  const int selected = Selection();
  if (!doc || selected < 0) return;
  CWaitCursor wait;
  doc->CopyPage(selected);
}

void QPanelPages::PastePage() {
  QSxeDoc* doc = ActiveDiagram();
  if (!doc || LineCount() >= kMaxPages) return;
  // The names are read before the paste, so that the new page's name is chosen against the pages
  // already there.
  CStringArray names;
  doc->GetListOfPageNames(names);
  DropSelection(doc);
  // The page is added and filled as one step, which one Undo takes back whole.
  if (doc->PasteAsNewPage(NextPageName(names)) < 0) return;
  Refill(doc);
  if (QCommonView* view = ActiveDrawingView(); view && view->GetDocument() == doc) {
    view->Select(nullptr);
    view->UpdateScrollSizes();
    view->UpdateRulers();
    view->Invalidate(true);
  }
}

void QPanelPages::AddReportPage() {
  QSxeDoc* doc = ActiveDiagram();
  int type = 0;
  // A cancelled choice ends here, and so does a type that is not above the drawing page, as only
  // special pages are added by this command.
  if (!doc || !Dialogs().RunReportPageChoice(type) || type <= PAGE_TYPE_DRAWING) return;
  const int selected = Selection();
  // The selected line gives the place, or the last page when none is selected: with 3 pages and no
  // selection the index passed is 2.
  const int at = doc->AddSpecialPage(static_cast<TypesOfPages>(type), selected >= 0 ? selected : LineCount() - 1);
  Refill(doc);
  if (at >= 0) {
    // The line is selected without an event, so the switch to the page has to be made by the
    // SelectPage call that follows.
    if (m_list) m_list->SetSelection(at);
    SelectPage(at);
  }
}

void QPanelPages::MovePage(bool up) {
  QSxeDoc* doc = ActiveDiagram();
  const int selected = Selection();
  if (!doc || selected < 0) return;
  if (!(up ? doc->MovePageUp(selected) : doc->MovePageDown(selected))) return;
  const int target = up ? selected - 1 : selected + 1;
  // The moved page stays the chosen one: page 3 moved up is then page 2. SelectPage runs before
  // Refill, so the list is filled with the new order and the new current index together.
  SelectPage(target);
  Refill(doc);
  if (m_list) m_list->ShowPagePreview(target);
}

void QPanelPages::DropSelection(QSxeDoc* doc) {
  QCommonView* view = ActiveDrawingView();
  // When the active view does not show this diagram there is no selection to clear through it, so
  // the property pane is emptied directly; it could otherwise go on showing objects of the page
  // being left.
  if (view && view->GetDocument() == doc) view->Select(nullptr);
  else if (IPropertyChanger* pane = ViewPanes().GetPropertyChanger()) pane->Clear();
}

void QPanelPages::SelectPage(int index) {
  QSxeDoc* doc = ActiveDiagram();
  // An index outside the document's pages is ignored, which also covers a line from a list that is
  // out of date.
  if (!doc || index < 0 || index >= doc->GetPageCount()) return;
  QCommonView* view = ActiveDrawingView();
  // The selection goes while its page is still the current one.
  DropSelection(doc);
  doc->SetCurrentPage(index, false);
  // Noted here so that the next FollowActiveView finds no difference and does not rebuild the list
  // after each click.
  m_shownCurrent = doc->GetCurrentPageIndex();
  if (view && view->GetDocument() == doc) {
    view->UpdateScrollSizes();
    view->Invalidate(true);
    view->UpdateRulers();
  }
  // A report page is shown in the report view, a drawing page in the drawing view: this
  // may replace the active view, so nothing may use `view` after it.
  doc->UpdateViewForCurrentPage();
}

void QPanelPages::OnSelectionChanged(int index) {
  if (index < 0) return;
  // The page is made current before its preview is asked for; SelectPage does nothing for an index
  // the document does not have.
  SelectPage(index);
  if (m_list) m_list->ShowPagePreview(index);
}

void QPanelPages::OnDoubleClick() {
  QSxeDoc* doc = ActiveDiagram();
  if (!doc) return;
  doc->PageSetup(2);
  if (QCommonView* view = ActiveDrawingView(); view && view->GetDocument() == doc) {
    view->UpdateRulers();
    view->Invalidate(true);
  }
}

// The key takes the same way as the tool bar button, so it obeys IsEnabled and asks before
// deleting.
void QPanelPages::OnDeleteKey() { Execute(kCmdDelete); }

void QPanelPages::OnDragged(int source, int target) {
  QSxeDoc* doc = ActiveDiagram();
  if (!doc || source == target || source < 0 || target < 0) return;
  doc->MovePage(source, target);
  Refill(doc);
  // The current index is read after the move, since moving a page can shift the others, and
  // SelectPage then brings the view into line with it.
  SelectPage(doc->GetCurrentPageIndex());
}
