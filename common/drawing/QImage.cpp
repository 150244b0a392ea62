/*
 * Places a raster picture on a page or in a symbol. The pixels live in an image description, found
 * through the document by GUID when the element is loaded; the object itself keeps the box, flips,
 * angle and the width-to-height ratio in thousandths. Sizing and handle dragging use that ratio,
 * and drawing scales the box and hands it to the description. Without a description, drawing logs
 * and paints nothing.
 */
#include "drawing/QImage.h"

#include "DC.h"
#include "FileSys.h"
#include "Markup.h"
#include "RasterImage.h"
#include "documents/QDocShared.h"
#include "drawing/IPropertyChanger.h"
#include "drawing/QImageDescription.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsMath.h"

const wchar_t* const QImage::kLogSource = L"..\\common\\QImage";

namespace {

const wchar_t* const kElemImg = L"img";
const wchar_t* const kAttrGuid = L"lG";
const wchar_t* const kAttrLastGuid = L"lastGuid";
const wchar_t* const kAttrPreserveAspect = L"preserveAspect";
const wchar_t* const kAttrFlipH = L"h";
const wchar_t* const kAttrFlipV = L"v";
const wchar_t* const kAttrAngle = L"a";

constexpr COLORREF kHiddenImageColor = 0xFFFFFF;

void Log(int line, const CString& text = CString()) {
  QLogger::Log(10, text, QImage::kLogSource, line, QLogger::GetProductVersion());
}

CString IntText(int v) { return FormatString(L"%d", v); }

}  // namespace

QImage::QImage() { m_objType = objImage; }

// The ratio is taken at once so that handles can be dragged straight away; if the description has
// no pixels, m_ratio keeps its initial value.
QImage::QImage(const CRect& rect, QImageDescription* description) : IRotateFlip(rect), m_pDescription(description) {
  m_objType = objImage;
  UpdateRatio();
}

QImage::~QImage() = default;

// Width over height in thousandths, rounded: 800 by 600 pixels gives 1333. On failure m_ratio is
// left alone, and a missing image is not logged here, so callers that care log it themselves.
bool QImage::UpdateRatio() {
  if (!m_pDescription || !m_pDescription->HasImage()) return false;
  const int w = m_pDescription->GetWidth();
  const int h = m_pDescription->GetHeight();
  if (w <= 0 || h <= 0) {
    Log(__LINE__);
    return false;
  }
  m_ratio = MulDiv(1000, w, h);
  return true;
}

// Sizes the box from the pixels, shrinking it to fit maxSize; a limit outside 100 to 10000 is
// replaced by 1000. The edges are pushed outward from where they are, so the box should be empty
// at the intended centre beforehand, and a second call would enlarge it again.
int QImage::Init(int maxSize) {
  if (maxSize < 100 || maxSize > 10000) maxSize = 1000;
  if (!m_pDescription) {
    Log(__LINE__);
    return 0;
  }
  // Without pixels (undecodable data) there is no size to take.
  if (!UpdateRatio()) {
    Log(__LINE__);
    return 0;
  }
  // One pixel at 96 dots per inch is 254/96 document units: the half size is 127/96.
  int hw = MulDiv(m_pDescription->GetWidth(), 127, 96);
  int hh = MulDiv(m_pDescription->GetHeight(), 127, 96);
  const int m = maxSize / 2;
  // For 800 by 600 pixels and a limit of 1000, the half sizes 1058 and 794 exceed 500, so the
  // width becomes 500 and the height 500 * 1000 / 1333 = 375. Only the wider-than-high branch
  // divides by m_ratio, which is at least 1000 there, so a ratio rounded down to 0 does no harm.
  if (std::max(hw, hh) > m) {
    if (hh < hw) {
      hw = m;
      hh = MulDiv(m, 1000, m_ratio);
    } else {
      hh = m;
      hw = MulDiv(m_ratio, m, 1000);
    }
  }
  m_halfWidth = hw;
  m_halfHeight = hh;
  m_position.left -= hw;
  m_position.right += hw;
  m_position.top -= hh;
  m_position.bottom += hh;
  return 0;
}

bool QImage::SaveToPath(const CString& path) const {
  if (!m_pDescription) {
    Log(__LINE__);
    return false;
  }
  return m_pDescription->SaveToPath(path);
}

CString QImage::GetExtension() const { return m_pDescription ? m_pDescription->GetExtension() : CString(); }

bool QImage::SaveTempImageFromClipboard(const RasterImage& clipboard, CString& path) {
  // The unique name is made as an empty file; the image goes beside it with ".png".
  const CString unique = QUtilsIO::GetTempFilePath();
  if (unique.IsEmpty()) return false;
  // Only the unique name is wanted, so the empty file is removed before the picture is saved
  // beside it.
  FileSys::DeleteFile(unique);
  path = unique + L".png";
  if (!clipboard.IsValid() || !clipboard.Save(FileSys::ToFsPath(path), kImagePng)) {
    Log(__LINE__, path);
    // A partly written file is not left behind. After success the file belongs to the caller, who
    // must delete it.
    FileSys::DeleteFile(path);
    return false;
  }
  return true;
}

// Goes through a temporary file because the description is loaded from a path. The file is deleted
// before the result is looked at, so it disappears on failure too. Returns null when either step
// fails.
std::unique_ptr<QImageDescription> QImage::DescriptionFromClipboard(const RasterImage& clipboard) {
  CString path;
  if (!SaveTempImageFromClipboard(clipboard, path)) return nullptr;
  auto description = std::make_unique<QImageDescription>();
  const bool loaded = description->LoadFromFile(path);
  FileSys::DeleteFile(path);
  if (!loaded) return nullptr;
  return description;
}

// ---- the element "img"

void QImage::FromXml(CMarkup* reader) {
  if (!reader) return;
  m_guid = reader->GetAttrib(kAttrGuid);
  // The second attribute is only a fallback for reading; SaveToXml never writes it.
  if (m_guid.IsEmpty()) m_guid = reader->GetAttrib(kAttrLastGuid);
  if (m_guid.IsEmpty()) Log(__LINE__);
  // Keeping the aspect needs exactly "1", whereas for the flips any non-empty value counts, even
  // "0".
  m_keepAspect = reader->GetAttrib(kAttrPreserveAspect) == L"1" ? 1 : 0;
  m_bFlipHor = reader->GetAttrib(kAttrFlipH).IsEmpty() ? 0 : 1;
  m_bFlipVer = reader->GetAttrib(kAttrFlipV).IsEmpty() ? 0 : 1;
  m_angle = QUtilsConvert::String2Int(reader->GetAttrib(kAttrAngle));
  LoadPositionFromXml(reader);
  m_pDescription = nullptr;
  // The document must be set before loading, as the GUID can be resolved only through it;
  // otherwise the image stays without a description.
  if (!m_pDocument) {
    Log(__LINE__);
  } else {
    m_pDescription = m_pDocument->GetImageDescFromGuid(m_guid);
  }
  // Reset first because UpdateRatio leaves the field unchanged on failure, and a ratio from an
  // earlier picture would survive.
  m_ratio = 1;
  if (!UpdateRatio()) Log(__LINE__, m_guid);
}

void QImage::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  // Only a box with neither width nor height is skipped; one that is flat in a single direction is
  // still written.
  if (m_position.Width() == 0 && m_position.Height() == 0) return;
  writer->AddElem(kElemImg);
  // Just the GUID is stored here, not the pixels.
  writer->SetAttrib(kAttrGuid, m_guid);
  if (m_keepAspect) writer->SetAttrib(kAttrPreserveAspect, 1);
  if (m_bFlipHor) writer->SetAttrib(kAttrFlipH, L"1");
  if (m_bFlipVer) writer->SetAttrib(kAttrFlipV, L"1");
  if (m_angle != 0) writer->SetAttrib(kAttrAngle, m_angle);
  SavePositionToXml(writer);
}

// ---- geometry

bool QImage::IsZeroSize() { return m_position.IsRectEmpty() != 0; }

// The base class's count only decides whether handles exist at this zoom; an image then has nine.
int QImage::GetHandleCount(int zoom) const { return CDrawObj::GetHandleCount(zoom) > 0 ? 9 : 0; }

// The ratio passed in is ignored in favour of the picture's own.
void QImage::MoveHandleTo(int& n, CPoint p, int) { MoveHandleToCommon(n, p, m_ratio); }

// Replaces the angle rather than adding to it.
void QImage::Otoc(int turns) { m_angle = QUtilsConvert::Turns2Angle(turns); }

void QImage::Resize(double factor) { ResizePosition(factor); }

// ---- drawing

void QImage::Draw(CDC* dc, const ObjColors&, double scaleX, double scaleY, double, int) const {
  if (!dc) return;
  if (!m_pDescription) {
    Log(__LINE__);
    return;
  }
  // Restores the context on leaving the method, so the rotation set next does not reach objects
  // drawn later.
  CSaveDC saved(dc);
  RotateSpaceToDrawHandles(dc);
  const CRect r(QUtilsMath::Round(m_position.left.ToDouble() * scaleX), QUtilsMath::Round(m_position.top.ToDouble() * scaleY),
                QUtilsMath::Round(m_position.right.ToDouble() * scaleX),
                QUtilsMath::Round(m_position.bottom.ToDouble() * scaleY));
  // With images switched off, a white rectangle covers the same turned box.
  if (m_bShowImages)
    m_pDescription->Draw(dc, r);
  else
    dc->FillSolidRect(&r, kHiddenImageColor);
}

void QImage::DrawTransformed(CDC* dc, int, PositionAspect pa, int, ObjColors colors, const TextPairs*, bool) const {
  if (!dc) return;
  CSaveDC saved(dc);
  // World transforms work only in the advanced graphics mode, so nothing is drawn if it cannot be
  // set.
  if (!dc->SetGraphicsMode(GM_ADVANCED)) return;
  // The image turns about its own axis, scaled with the symbol's contents.
  const CPoint axis = GetAxis();
  PositionAspect own;
  own.m_x = QUtilsMath::Round(axis.x * pa.m_scaleX);
  own.m_y = QUtilsMath::Round(axis.y * pa.m_scaleY);
  own.m_angle = m_angle;
  own.m_flipV = m_bFlipHor;
  own.m_flipH = m_bFlipVer;
  own.m_lineCoef = m_coefThick;
  XFORM place, current, combined;
  QUtilsDraw::SetXForm_Flip_Rotate(&place, own);
  dc->GetWorldTransform(&current);
  // The order matters: the image's own turn about its axis applies first, then the transform
  // already set for the symbol. Swapped, the image would swing about the wrong point.
  CombineTransform(&combined, &place, &current);
  dc->SetWorldTransform(&combined);
  // pa is a copy, so the caller's offset is not touched. The scaled axis replaces it because the
  // origin now lies on that axis and the box must be drawn relative to it.
  pa.m_x = own.m_x;
  pa.m_y = own.m_y;
  Draw_Image_Inside_Symbol(dc, colors, pa, 0, 0, 0);
}

void QImage::Draw_Image_Inside_Symbol(CDC* dc, const ObjColors&, const PositionAspect& pa, int, int, int) const {
  if (!dc) return;
  if (!m_pDescription) {
    Log(__LINE__);
    return;
  }
  // Edges are scaled, then shifted by the offset: left 100 and right 300 at scale 0.5 with an
  // offset of 100 give -50 and 50, centred on the axis.
  const CRect r(QUtilsMath::Round(m_position.left.ToDouble() * pa.m_scaleX) - pa.m_x,
                QUtilsMath::Round(m_position.top.ToDouble() * pa.m_scaleY) - pa.m_y,
                QUtilsMath::Round(m_position.right.ToDouble() * pa.m_scaleX) - pa.m_x,
                QUtilsMath::Round(m_position.bottom.ToDouble() * pa.m_scaleY) - pa.m_y);
  m_pDescription->Draw(dc, r);
}

// ---- properties

void QImage::RegisterSizeRows(IPropertyChanger* pc) {
  // Does not open or close a registration: RegisterProps wraps it in one, while the panel update
  // calls it alone to refresh just these rows.
  RegisterRectangularProps(pc);
  pc->AddText(this, PROP_WIDTH, IntText(QUtilsMath::Round(m_position.Width().ToDouble())));
  pc->AddText(this, PROP_HEIGHT, IntText(QUtilsMath::Round(m_position.Height().ToDouble())));
  pc->AddText(this, PROP_ROTATION_ANGLE, IntText(m_angle));
}

void QImage::RegisterProps(IPropertyChanger* pc) {
  if (!pc) return;
  pc->BeginRegistration(0);
  RegisterSizeRows(pc);
  // Data that could not be decoded still shows its byte size, but 0 for the original width and
  // height.
  const bool decoded = m_pDescription && m_pDescription->HasImage();
  pc->AddText(this, PROP_DATA_SIZE, IntText(m_pDescription ? m_pDescription->GetDataSize() : 0));
  pc->AddText(this, PROP_ORIG_WIDTH, IntText(decoded ? m_pDescription->GetWidth() : 0));
  pc->AddText(this, PROP_ORIG_HEIGHT, IntText(decoded ? m_pDescription->GetHeight() : 0));
  pc->EndRegistration();
}

void QImage::Update_Points_In_Properties_Panel(IPropertyChanger* pc) {
  if (pc) RegisterSizeRows(pc);
}

void QImage::ChangeProperty(PropertyType id, const CString& value, bool&, int) {
  if (id != PROP_ROTATION_ANGLE) return;
  m_angle = QUtilsConvert::String2Int(value);
  // The typed value may lie outside one turn, so it is normalized before the redraw.
  NormalizeAngle();
  Invalidate();
}
