#include "panels/QPrntSymViewWnd.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/weakref.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "foundation/QTranslator.h"
#include "panels/QPrntSymView.h"
#include "shell/CheckTreeCtrl.h"
#include "shell/CommandIds.h"
#include "shell/MainFrm.h"
#include "shell/ShellHelpers.h"

namespace {

wxColour ToWx(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

wxString DialogText(const wchar_t* key) {
  if (!QTranslator::HasTranslator()) return wxString(key);
  return wxString(QTranslator::GetTranslator()->TranslateDialogString(key).GetString());
}

}  // namespace

QPrntSymViewWnd::QPrntSymViewWnd(wxWindow* parent, QPrntSymView* view)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), m_view(view) {
  SetBackgroundColour(ToWx(QPrntSymView::kBackground));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* intro = new wxStaticText(this, wxID_ANY, DialogText(L"ids_dlg_print_symbols_intro"));
  intro->Wrap(640);
  top->Add(intro, 0, wxALL, 12);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  m_tree = new CCheckTreeCtrl(this, kIdTree, view->GetTree(), wxSize(420, 360));
  body->Add(m_tree, 1, wxEXPAND | wxRIGHT, 16);

  auto* side = new wxBoxSizer(wxVERTICAL);
  m_symbols = new wxStaticText(this, kIdSymbols, wxString());
  side->Add(m_symbols, 0, wxBOTTOM, 16);
  side->Add(new wxStaticText(this, wxID_ANY, DialogText(L"ids_dlg_symbols_density")), 0, wxBOTTOM, 4);
  m_slider = new wxSlider(this, kIdDensity, view->GetDensity(), QPrntSymView::kMinDensity, QPrntSymView::kMaxDensity,
                          wxDefaultPosition, wxSize(200, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  side->Add(m_slider, 0, wxEXPAND);
  // The numbers under the slider's ticks.
  auto* ticks = new wxBoxSizer(wxHORIZONTAL);
  for (int n = QPrntSymView::kMinDensity; n <= QPrntSymView::kMaxDensity; ++n) {
    if (n > QPrntSymView::kMinDensity) ticks->AddStretchSpacer();
    ticks->Add(new wxStaticText(this, wxID_ANY, wxString::Format("%d", n)));
  }
  side->Add(ticks, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  m_pages = new wxStaticText(this, kIdPages, wxString());
  side->Add(m_pages, 0, wxTOP | wxBOTTOM, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  wxString previewText = DialogText(L"ids_dlg_preview");
  if (QTranslator::HasTranslator()) {
    // The menu's caption, without its mnemonic.
    previewText = wxString(QTranslator::GetTranslator()->TranslateMenuString(L"ids_menu_file_print_preview").GetString());
    previewText.Replace("&", "");
  }
  m_preview = new wxButton(this, WxId(Cmd::FilePrintPreview), previewText);
  m_print = new wxButton(this, WxId(Cmd::FilePrint), DialogText(L"ids_dlg_print"));
  auto* close = new wxButton(this, kIdClose, DialogText(L"ids_dlg_close"));
  buttons->Add(m_preview, 0, wxRIGHT, 6);
  buttons->Add(m_print, 0, wxRIGHT, 6);
  buttons->Add(close);
  side->Add(buttons, 0, wxTOP, 16);
  body->Add(side, 0);
  top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizer(top);

  m_tree->Rebuild();
  if (view->GetRootItem()) m_tree->Expand(m_tree->ItemOf(view->GetRootItem()));
  m_tree->SetOnTicked([this] {
    m_view->OnTicked();
    ShowCounts();
  });
  m_slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
    m_view->SetDensity(m_slider->GetValue());
    ShowCounts();
  });
  m_preview->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_view->SetDensity(m_slider->GetValue());
    m_view->Preview();
  });
  m_print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_view->SetDensity(m_slider->GetValue());
    m_view->Print();
  });
  // The window goes with the document: after this click's event is over, from the
  // application's queue (this window's own queue would be running inside it).
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    wxWeakRef<QPrntSymViewWnd> self(this);
    wxTheApp->CallAfter([self] {
      if (self && self->m_view) self->m_view->Close();
    });
  });
  // The ids of the tree, texts, slider and close button name no commands: their update
  // events end here, or the frame's command routing would disable them. The preview and
  // print buttons are the commands' own and follow them.
  for (int id : {kIdTree, kIdSymbols, kIdDensity, kIdPages, kIdClose})
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {}, id);
  // The tree takes Ctrl+N, Ctrl+P and Ctrl+F for moves of its own: the menus' keys (File >
  // New, Print ...) go first.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    auto* frame = dynamic_cast<CMainFrame*>(GetMainFrameWnd());
    if (!frame || !frame->RunMenuShortcut(event)) event.Skip();
  });
  ShowCounts();
}

void QPrntSymViewWnd::ShowCounts() {
  // The counts keep their lines while empty: the slider and the buttons under them stay
  // where they are when the first box is ticked.
  const bool counted = m_view->HasCounts();
  m_symbols->SetLabel(counted ? wxString(m_view->GetSymbolsText().GetString()) : wxString());
  m_pages->SetLabel(counted ? wxString(m_view->GetPagesText().GetString()) : wxString());
  for (wxStaticText* text : {m_symbols, m_pages}) text->SetMinSize(wxSize(-1, text->GetCharHeight()));
  Layout();
}
