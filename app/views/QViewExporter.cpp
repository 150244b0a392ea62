#include "views/QViewExporter.h"

#include "FileSys.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/IDialogs.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"
#include "shell/WaitCursor.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// The extensions of the filter's types, by filter index.
const wchar_t* const kExtensions[] = {L".png", L".bmp", L".svg"};

}  // namespace

const wchar_t* const QViewExporter::kFilter = L"PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|SVG (*.svg)|*.svg||";

QViewExporter::QViewExporter(QCommonView* view) : m_view(view) {}

CString QViewExporter::CompletePath(const CString& chosen, int filterIndex, int shownIndex) {
  const int index = filterIndex >= 1 && filterIndex <= 3 ? filterIndex : 1;
  CString tail = chosen.Right(4);
  tail.MakeLower();
  for (const wchar_t* ext : kExtensions) {
    if (tail != ext) continue;
    if (index == shownIndex) return chosen;
    return chosen.Left(chosen.GetLength() - 4) + kExtensions[index - 1];
  }
  return chosen + kExtensions[index - 1];
}

int QViewExporter::WriterFor(const CString& path) {
  CString tail = path.Right(4);
  tail.MakeLower();
  return tail == L".svg" ? QCommonView::kWriterVector : 1;
}

void QViewExporter::OnExport() {
  if (!m_view) return;
  // No selection marks in the picture.
  m_view->DeselectAll();
  m_view->Invalidate(false);
  QSettings* settings = QSettings::GetInstance();
  IDialogs::ImageExportOptions options;
  options.type = settings->GetExportType();
  options.frame = settings->GetExportFrame() != 0;
  options.colour = settings->GetExportColor();
  if (Dialogs().HasImageExportOptions()) {
    if (!Dialogs().RunImageExportOptions(options)) return;
    // Kept even when the export is then cancelled or fails.
    settings->SetExportType(options.type);
    settings->SetExportFrame(options.frame ? 1 : 0);
    settings->SetExportColor(options.colour);
  }
  Export(options.type, options.frame, options.colour);
}

CString QViewExporter::AskPath() {
  // The document's name without its extension, in its folder (a new document's title
  // in the folder of a first save).
  MyDoc* doc = m_view->GetMyDoc();
  CString proposed;
  if (doc) {
    const CString path = doc->GetPathName();
    const CString folder = path.IsEmpty() ? doc->GetDefaultFolder() : QUtilsIO::GetParentPath(path);
    const CString name = path.IsEmpty() ? QUtilsIO::RemoveFileExtension(doc->GetTitle())
                                        : QUtilsIO::Path2FilenameWithoutExtension(path);
    proposed = folder.IsEmpty() ? name : FileSys::ToStoredPath(FileSys::ToFsPath(folder) / FileSys::ToFsPath(name));
  }
  int filterIndex = 1;
  for (;;) {
    CString chosen;
    const int shown = filterIndex;
    if (!ShellUi().ChooseSaveFileOfType(kFilter, proposed, filterIndex, chosen,
                                        Tr(L"ids_chooser_export_image")) || chosen.IsEmpty()) return CString();
    const CString path = CompletePath(chosen, filterIndex, shown);
    // The chooser asked about the name as typed; the files the export writes (a name
    // completed here, a file for each page of a diagram) may be others that exist.
    const int answer = AskToReplaceFiles(m_view->ExportTargets(path, doc), chosen, MB_YESNOCANCEL);
    if (answer == IDYES) return path;
    if (answer != IDNO) return CString();
    proposed = path;
  }
}

bool QViewExporter::Export(int type, bool frame, COLORREF colour) {
  if (!m_view) return false;
  m_view->ClearToolHilite();
  const CString path = AskPath();
  if (path.IsEmpty()) return false;
  std::vector<CString> written;
  bool ok = false;
  {
    CWaitCursor wait;
    ok = m_view->Export(WriterFor(path), type, path, m_view->GetMyDoc(), frame, colour, written);
  }
  if (!ok) {
    CString details = L"\r\n";
    if (!m_view->GetExportError().IsEmpty()) details = L"\r\n" + m_view->GetExportError() + L"\r\n";
    ShowMessageKeys(L"ids_export_failed", details, L"ids_export_hint");
  }
  // What was written is listed even when another file failed.
  if (!written.empty()) ShowWritten(written, path);
  return ok;
}

void QViewExporter::ShowWritten(const std::vector<CString>& written, const CString& path) {
  if (Dialogs().HasExportedFiles()) {
    Dialogs().RunExportedFiles(written, path);
    return;
  }
  CString names;
  for (const CString& file : written) {
    if (!names.IsEmpty()) names += L", ";
    names += QUtilsIO::Path2Filename(file);
  }
  ShowStatusMessage(Tr(L"ids_export_done") + L" " + names);
}
