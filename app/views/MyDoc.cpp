#include "views/MyDoc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <cwchar>
#include <filesystem>
#include <utility>
#include <vector>

#include "shell/CommandIds.h"
#include "views/ViewPanes.h"
#include "FileSys.h"
#include "Markup.h"
#include "documents/CSoucastky.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/DrawRect.h"
#include "drawing/EFont.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QCircle.h"
#include "drawing/QFreeText.h"
#include "electrical/CElem.h"
#include "electrical/QJunction.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/CAppCore.h"
#include "shell/CCmdUI.h"
#include "shell/CDocManager.h"
#include "shell/CDocTemplate.h"
#include "shell/IDialogs.h"
#include "shell/IShellUi.h"
#include "shell/FileChoosers.h"
#include "shell/ShellHelpers.h"
#include "electrical/Spoj.h"
#include "tools/WireTool.h"
#include "views/QCommonView.h"

namespace {

void LogDoc(int line, const CString& text = CString()) {
  QLogger::Log(10, text, MyDoc::kLogSource, line, QLogger::GetProductVersion());
}

// The document's file may be written: it exists and carries no read-only mark (no
// write permission bit; the check does not depend on who runs the program).
bool IsWritableFile(const CString& path) {
  if (path.IsEmpty() || !FileSys::IsFile(path)) return false;
  struct stat st {};
  if (::stat(FileSys::ToFsPath(path).c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(FileSys::ToFsPath(path).c_str(), W_OK) == 0;
}

// Copies the document's file whole (through a temporary file renamed over the
// target). An empty source is no copy worth keeping: it never replaces an older one.
bool CopyDocumentFile(const CString& from, const CString& to) {
  std::uint64_t size = 0;
  if (!FileSys::GetFileSize(from, size)) return false;
  if (size == 0) {
    errno = ENODATA;
    return false;
  }
  return FileSys::CopyFile(from, to, false);
}

}  // namespace

namespace {

Tools::QWireTool* WireTool() {
  return dynamic_cast<Tools::QWireTool*>(Tools::CDrawTool::FindTool(Tools::kShapeWire));
}

// The documents reminded to be saved, oldest first: the status bar shows the reminder of
// the last one.
std::vector<const MyDoc*> g_remindedToSave;

// The documents whose last timed save failed, with what was said and how many edits the
// document had then, oldest first. A failure stands until a write or a save of its
// document succeeds: the status bar keeps a mark of it all that time, and the reminders
// of other documents, which come with the same tick, do not take its place.
struct RecoveryFailure {
  const MyDoc* doc;
  CString text;
  unsigned edits;
};
std::vector<RecoveryFailure> g_recoveryFailures;

// The status bar's lasting mark follows the failures that stand: the latest is its tooltip.
void ShowRecoveryAlert() {
  if (g_recoveryFailures.empty())
    ShellUi().ShowStatusAlert(CString(), CString());
  else
    ShellUi().ShowStatusAlert(QTranslator::GetTranslator()->TranslateString(L"ids_recovery_alert"),
                              g_recoveryFailures.back().text);
}

// The reminder names its document: the status bar is the frame's, and the document it
// speaks of need not be the active one.
void ShowReminderToSave(const MyDoc* doc) {
  if (!g_recoveryFailures.empty()) {
    ShowStatusMessage(g_recoveryFailures.back().text, true);
    return;
  }
  CString name = doc->GetTitle();
  if (name.IsEmpty()) name = QTranslator::GetTranslator()->TranslateString(L"ids_untitled");
  CString text = QTranslator::GetTranslator()->TranslateString(L"ids_time_to_save_doc");
  text.Replace(L"%1", name);
  ShowStatusMessage(text);
}

// A write or a save of the document succeeded, or it is gone: its failure no longer
// stands. The last one to go gives the status bar back to the reminders (or the prompt).
void ForgetRecoveryFailure(const MyDoc* doc) {
  if (std::erase_if(g_recoveryFailures, [doc](const auto& failure) { return failure.doc == doc; }) == 0) return;
  ShowRecoveryAlert();
  if (!g_recoveryFailures.empty())
    ShowStatusMessage(g_recoveryFailures.back().text, true);
  else if (!g_remindedToSave.empty())
    ShowReminderToSave(g_remindedToSave.back());
  else
    ShowStatusPrompt(0);
}

// The document is saved or gone: its reminder goes; one still shown gives way to the
// reminder of another document, or to the idle prompt.
void ForgetReminderToSave(const MyDoc* doc, bool showNext) {
  const auto it = std::find(g_remindedToSave.begin(), g_remindedToSave.end(), doc);
  if (it == g_remindedToSave.end()) return;
  const bool shown = it + 1 == g_remindedToSave.end();
  g_remindedToSave.erase(it);
  if (!shown || !showNext) return;
  if (g_remindedToSave.empty())
    ShowStatusPrompt(0);
  else
    ShowReminderToSave(g_remindedToSave.back());
}

}  // namespace

namespace {

// The folder of the document's file in the desktop's file manager; when that cannot be
// started the user is told why.
void OpenContainingFolder(const CString& documentPath) {
  OpenFolderOnDesktop(QUtilsIO::RemoveFileNameFromPath(documentPath));
}

}  // namespace

const wchar_t* const MyDoc::kLogSource = L"drawdoc";

MyDoc::MyDoc() : CUndo(6, 3276) {
  OnUpdateCommandUI(Cmd::FileSave, [this](CCmdUI* ui) { ui->Enable(IsModified()); });
  OnCommand(Cmd::AutoSave, [this] { OnAutoSave(); });
  // The document's folder in the desktop's file manager.
  OnCommand(kCmdOpenFolder, [this] { OpenContainingFolder(GetPathName()); });
  OnUpdateCommandUI(kCmdOpenFolder, [this](CCmdUI* ui) { ui->Enable(!GetPathName().IsEmpty()); });
  // Purging offers a backup of the document's file first: a document with a file.
  OnCommand(kCmdPurge, [this] { Dialogs().RunPurge(*this); });
  OnUpdateCommandUI(kCmdPurge, [this](CCmdUI* ui) { ui->Enable(Dialogs().HasPurge() && !GetPathName().IsEmpty()); });
}

namespace {

// The documents with a step left for later.
std::vector<MyDoc*>& PendingSteps() {
  static std::vector<MyDoc*> docs;
  return docs;
}

void ForgetPendingStep(MyDoc* doc) {
  auto& docs = PendingSteps();
  docs.erase(std::remove(docs.begin(), docs.end(), doc), docs.end());
}

// The documents whose first snapshot is still to be taken (InitialCheckPointLater).
std::vector<MyDoc*>& LateFirstSnapshots() {
  static std::vector<MyDoc*> docs;
  return docs;
}

bool ForgetLateFirstSnapshot(MyDoc* doc) {
  auto& docs = LateFirstSnapshots();
  const auto it = std::find(docs.begin(), docs.end(), doc);
  if (it == docs.end()) return false;
  docs.erase(it);
  return true;
}

bool g_firstSnapshotsLater = false;

}  // namespace

MyDoc::~MyDoc() {
  ForgetPendingStep(this);
  ForgetLateFirstSnapshot(this);
  Tools::CDrawTool::ForgetDocumentEverywhere(this);
  ForgetReminderToSave(this, false);
  ForgetRecoveryFailure(this);
}

void MyDoc::DeleteContents() {
  Tools::CDrawTool::ForgetDocumentEverywhere(this);
  QDocShared* model = GetDocShared();
  if (!model) return;
  model->DeleteContents();
  CDocument::DeleteContents();
}

bool MyDoc::OnOpenDocument(const CString&) { return false; }

bool MyDoc::OpenFromFile(const CString& path) {
  Recovery::Entry entry;
  if (Recovery::FindOrphanFor(path, entry) && !Recovery::IsPutOff(entry)) {
    // A recovered drawing that cannot be read (said): the file itself opens.
    if (AskToOpenRecovered(entry) && LoadRecovered(entry)) return true;
  }
  return OnOpenDocument(path);
}

bool MyDoc::LoadRecovered(const Recovery::Entry& entry) {
  if (!OnOpenDocument(entry.drawing)) return false;
  OnRecovered(entry.origin);
  SetModifiedFlag(true);
  // Taken over, the entry stays until the document is saved or closed, and a later
  // timed save writes it anew.
  if (!m_recovery.Adopt(entry)) LogDoc(__LINE__, entry.drawing);
  return true;
}

bool MyDoc::AskToOpenRecovered(const Recovery::Entry& entry) {
  QTranslator* tr = QTranslator::GetTranslator();
  const CString name = entry.origin.IsEmpty() ? entry.title : FileSys::ToSystemText(entry.origin);
  CString when;
  const std::time_t seconds = static_cast<std::time_t>(entry.written / 1000000000);
  std::tm local {};
  wchar_t buffer[64] = {};
  if (localtime_r(&seconds, &local) && std::wcsftime(buffer, 64, L"%Y-%m-%d %H:%M", &local) > 0) when = buffer;
  CString text = tr->TranslateString(L"ids_recovery_offer");
  text.Replace(L"%1", name);
  text.Replace(L"%2", when);
  text += L"\n" + tr->TranslateString(entry.origin.IsEmpty() ? L"ids_recovery_offer_untitled" : L"ids_recovery_offer_file");
  switch (ShellUi().AskRecoverDocument(text)) {
    case IDYES:
      return true;
    case IDNO:
      Recovery::Discard(entry);
      return false;
    default:
      Recovery::PutOff(entry);
      return false;
  }
}

MyDoc* MyDoc::OpenRecovered(CDocTemplate* tmpl, const Recovery::Entry& entry) {
  if (!tmpl) return nullptr;
  CDocument* opened = tmpl->OpenDocumentWith([&entry, tmpl](CDocument* doc) {
    auto* own = dynamic_cast<MyDoc*>(doc);
    if (!own || !own->LoadRecovered(entry)) return false;
    // A drawing never saved keeps the name it had, unless an open document has that name
    // now (the new drawing of this start, another recovered one): every tab, and every
    // question at the end, names one document.
    if (entry.origin.IsEmpty() && !tmpl->IsNameTaken(entry.title, own))
      own->SetTitle(entry.title);
    else if (entry.origin.IsEmpty())
      tmpl->SetDefaultTitle(own);
    else
      own->SetPathName(entry.origin, false);
    return true;
  });
  return dynamic_cast<MyDoc*>(opened);
}

bool MyDoc::WriteToFile(const CString& path) {
  QDocShared* model = GetDocShared();
  return model && model->WriteToFile(path);
}

void MyDoc::OnCloseDocument() {
  // Closed: saved or, on the user's word, not; nothing is left to recover either way.
  m_recovery.Remove();
  CDocument::OnCloseDocument();  // may delete this document
}

bool MyDoc::OnSaveDocument(const CString& path) {
  // What still follows the pointer is no part of the file.
  const Tools::UnplacedSetAside aside(this);
  BeforeSave(path);
  bool written = false;
  if (GetDocShared()) {
    written = WriteToFile(path);
    if (written) SetModifiedFlag(false);
    else SetSaveError(errno);
  }
  AfterSave(path);
  return written;
}

bool MyDoc::SaveModified() {
  // What a tool has begun here is ended first: it is saved finished, or not at all.
  EndToolWork();
  return CDocument::SaveModified();
}

QCommonView* MyDoc::GetFirstDrawingView() const {
  for (CView* v : GetViews())
    if (auto* view = dynamic_cast<QCommonView*>(v)) return view;
  return nullptr;
}

void MyDoc::EndToolWork(bool record) { Tools::CDrawTool::EndUnfinished(this, GetFirstDrawingView(), record); }

void MyDoc::BeforeRestore() { EndToolWork(false); }

namespace {

// A folder that is gone (renamed, its drive not there): the nearest folder above it that
// is there, short of the root of the file system and outside the program's own folders;
// empty when there is none (or no folder is given). A folder that is there is its own.
CString NearestFolderThatIsThere(const CString& folder) {
  if (folder.IsEmpty()) return CString();
  std::filesystem::path start = FileSys::ToFsPath(folder).lexically_normal();
  while (start.has_relative_path() && !FileSys::IsFolder(FileSys::ToStoredPath(start))) start = start.parent_path();
  if (start.has_relative_path() && !FileSys::IsInProtectedFolder(start)) return FileSys::ToStoredPath(start);
  return CString();
}

}  // namespace

CString MyDoc::GetDefaultFolder() const {
  CString ext = GetExtension();
  ext.MakeLower();
  QSettings* settings = QSettings::GetInstance();
  CString folder;
  if (ext == L"zdg")
    folder = QUtilsIO::RemoveFileNameFromPath(settings->GetLibPath() + L"\\" + CAppCore::GetSymbolPath());
  else if (ext == L"kbx")
    folder = settings->GetTbPath();
  else {
    // A diagram is first saved in the user's own drawings folder, made for it.
    CAppCore::MakeUserDrawingsFolderWhenMissing();
    folder = settings->GetSxePath();
  }
  // The library shipped beside the program (in use while the user's own cannot be made)
  // takes no files: nothing is written beside the program.
  if (!folder.IsEmpty() && FileSys::IsInProtectedFolder(folder)) folder.Empty();
  if (!folder.IsEmpty() && FileSys::IsFolder(folder)) return folder;
  if (const CString above = NearestFolderThatIsThere(folder); !above.IsEmpty()) return above;
  // No such folder set, or nothing of it is left: the user's documents folder (else the
  // home folder), never the folder the program happens to run in.
  const CString documents = FileSys::GetDocumentsFolder();
  return FileSys::IsFolder(documents) ? documents : FileSys::GetHomeFolder();
}

void MyDoc::BeforeWriting(const CString& path) {
  // The file as it was before this save stays as "name.bak" (an empty file never
  // replaces an older copy); a failed copy does not stop the save.
  if (QSettings::GetInstance()->GetAutoSaveBak() && FileSys::IsFile(path) && !CopyDocumentFile(path, path + kBackupSuffix))
    LogDoc(__LINE__, FormatString(L"%d", errno));
}

bool MyDoc::SaveUnder(const CString& path, bool replace) {
  if (!CDocument::DoSave(path, replace)) return false;
  // Saved as its own file (by whatever save its kind has): the reminder that it had no
  // file to be saved to is out of date. A copy saved elsewhere is no such file.
  if (replace) ForgetReminderToSave(this, true);
  if (!IsModified()) {
    // Everything is in the document's file now.
    m_recovery.Remove();
    ForgetRecoveryFailure(this);
  }
  return true;
}

bool MyDoc::DoSave(const CString& path, bool replace) {
  if (!path.IsEmpty()) return SaveUnder(path, replace);
  CString proposal;
  if (GetPathName().IsEmpty()) {
    proposal = GetDefaultFolder();
    if (proposal.IsEmpty() || (proposal.Right(1) != L"\\" && proposal.Right(1) != L"/")) proposal += L"\\";
    proposal += GetTitle();
    const CString dotExt = L"." + GetExtension();
    if (GetTitle().Right(dotExt.GetLength()) != dotExt) proposal += dotExt;
  } else if (FileSys::IsFolder(QUtilsIO::RemoveFileNameFromPath(GetPathName()))) {
    proposal = GetPathName();
  } else {
    // The file's folder is gone: its name in the nearest folder above it that is there
    // (else where a new document would go). Nothing is made for a mere proposal.
    CString folder = NearestFolderThatIsThere(QUtilsIO::RemoveFileNameFromPath(GetPathName()));
    if (folder.IsEmpty()) folder = GetDefaultFolder();
    proposal = folder + L"\\" + QUtilsIO::Path2Filename(GetPathName());
  }
  CString chosen = proposal;
  CDocManager* manager = GetDocTemplate() ? GetDocTemplate()->GetDocManager() : CDocManager::Get();
  if (manager) {
    if (!manager->DoPromptFileName(chosen, true, GetDocTemplate())) return false;
  } else if (!ChooseSavePath(CString(), GetExtension(), proposal, chosen)) {
    return false;
  }
  if (chosen.IsEmpty()) return false;
  return SaveUnder(chosen, replace);
}

void MyDoc::Draw(CDC*, CView*, const CRect*, bool, bool, int) {}

void MyDoc::DeleteCurrentLayer() {
  EndToolWork();
  QDocShared* model = GetDocShared();
  if (!model || !model->CanDeleteCurrentLayer()) return;
  model->DeleteCurrentLayer();
  CheckPoint(L"deleted layer");
}

bool MyDoc::GetPageLayer(const CDrawObj* obj, int& page, int& layer) const {
  page = 0;
  layer = 0;
  const QDocShared* model = GetDocShared();
  return model && model->VerifyPointer(obj);
}

void MyDoc::GetListOfOtherLayers(CStringArray& names) const {
  if (const QDocShared* model = GetDocShared()) model->GetListOfOtherLayers(names);
}

QNumber MyDoc::GetSnap() const {
  const QDocShared* model = GetDocShared();
  return model ? model->GetRastr() : QNumber(0);
}

void MyDoc::Search(const CString& text, std::vector<std::pair<CDrawObj*, CString>>& found) const {
  if (const QDocShared* model = GetDocShared()) model->Search(text, found);
}

CString MyDoc::GetCurrentLayerName() const {
  const QDocShared* model = GetDocShared();
  return model ? model->GetCurrentLayerName() : CString();
}

bool MyDoc::MoveCurrentLayerUp(int index) {
  QDocShared* model = GetDocShared();
  return model && model->MoveCurrentLayerUp(index);
}

bool MyDoc::MoveCurrentLayerDown(int index) {
  QDocShared* model = GetDocShared();
  return model && model->MoveCurrentLayerDown(index);
}

int MyDoc::CanDeleteCurrentLayer() const {
  const QDocShared* model = GetDocShared();
  return model && model->CanDeleteCurrentLayer() ? 1 : 0;
}

int MyDoc::GetCurrentLayerIndex() const {
  const QDocShared* model = GetDocShared();
  if (!model) {
    LogDoc(__LINE__);
    return 0;
  }
  return model->GetCurrentLayerIndex();
}

void MyDoc::SetCurrentLayer(int index) {
  QDocShared* model = GetDocShared();
  if (!model || index == model->GetCurrentLayerIndex()) return;
  model->SetCurrentLayer(index);
  if (model->GetCurrentLayerIndex() == index) CheckPoint(L"switched layer");
}

const QLayersCollection* MyDoc::GetLayers() const {
  const QDocShared* model = GetDocShared();
  return model ? &model->GetLayers() : nullptr;
}

int MyDoc::SetRastr(QNumber step) {
  QDocShared* model = GetDocShared();
  return model ? model->SetRastr(step) : 0;
}

bool MyDoc::HasPropertyPages() const {
  LogDoc(__LINE__);
  return false;
}

void MyDoc::KeepReached(std::unordered_set<const CDrawObj*>& objects) const {
  if (const QDocShared* model = GetDocShared())
    model->KeepReached(objects);
  else
    objects.clear();
}

bool MyDoc::VerifyPointer(const CDrawObj* obj) const {
  const QDocShared* model = GetDocShared();
  return model && model->VerifyPointer(obj);
}

CDrawObj* MyDoc::ObjectAt(const CPoint& point, int tolerance) const {
  QDocShared* model = GetDocShared();
  return model ? model->ObjectAt(point, tolerance) : nullptr;
}

CSoucastky* MyDoc::GetObjectsFromCurrentLayer() const {
  QDocShared* model = GetDocShared();
  return model ? model->GetObjectsFromCurrentLayer() : nullptr;
}

void MyDoc::GetObjectsCurrentPage(CSoucastky* out) const {
  if (const QDocShared* model = GetDocShared(); model && out) model->GetObjectsCurrentPage(out);
}

void MyDoc::GetAllWiresFromCurrentLayer(std::vector<CSpoj*>& wires) const {
  if (QDocShared* model = GetDocShared()) model->GetAllWiresFromCurrentLayer(wires);
}

void MyDoc::PrepareIntersections(std::vector<CPoint>& points) const {
  if (QDocShared* model = GetDocShared()) model->PrepareIntersections(points);
}

bool MyDoc::IsEmpty() const {
  const QDocShared* model = GetDocShared();
  return !model || model->IsEmpty();
}

bool MyDoc::IsCurrentPageEmpty() const {
  const QDocShared* model = GetDocShared();
  if (!model) {
    LogDoc(__LINE__);
    return false;
  }
  return model->IsCurrentPageEmpty();
}

bool MyDoc::IsCurrentLayerOff() const {
  const QDocShared* model = GetDocShared();
  return model && model->Is_Current_Layer_Off();
}

bool MyDoc::IsObjectFirstLast(const CDrawObj* obj, bool first) const {
  const QDocShared* model = GetDocShared();
  return model && model->IsObjectFirstLast(obj, first);
}

int MyDoc::GetRatioTisk() const {
  QDocShared* model = GetDocShared();
  return model ? model->GetRatioTisk() : 100;
}

void MyDoc::GetNumberOfPagesReal(int& across, int& down) const {
  across = down = 1;
  if (QDocShared* model = GetDocShared()) model->GetNumberOfPagesReal(across, down);
}

void MyDoc::Add(CDrawObj* obj) {
  if (!obj) return;
  QDocShared* model = GetDocShared();
  if (!model) return;
  model->Add(obj);
  ViewPanes().ObjectAdded(this, obj);
}

void MyDoc::AddJunction(const CPoint& pt) { Add(new QJunction(pt)); }

CDrawObj* MyDoc::AddCircle(const CPoint& pt) {
  if (!GetDocShared()) return nullptr;
  auto* obj = new QCircle(pt);
  Add(obj);
  return obj;
}

CDrawObj* MyDoc::AddArc(const CPoint& pt) {
  if (!GetDocShared()) return nullptr;
  auto* obj = new QArc_3_P(pt);
  Add(obj);
  return obj;
}

CDrawObj* MyDoc::AddRect(const CPoint& pt, int shape) {
  if (!GetDocShared()) return nullptr;
  auto* obj = new QRect(CRect(pt, pt), static_cast<CDrawObj::Shape>(shape));
  Add(obj);
  return obj;
}

CDrawObj* MyDoc::AddText(const CRect& rect, int fontKind, const CString& text) {
  if (!GetDocShared()) return nullptr;
  const EFont font = EFont::GetEfontNapis(fontKind);
  auto* obj = new QFreeText(rect, text, static_cast<unsigned>(fontKind), 0, &font, 0);
  obj->SetZarovnani(9);
  Add(obj);
  obj->Refresh();
  return obj;
}

CDrawObj* MyDoc::InsertElem(int kind, const CRect& rect) {
  // Only the chosen library symbol is placed here; a gate or a transformer never
  // becomes whatever symbol was chosen last.
  if (kind != 0) return nullptr;
  const CString path = CAppCore::GetSymbolPath();
  const double scale = QUtilsConvert::MyDecimal2Double(QSettings::GetInstance()->GetIniScale());
  QDocShared* model = GetDocShared();
  if (!model || !IsSupportedFile(path)) return nullptr;
  CString defRef, defType;
  const CString guid = model->GetRepository()->AddZdg(path, defRef, defType);
  if (guid.IsEmpty()) {
    LogDoc(__LINE__, path);
    return nullptr;
  }
  auto* elem = new CElem(rect, guid, model, scale);
  Add(elem);
  elem->Refresh();
  elem->UpdateSize();
  return elem;
}

bool MyDoc::InsertImage(const CPoint& pt, const CString& path, int maxSize, bool select, bool record) {
  QDocShared* model = GetDocShared();
  if (!model) return false;
  if (!model->NewImage(pt, path, maxSize, select)) {
    ShellUi().MessageBox(QTranslator::GetTranslator()->TranslateString(L"ids_image_not_inserted"), MB_OK);
    return false;
  }
  // The model made the picture itself: the explorer lists it only once refilled.
  ViewPanes().UpdateExplorer(this);
  if (record) CheckPoint(L"inserted image");
  return true;
}

int MyDoc::RemoveFromModel(CDrawObj* obj) {
  QDocShared* model = GetDocShared();
  if (!obj || !model || !model->VerifyPointer(obj)) {
    LogDoc(__LINE__);
    return 0;
  }
  obj->OnDelete();
  return model->Remove(obj);
}

void MyDoc::DeleteLabel(QLabel* label) {
  if (QDocShared* model = GetDocShared(); model && label) model->Delete_QLabel_Current_Layer(label);
}

int MyDoc::Remove(CDrawObj* obj) {
  // The wire tool must not go on drawing, or snapping to, a wire that is gone.
  if (obj && obj->IsWire())
    if (Tools::QWireTool* tool = WireTool()) {
      if (static_cast<CDrawObj*>(tool->GetWire()) == obj) tool->ForgetWire();
      tool->ForgetPageWire(obj);
    }
  if (obj) ViewPanes().ObjectRemoved(obj);
  return RemoveFromModel(obj);
}

void MyDoc::DropUnstartedWire() {
  Tools::QWireTool* tool = WireTool();
  CSpoj* wire = tool ? tool->GetWire() : nullptr;
  if (wire && VerifyPointer(wire) && wire->GetPointsCount() < 2) Remove(wire);
}

void MyDoc::MoveObjectToFront(CDrawObj* obj) {
  QDocShared* model = GetDocShared();
  if (!model) return;
  model->MoveObjectToFront(obj);
  CheckPoint(L"moved obj to front");
}

void MyDoc::MoveObjectToBack(CDrawObj* obj) {
  QDocShared* model = GetDocShared();
  if (!model) return;
  model->MoveObjectToBack(obj);
  CheckPoint(L"moved obj to back");
}

void MyDoc::MoveObjectForward(CDrawObj* obj) {
  QDocShared* model = GetDocShared();
  if (!model) return;
  model->MoveObjectForward(obj);
  CheckPoint(L"moved obj forward");
}

void MyDoc::MoveObjectBackwards(CDrawObj* obj) {
  QDocShared* model = GetDocShared();
  if (!model) return;
  model->MoveObjectBackwards(obj);
  CheckPoint(L"moved obj backwards");
}

void MyDoc::SwitchTwoObjects(CDrawObj* a, CDrawObj* b) {
  QDocShared* model = GetDocShared();
  if (!model) return;
  model->SwitchTwoObjects(a, b);
  CheckPoint(L"switched two objects");
}

void MyDoc::SetModifiedFlag(bool modified) {
  if (modified) ++m_edits;
  CDocument::SetModifiedFlag(modified);
}

void MyDoc::CheckPoint(const CString& caption) {
  RecordLateFirstSnapshot();
  ++m_changes;
  SetModifiedFlag(true);
  if (QSettings::GetInstance()->GetUseUndo()) CUndo::CheckPoint(caption);
  ViewPanes().DocumentChanged(this);
}

void MyDoc::InitialCheckPoint() {
  ForgetLateFirstSnapshot(this);
  if (QSettings::GetInstance()->GetUseUndo()) CUndo::CheckPoint(L"init");
}

void MyDoc::InitialCheckPointLater() {
  if (!HasLateFirstSnapshot()) LateFirstSnapshots().push_back(this);
}

bool MyDoc::HasLateFirstSnapshot() const {
  const auto& docs = LateFirstSnapshots();
  return std::find(docs.begin(), docs.end(), this) != docs.end();
}

void MyDoc::RecordLateFirstSnapshot() {
  if (ForgetLateFirstSnapshot(this)) InitialCheckPoint();
}

void MyDoc::RecordLateFirstSnapshots() {
  // A copy: each document leaves the list as it takes its snapshot.
  const std::vector<MyDoc*> docs = LateFirstSnapshots();
  for (MyDoc* doc : docs) doc->RecordLateFirstSnapshot();
}

bool MyDoc::AnyLateFirstSnapshot() { return !LateFirstSnapshots().empty(); }

void MyDoc::SetFirstSnapshotsLater(bool later) { g_firstSnapshotsLater = later; }

bool MyDoc::FirstSnapshotsLater() { return g_firstSnapshotsLater; }

void MyDoc::CheckPointSoon(const CString& caption) {
  // Without undo there is no snapshot to put off.
  if (!QSettings::GetInstance()->GetUseUndo()) {
    CheckPoint(caption);
    return;
  }
  RecordLateFirstSnapshot();
  ++m_changes;
  SetModifiedFlag(true);
  ++m_nudgeEdits;
  OnNudge();
  CUndo::CheckPointLater(caption);
  ForgetPendingStep(this);
  PendingSteps().push_back(this);
  ViewPanes().DocumentChanged(this);
}

bool MyDoc::JoinPendingStep() {
  if (!HasPendingStep()) return false;
  ++m_changes;
  SetModifiedFlag(true);
  ++m_nudgeEdits;
  OnNudge();
  return true;
}

void MyDoc::TakeStep(const CString& caption) {
  ForgetPendingStep(this);
  CheckPoint(caption);
}

void MyDoc::RecordPendingSteps() {
  // A copy: taking a step may end a document's wait of its own.
  const std::vector<MyDoc*> docs = PendingSteps();
  for (MyDoc* doc : docs) doc->RecordPendingStep();
  PendingSteps().clear();
}

bool MyDoc::AnyPendingStep() { return !PendingSteps().empty(); }

bool MyDoc::LoadFromXml(CMarkup* snapshot) {
  QDocShared* model = GetDocShared();
  if (!model) return false;
  Tools::CDrawTool::ForgetDocumentEverywhere(this);
  ViewPanes().DocumentChanged(this);
  model->DeleteContents();
  model->LoadFromXmlFile(snapshot);
  return true;
}

bool MyDoc::SaveToXml(CMarkup* snapshot) {
  QDocShared* model = GetDocShared();
  if (!model) return false;
  return model->SaveToXml(snapshot) != 0;
}

void MyDoc::OnAutoSave() {
  if (!IsModified()) return;
  const CString path = GetPathName();
  // A document never saved, or whose file may not be written, is reminded of.
  if (!IsWritableFile(path)) {
    ForgetReminderToSave(this, false);
    g_remindedToSave.push_back(this);
    ShowReminderToSave(this);
  }
  // The document's own file changes only when the user saves.
  WriteRecoveryFile();
}

bool MyDoc::WriteRecoveryFile() {
  const bool written =
      m_recovery.Write(GetPathName(), GetTitle(), GetExtension(), [this](const CString& p) { return WriteToFile(p); });
  if (written) {
    ForgetRecoveryFailure(this);
    return true;
  }
  const int error = errno;
  // Said once while nothing changes: a full disk stays full for a while, and the tick
  // comes every minute (the status bar's mark stays meanwhile). Edits made since are
  // again not kept: that is said anew.
  auto standing = std::find_if(g_recoveryFailures.begin(), g_recoveryFailures.end(),
                               [this](const RecoveryFailure& failure) { return failure.doc == this; });
  if (standing != g_recoveryFailures.end() && standing->edits == m_edits) return false;
  if (standing != g_recoveryFailures.end()) g_recoveryFailures.erase(standing);
  CString text = QTranslator::GetTranslator()->TranslateString(L"ids_recovery_write_failed");
  text.Replace(L"%1", GetPathName().IsEmpty() ? GetTitle() : FileSys::ToSystemText(GetPathName()));
  if (error > 0) text += L" " + GetErrorText(error);
  g_recoveryFailures.push_back({this, text, m_edits});
  ShowRecoveryAlert();
  ShowStatusMessage(text, true);
  LogDoc(__LINE__, text);
  return false;
}

bool MyDoc::SaveCopyTo(const CString& path) {
  // A document its file holds as it is needs no save: the copy is of the file as it is,
  // which (and whose ".bak", the version before) a save would write anew. Otherwise the
  // copy is of the file just saved: after a failed or cancelled save there is nothing to
  // copy (the file on disk is older than the document, or there is none).
  const bool asOnDisk = !IsModified() && FileSys::IsFile(GetPathName()) && !FileChangedOnDisk();
  if (!asOnDisk && !DoFileSave()) return false;
  if (FileSys::CopyFile(GetPathName(), path, false)) return true;
  LogDoc(__LINE__, FormatString(L"%d", errno));
  return false;
}

bool MyDoc::PurgeAfterBackup(const CString& backupPath, PurgeStats& stats) {
  stats = PurgeStats{};
  if (!backupPath.IsEmpty()) {
    // A copy over the document's own file would be no backup at all.
    std::error_code error;
    if (std::filesystem::equivalent(FileSys::ToFsPath(backupPath), FileSys::ToFsPath(GetPathName()), error))
      return false;
    if (!SaveCopyTo(backupPath)) return false;
  }
  Purge(&stats);
  return true;
}

CString MyDoc::SelectionToXml(const std::vector<CString>& guids) const {
  const QDocShared* model = GetDocShared();
  if (!model) return CString();
  CMarkup xml;
  xml.AddElem(L"document");
  xml.IntoElem();
  model->SaveToXmlRepoAndSelectedElems(&xml, guids);
  xml.OutOfElem();
  return xml.GetDoc();
}

bool MyDoc::SaveSelectionToFile(const CString& path, const std::vector<CString>& guids) const {
  const QDocShared* model = GetDocShared();
  if (!model) return false;
  CMarkup xml;
  xml.AddElem(L"document");
  xml.IntoElem();
  model->SaveToXmlRepoAndSelectedElems(&xml, guids);
  xml.OutOfElem();
  return xml.Save(path);
}
