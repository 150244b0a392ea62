/*
 * Shows the recent documents in a three-column list and runs the search that finds more of them.
 * The search belongs to the QRecentDocs instance; the dialog starts it, asks after it from a timer
 * every 100 ms, and cancels it on Stop or when the dialog goes. ShowSearching switches the buttons
 * between the two states. FillList rebuilds the rows when the dialog opens and after a finished
 * search, then fits the columns and the window to them.
 */
#include "shell/QDlgRecentDocs.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <algorithm>
#include <filesystem>

#include "FileSys.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/CAppCore.h"
#include "shell/QRecentDocs.h"
#include "shell/WxPaths.h"
#include "shell/WxUiHelpers.h"

QDlgRecentDocs::QDlgRecentDocs(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_recent_docs", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_docs(QRecentDocs::GetInstance()) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(650, 260), wxLC_REPORT | wxLC_SINGLE_SEL);
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  m_progress = new wxStaticText(this, kIdProgress, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
  top->Add(m_progress, 0, wxEXPAND | wxLEFT | wxRIGHT, 18);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  m_count = new wxStaticText(this, kIdCount, "0");
  bottom->Add(m_count, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 18);
  bottom->AddStretchSpacer(1);
  m_fill = new wxButton(this, kIdFill, "ids_dlg_fill");
  bottom->Add(m_fill, 0, wxRIGHT, 6);
  m_stop = new wxButton(this, kIdStop, "ids_dlg_stop_search");
  bottom->Add(m_stop, 0, wxRIGHT, 30);
  // Fill and Stop are enabled in turn; ShowSearching keeps it so from here on.
  m_stop->Disable();
  auto* ok = new wxButton(this, wxID_OK, "ids_dlg_ok");
  ok->SetDefault();
  bottom->Add(ok, 0, wxRIGHT, 6);
  bottom->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  Centre();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFill(); }, kIdFill);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStop(); }, kIdStop);
  // The timer sends its events to the dialog, so the destructor stops and deletes it before the
  // dialog is gone.
  m_timer = new wxTimer(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnSearchTimer(); }, m_timer->GetId());
}

QDlgRecentDocs::~QDlgRecentDocs() {
  m_timer->Stop();
  delete m_timer;
  // A search still running ends with the dialog; the list stays as it was.
  m_docs->CancelFill();
}

bool QDlgRecentDocs::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  QTranslator* translator = QTranslator::GetTranslator();
  auto heading = [translator](const wchar_t* key) {
    return wxString((translator ? translator->TranslateDialogString(key) : CString(key)).GetString());
  };
  // Takes the columns away as well as the rows, so that a repeated initialisation does not add
  // them twice.
  m_list->ClearAll();
  // Starting widths only, in shares of 3, 5 and 2: a client width of 600 gives 180, 300 and 120.
  // FillList sets the final ones.
  const int width = m_list->GetClientSize().x;
  m_list->AppendColumn(heading(L"ids_dlg_recent_date"), wxLIST_FORMAT_LEFT, width * 3 / 10);
  m_list->AppendColumn(heading(L"ids_dlg_recent_name"), wxLIST_FORMAT_LEFT, width * 5 / 10);
  m_list->AppendColumn(heading(L"ids_dlg_recent_path"), wxLIST_FORMAT_LEFT, width * 2 / 10);
  FillList();
  Centre();  // as wide as its list wants now
  return ok;
}

void QDlgRecentDocs::OnFill() {
  if (m_docs->IsFilling()) return;
  m_docs->StartFill();
  ShowSearching(true);
  m_timer->Start(100);
}

void QDlgRecentDocs::OnStop() {
  // The rows are not rebuilt here: a stopped search leaves the list as it stood.
  m_timer->Stop();
  m_docs->CancelFill();
  ShowSearching(false);
}

void QDlgRecentDocs::OnSearchTimer() {
  // Until the search has finished, each tick only refreshes the progress line; without progress to
  // show, the line keeps its last text.
  if (m_docs->FinishFill()) {
    m_timer->Stop();
    ShowSearching(false);
    FillList();
    return;
  }
  const QRecentDocs::Progress* progress = m_docs->GetProgress();
  if (!progress) return;
  CString line = QTranslator::GetTranslator()->TranslateString(L"ids_recent_docs_searching");
  line.Replace(L"{folder}", FileSys::ToSystemText(progress->GetFolder()));
  line.Replace(L"{count}", FormatString(L"%d", static_cast<int>(progress->GetFound())));
  m_progress->SetLabel(wxString(line.GetString()));
}

void QDlgRecentDocs::ShowSearching(bool searching) {
  // The button pressed is disabled now: the keyboard stays in the dialog (so that
  // Escape still ends it), with Stop while searching, with the list found afterwards.
  wxWindow* focus = wxWindow::FindFocus();
  // The focus moves only if it was on one of the two buttons, nowhere, or outside this dialog. A
  // user who is in the list while the search ends stays there.
  const bool handOn = !focus || focus == m_fill || focus == m_stop || wxGetTopLevelParent(focus) != this;
  m_fill->Enable(!searching);
  m_stop->Enable(searching);
  if (handOn) {
    if (searching)
      m_stop->SetFocus();
    else
      m_list->SetFocus();
  }
  if (!searching) m_progress->SetLabel(wxString());
}

void QDlgRecentDocs::FillList() {
  // The files of File > Recent Files are listed from the start, beside those a search
  // found.
  CAppCore* app = CAppCore::Get();
  const QRecentDocs::Files files =
      QRecentDocs::WithRecentFiles(m_docs->GetFiles(), app ? app->GetRecentFiles().GetPaths() : std::vector<CString>());
  // Removes the rows but leaves the columns, which the widths below rely on.
  m_list->DeleteAllItems();
  long row = 0;
  for (const QUtilsIO::FileNameTime& file : files) {
    const long item = m_list->InsertItem(row++, wxString(QRecentDocs::FormatDate(file.m_time).GetString()));
    // The path as the file system writes it.
    m_list->SetItem(item, 1, WxPathText(QUtilsIO::Path2Filename(file.m_name)));
    m_list->SetItem(item, 2, WxPathText(file.m_name));
  }
  // Each column as wide as its longest entry or its heading; an empty list keeps the
  // columns' shares of its width.
  const int shares[] = {3, 5, 2};
  int total = 0;
  for (int column = 0; column < m_list->GetColumnCount() && column < 3; ++column) {
    // Both automatic widths have to be applied to be measured; the widest candidate is then set
    // for good. In an empty list the content counts as 0 and the share takes its place.
    m_list->SetColumnWidth(column, wxLIST_AUTOSIZE);
    const int content = files.empty() ? 0 : m_list->GetColumnWidth(column);
    m_list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    const int heading = m_list->GetColumnWidth(column);
    const int share = files.empty() ? m_list->GetClientSize().x * shares[column] / 10 : 0;
    m_list->SetColumnWidth(column, std::max({content, heading, share}));
    total += m_list->GetColumnWidth(column);
  }
  if (!files.empty() && m_list->GetColumnCount() >= 3) {
    // The window widens (within the screen) until the paths show whole; room left over
    // goes to the path column.
    const int wanted = total + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list) + FromDIP(4);
    // The reserve for the vertical scroll bar is part of the wanted width, so that its appearing
    // does not cut into the path column.
    const int missing = wanted - m_list->GetClientSize().x;
    if (missing > 0) {
      const wxRect area = ScreenWorkArea(this);
      // With 250 missing, a 700 wide dialog on an 800 wide work area grows to 800 only; the list
      // then has to scroll sideways.
      const int width = std::min(GetSize().x + missing, area.width);
      if (width > GetSize().x) {
        SetSize(width, GetSize().y);
        Layout();
        const wxRect place = GetScreenRect();
        // GetRight is the last pixel inside, hence the + 1: on an area from 0 to 1919 an 800 wide
        // window moves to x 1120. The left edge wins if both cannot fit.
        if (place.GetRight() > area.GetRight() || place.x < area.x)
          Move(std::max(area.x, area.GetRight() + 1 - place.width), place.y);
      }
    }
    // Measured anew, since the window may have grown; a negative value means the columns are still
    // wider than the list, and they stay so.
    const int spare = m_list->GetClientSize().x - wanted;
    if (spare > 0) m_list->SetColumnWidth(2, m_list->GetColumnWidth(2) + spare);
  }
  m_count->SetLabel(wxString::Format("%d", m_list->GetItemCount()));
}
