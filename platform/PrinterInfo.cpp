/*
 * Holds the process-wide printer hooks: a query for the default printer's page, optional default
 * settings and a listener for their change. Each lives in a static reached through an accessor,
 * which the setters assign through. GetDefaultPrinterPaper runs the query and converts its pixel
 * sizes to millimetres.
 */
#include "PrinterInfo.h"

#include <utility>

namespace {
constexpr int kTenthsMmPerInch = 254;

// A function-local static is built on first use, so a setter may run even during another file's
// static initialisation.
PrinterInfo::DefaultPrinterQuery& Query() {
  static PrinterInfo::DefaultPrinterQuery query;
  return query;
}

std::optional<DEVMODE>& Defaults() {
  static std::optional<DEVMODE> defaults;
  return defaults;
}

PrinterInfo::PrinterDefaultsListener& Listener() {
  static PrinterInfo::PrinterDefaultsListener listener;
  return listener;
}

// Device pixels to whole millimetres, rounded to the nearest.
int PixelsToMm(int pixels, int dpi) {
  // 2480 pixels at 300 dpi give 2099 tenths, then 210 mm. The widening to long long keeps the
  // product from overflowing.
  const long long tenths = static_cast<long long>(pixels) * kTenthsMmPerInch / dpi;
  return static_cast<int>((tenths + 5) / 10);
}
}  // namespace

namespace PrinterInfo {

void SetDefaultPrinterQuery(DefaultPrinterQuery query) { Query() = std::move(query); }
DefaultPrinterQuery GetDefaultPrinterQuery() { return Query(); }

std::optional<PrinterPage> QueryDefaultPrinter() {
  if (!Query()) return std::nullopt;
  return Query()();
}

PrinterPaper GetDefaultPrinterPaper() {
  PrinterPaper paper;
  const std::optional<PrinterPage> page = QueryDefaultPrinter();
  // Rejecting a dpi of zero or less here protects the divisions in PixelsToMm.
  if (!page || page->dpiX <= 0 || page->dpiY <= 0 || page->physWidth <= 0 || page->physHeight <= 0) return paper;
  paper.paperSize = page->paperSize;
  paper.widthMm = PixelsToMm(page->physWidth, page->dpiX);
  paper.heightMm = PixelsToMm(page->physHeight, page->dpiY);
  paper.formName = page->formName;
  return paper;
}

// The pointer leads into the stored settings, so it dangles once SetPrinterDefaults stores an
// empty value.
DEVMODE* GetPrinterDefaults() { return Defaults() ? &*Defaults() : nullptr; }

void SetPrinterDefaults(std::optional<DEVMODE> defaults) { Defaults() = std::move(defaults); }

void SetPrinterDefaultsListener(PrinterDefaultsListener listener) { Listener() = std::move(listener); }
PrinterDefaultsListener GetPrinterDefaultsListener() { return Listener(); }

// SetPrinterDefaults does not call the listener; code that changes the settings must call this
// afterwards.
void NotifyPrinterDefaultsChanged(CDC* dc) {
  if (Listener() && Defaults()) Listener()(*Defaults(), dc);
}

}  // namespace PrinterInfo
