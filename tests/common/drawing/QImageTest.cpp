// Images: the data record (file bytes kept byte for byte, Base64 in "imgDesc", format
// from the content, one copy per image in the repository) and the placed image (sizing,
// its element "img", drawing, clipboard paste).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FileSys.h"
#include "LogProbe.h"
#include "Markup.h"
#include "RasterImage.h"
#include "RecordingDC.h"
#include "RecordingPropertyChanger.h"
#include "TestUtil.h"
#include "documents/QDocSxe.h"
#include "documents/Repository.h"
#include "drawing/QImage.h"
#include "drawing/QImageDescription.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// An image whose pixels depend on the seed everywhere, so that it compresses badly.
RasterImage MakeImage(int w, int h, unsigned seed = 1) {
  // The cast comes before the multiplication, so the product is computed in size_t and not in int.
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  unsigned x = seed;
  for (auto& b : rgba) {
    // Unsigned arithmetic wraps around by definition, so a given seed yields the same pixels on
    // each run. The repository test relies on this when it builds its image a second time.
    x = x * 1103515245u + 12345u;
    // The byte is taken from bits 16 to 23 because the low bits of such a generator repeat after a
    // short period, which would let the image compress well.
    b = static_cast<std::uint8_t>(x >> 16);
  }
  // Every fourth byte from index 3 is alpha. Setting it to 255 makes the image opaque, so the
  // random values affect the colours alone.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  RasterImage image;
  EXPECT_TRUE(image.CreateFromRgba(w, h, rgba.data()));
  return image;
}

Bytes Encoded(const RasterImage& image, int format) {
  Bytes out;
  EXPECT_TRUE(image.Encode(format, out));
  return out;
}

Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // The stream iterators take raw bytes without skipping blanks, and binary mode prevents newline
  // translation. A file that cannot be opened gives an empty vector.
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& p, const Bytes& bytes) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement and
  // can be read at once. An empty vector still creates a file of zero length.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

CString Stored(const fs::path& p) { return FileSys::ToStoredPath(p); }

int Logged() { return testutil::LogRecordsFrom("..\\common\\QImageDescription"); }

// A new fixture object is made for each test, so each one works in its own directory and file
// names such as a.png cannot clash between tests.
class QImageFiles : public ::testing::Test {
 protected:
  fs::path Put(const std::string& name, const Bytes& bytes) {
    WriteFile(m_dir / name, bytes);
    return m_dir / name;
  }
  testutil::TempDir m_dir;
};

TEST_F(QImageFiles, RecordKeepsTheFileBytesThroughItsElement) {
  const Bytes png = Encoded(MakeImage(40, 20), kImagePng);
  QImageDescription d;
  ASSERT_TRUE(d.LoadFromFile(Stored(Put("a.png", png))));
  // The record holds the bytes of the file itself and not a new encoding of the decoded pixels;
  // the saved copy can equal the inserted file only because of this.
  EXPECT_EQ(d.GetRawBytes(), png);
  EXPECT_EQ(d.GetByteSize(), static_cast<int>(png.size()));
  EXPECT_EQ(d.GetWidth(), 40);
  EXPECT_EQ(d.GetHeight(), 20);
  // This size is worked out from the length of the Base64 text, padding included. In padded
  // Base64, 10 bytes take 16 characters and give 12, so it can exceed GetByteSize by up to two.
  EXPECT_EQ(d.GetDataSize(), d.GetData().GetLength() * 3 / 4);
  d.SetLastGuid(L"g-1");

  CMarkup xml;
  d.SaveToXml(&xml);
  CMarkup reader(xml.GetDoc());
  ASSERT_TRUE(reader.FindElem(L"imgDesc"));
  EXPECT_EQ(reader.GetAttrib(L"lG"), CString(L"g-1"));
  EXPECT_EQ(reader.GetAttrib(L"imgType"), CString(L"4"));
  QImageDescription back;
  back.FromXml(&reader);
  EXPECT_EQ(back.GetLastGuid(), CString(L"g-1"));
  EXPECT_EQ(back.GetRawBytes(), png);
  EXPECT_EQ(back.GetWidth(), 40);
  // The records are the same image although one came from a file and the other from an element.
  EXPECT_TRUE(back.IsSameImage(d));

  // Written back, the file is the file that was inserted.
  ASSERT_TRUE(back.SaveToPath(Stored(m_dir / "out.png")));
  EXPECT_EQ(ReadFile(m_dir / "out.png"), png);

  // The older GUID attribute is read too.
  CMarkup old(CString(L"<imgDesc lastGuid=\"g-2\" imgType=\"4\">") + d.GetData() + L"</imgDesc>");
  ASSERT_TRUE(old.FindElem());
  QImageDescription legacy;
  legacy.FromXml(&old);
  EXPECT_EQ(legacy.GetLastGuid(), CString(L"g-2"));
  EXPECT_TRUE(legacy.HasImage());
}

TEST_F(QImageFiles, FormatComesFromTheContentThenTheExtension) {
  const RasterImage image = MakeImage(8, 8);
  const Bytes jpeg = Encoded(image, kImageJpeg);
  const Bytes png = Encoded(image, kImagePng);
  struct Case {
    const char* name;
    Bytes bytes;
    int type;
    const wchar_t* ext;
  };
  // The content outranks the name: misnamed.gif holds a PNG and is treated as one, and noext needs
  // no extension at all. The extension reported is the usual one for the format, so photo.jpeg
  // gives jpg.
  const Case cases[] = {
      {"photo.JPG", jpeg, kImageJpeg, L"jpg"},
      {"photo.jpeg", jpeg, kImageJpeg, L"jpg"},
      {"misnamed.gif", png, kImagePng, L"png"},
      {"noext", png, kImagePng, L"png"},
      {"scan.bmp", Encoded(image, kImageBmp), kImagePng, L"png"},  // a bitmap is kept as PNG
      {"anim.gif", Encoded(image, kImageGif), kImageGif, L"gif"},
  };
  for (const Case& c : cases) {
    QImageDescription d;
    ASSERT_TRUE(d.LoadFromFile(Stored(Put(c.name, c.bytes)))) << c.name;
    EXPECT_EQ(d.GetImageType(), c.type) << c.name;
    EXPECT_EQ(d.GetExtension(), CString(c.ext)) << c.name;
    // Each saves back in its own format.
    const fs::path out = m_dir / (std::string("back.") + FileSys::ToFsPath(c.ext).string());
    ASSERT_TRUE(d.SaveToPath(Stored(out))) << c.name;
    // The comparison is with the record's bytes and not with the input, because the bitmap was
    // turned into PNG on loading and no longer equals its file.
    EXPECT_EQ(ReadFile(out), d.GetRawBytes()) << c.name;
  }
  // Extensions are matched without regard to case, and the way back gives one fixed spelling, so
  // TIFF comes back as tif.
  EXPECT_EQ(QImageDescription::TypeFromExtension(L"TIFF"), kImageTiff);
  EXPECT_EQ(QImageDescription::GetExtension(kImageTiff), CString(L"tif"));
}

TEST_F(QImageFiles, UnreadableFilesFailAndLeaveTheRecordEmpty) {
  struct Case {
    const char* what;
    fs::path path;
  };
  const Case cases[] = {
      {"missing", m_dir / "none.png"},
      {"not an image", Put("text.png", Bytes{'h', 'e', 'l', 'l', 'o'})},
      {"empty", Put("empty.jpg", Bytes{})},
      {"a folder", m_dir.path()},
  };
  for (const Case& c : cases) {
    QImageDescription d;
    const int logged = Logged();
    EXPECT_FALSE(d.LoadFromFile(Stored(c.path))) << c.what;
    // At least one new record is required, not an exact number, since the ways of failing need not
    // log equally often.
    EXPECT_GT(Logged(), logged) << c.what;
    EXPECT_FALSE(d.HasImage()) << c.what;
    EXPECT_EQ(d.GetByteSize(), 0) << c.what;
    EXPECT_TRUE(d.GetData().IsEmpty()) << c.what;
    EXPECT_EQ(d.GetWidth(), 0) << c.what;
  }
}

TEST_F(QImageFiles, FailedSaveLeavesTheOldFile) {
  const fs::path target = Put("keep.png", Bytes{'o', 'l', 'd'});
  QImageDescription empty;
  // The record has to be checked before the target is opened for writing, as opening it would
  // already cut the old content.
  EXPECT_FALSE(empty.SaveToPath(Stored(target)));
  EXPECT_EQ(ReadFile(target), (Bytes{'o', 'l', 'd'}));
  // Damaged data read from a document: nothing decoded, nothing written.
  CMarkup xml(CString(L"<imgDesc lG=\"g\" imgType=\"4\">AAAA</imgDesc>"));
  ASSERT_TRUE(xml.FindElem());
  QImageDescription damaged;
  damaged.FromXml(&xml);
  // The text is well-formed Base64 but holds no image, so a successful Base64 decoding alone does
  // not make HasImage true.
  EXPECT_FALSE(damaged.HasImage());
  EXPECT_FALSE(damaged.SaveToPath(Stored(target)));
  EXPECT_EQ(ReadFile(target), (Bytes{'o', 'l', 'd'}));
}

TEST_F(QImageFiles, RepositoryStoresEachImageOnce) {
  // Two images that agree in their first 1500 bytes and differ after them.
  Bytes first = Encoded(MakeImage(60, 60, 7), kImagePng);
  // The file must be long enough for a shared beginning of 1500 bytes with a good deal of data
  // after it.
  ASSERT_GT(first.size(), 3000u);
  const fs::path a = Put("a.png", first);
  QImageDescription da, db;
  ASSERT_TRUE(da.LoadFromFile(Stored(a)));
  // The same image under another file name is the same image.
  ASSERT_TRUE(db.LoadFromFile(Stored(Put("copy.png", first))));
  EXPECT_TRUE(da.IsSameImage(db));
  // Change one pixel of the last row: the data differs only near the end.
  RasterImage changed = MakeImage(60, 60, 7);
  std::vector<std::uint8_t> rgba = changed.GetRgba();
  // The buffer has 60 * 60 * 4 = 14400 bytes, so index 14396 is the red value of the last pixel.
  // XOR with 0xFF changes any value, and alpha at 14399 stays 255.
  rgba[rgba.size() - 4] ^= 0xFF;
  ASSERT_TRUE(changed.CreateFromRgba(60, 60, rgba.data()));
  const fs::path b = Put("b.png", Encoded(changed, kImagePng));
  QImageDescription dc;
  ASSERT_TRUE(dc.LoadFromFile(Stored(b)));
  // 2000 Base64 characters stand for 1500 bytes. This must hold for the next check to mean
  // something: a comparison of the beginnings alone would take the two images for one.
  ASSERT_EQ(da.GetData().Left(2000), dc.GetData().Left(2000));
  EXPECT_FALSE(da.IsSameImage(dc));

  Repository repo;
  const CString g1 = repo.AddImageFromFile(Stored(a));
  // Adding the copy returns the GUID already given to the first file, so three additions leave two
  // images. A file that cannot be loaded returns an empty GUID and adds nothing.
  const CString g2 = repo.AddImageFromFile(Stored(m_dir / "copy.png"));
  const CString g3 = repo.AddImageFromFile(Stored(b));
  EXPECT_FALSE(g1.IsEmpty());
  EXPECT_EQ(g1, g2);
  EXPECT_NE(g1, g3);
  EXPECT_EQ(repo.GetImagesCount(), 2);
  EXPECT_TRUE(repo.AddImageFromFile(Stored(m_dir / "none.png")).IsEmpty());

  // Written and read back through the "repo" element; a GUID list filters the images.
  CMarkup xml;
  // A null list means no filter and writes all images; the later call passes a list, and only the
  // GUIDs in it are written.
  repo.SaveToXml(&xml, nullptr, false);
  Repository back;
  CMarkup reader(xml.GetDoc());
  ASSERT_TRUE(reader.FindElem(L"repo"));
  back.LoadFromXml(&reader, false);
  ASSERT_EQ(back.GetImagesCount(), 2);
  EXPECT_EQ(back.GetImageDesc(g3)->GetRawBytes(), ReadFile(b));
  const std::vector<CString> only{g3};
  CMarkup filtered;
  repo.SaveToXml(&filtered, &only, false);
  EXPECT_EQ(filtered.GetDoc().Find(g1), -1);
  EXPECT_NE(filtered.GetDoc().Find(g3), -1);
}

TEST(QImage, InitSizesFromThePixels) {
  struct Case {
    int w, h, maxSize;
    CRect expected;
  };
  // A side is first sized at 254 units for 96 pixels, so 400 pixels give about 1058. With a limit
  // of 1000 the longer side shrinks to 1000 and the other to 500; with 2000 the size stays, and
  // the half sides are 529 and 265. The rectangle is centred on its old position.
  const Case cases[] = {
      {400, 200, 1000, CRect(-500, -250, 500, 250)},
      {400, 200, 50, CRect(-500, -250, 500, 250)},  // out of range counts as 1000
      {200, 400, 1000, CRect(-250, -500, 250, 500)},
      {96, 48, 1000, CRect(-127, -64, 127, 64)},     // small enough to keep its size
      {400, 200, 2000, CRect(-529, -265, 529, 265)},
      {400, 200, 20000, CRect(-500, -250, 500, 250)},
  };
  for (const Case& c : cases) {
    QImageDescription d;
    ASSERT_TRUE(d.LoadFromBytes(Encoded(MakeImage(c.w, c.h), kImagePng), L"x.png", 0));
    // The image works with a pointer to the record, so the record is declared first and outlives
    // it. As it is on the stack, the image must not delete it.
    QImage image(CRect(0, 0, 0, 0), &d);
    image.Init(c.maxSize);
    EXPECT_EQ(image.GetPosition(), c.expected) << c.w << "x" << c.h << " " << c.maxSize;
    // The ratio is width to height in thousandths: 400 by 200 gives 2000 and 200 by 400 gives 500.
    EXPECT_EQ(image.GetRatio(), MulDiv(1000, c.w, c.h));
  }
  // Undecodable data has no size: the image stays as it was.
  QImageDescription empty;
  QImage image(CRect(10, 10, 10, 10), &empty);
  image.Init(1000);
  EXPECT_EQ(image.GetPosition(), CRect(10, 10, 10, 10));
  EXPECT_EQ(image.GetRatio(), 1);
}

TEST(QImage, ElementRoundTripThroughADocument) {
  QDocSxe page(nullptr);
  page.AddLayer(L"0");
  auto* d = new QImageDescription();
  ASSERT_TRUE(d->LoadFromBytes(Encoded(MakeImage(30, 10), kImagePng), L"x.png", 0));
  // From here on the repository holds the record, and the test does not delete it. The returned
  // GUID is what links a placed image to its data.
  const CString guid = page.GetRepository()->AddImage(d);

  QImage image(CRect(-300, -100, 300, 100), d);
  // The constructor receives only the record, so the GUID is set separately; without it the
  // element could not lead back to the image.
  image.SetLastGuid(guid);
  image.ToggleHorizontal(0);
  bool changed = false;
  image.ChangeProperty(PROP_ROTATION_ANGLE, L"3700", changed, 0);
  EXPECT_EQ(image.GetAngle(), 100);
  CMarkup xml;
  image.SaveToXml(&xml);
  const CString text = xml.GetDoc();
  EXPECT_NE(text.Find(CString(L"<img lG=\"") + guid + L"\" preserveAspect=\"1\" h=\"1\" a=\"100\" left=\"-300\""), -1)
      << text.GetString();

  CMarkup reader(text);
  ASSERT_TRUE(reader.FindElem());
  auto* read = dynamic_cast<QImage*>(page.ProcessXmlElement(L"img", &reader, 0));
  ASSERT_NE(read, nullptr);
  // The same pointer is expected: the page looks the GUID up in its own repository and shares the
  // stored record instead of copying it.
  EXPECT_EQ(read->GetDescription(), d);
  // The element in this test comes from an image that was never passed through Init, so the ratio
  // follows from the 30 by 10 pixels on reading.
  EXPECT_EQ(read->GetRatio(), 3000);
  EXPECT_EQ(read->GetFlipHor(), 1);
  EXPECT_EQ(read->GetFlipVer(), 0);
  EXPECT_EQ(read->GetPosition(), CRect(-300, -100, 300, 100));
  CMarkup again;
  read->SaveToXml(&again);
  EXPECT_EQ(again.GetDoc(), text);

  // Keep aspect is on only for "1"; an unknown GUID keeps the image and its GUID.
  CMarkup other(CString(L"<img lG=\"unknown\" preserveAspect=\"0\" left=\"0\" top=\"0\" right=\"10\" bottom=\"10\"/>"));
  ASSERT_TRUE(other.FindElem());
  auto* orphan = dynamic_cast<QImage*>(page.ProcessXmlElement(L"img", &other, 0));
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->GetPreserveAspect(), 0);
  // Without a record the image is not valid, yet it stays an object, so that saving the document
  // does not lose the reference.
  EXPECT_FALSE(orphan->IsValid());
  CMarkup kept;
  orphan->SaveToXml(&kept);
  EXPECT_NE(kept.GetDoc().Find(L"lG=\"unknown\""), -1);

  // An image without width and height writes nothing.
  QImage point(CRect(5, 5, 5, 5), d);
  CMarkup none;
  point.SaveToXml(&none);
  EXPECT_TRUE(none.GetDoc().IsEmpty());
}

TEST(QImage, DrawsIntoItsRectangleOrWhiteWhenImagesAreOff) {
  QImageDescription d;
  ASSERT_TRUE(d.LoadFromBytes(Encoded(MakeImage(4, 2), kImagePng), L"x.png", 0));
  QImage image(CRect(-40, -20, 40, 20), &d);
  CRecordingDC dc;
  image.Draw(&dc, ObjColors(), 2.0, 1.0, 1.0, 0);
  auto surfaces = dc.Calls("DrawSurface");
  ASSERT_EQ(surfaces.size(), 1u);
  // The first factor stretches x alone: the left edge goes from -40 to -80, while the bottom edge
  // stays at 20.
  EXPECT_EQ(surfaces[0].args[0], -80);
  EXPECT_EQ(surfaces[0].args[3], 20);

  dc.ClearRecords();
  CDrawObj::m_bShowImages = false;
  image.Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  // The flag is static and shared by all drawing objects, so it is set back directly after the
  // drawing, before any check and before other tests can see it.
  CDrawObj::m_bShowImages = true;
  EXPECT_EQ(dc.Count("DrawSurface"), 0u);
  EXPECT_GE(dc.Count("FillSolidRect"), 1u);

  RecordingPropertyChanger pc;
  image.RegisterProps(&pc);
  std::vector<std::pair<int, CString>> texts;
  for (const auto& c : pc.Calls())
    if (c.op == RecordingPropertyChanger::Op::Text) texts.emplace_back(c.id, c.text);
  // The first two values are the placed size, 40 - (-40) = 80 and 20 - (-20) = 40. The last two
  // are the size in pixels, 4 by 2, which does not depend on the placement.
  const std::vector<std::pair<int, CString>> expected{{10004, L"80"}, {10005, L"40"}, {10076, L"0"},
                                                      {10088, FormatString(L"%d", d.GetDataSize())},
                                                      {10089, L"4"}, {10090, L"2"}};
  EXPECT_EQ(texts, expected);
}

TEST(QImage, ClipboardPasteLeavesNoTemporaryFile) {
  testutil::TempDir tmp;
  const char* old = std::getenv("TMPDIR");
  // The value is copied because a later setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("TMPDIR", tmp.path().c_str(), 1);
  auto description = QImage::DescriptionFromClipboard(MakeImage(12, 6));
  // The state of the directory is only noted here and checked after TMPDIR is restored, since a
  // failing ASSERT would leave the test early with the variable still changed.
  const bool empty = fs::is_empty(tmp.path());
  auto none = QImage::DescriptionFromClipboard(RasterImage());
  const bool stillEmpty = fs::is_empty(tmp.path());
  // A variable that was not set before is removed again; setting it to an empty string would not
  // be the same state.
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->GetImageType(), kImagePng);
  EXPECT_EQ(description->GetWidth(), 12);
  EXPECT_TRUE(empty);
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(stillEmpty);
}

}  // namespace
