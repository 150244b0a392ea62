// The editing view's export of its drawing to an image file: a raster image (PNG, BMP)
// at a zoom that falls as the drawing grows, or a vector picture (SVG).
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DC.h"
#include "FileSys.h"
#include "RasterImage.h"
#include "Surfaces.h"
#include "documents/QDocShared.h"
#include "drawing/DRAWOBJ.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "shell/CCmdUI.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/QViewExporter.h"

namespace {

void LogExport(int line) { QLogger::Log(10, CString(), QCommonView::kLogSource, line, QLogger::GetProductVersion()); }

// Cairo makes no image with a side above this.
constexpr int kMaxImageSide = 32767;
// SVG is measured in tenths of a millimetre, as the drawing is.
constexpr int kTenthsDpi = 254;
// The page with its frame reaches this far (document units) beyond the page on every
// side: the frame's lines lie on the page's edges and are as wide as this, so half of
// each line lies outside the page.
constexpr int kFrameOverhang = 5;
// A metre in document units (tenths of a millimetre).
constexpr int kTenthsPerMetre = 10000;
// A pixel of a 96-dpi screen, in tenths of a millimetre, rounded up.
constexpr int kSvgBorder = 3;

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

CString LowerExtension(const CString& path) {
  CString tail = path.Right(4);
  tail.MakeLower();
  return tail;
}

// The image's pixels as straight RGBA rows (the image is opaque: it lies on white), with
// the resolution it was drawn at.
bool SaveAsBmp(const CImageSurface& image, const CString& path, int pixelsPerMetre, CString& error) {
  cairo_surface_t* surface = image.Surface();
  cairo_surface_flush(surface);
  const int w = image.Width(), h = image.Height();
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = data + static_cast<size_t>(y) * stride;
    std::uint8_t* out = rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      std::uint32_t v;
      std::memcpy(&v, row + x * 4, 4);
      out[x * 4 + 0] = static_cast<std::uint8_t>(v >> 16);
      out[x * 4 + 1] = static_cast<std::uint8_t>(v >> 8);
      out[x * 4 + 2] = static_cast<std::uint8_t>(v);
      out[x * 4 + 3] = 255;
    }
  }
  RasterImage raster;
  if (!raster.CreateFromRgba(w, h, rgba.data())) {
    error = Tr(L"ids_export_write_failed");
    return false;
  }
  raster.SetResolution(pixelsPerMetre);
  if (!raster.Save(FileSys::ToFsPath(path), kImageBmp)) {
    error = Tr(L"ids_export_write_failed");
    return false;
  }
  return true;
}

}  // namespace

// ---- helper lines

HelperLinesAsPrinted::HelperLinesAsPrinted() : m_shown(CDrawObj::m_bShow_helper_lines) {
  if (!CDrawObj::m_b_print_helper_lines) CDrawObj::m_bShow_helper_lines = false;
}

HelperLinesAsPrinted::~HelperLinesAsPrinted() { CDrawObj::m_bShow_helper_lines = m_shown; }

// ---- screen aids

ScreenAidsHidden::ScreenAidsHidden()
    : m_outletNumbers(CDrawObj::m_bShowoutletnumbers), m_emphasizedOutlets(CDrawObj::m_bEmphasizeOutlets) {
  CDrawObj::m_bShowoutletnumbers = false;
  CDrawObj::m_bEmphasizeOutlets = false;
}

ScreenAidsHidden::~ScreenAidsHidden() {
  CDrawObj::m_bShowoutletnumbers = m_outletNumbers;
  CDrawObj::m_bEmphasizeOutlets = m_emphasizedOutlets;
}

// ---- selection marks

SelectionMarksHidden::SelectionMarksHidden(const QSelection& selection) {
  if (!selection.GetDocument()) return;
  POSITION_DEEP pos = selection.GetHeadPositionDeepInPage();
  while (CDrawObj* obj = selection.GetNextSelectedInPage(pos)) m_selected.emplace_back(obj, obj->GetSelected());
  for (const auto& [obj, selected] : m_selected) obj->SetSelected(0);
}

SelectionMarksHidden::~SelectionMarksHidden() {
  for (const auto& [obj, selected] : m_selected) obj->SetSelected(selected);
}

// ---- the command

void QCommonView::RegisterExportCommands() {
  m_exporter = std::make_unique<QViewExporter>(this);
  OnCommand(kCmdExport, [this] { m_exporter->OnExport(); });
  OnUpdateCommandUI(kCmdExport, [this](CCmdUI* ui) {
    MyDoc* doc = GetMyDoc();
    ui->Enable(doc && !doc->IsEmpty());
  });
}

// ---- areas

int QCommonView::ExportZoom(int longerSide) {
  if (longerSide <= 6000) return 200;
  if (longerSide <= 12000) return 100;
  if (longerSide <= 30000) return 50;
  if (longerSide <= 60000) return 20;
  return 10;
}

bool QCommonView::GetExportDocArea(int type, MyDoc* doc, CRect& area) const {
  if (type == 0 || type == 1) {
    area = GetEditorRect();
    area.NormalizeRect();
    // The whole frame inside the picture, its right and bottom lines too.
    if (type == 0) area.InflateRect(kFrameOverhang, kFrameOverhang);
    return true;
  }
  if (type == 2) {
    const QDocShared* model = doc ? doc->GetDocShared() : nullptr;
    area = model ? model->GetUsedRect() : CRect(0, 0, 0, 0);
    area.NormalizeRect();
    if (area.Width() == 0 || area.Height() == 0) area = CRect(0, 0, 10, 10);
    area.InflateRect(20, 20);
    return true;
  }
  LogExport(__LINE__);
  area = CRect(0, 0, 0, 0);
  return false;
}

CRect QCommonView::GetExportArea(int type, MyDoc* doc) {
  CRect area;
  if (!GetExportDocArea(type, doc, area)) return CRect(0, 0, 0, 0);
  DocToClientRect(area);
  // At a small zoom the overhang is less than a pixel; a line drawn on the last
  // pixel's edge still needs a pixel of its own.
  if (type == 0) area.InflateRect(1, 1);
  return area;
}

void QCommonView::DrawDocArea(CDC& dc, MyDoc* doc, const CRect& area, int width, int height, bool frame) {
  if (!doc) return;
  CSaveDC saved(dc);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowOrg(area.left, area.top);
  dc.SetWindowExt(area.Width(), area.Height());
  dc.SetViewportExt(width, height);
  doc->Draw(&dc, nullptr, nullptr, false, false, frame ? 1 : 0);
}

// ---- the export

bool QCommonView::Export(int writer, int type, const CString& path, MyDoc* doc, bool frame, COLORREF colour,
                         std::vector<CString>& written) {
  m_exportError.Empty();
  if (!doc || path.IsEmpty()) {
    LogExport(__LINE__);
    return false;
  }
  bool ok;
  {
    HelperLinesAsPrinted helperLines;
    ScreenAidsHidden noAids;
    ok = writer == kWriterVector ? WriteVector(type, path, doc, frame, colour)
                                 : WriteRaster(type, path, doc, frame, colour);
  }
  if (ok) written.push_back(path);
  return ok;
}

std::vector<CString> QCommonView::ExportTargets(const CString& path, MyDoc*) { return {path}; }

bool QCommonView::WriteRaster(int type, const CString& path, MyDoc* doc, bool frame, COLORREF colour) {
  const int zoom = m_zoom;
  SetZoom(100);
  CRect area = GetExportArea(type, doc);
  SetZoom(ExportZoom(std::max(area.Width(), area.Height())));
  area = GetExportArea(type, doc);
  // The pixels a metre of the drawing takes at this zoom, which the file states.
  CRect metre(0, 0, kTenthsPerMetre, kTenthsPerMetre);
  DocToClientRect(metre);
  const int pixelsPerMetre = metre.Width();

  bool ok = false;
  const int w = area.Width(), h = area.Height();
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    if (w > 0 && h > 0) m_exportError.Format(Tr(L"ids_export_image_too_large").GetString(), w, h);
  } else {
    CImageSurface image(w, h, RGB(255, 255, 255));
    if (!image.IsValid()) {
      m_exportError.Format(Tr(L"ids_export_image_too_large").GetString(), w, h);
    } else {
      CDC& dc = image.GetDC();
      // The whole image outlined: in the frame's colour, or invisibly in white.
      const COLORREF border = frame ? colour : RGB(255, 255, 255);
      dc.FillSolidRect(0, 0, w, 1, border);
      dc.FillSolidRect(0, h - 1, w, 1, border);
      dc.FillSolidRect(0, 0, 1, h, border);
      dc.FillSolidRect(w - 1, 0, 1, h, border);
      {
        CSaveDC saved(dc);
        OnPrepareDC(&dc);
        dc.OffsetViewportOrg(-area.left, -area.top);
        doc->Draw(&dc, this, nullptr, false, false, type == 0 ? 1 : 0);
      }
      const CString ext = LowerExtension(path);
      if (ext == L".png") {
        std::string error;
        ok = image.SavePng(FileSys::ToFsPath(path), &error, pixelsPerMetre);
        if (!ok) m_exportError = Tr(L"ids_export_write_failed");
      } else if (ext == L".bmp") {
        ok = SaveAsBmp(image, path, pixelsPerMetre, m_exportError);
      } else {
        LogExport(__LINE__);
      }
    }
  }
  SetZoom(zoom);
  return ok;
}

bool QCommonView::WriteVector(int type, const CString& path, MyDoc* doc, bool frame, COLORREF colour) {
  CRect area;
  if (!GetExportDocArea(type, doc, area) || area.Width() <= 0 || area.Height() <= 0) return false;
  CSvgDocument svg(FileSys::ToFsPath(path), area.Width() / 10.0, area.Height() / 10.0, kTenthsDpi);
  DrawDocArea(svg.GetDC(), doc, area, area.Width(), area.Height(), type == 0);
  if (frame) {
    // The border of the image in its colour over the drawing's edge: as wide as a pixel
    // of a screen that shows the picture at its size, or of the raster image of the same
    // area where that is wider.
    const int w = area.Width(), h = area.Height();
    const int zoom = ExportZoom(std::max(w, h) / 2);
    const int line = std::max(kSvgBorder, (200 + zoom - 1) / zoom);
    CDC& dc = svg.GetDC();
    dc.FillSolidRect(0, 0, w, line, colour);
    dc.FillSolidRect(0, h - line, w, line, colour);
    dc.FillSolidRect(0, 0, line, h, colour);
    dc.FillSolidRect(w - line, 0, line, h, colour);
  }
  // The picture counts only once the file is whole.
  std::string error;
  if (!svg.Close(&error)) {
    m_exportError = Tr(L"ids_export_write_failed");
    return false;
  }
  return true;
}
