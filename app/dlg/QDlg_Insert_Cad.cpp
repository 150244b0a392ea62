#include "dlg/QDlg_Insert_Cad.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "DC.h"
#include "FileSys.h"
#include "dlg/TranslatedValidators.h"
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
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  // What a typed text that is no size lacks; the line keeps its room while empty, so
  // that nothing moves when it speaks.
  m_sizeMessage = new wxStaticText(this, wxID_ANY, " ", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
  m_sizeMessage->SetForegroundColour(*wxRED);
  top->Add(m_sizeMessage, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  m_sizeMessage->SetLabel(wxString());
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
    ShowSizeMessage(false);
  });
  m_resize.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Convert(); }, m_resize.GetId());
  Bind(wxEVT_BUTTON, &QDlg_Insert_Cad::OnInsert, this, wxID_OK);
}

QDlg_Insert_Cad::~QDlg_Insert_Cad() {
  // The conversion and its folder go before the controls they report to.
  m_resize.Stop();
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
  // Taken while it is a size the slider can show; the text stays as typed. Digits on
  // the way to a size (a "1" before "15") are only told what is wanted; anything else
  // is refused at once, the text going back to the size in use.
  const wxString text = m_sizeText->GetValue().Strip(wxString::both);
  int typed = 0;
  if (!text.empty() && !QIntValidator::Parse(CString(text.wc_str()), typed)) {
    m_sizeText->ChangeValue(wxString::Format("%d", m_size));
    m_sizeText->SetInsertionPointEnd();
    ShowSizeMessage(true);
    return;
  }
  const bool isSize = !text.empty() && typed >= kMinSize && typed <= kMaxSize;
  ShowSizeMessage(!text.empty() && !isSize);
  if (!isSize) return;
  m_slider->SetValue(typed);
  SetSize(typed);
}

void QDlg_Insert_Cad::ShowSizeMessage(bool show) {
  const wxString text =
      show ? wxString(FormatRangeMessage(L"ids_dlg_enter_integer_range", FormatString(L"%d", kMinSize),
                                         FormatString(L"%d", kMaxSize))
                          .GetString())
           : wxString();
  if (m_sizeMessage->GetLabel() != text) m_sizeMessage->SetLabel(text);
}

void QDlg_Insert_Cad::SetSize(int size) {
  if (size == m_size) return;
  m_size = size;
  // An opened drawing is made again at the new size once the user has stopped changing
  // it; the symbol shown so far stays until then.
  if (!m_drawing.IsEmpty()) m_resize.StartOnce(kResizeDelayMs);
}

void QDlg_Insert_Cad::OnInsert(wxCommandEvent& event) {
  if (m_result.IsEmpty() && !m_run.IsRunning() && !m_resize.IsRunning()) return;
  if (m_convertedSize == m_size && !m_run.IsRunning() && !m_resize.IsRunning()) {
    event.Skip();
    return;
  }
  // The symbol of the size chosen is still to come: it is inserted when it is there.
  m_insertWhenReady = true;
  if (m_resize.IsRunning()) {
    m_resize.Stop();
    Convert();
  }
}

std::vector<CString> QDlg_Insert_Cad::Arguments(const CString& drawing, const CString& folder, int size,
                                                const CString& log) {
  CString number;
  number.Format(L"%d", size);
  return {FileSys::ToSystemText(drawing), FileSys::ToSystemText(folder), L"zdg", L"yes", number,
          FileSys::ToSystemText(log)};
}

void QDlg_Insert_Cad::Convert() {
  m_resize.Stop();
  if (m_drawing.IsEmpty()) return;
  const CString name = QUtilsIO::Path2FilenameWithoutExtension(m_drawing);
  // Another drawing starts from nothing; the same one at another size keeps showing
  // (and offering) what it has until the new symbol is there.
  if (name != m_name || m_result.IsEmpty()) {
    m_row.GetInsert()->Disable();
    m_result.Empty();
    m_symbol.reset();
    m_measured = CSize(0, 0);
    m_convertedSize = 0;
    m_preview->Refresh();
  }
  m_name = name;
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
  const int size = m_size;
  m_run.Start(QConverterRun::Program::Dravex, Arguments(m_drawing, folder, size, m_log), [this, size] {
    OnConverted();
    if (!m_result.IsEmpty()) m_convertedSize = size;
    if (!m_insertWhenReady) return;
    m_insertWhenReady = false;
    if (!m_result.IsEmpty() && m_convertedSize == m_size) EndModal(wxID_OK);
  });
}

void QDlg_Insert_Cad::OnConverted() {
  m_row.ShowBusy(false);
  // Whatever came before is gone with the folder the new run made.
  m_row.GetInsert()->Disable();
  m_result.Empty();
  m_symbol.reset();
  m_measured = CSize(0, 0);
  m_preview->Refresh();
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
