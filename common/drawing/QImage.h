#pragma once
// QImage: a raster image placed on a page or inside a symbol, turned and mirrored about
// its centre. It refers by GUID to its QImageDescription, which the document's
// repository owns, so one image file is stored once however often it is placed.
//
// Element "img": "lG" (the GUID), "preserveAspect" = 1 when the proportions are kept,
// "h" and "v" (flips, "1"), "a" (angle in tenths, when not 0), then "left", "top",
// "right", "bottom". An image of zero width and height writes nothing.
#include <memory>

#include "CString.h"
#include "drawing/IRotateFlip.h"

class QImageDescription;
class RasterImage;

class QImage : public IRotateFlip {
 public:
  static const wchar_t* const kLogSource;

  QImage();
  // The GUID stays empty until SetLastGuid.
  QImage(const CRect& rect, QImageDescription* description);
  ~QImage() override;

  void SetLastGuid(const CString& guid) { m_guid = guid; }
  const CString& GetLastGuid() const { return m_guid; }
  int GetPreserveAspect() const { return m_keepAspect; }
  void SetPreserveAspect(int keep) { m_keepAspect = keep; }
  QImageDescription* GetDescription() const { return m_pDescription; }
  // 1000 × width / height of the image's pixels.
  int GetRatio() const { return m_ratio; }

  // Sizes the rectangle about where it is from the image's pixels (96 per inch), no
  // larger than maxSize (100..10000, else 1000) on its longer side. Returns 0.
  int Init(int maxSize);
  // Writes the image file in its own format; false when that failed (the old file stays).
  bool SaveToPath(const CString& path) const;
  CString GetExtension() const;

  // Writes a clipboard image as a PNG file in the temporary folder; path receives its
  // name. False (and nothing left behind) when it cannot be written.
  static bool SaveTempImageFromClipboard(const RasterImage& clipboard, CString& path);
  // The image data of a clipboard image, stored as PNG; the temporary file made for it
  // is removed again. Null when the image cannot be made.
  static std::unique_ptr<QImageDescription> DescriptionFromClipboard(const RasterImage& clipboard);

  // Reads the element "img" the reader stands on and finds its data through the
  // object's document.
  void FromXml(CMarkup* reader);
  // Inside a symbol: the image's own turn about its axis, its rectangle scaled by the
  // placement's scales.
  void Draw_Image_Inside_Symbol(CDC* dc, const ObjColors& colors, const PositionAspect& pa, int, int, int) const;

  int IsValid() const override { return m_pDescription ? 1 : 0; }
  int IsQImage() override { return 1; }
  bool IsZeroSize() override;
  // Eight size handles and the rotation handle, when the base gives handles.
  int GetHandleCount(int zoom) const override;
  // Corners always keep the image's proportions.
  void MoveHandleTo(int& n, CPoint p, int ratio) override;
  void Otoc(int turns) override;
  void Resize(double factor) override;
  CString GetPropNameForListOfObjects() override { return L"ids_lob_img"; }
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  void DrawTransformed(CDC* dc, int flag, PositionAspect pa, int showOutlets, ObjColors colors,
                       const TextPairs* texts, bool grid) const override;
  void RegisterProps(IPropertyChanger* pc) override;
  void Update_Points_In_Properties_Panel(IPropertyChanger* pc) override;
  // 10076 sets the angle; other ids are applied by the program's editing code.
  void ChangeProperty(PropertyType id, const CString& value, bool& changed, int flag) override;
  void SaveToXml(CMarkup* writer) const override;

 private:
  // The ratio from the description's pixels; false (logged, ratio unchanged) when they
  // are missing.
  bool UpdateRatio();
  void RegisterSizeRows(IPropertyChanger* pc);

  CString m_guid;
  QImageDescription* m_pDescription = nullptr;  // owned by the repository
  int m_ratio = 1;
  int m_halfWidth = 0;
  int m_halfHeight = 0;
  int m_keepAspect = 1;
};
