#pragma once
// The system clipboard for the shared library. The program's own format names are
// custom wx data formats, so another running copy of the program finds the data under
// the same name; text, file lists and PNG pictures are the system's standard formats,
// SVG goes under its media type.
//
// What the clipboard offers is kept here and asked for in the background, never by
// opening the clipboard in an update handler (on GTK that runs a nested event loop):
// a put knows its formats, and Refresh (the program calls it when it becomes active)
// asks the system for the formats and keeps the answer when it comes. A format name
// first asked about counts as absent until that answer.
#include <wx/clipbrd.h>
#include <wx/event.h>

#include <set>
#include <string>

#include "Clipboard.h"

class WxClipboard : public IClipboard {
 public:
  WxClipboard();
  ~WxClipboard() override;

  bool IsFormatAvailable(const std::string& format) const override;
  bool SetContent(const Content& content) override;
  bool GetData(const std::string& format, std::vector<std::uint8_t>& bytes) const override;

  // Asks the system what the clipboard offers now; the answer replaces the cache.
  void Refresh();

 private:
  void OnFormats(wxClipboardEvent& event);

  wxEvtHandler m_sink;
  // The names asked about or put, and those the clipboard offers.
  mutable std::set<std::string> m_known;
  std::set<std::string> m_available;
};
