/*
 * Runs a drawing through an external converter and offers the resulting PNG for preview, saving or
 * insertion. OpenDrawing clears the old result, gets a fresh folder and starts the run;
 * OnConverted then reads the log and, on success, fills m_image and m_result and enables the
 * buttons. An empty m_result means there is nothing to save, and painting works from m_image
 * through the cached m_scaled.
 */
#include "dlg/QDlgInsertAutoCAD.h"

#include <wx/artprov.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include "FileSys.h"
#include "RasterImage.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/FileChoosers.h"
#include "shell/IShellUi.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// The PNG's pixels laid on white; not OK when it cannot be read.
wxImage PreviewOf(const CString& png) {
  RasterImage raster;
  if (!raster.Load(FileSys::ToFsPath(png)) || !raster.HasPixels()) return wxImage();
  const int w = raster.GetWidth(), h = raster.GetHeight();
  wxImage image(w, h, false);
  const std::vector<std::uint8_t>& rgba = raster.GetRgba();
  unsigned char* rgb = image.GetData();
  // The cast comes before the multiplication, so the pixel count is computed in size_t and not in
  // int.
  for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i) {
    const unsigned a = rgba[4 * i + 3];
    // Each channel is mixed with white by its alpha: a value of 100 with alpha 51 gives (5100 +
    // 52020) / 255 = 224. Alpha 0 gives pure white and alpha 255 leaves the colour as it is.
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = static_cast<unsigned char>((rgba[4 * i + c] * a + 255 * (255 - a)) / 255);
  }
  return image;
}

}  // namespace

QDlgInsertAutoCAD::QDlgInsertAutoCAD(wxWindow* parent) : QDlgTranslator(kTemplate, parent) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* open = new wxButton(this, kIdOpen, "ids_dlg_open");
  open->SetBitmap(wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_BUTTON));
  row->Add(open, 0, wxRIGHT, 6);
  m_save = new wxButton(this, kIdSave, "ids_dlg_save");
  m_save->SetBitmap(wxArtProvider::GetBitmap(wxART_FILE_SAVE_AS, wxART_BUTTON));
  row->Add(m_save);
  top->Add(row, 0, wxALL, 10);
  m_preview = new wxWindow(this, kIdPreview, wxDefaultPosition, wxSize(480, 320), wxBORDER_SUNKEN);
  // wxAutoBufferedPaintDC in OnPaintPreview needs this style, because the handler paints the
  // background itself.
  m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
  top->Add(m_preview, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  m_row.Create(this, top);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &QDlgInsertAutoCAD::OnOpen, this, kIdOpen);
  Bind(wxEVT_BUTTON, &QDlgInsertAutoCAD::OnSave, this, kIdSave);
  m_preview->Bind(wxEVT_PAINT, &QDlgInsertAutoCAD::OnPaintPreview, this);
}

// The run's callback captures this dialog, so the run is cleared while the members it uses still
// exist.
QDlgInsertAutoCAD::~QDlgInsertAutoCAD() { m_run.Clear(); }

bool QDlgInsertAutoCAD::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  SetTitle(QCadConverterRow::Title());
  m_save->Disable();
  m_row.GetInsert()->Disable();
  m_row.ShowBusy(false);
  return ok;
}

void QDlgInsertAutoCAD::OnOpen(wxCommandEvent&) { OpenDrawing(QCadConverterRow::ChooseDrawing()); }

std::vector<CString> QDlgInsertAutoCAD::Arguments(const CString& drawing, const CString& png, const CString& log) {
  CString pixels;
  pixels.Format(L"%d", kPixels);
  return {L"png", L"yes", pixels, FileSys::ToSystemText(drawing), FileSys::ToSystemText(png),
          FileSys::ToSystemText(log)};
}

void QDlgInsertAutoCAD::OpenDrawing(const CString& drawing) {
  if (drawing.IsEmpty()) return;
  // Everything from the previous drawing is dropped before the new run, so a failed conversion
  // cannot leave an old image to be saved or inserted.
  m_save->Disable();
  m_row.GetInsert()->Disable();
  m_result.Empty();
  m_image = wxImage();
  m_scaled = wxBitmap();
  m_preview->Refresh();
  // Each conversion writes into a new private folder; the one before goes, with a
  // conversion still running.
  const CString folder = m_run.NewFolder();
  // Without a folder no run starts. The log name is emptied and OnConverted called directly, so
  // this failure takes the same path as a finished run.
  if (folder.IsEmpty()) {
    m_log.Empty();
    OnConverted();
    return;
  }
  m_png = folder + L"\\drawing.png";
  m_log = folder + L"\\convert.log";
  // The busy sign goes on before the start; OnConverted takes it off first, whether the run
  // succeeded or not.
  m_row.ShowBusy(true);
  m_run.Start(QConverterRun::Program::Imvex, Arguments(drawing, m_png, m_log), [this] { OnConverted(); });
}

void QDlgInsertAutoCAD::OnConverted() {
  m_row.ShowBusy(false);
  CString leftOut;
  // On failure m_result stays empty and both buttons stay disabled, as OpenDrawing left them.
  if (!QCadConverterRow::LogSaysOk(m_log, &leftOut)) return;
  m_row.ShowLeftOut(leftOut);
  // An image that cannot be read is shown as nothing; it may still be inserted.
  m_image = PreviewOf(m_png);
  // The cached bitmap belongs to the former image; dropping it makes the next paint scale the new
  // one.
  m_scaled = wxBitmap();
  m_result = m_png;
  m_preview->Refresh();
  m_save->Enable();
  m_row.GetInsert()->Enable();
}

void QDlgInsertAutoCAD::OnPaintPreview(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(m_preview);
  const wxSize size = m_preview->GetClientSize();
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (!m_image.IsOk() || size.x <= 0 || size.y <= 0) return;
  // Scaling a large image at high quality is slow, so the bitmap is kept and rebuilt only when it
  // was dropped or the preview's size changed.
  if (!m_scaled.IsOk() || m_scaled.GetWidth() != size.x || m_scaled.GetHeight() != size.y)
    m_scaled = wxBitmap(m_image.Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
  dc.DrawBitmap(m_scaled, 0, 0);
}

CString QDlgInsertAutoCAD::SaveName(const CString& chosen) {
  // The ending is compared in lower case: "plan.PNG" is kept, while "plan.jpg" becomes
  // "plan.jpg.png".
  CString ending = chosen.Right(4);
  ending.MakeLower();
  return ending == L".png" ? chosen : chosen + L".png";
}

void QDlgInsertAutoCAD::OnSave(wxCommandEvent&) { Save(); }

void QDlgInsertAutoCAD::Save() {
  if (m_result.IsEmpty()) return;
  CString chosen;
  if (!ChooseSavePath(L"PNG (*.png)|*.png|", L"png", CString(), chosen)) return;
  // A name given with another extension gets ".png" as well, and is asked about again
  // when that file exists.
  const CString target = SaveName(chosen);
  if (target != chosen && FileSys::Exists(target)) {
    CString question;
    question.Format(Tr(L"ids_export_replace").GetString(), FileSys::ToSystemText(target).GetString());
    if (ShellUi().MessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  if (!FileSys::CopyFile(m_result, target, false))
    ShellUi().MessageBox(Tr(L"ids_export_write_failed") + L"\n\n" + FileSys::ToSystemText(target), MB_OK | MB_ICONWARNING);
}
