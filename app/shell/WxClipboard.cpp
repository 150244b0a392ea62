/*
 * Carries content between byte vectors and wx data objects, and answers availability from a cache.
 * FormatOf and MakeObject give a format name its system format and its object, for putting and
 * taking alike. Refresh sends a query whose answer arrives later in OnFormats, which rebuilds
 * m_available from the names in m_known; a successful SetContent updates both sets itself. Opened
 * brackets each put or take, so the clipboard is closed again on early returns too.
 */
#include "WxClipboard.h"

#include <wx/dataobj.h>

#include <memory>

namespace {

// Opens the clipboard for the lifetime of the object.
class Opened {
 public:
  Opened() : m_open(wxTheClipboard->Open()) {}
  ~Opened() {
    // Closes only what this object opened; after a failed Open there is nothing to release.
    if (m_open) wxTheClipboard->Close();
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  bool IsOpen() const { return m_open; }

 private:
  bool m_open;
};

wxDataFormat FormatOf(const std::string& name) {
  if (name == IClipboard::kText) return wxDataFormat(wxDF_UNICODETEXT);
  if (name == IClipboard::kFiles) return wxDataFormat(wxDF_FILENAME);
  // GTK's bitmap format is the PNG picture itself.
  if (name == IClipboard::kPng) return wxDataFormat(wxDF_BITMAP);
  return wxDataFormat(wxString::FromUTF8(name));
}

// The data object that puts or takes one format.
wxDataObjectSimple* MakeObject(const std::string& name, const std::vector<std::uint8_t>* bytes) {
  if (name == IClipboard::kText) {
    auto* text = new wxTextDataObject;
    if (bytes) text->SetText(wxString::FromUTF8(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    return text;
  }
  if (name == IClipboard::kFiles) {
    auto* files = new wxFileDataObject;
    if (bytes) {
      std::vector<CString> paths;
      MemoryClipboard lines;
      lines.SetData(IClipboard::kFiles, *bytes);
      lines.GetFiles(paths);
      for (const CString& p : paths) files->AddFile(wxString(p.GetString()));
    }
    return files;
  }
  // PNG lands here too: its bytes travel unchanged under the bitmap format.
  auto* custom = new wxCustomDataObject(FormatOf(name));
  if (bytes) custom->SetData(bytes->size(), bytes->data());
  return custom;
}

}  // namespace

WxClipboard::WxClipboard() {
  m_sink.Bind(wxEVT_CLIPBOARD_CHANGED, &WxClipboard::OnFormats, this);
  m_known = {kText, kFiles, kPng, kSvg};
}

WxClipboard::~WxClipboard() { m_sink.Unbind(wxEVT_CLIPBOARD_CHANGED, &WxClipboard::OnFormats, this); }

bool WxClipboard::IsFormatAvailable(const std::string& format) const {
  // A name first asked about: the system is asked again, this time about it too.
  if (m_known.insert(format).second) const_cast<WxClipboard*>(this)->Refresh();
  return m_available.count(format) != 0;
}

void WxClipboard::Refresh() {
  if (wxTheClipboard) wxTheClipboard->IsSupportedAsync(&m_sink);
}

void WxClipboard::OnFormats(wxClipboardEvent& event) {
  m_available.clear();
  // Only names in m_known are tested, so a format not yet asked about or put stays unreported.
  for (const std::string& name : m_known)
    if (event.SupportsFormat(FormatOf(name))) m_available.insert(name);
}

bool WxClipboard::SetContent(const Content& content) {
  if (content.empty()) return false;
  Opened clipboard;
  if (!clipboard.IsOpen()) return false;
  auto* all = new wxDataObjectComposite;
  // The first item becomes the preferred format, because the composite is still empty when it is
  // added.
  for (const auto& [name, bytes] : content) all->Add(MakeObject(name, &bytes), all->GetFormatCount() == 0);
  // The clipboard owns the data, also on failure.
  if (!wxTheClipboard->SetData(all)) return false;
  m_available.clear();
  for (const auto& item : content) {
    // Without this the next OnFormats would drop the name, as it tests known names only.
    m_known.insert(item.first);
    m_available.insert(item.first);
  }
  return true;
}

bool WxClipboard::GetData(const std::string& format, std::vector<std::uint8_t>& bytes) const {
  Opened clipboard;
  if (!clipboard.IsOpen() || !wxTheClipboard->IsSupported(FormatOf(format))) return false;
  std::unique_ptr<wxDataObjectSimple> data(MakeObject(format, nullptr));
  if (!wxTheClipboard->GetData(*data)) return false;
  // The object's concrete type picks the conversion back: text through TextBytes, files as one
  // UTF-8 path per line, the rest as raw bytes. Files /a and /b become "/a\n/b\n".
  if (auto* text = dynamic_cast<wxTextDataObject*>(data.get())) {
    bytes = TextBytes(CString(text->GetText().wc_str()));
  } else if (auto* files = dynamic_cast<wxFileDataObject*>(data.get())) {
    std::string lines;
    for (const wxString& f : files->GetFilenames()) lines += f.ToStdString(wxConvUTF8) + "\n";
    bytes.assign(lines.begin(), lines.end());
  } else {
    auto* custom = static_cast<wxCustomDataObject*>(data.get());
    const auto* begin = static_cast<const std::uint8_t*>(custom->GetData());
    bytes.assign(begin, begin + custom->GetSize());
  }
  return true;
}
