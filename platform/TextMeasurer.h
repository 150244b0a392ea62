#pragma once
// Measuring text for device contexts. All values are in the logical units in
// which the font's height is given, so they do not depend on the surface or the
// zoom. The process-wide measurer is Pango's; tests may install one with fixed
// metrics in its place.
#include <string>
#include <utility>
#include <vector>

#include "GdiObjects.h"

struct FontMetricsF {
  double ascent = 0;           // above the base line
  double descent = 0;          // below the base line
  double internalLeading = 0;  // cell height minus character height
  double aveCharWidth = 0;
  double maxCharWidth = 0;
  double Height() const { return ascent + descent; }
};

// Texts, each in one of the fonts (UTF-8, in the order they are likely to be asked
// for); each line of a text is measured apart.
struct TextsAhead {
  std::vector<LOGFONTW> fonts;
  std::vector<std::pair<size_t, std::string>> texts;  // the font's index, the text
};

class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // Texts likely to be measured soon: a measurer may measure them meanwhile on a thread
  // of its own. A width measured ahead is the same as one measured when asked.
  virtual void MeasureAhead(TextsAhead /*texts*/) {}
  virtual FontMetricsF Metrics(const LOGFONTW& font) = 0;
  // The advance width of one line of text (no line breaks, no tab expansion).
  virtual double Width(const LOGFONTW& font, const std::wstring& text) = 0;
  // The size in logical units that the font is rendered at: the character (em)
  // height. Negative heights give it directly, positive ones are a cell height.
  virtual double EmSize(const LOGFONTW& font) = 0;
};

// Measures with Pango and fontconfig at 72 units per inch, hint metrics off.
class CPangoTextMeasurer : public ITextMeasurer {
 public:
  CPangoTextMeasurer();
  ~CPangoTextMeasurer() override;
  CPangoTextMeasurer(const CPangoTextMeasurer&) = delete;
  CPangoTextMeasurer& operator=(const CPangoTextMeasurer&) = delete;
  FontMetricsF Metrics(const LOGFONTW& font) override;
  double Width(const LOGFONTW& font, const std::wstring& text) override;
  double EmSize(const LOGFONTW& font) override;
  // Measures on a thread of its own, with fonts of its own; the widths it finds are
  // taken as the texts are asked for. A second call stops the first one's work.
  void MeasureAhead(TextsAhead texts) override;
  // Waits until the texts handed over last are measured.
  void FinishMeasuringAhead();

 private:
  struct Impl;
  struct Ahead;
  Impl* m_impl;
};

// Fixed metrics for tests: width = characters × k × |height|, height = |height|
// (ascent 0.8, descent 0.2 of it).
class CFixedTextMeasurer : public ITextMeasurer {
 public:
  explicit CFixedTextMeasurer(double k = 0.5) : m_k(k) {}
  FontMetricsF Metrics(const LOGFONTW& font) override;
  double Width(const LOGFONTW& font, const std::wstring& text) override;
  double EmSize(const LOGFONTW& font) override;

 private:
  double m_k;
};

// The process-wide measurer (Pango unless one was installed).
ITextMeasurer& GetTextMeasurer();
// Installs a measurer (null = the Pango one again) and returns the previous one.
ITextMeasurer* SetTextMeasurer(ITextMeasurer* measurer);
// Changes whenever a measurer is installed or removed: sizes kept from measurements
// are good only while it stays the same.
unsigned long TextMeasurerGeneration();

// Installs a measurer for the lifetime of the guard.
class ScopedTextMeasurer {
 public:
  explicit ScopedTextMeasurer(ITextMeasurer* measurer) : m_previous(SetTextMeasurer(measurer)) {}
  ~ScopedTextMeasurer() { SetTextMeasurer(m_previous); }
  ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
  ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

 private:
  ITextMeasurer* m_previous;
};

namespace textutil {
// The Pango description text ("Liberation Sans Bold Italic") of a font, without size.
std::string FamilyOf(const LOGFONTW& font);
// The default character height for a font whose height is 0.
constexpr double kDefaultEm = 12.0;
}  // namespace textutil
