/*
 * Shows a message in a modal box that ends itself, by timer or by mouse movement. ShowModal
 * converts m_text through LibraryMarkupToWx, wraps it, places the box and starts the timer;
 * OnTimer and OnMotion count their events and close with wxID_CANCEL at their limits. m_text must
 * therefore be set before ShowModal runs.
 */
#include "DlgEcho.h"

#include <wx/app.h>
#include <wx/sizer.h>

#include <regex>
#include <string>

QDlgEcho::QDlgEcho(wxWindow* parent)
    : wxDialog(parent ? parent : wxTheApp->GetTopWindow(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE),
      m_timer(this) {
  SetBackgroundColour(wxColour(247, 220, 111));
  const wxSize box = ConvertDialogToPixels(wxSize(277, 49));
  m_label = new wxStaticText(this, 1364, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
  m_label->SetForegroundColour(*wxBLUE);
  m_label->SetFont(wxFontInfo(24).Bold());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddStretchSpacer();
  sizer->Add(m_label, 0, wxALIGN_CENTRE | wxALL, 4);
  sizer->AddStretchSpacer();
  SetSizer(sizer);
  SetSize(box);
  Bind(wxEVT_TIMER, &QDlgEcho::OnTimer, this);
  Bind(wxEVT_MOTION, &QDlgEcho::OnMotion, this);
  // Mouse events do not propagate to the parent, so movement over the label needs its own binding
  // to count.
  m_label->Bind(wxEVT_MOTION, &QDlgEcho::OnMotion, this);
}

int QDlgEcho::ShowModal() {
  const wxSize box = GetSize();
  // Markup that wx cannot parse, such as an unclosed tag, falls back to the raw text with its tags
  // visible.
  if (!m_label->SetLabelMarkup(LibraryMarkupToWx(m_text))) m_label->SetLabelText(wxString(m_text.GetString()));
  m_label->Wrap(box.x - 16);
  if (wxWindow* owner = GetParent()) SetPosition(owner->GetScreenPosition() + owner->GetClientAreaOrigin());
  SetSize(box);  // the box keeps its size; a long text wraps inside it
  Layout();
  // Both counts restart so that the same dialog can be shown again.
  m_ticks = 0;
  m_moves = 0;
  m_timer.Start(kTimerMs);
  const int result = wxDialog::ShowModal();
  m_timer.Stop();
  return result;
}

void QDlgEcho::OnTimer(wxTimerEvent&) {
  // EndModal is valid only while the dialog is modal, hence the IsModal check.
  if (++m_ticks >= kTicks && IsModal()) EndModal(wxID_CANCEL);
}

void QDlgEcho::OnMotion(wxMouseEvent& event) {
  if (++m_moves >= kMoves && IsModal()) EndModal(wxID_CANCEL);
  event.Skip();
}

wxString LibraryMarkupToWx(const CString& text) {
  const std::wstring src = text.GetString();
  std::wstring out;
  const std::wregex tag(LR"(<(/?)(\w+)([^>]*?)(/?)>)");
  // Text between tags: the library's entities read, then all escaped for Pango.
  auto escape = [](const std::wstring& s) {
    std::wstring e;
    for (size_t i = 0; i < s.size(); ++i) {
      wchar_t c = s[i];
      if (c == L'&') {
        static const std::pair<const wchar_t*, wchar_t> kEntities[] = {
            {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&apos;", L'\''}, {L"&quot;", L'"'}};
        for (const auto& [name, value] : kEntities) {
          const size_t length = wcslen(name);
          if (s.compare(i, length, name) == 0) {
            c = value;
            // The loop's ++i takes the last character: for "&lt;" i moves by 3 here, then by 1. An
            // unknown entity keeps its ampersand, which is escaped below.
            i += length - 1;
            break;
          }
        }
      }
      if (c == L'&') e += L"&amp;";
      else if (c == L'<') e += L"&lt;";
      else if (c == L'>') e += L"&gt;";
      else e += c;
    }
    return e;
  };
  size_t pos = 0;
  for (std::wsregex_iterator it(src.begin(), src.end(), tag), end; it != end; ++it) {
    const auto& m = *it;
    // position() counts from the start of src for later matches too, so subtracting pos gives the
    // length of the text between tags.
    out += escape(src.substr(pos, m.position() - pos));
    pos = m.position() + m.length();
    const bool closing = m[1].length() > 0;
    const std::wstring name = m[2];
    const std::wstring attrs = m[3];
    if (name == L"LineBreak") {
      out += L"\n";
    } else if (name == L"Bold") {
      out += closing ? L"</b>" : L"<b>";
    } else if (name == L"Italic") {
      out += closing ? L"</i>" : L"<i>";
    } else if (name == L"Underline") {
      out += closing ? L"</u>" : L"<u>";
    } else if (name == L"Run" || name == L"Span") {
      if (closing) {
        out += L"</span>";
      } else {
        std::wsmatch c;
        const std::wregex colour(LR"(Foreground\s*=\s*['"]([#\w]+)['"])");
        // Without a colour a plain span still opens, because the closing tag is written regardless
        // and needs a partner.
        out += std::regex_search(attrs, c, colour) ? L"<span foreground='" + std::wstring(c[1]) + L"'>" : L"<span>";
      }
    }
  }
  out += escape(src.substr(pos));
  return wxString(out);
}
