// The diagram view's import of CAD drawings: the chooser, then the drawing converted to
// an image or to a part symbol and placed in the middle of the view.
#include "documents/QDocSxe.h"
#include "foundation/QTranslator.h"
#include "shell/CCmdUI.h"
#include "shell/IDialogs.h"
#include "shell/IShellUi.h"
#include "shell/IZoomBoxes.h"
#include "shell/QConverterRun.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

// False, after telling the user, when the converter is not there.
bool ConverterInstalled(QConverterRun::Program program) {
  if (QConverterRun::IsInstalled(program)) return true;
  ShellUi().MessageBox(QTranslator::GetTranslator()->TranslateString(L"ids_feature_not_installed"), MB_OK);
  return false;
}

}  // namespace

void QSxeView::RegisterCadCommands() {
  OnCommand(kCmdInsertCad, [this] {
    switch (Dialogs().RunCadImportChoice()) {
      case 1:
        InsertCadAsImage();
        break;
      case 2:
        InsertCadAsSymbol();
        break;
      default:
        break;
    }
  });
  OnUpdateCommandUI(kCmdInsertCad, [](CCmdUI* ui) {
    ui->Enable(Dialogs().HasCadImportChoice() && Dialogs().HasCadToImage() && Dialogs().HasCadToSymbol());
  });
}

void QSxeView::InsertCadAsImage() {
  if (!ConverterInstalled(QConverterRun::Program::Imvex)) return;
  Dialogs().RunCadToImage([this](const CString& png) {
    if (IZoomBoxes* boxes = GetZoomBoxes()) boxes->SetZoomPercent(50);
    SetZoom(50);
    UpdateScrollSizes();
    UpdateRulers();
    InsertImageAtCentre(png, 2000, false);
  });
}

void QSxeView::InsertCadAsSymbol() {
  if (!ConverterInstalled(QConverterRun::Program::Dravex)) return;
  Dialogs().RunCadToSymbol([this](const CString& path, const CSize& halfSize) {
    QSxeDoc* doc = GetSxeDoc();
    if (!doc) return;
    // The symbol's whole size; the page grows to hold it.
    const CSize size(halfSize.cx * 2, halfSize.cy * 2);
    if (QDocSxe* page = doc->GetPageDoc(doc->GetCurrentPageIndex())) {
      const CRect rect = page->GetRect();
      if (size.cx > rect.Width() || size.cy > rect.Height()) {
        page->Enlarge_Number_Of_Pages_To_Size(size);
        UpdateScrollSizes();
        UpdateRulers();
      }
    }
    const CPoint centre = GetClientCentre();
    if (doc->InsertSymbolFromFile(centre.x, centre.y, path)) doc->CheckPoint(L"CAD drawing inserted");
    Invalidate(true);
  });
}
