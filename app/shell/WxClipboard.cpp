#include "WxClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

// Opens the clipboard for the lifetime of the object.
class Opened {
 public:
  Opened() : m_open(wxTheClipboard->Open()) {}
  ~Opened() {
    if (m_open) wxTheClipboard->Close();
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  bool IsOpen() const { return m_open; }

 private:
  bool m_open;
};

}  // namespace

bool WxClipboard::IsFormatAvailable(const std::string& format) const {
  Opened clipboard;
  return clipboard.IsOpen() && wxTheClipboard->IsSupported(wxDataFormat(wxString::FromUTF8(format)));
}

bool WxClipboard::SetData(const std::string& format, const std::vector<std::uint8_t>& bytes) {
  Opened clipboard;
  if (!clipboard.IsOpen()) return false;
  auto* data = new wxCustomDataObject(wxDataFormat(wxString::FromUTF8(format)));
  data->SetData(bytes.size(), bytes.data());
  return wxTheClipboard->SetData(data);  // the clipboard owns data, also on failure
}

bool WxClipboard::GetData(const std::string& format, std::vector<std::uint8_t>& bytes) const {
  Opened clipboard;
  const wxDataFormat wanted(wxString::FromUTF8(format));
  if (!clipboard.IsOpen() || !wxTheClipboard->IsSupported(wanted)) return false;
  wxCustomDataObject data(wanted);
  if (!wxTheClipboard->GetData(data)) return false;
  const auto* begin = static_cast<const std::uint8_t*>(data.GetData());
  bytes.assign(begin, begin + data.GetSize());
  return true;
}
