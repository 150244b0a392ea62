#include "dlg/QDlg_Insert_Cad.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "DC.h"
#include "FileSys.h"
#include "documents/QDocZdg.h"
#include "drawing/DRAWOBJ.h"
#include "foundation/PositionAspect.h"
#include "foundation/QUtilsIO.h"

QDlg_Insert_Cad::QDlg_Insert_Cad(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* open = new wxButton(this, kIdOpen, "ids_dlg_open");
  open->SetBitmap(wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_BUTTON));
  row->Add(open, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  auto* size = new wxStaticBoxSizer(wxHORIZONTAL, this, "ids_dlg_drawing_size");
  m_slider = new wxSlider(size->GetStaticBox(), kIdSize, kInitialSize, kMinSize, kMaxSize, wxDefaultPosition,
                          wxSize(220, -1));
  size->Add(m_slider, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  // The size may also be typed; the slider follows.
  m_sizeText = new wxTextCtrl(size->GetStaticBox(), kIdSizeText, wxString(), wxDefaultPosition, wxSize(50, -1),
                              wxTE_RIGHT);
  size->Add(m_sizeText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  size->Add(new wxStaticText(size->GetStaticBox(), wxID_ANY, "cm"), 0, wxALIGN_CENTER_VERTICAL);
  row->Add(size, 1, wxEXPAND);
  top->Add(row, 0, wxEXPAND | wxALL, 10);
  m_preview = new QCanvas(this, kIdPreview, wxDefaultPosition, wxSize(480, 320), wxBORDER_SUNKEN);
  top->Add(m_preview, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  m_row.Create(this, top);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &QDlg_Insert_Cad::OnOpen, this, kIdOpen);
  Bind(wxEVT_SLIDER, &QDlg_Insert_Cad::OnSlider, this, kIdSize);
  m_sizeText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSizeTyped(); });
  // A number out of range or no number at all gives way to the size in use.
  m_sizeText->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    m_sizeText->ChangeValue(wxString::Format("%d", m_size));
  });
}

QDlg_Insert_Cad::~QDlg_Insert_Cad() {
  // The conversion and its folder go before the controls they report to.
  m_run.Clear();
  m_preview->SetPainter(nullptr);
}

bool QDlg_Insert_Cad::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  SetTitle(QCadConverterRow::Title());
  m_preview->SetPainter(this);
  m_slider->SetRange(kMinSize, kMaxSize);
  m_slider->SetValue(m_size);
  m_sizeText->ChangeValue(wxString::Format("%d", m_size));
  // The size takes the keyboard: a number typed at once is the size of the symbol.
  m_sizeText->SetFocus();
  m_sizeText->SelectAll();
  m_row.GetInsert()->Disable();
  m_row.ShowBusy(false);
  Convert();
  return ok;
}

void QDlg_Insert_Cad::OnOpen(wxCommandEvent&) { OpenDrawing(QCadConverterRow::ChooseDrawing()); }

void QDlg_Insert_Cad::OpenDrawing(const CString& drawing) {
  if (drawing.IsEmpty()) return;
  m_drawing = drawing;
  Convert();
}

void QDlg_Insert_Cad::OnSlider(wxCommandEvent&) {
  SetSize(m_slider->GetValue());
  m_sizeText->ChangeValue(wxString::Format("%d", m_size));
}

void QDlg_Insert_Cad::OnSizeTyped() {
  // Taken while it is a size the slider can show; the text stays as typed.
  long typed = 0;
  const wxString text = m_sizeText->GetValue().Strip(wxString::both);
  if (!text.ToLong(&typed) || typed < kMinSize || typed > kMaxSize) return;
  m_slider->SetValue(static_cast<int>(typed));
  SetSize(static_cast<int>(typed));
}

void QDlg_Insert_Cad::SetSize(int size) {
  if (size == m_size) return;
  m_size = size;
  // The new size takes effect when the drawing is opened again.
  m_row.GetInsert()->Disable();
}

std::vector<CString> QDlg_Insert_Cad::Arguments(const CString& drawing, const CString& folder, int size,
                                                const CString& log) {
  CString number;
  number.Format(L"%d", size);
  return {FileSys::ToSystemText(drawing), FileSys::ToSystemText(folder), L"zdg", L"yes", number,
          FileSys::ToSystemText(log)};
}

void QDlg_Insert_Cad::Convert() {
  if (m_drawing.IsEmpty()) return;
  m_name = QUtilsIO::Path2FilenameWithoutExtension(m_drawing);
  m_row.GetInsert()->Disable();
  m_result.Empty();
  m_symbol.reset();
  m_measured = CSize(0, 0);
  m_preview->Refresh();
  // Each conversion writes into a new private folder; the one before goes, with a
  // conversion still running.
  const CString folder = m_run.NewFolder();
  if (folder.IsEmpty()) {
    m_log.Empty();
    OnConverted();
    return;
  }
  m_log = folder + L"\\convert.log";
  m_row.ShowBusy(true);
  m_run.Start(QConverterRun::Program::Dravex, Arguments(m_drawing, folder, m_size, m_log), [this] { OnConverted(); });
}

void QDlg_Insert_Cad::OnConverted() {
  m_row.ShowBusy(false);
  CString leftOut;
  if (!QCadConverterRow::LogSaysOk(m_log, &leftOut)) return;
  m_row.ShowLeftOut(leftOut);
  const CString result = m_run.GetFolder() + L"\\" + m_name + L".zdg";
  std::uint64_t bytes = 0;
  if (!FileSys::GetFileSize(result, bytes)) {
    QCadConverterRow::ShowError(L"ids_conversionError");
    return;
  }
  if (bytes > kMaxSymbolBytes) {
    QCadConverterRow::ShowError(L"ids_fileTooBig");
    return;
  }
  auto symbol = std::make_unique<QDocZdg>();
  if (symbol->LoadFromPath(result) != 0) {
    QCadConverterRow::ShowError(L"ids_conversionError");
    return;
  }
  m_measured = symbol->GetZdgSize();
  m_symbol = std::move(symbol);
  m_result = result;
  m_preview->Refresh();
  m_row.GetInsert()->Enable();
}

void QDlg_Insert_Cad::Paint(CDC* dc, const CRect& client) {
  dc->FillSolidRect(&client, RGB(255, 255, 255));
  if (!m_symbol || m_measured.cx <= 0 || m_measured.cy <= 0) return;
  // The symbol's larger side fills the preview's shorter side, less a margin, about
  // the centre.
  const int view = std::max(1, static_cast<int>(std::min(client.Width(), client.Height())) - 20);
  const int extent = 2 * std::max(m_measured.cx, m_measured.cy);
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&client);
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowExt(extent, extent);
  dc->SetViewportExt(view, view);
  dc->SetViewportOrg(client.CenterPoint().x, client.CenterPoint().y);
  CDrawObj::m_outletno = 0;
  m_symbol->DrawTransformed(dc, 0, PositionAspect(), 0, ObjColors(), nullptr, false);
  dc->RestoreDC(saved);
}
