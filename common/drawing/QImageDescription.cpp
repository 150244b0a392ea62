/*
 * Holds one image as its file bytes, their Base64 text and the decoded picture. Loading a file
 * goes from bytes to picture to text, while reading XML goes from text to bytes to picture. Both
 * ways begin with Reset, which also drops the cached hash, so the hash never describes older text.
 * SaveToXml writes the text, whereas SaveToPath encodes the decoded picture. Pixel sizes and
 * drawing need that picture and only log when there is none.
 */
#include "drawing/QImageDescription.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

#include <cairo.h>

#include "DC.h"
#include "FileSys.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"

const wchar_t* const QImageDescription::kLogSource = L"..\\common\\QImageDescription";
const wchar_t* const QImageDescription::kElemImgDesc = L"imgDesc";

namespace {

const wchar_t* const kAttrGuid = L"lG";
// Read only when "lG" is missing or empty; SaveToXml writes "lG" in either case.
const wchar_t* const kAttrLastGuid = L"lastGuid";
const wchar_t* const kAttrType = L"imgType";

constexpr COLORREF kPlaceholderColor = 0x808080;

// Callers pass __LINE__, so the log tells which branch failed even when no text goes with it.
void Log(int line, const CString& text = CString()) {
  QLogger::Log(10, text, QImageDescription::kLogSource, line, QLogger::GetProductVersion());
}

CString Base64(const std::vector<std::uint8_t>& bytes) {
  return CMarkup::EncodeBase64(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

QImageDescription::QImageDescription() = default;

QImageDescription::~QImageDescription() = default;

// Leaves m_guid and m_name alone, so a record whose load failed still has its identity and the
// name it was given.
void QImageDescription::Reset() {
  m_type = 0;
  m_image.Clear();
  m_size = 0;
  m_data.Empty();
  m_raw.clear();
  m_hash = 0;
}

// Several spellings share one code, so GetExtension need not give the input back: "JPEG" becomes
// kImageJpeg, which returns as "jpg".
int QImageDescription::TypeFromExtension(const CString& ext) {
  CString e = ext;
  e.MakeLower();
  if (e == L"bmp" || e == L"dib") return kImageBmp;
  if (e == L"gif") return kImageGif;
  if (e == L"jpg" || e == L"jpeg" || e == L"jpe") return kImageJpeg;
  if (e == L"png") return kImagePng;
  if (e == L"tif" || e == L"tiff") return kImageTiff;
  if (e == L"wmf") return kImageWmf;
  if (e == L"jp2" || e == L"j2k") return kImageJpeg2000;
  if (e == L"mng") return kImageMng;
  return kImageUnknown;
}

CString QImageDescription::GetExtension(int type) {
  switch (type) {
    case kImageBmp: return L"bmp";
    case kImageGif: return L"gif";
    case kImageJpeg: return L"jpg";
    case kImagePng: return L"png";
    case kImageTiff: return L"tif";
    case kImageWmf: return L"wmf";
    case kImageJpeg2000: return L"jp2";
    case kImageMng: return L"mng";
    default: return CString();
  }
}

CString QImageDescription::GetExtension() const { return GetExtension(m_type); }

// A missing file, a failed open, a read error and an exception while reading end in the same
// logged reset. An empty file counts as read here and is turned down later by Decode, which
// refuses zero bytes.
bool QImageDescription::LoadFromFile(const CString& path) {
  std::vector<std::uint8_t> bytes;
  bool read = false;
  if (FileSys::IsFile(path)) {
    try {
      std::ifstream in(FileSys::ToFsPath(path), std::ios::binary);
      if (in) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        read = !in.bad();
      }
    } catch (const std::exception&) {
      read = false;
    }
  }
  if (!read) {
    Log(__LINE__, path);
    Reset();
    return false;
  }
  return LoadFromBytes(bytes, QUtilsIO::Path2Filename(path), TypeFromExtension(QUtilsIO::GetFileExtension(path)));
}

// bytes must not be this record's own GetRawBytes(), because Reset clears that vector before it is
// copied.
bool QImageDescription::LoadFromBytes(const std::vector<std::uint8_t>& bytes, const CString& name, int typeHint) {
  Reset();
  m_name = name;
  // The content tells the format; the extension only where the content does not.
  int type = DetectImageFormat(bytes.data(), bytes.size());
  if (type == kImageUnknown) type = typeHint;
  if (type == kImageUnknown) Log(__LINE__, name);
  m_raw = bytes;
  m_type = type;
  if (!Decode()) {
    Log(__LINE__, name);
    Reset();
    return false;
  }
  if (m_type == kImageBmp) {
    // A bitmap is kept as PNG: the same pixels in a fraction of the bytes.
    std::vector<std::uint8_t> png;
    if (!m_image.Encode(kImagePng, png)) {
      Log(__LINE__, name);
      Reset();
      return false;
    }
    m_raw = std::move(png);
    m_type = kImagePng;
    // Decoding again makes m_image come from the PNG bytes now stored. m_name is not changed, so a
    // record named "a.bmp" can hold type kImagePng.
    if (!Decode()) {
      Reset();
      return false;
    }
  }
  // Size and text are taken only here, because the conversion above may have replaced m_raw.
  m_size = static_cast<int>(m_raw.size());
  m_data = Base64(m_raw);
  return true;
}

bool QImageDescription::Decode() {
  m_image.Clear();
  if (m_raw.empty() || !m_image.Decode(m_raw.data(), m_raw.size(), m_type)) return false;
  // A type reported by the decoded image outranks the one passed in, so m_type can differ after
  // this call from the extension or the XML attribute.
  if (m_image.GetType() != kImageUnknown) m_type = m_image.GetType();
  return true;
}

// When the data does not decode, the text, bytes and type stay in the record, so SaveToXml can
// still write the data back; only the picture is lacking.
void QImageDescription::FromXml(CMarkup* reader) {
  if (!reader) return;
  Reset();
  m_guid = reader->GetAttrib(kAttrGuid);
  if (m_guid.IsEmpty()) m_guid = reader->GetAttrib(kAttrLastGuid);
  if (m_guid.IsEmpty()) Log(__LINE__);
  const CString type = reader->GetAttrib(kAttrType);
  if (type.IsEmpty()) Log(__LINE__);
  m_type = QUtilsConvert::String2Int(type);
  m_data = reader->GetData();
  m_data.Trim();
  if (m_data.IsEmpty()) {
    Log(__LINE__);
    return;
  }
  m_raw = CMarkup::DecodeBase64(m_data);
  m_size = static_cast<int>(m_raw.size());
  if (!Decode()) Log(__LINE__, m_guid);
}

void QImageDescription::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  writer->AddElem(kElemImgDesc, m_data);
  writer->SetAttrib(kAttrGuid, m_guid);
  writer->SetAttrib(kAttrType, m_type);
}

// Computed at first use and then kept. The | 1 keeps a real hash from being 0, which means not yet
// computed: a hash of 6 is stored as 7.
std::size_t QImageDescription::DataHash() const {
  if (m_hash == 0) m_hash = std::hash<std::wstring_view>()(std::wstring_view(m_data.GetString(), m_data.GetLength())) | 1;
  return m_hash;
}

// The lengths are compared first because they cost least, then the cached hashes, which pay off
// when one record is compared with many. The full comparison must stay, since different texts can
// share a hash.
bool QImageDescription::IsSameImage(const QImageDescription& other) const {
  if (m_size != other.m_size || m_data.GetLength() != other.m_data.GetLength()) return false;
  if (DataHash() != other.DataHash()) return false;
  return m_data == other.m_data;
}

int QImageDescription::GetWidth() const {
  if (!m_image.IsValid()) {
    Log(__LINE__);
    return 0;
  }
  return m_image.GetWidth();
}

int QImageDescription::GetHeight() const {
  if (!m_image.IsValid()) {
    Log(__LINE__);
    return 0;
  }
  return m_image.GetHeight();
}

void QImageDescription::Draw(CDC* dc, const RECT& rect) const {
  if (!dc) return;
  if (!m_image.IsValid()) {
    Log(__LINE__);
    return;
  }
  // The surface is owned here and must be destroyed after drawing; a null one leads to the frame
  // below.
  if (cairo_surface_t* surface = m_image.CreateCairoSurface()) {
    dc->DrawSurface(surface, rect);
    cairo_surface_destroy(surface);
    return;
  }
  // A metafile has no pixels: a crossed grey frame stands in for it.
  CPen pen(PS_SOLID, 0, kPlaceholderColor);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(rect.left, rect.top);
  dc->LineTo(rect.right, rect.top);
  dc->LineTo(rect.right, rect.bottom);
  dc->LineTo(rect.left, rect.bottom);
  dc->LineTo(rect.left, rect.top);
  // The frame has just closed at the top left corner, so this line is already the first diagonal;
  // the second needs its own MoveTo.
  dc->LineTo(rect.right, rect.bottom);
  dc->MoveTo(rect.right, rect.top);
  dc->LineTo(rect.left, rect.bottom);
  // The former pen goes back before the local one is destroyed, so the context does not keep a
  // deleted pen.
  dc->SelectObject(old);
}

bool QImageDescription::SaveToPath(const CString& path) const {
  if (!m_image.IsValid()) {
    Log(__LINE__, path);
    return false;
  }
  ImageStatus status = ImageStatus::Ok;
  // Save encodes into memory first and replaces the file only when that worked.
  if (!m_image.Save(FileSys::ToFsPath(path), m_type, RasterImage::kDefaultJpegQuality, &status)) {
    Log(__LINE__, FormatString(L"%s (%d)", path.GetString(), static_cast<int>(status)));
    return false;
  }
  return true;
}
