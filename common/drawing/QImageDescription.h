#pragma once
// QImageDescription: the data of one raster image that images of a document show. The
// document's repository holds one record per image file and hands it to every image
// that names its GUID; in the file it is an element "imgDesc" whose data is the file's
// bytes as Base64 ("lG" the GUID, "imgType" the format code). The bytes are kept as they
// were read, so a file written back is the file that was inserted.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CString.h"
#include "Collections.h"
#include "Geometry.h"
#include "RasterImage.h"

class CDC;
class CMarkup;

class QImageDescription : public CObject {
 public:
  static const wchar_t* const kLogSource;
  static const wchar_t* const kElemImgDesc;  // "imgDesc"

  QImageDescription();
  ~QImageDescription() override;
  QImageDescription(const QImageDescription&) = delete;
  QImageDescription& operator=(const QImageDescription&) = delete;

  void SetLastGuid(const CString& guid) { m_guid = guid; }
  const CString& GetLastGuid() const { return m_guid; }
  const CString& GetName() const { return m_name; }
  // Format code: 1 BMP, 2 GIF, 3 JPEG, 4 PNG, 6 TIFF, 10 WMF, 11 JPEG 2000, 17 MNG.
  int GetImageType() const { return m_type; }
  int GetByteSize() const { return m_size; }
  const CString& GetData() const { return m_data; }
  const std::vector<std::uint8_t>& GetRawBytes() const { return m_raw; }
  bool HasImage() const { return m_image.IsValid(); }
  const RasterImage& GetImage() const { return m_image; }

  // Reads an image file: its bytes, their Base64 text, the format (from the content,
  // else from the extension) and the decoded image; a BMP is kept as PNG. False (logged)
  // when the file cannot be read or decoded; the record is then left empty.
  bool LoadFromFile(const CString& path);
  // The same from bytes in memory; name is what IsSameImage and the lists show.
  bool LoadFromBytes(const std::vector<std::uint8_t>& bytes, const CString& name, int typeHint);

  // The element "imgDesc" the reader stands on; missing parts are logged, and the data is
  // decoded.
  void FromXml(CMarkup* reader);
  // Adds the element "imgDesc" at the writer's level.
  void SaveToXml(CMarkup* writer) const;

  // The same image data: the same number of bytes and the same Base64 text throughout.
  bool IsSameImage(const QImageDescription& other) const;

  // Pixel size of the decoded image; without one 0 (logged).
  int GetWidth() const;
  int GetHeight() const;
  // Draws the image stretched into the rectangle (logical units, through every transform
  // of the context); without an image it is logged and nothing is drawn.
  void Draw(CDC* dc, const RECT& rect) const;
  // The number of bytes the Base64 text holds.
  int GetDataSize() const { return m_data.GetLength() * 3 / 4; }
  // Writes the image, in its own format, to the file: encoded first, and the file is
  // replaced whole only when that worked. False (logged) otherwise; the old file stays.
  bool SaveToPath(const CString& path) const;
  // "bmp", "gif", "jpg", "png", "tif", "wmf", "jp2", "mng" by format; otherwise empty.
  CString GetExtension() const;
  static CString GetExtension(int type);
  // The format code of a file extension (any letter case, without the dot); 0 when unknown.
  static int TypeFromExtension(const CString& ext);

 private:
  void Reset();
  // Decodes the raw bytes into the image; false when that fails.
  bool Decode();
  std::size_t DataHash() const;

  CString m_guid;
  int m_type = 0;
  RasterImage m_image;
  CString m_name;
  int m_size = 0;
  CString m_data;                   // Base64 of the raw bytes
  std::vector<std::uint8_t> m_raw;  // the file's bytes
  mutable std::size_t m_hash = 0;   // of m_data, 0 until needed
};
