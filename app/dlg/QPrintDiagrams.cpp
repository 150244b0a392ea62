#include "dlg/QPrintDiagrams.h"

#include <algorithm>

#include "FileSys.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/CAppCore.h"
#include "shell/CDocManager.h"
#include "shell/PrintJob.h"
#include "shell/QDocsIterator.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

bool IsDiagramFile(const CString& name) {
  CString ext = QUtilsIO::GetFileExtension(name);
  ext.MakeLower();
  return ext == L"sxe";
}

CDocument* OpenDocument(const CString& path) {
  if (CAppCore* app = CAppCore::Get()) return app->OpenDocumentFile(path);
  CDocManager* manager = CDocManager::Get();
  return manager && FileSys::IsFile(path) ? manager->OpenDocumentFile(path, false) : nullptr;
}

QSxeView* FirstDiagramView(const CDocument& doc) {
  for (CView* view : doc.GetViews())
    if (auto* diagramView = dynamic_cast<QSxeView*>(view)) return diagramView;
  return nullptr;
}

}  // namespace

QPrintDiagrams::QPrintDiagrams(const CString& folder) {
  SetFolder(folder.IsEmpty() && QSettings::HasInstance() ? QSettings::GetInstance()->GetSxePath() : folder);
}

void QPrintDiagrams::SetFolder(const CString& folder) {
  m_folder = folder;
  // The relative paths begin with their own separator.
  while (m_folder.GetLength() > 1 && (m_folder.Right(1) == L"\\" || m_folder.Right(1) == L"/"))
    m_folder = m_folder.Left(m_folder.GetLength() - 1);
  m_tree.Clear();
  m_paths.clear();
}

bool QPrintDiagrams::FolderExists() const { return !m_folder.IsEmpty() && QUtilsIO::FolderExists(m_folder); }

void QPrintDiagrams::FillTree() {
  m_tree.Clear();
  m_paths.clear();
  if (!m_folder.IsEmpty()) FillFolderTree(m_tree, 0, m_folder, CString(), IsDiagramFile);
}

void QPrintDiagrams::FindPrinter() { m_printer = PrintSystem().GetDefaultPrinter(); }

CString QPrintDiagrams::GetPrinterText() const { return m_printer.IsEmpty() ? Tr(L"ids_no_printer") : m_printer; }

void QPrintDiagrams::OnTicked() {
  m_paths.clear();
  for (IFolderTree::Item item : m_tree.GetCheckedItems()) {
    CString path;
    for (const CString& name : m_tree.GetNamesBelow(0, item)) path += L"\\" + name;
    // Ticked folders are in the list of ticked items too; only diagram files are printed.
    if (IsDiagramFile(path)) m_paths.push_back(path);
  }
}

CString QPrintDiagrams::GetCountText() const {
  CString count;
  count.Format(L"%d", static_cast<int>(m_paths.size()));
  return Tr(L"ids_print_library_diagrams") + L":  " + count;
}

std::vector<QPrintDiagrams::Failure> QPrintDiagrams::PrintAll(
    const std::function<void(int number, const CString& path)>& progress) {
  std::vector<Failure> failures;
  int number = 0;
  // A copy: the list stays as it was while documents open and close.
  const std::vector<CString> paths = m_paths;
  for (const CString& relative : paths) {
    const CString path = m_folder + relative;
    if (progress) progress(++number, path);
    CString reason;
    if (!PrintOne(path, reason)) failures.push_back({path, reason});
  }
  return failures;
}

bool QPrintDiagrams::PrintWith(QSxeView& view, CString& reason) {
  if (m_printer.IsEmpty()) {
    reason = Tr(L"ids_no_printer");
    return false;
  }
  CString error;
  if (view.PrintDirect(m_printer, &error)) return true;
  reason = error;
  return false;
}

bool QPrintDiagrams::PrintOne(const CString& path, CString& reason) {
  // An open diagram prints as it stands in its window, unsaved changes and all.
  const QDocsIterator open;
  for (CDocument* doc : open.GetAll()) {
    if (doc->GetPathName() != path) continue;
    if (!dynamic_cast<QSxeDoc*>(doc)) continue;
    if (QSxeView* view = FirstDiagramView(*doc)) return PrintWith(*view, reason);
    // Its window shows a report page: a view of its own prints it.
    QSxeView printing;
    doc->AddView(&printing);
    const bool printed = PrintWith(printing, reason);
    doc->RemoveView(&printing);
    return printed;
  }
  // Any other is opened for printing and closed again; a file that does not open has
  // said why already.
  CDocument* doc = OpenDocument(path);
  if (!doc) {
    reason = Tr(L"ids_print_not_opened");
    return false;
  }
  const auto& before = open.GetAll();
  const bool wasOpen = std::find(before.begin(), before.end(), doc) != before.end();
  QSxeView* view = dynamic_cast<QSxeDoc*>(doc) ? FirstDiagramView(*doc) : nullptr;
  bool printed = false;
  if (view) {
    printed = PrintWith(*view, reason);
  } else {
    reason = Tr(L"ids_print_not_opened");
  }
  // Closed without saving: it was only opened to be printed.
  if (!wasOpen) doc->OnCloseDocument();
  return printed;
}

CString QPrintDiagrams::FailureText(const std::vector<Failure>& failures) {
  if (failures.empty()) return CString();
  CString text = Tr(L"ids_print_diagrams_failed");
  for (const Failure& f : failures) {
    text += L"\n" + FileSys::ToSystemText(f.path);
    if (!f.reason.IsEmpty()) text += L": " + f.reason;
  }
  return text;
}
