#pragma once
// Targets to draw on through a CDC: an image in memory (saved as PNG), a PDF
// document whose pages each have their own size, an SVG picture, and a context
// that only measures text. A window or printer hands its cairo_t to
// CDC(cairo_t*, CDeviceCaps) directly.
#include <filesystem>
#include <memory>
#include <string>

#include "DC.h"

// Device caps of a screen window of the given size in pixels (96 dpi).
CDeviceCaps ScreenCaps(int width, int height);

class CImageSurface {
 public:
  // width × height pixels filled with the background; CLR_INVALID leaves the
  // image transparent.
  CImageSurface(int width, int height, COLORREF background = RGB(255, 255, 255), int dpi = 96);
  ~CImageSurface();
  CImageSurface(const CImageSurface&) = delete;
  CImageSurface& operator=(const CImageSurface&) = delete;

  bool IsValid() const;
  CDC& GetDC() { return *m_dc; }
  int Width() const;
  int Height() const;
  // The colour of a pixel of the image (not through the DC's mapping); CLR_INVALID outside.
  COLORREF GetPixel(int x, int y) const;
  // Writes the image as PNG, through a temporary file renamed over the target; with a
  // resolution (pixels per metre) the file states it.
  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr, int pixelsPerMetre = 0) const;
  // The PNG bytes.
  std::string PngBytes() const;
  struct _cairo_surface* Surface() const { return m_surface; }

 private:
  struct _cairo_surface* m_surface = nullptr;
  std::unique_ptr<CDC> m_dc;
};

// A PDF document written page by page. Device units are dots of dpi per inch;
// nothing reaches the file until Close succeeds.
class CPdfDocument {
 public:
  explicit CPdfDocument(std::filesystem::path file, int dpi = 600);
  ~CPdfDocument();
  CPdfDocument(const CPdfDocument&) = delete;
  CPdfDocument& operator=(const CPdfDocument&) = delete;

  // The creation date written into the document ("YYYY-MM-DDThh:mm:ss"); unless
  // set, the time the document is written (UTC), or the SOURCE_DATE_EPOCH of the
  // environment when there is one, so that a build or a test gives the same file.
  void SetCreationDate(const std::string& isoDate);
  void SetTitle(const std::string& utf8Title);
  // Starts a page of the size in millimetres (landscape when wider than high).
  // The context is valid until EndPage.
  CDC* StartPage(double widthMm, double heightMm);
  bool EndPage();
  // Ends an open page, finishes the document and writes the file.
  bool Close(std::string* error = nullptr);
  int PageCount() const { return m_pages; }
  int Dpi() const { return m_dpi; }

 private:
  std::filesystem::path m_file;
  int m_dpi;
  int m_pages = 0;
  bool m_closed = false;
  std::string m_date;
  std::string m_title;
  std::string m_bytes;
  struct _cairo_surface* m_surface = nullptr;
  struct _cairo* m_cr = nullptr;
  std::unique_ptr<CDC> m_dc;
};

// An SVG picture of the size in millimetres; nothing reaches the file until
// Close succeeds. Without a file the picture stays in memory (Bytes).
class CSvgDocument {
 public:
  CSvgDocument(std::filesystem::path file, double widthMm, double heightMm, int dpi = 96);
  ~CSvgDocument();
  CSvgDocument(const CSvgDocument&) = delete;
  CSvgDocument& operator=(const CSvgDocument&) = delete;
  CDC& GetDC() { return *m_dc; }
  bool Close(std::string* error = nullptr);
  // The SVG document once closed.
  const std::string& Bytes() const { return m_bytes; }

 private:
  std::filesystem::path m_file;
  std::string m_bytes;
  bool m_closed = false;
  struct _cairo_surface* m_surface = nullptr;
  std::unique_ptr<CDC> m_dc;
};

// A context that measures text and keeps state but needs no display and draws
// nothing: a 96-dpi screen of 1920 × 1080 pixels.
class CMeasureDC : public CDC {
 public:
  explicit CMeasureDC(int dpi = 96);
};
