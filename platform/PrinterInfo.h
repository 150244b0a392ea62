#pragma once
// What the library knows of the printer: the default printer's page, and the
// printer defaults (device mode) the program prints with. There is no printer
// driver below this layer: the program answers from its own print data and
// tests set the answers. Without an answer there is no printer, and the default
// printer's paper is taken to be A4.
#include <functional>
#include <optional>

#include "CString.h"
#include "WinTypes.h"

class CDC;

// Device-mode paper codes of the papers the library names.
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEDGER = 4;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A3 = 8;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_A2 = 66;
// A paper given by its length and width instead of a code.
constexpr short DMPAPER_USER = 256;

// Device-mode orientations.
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

// Which device-mode fields hold a value.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;

// The paper and orientation part of a printer's device mode. Paper length and
// width are in tenths of a millimetre.
struct DEVMODE {
  DWORD dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  short dmOrientation = DMORIENT_PORTRAIT;
  short dmPaperSize = DMPAPER_A4;
  short dmPaperLength = 0;
  short dmPaperWidth = 0;
};

// One printer's page as a printer device context reports it, in device pixels.
struct PrinterPage {
  short paperSize = DMPAPER_A4;  // device-mode paper code
  int dpiX = 600;                // pixels per inch
  int dpiY = 600;
  int physWidth = 4960;          // the whole sheet
  int physHeight = 7016;
  int offsetX = 0;               // the printable area's offset on the sheet
  int offsetY = 0;
  CString formName;              // the printer's name of the paper ("A4"), when it gives one
};

// The default printer's paper in millimetres.
struct PrinterPaper {
  short paperSize = DMPAPER_A4;
  int widthMm = 210;
  int heightMm = 297;
  CString formName;  // empty when no printer named it
};

namespace PrinterInfo {

// Answers "which page does the default printer give?"; nothing when there is no printer.
using DefaultPrinterQuery = std::function<std::optional<PrinterPage>()>;

// Installs the answer to the default-printer query; null removes it (no printer).
void SetDefaultPrinterQuery(DefaultPrinterQuery query);
// The answer installed now (to put it back after a print job that stood in for it).
DefaultPrinterQuery GetDefaultPrinterQuery();
// The default printer's page; nothing when no printer is known.
std::optional<PrinterPage> QueryDefaultPrinter();
// The default printer's paper code and size; A4 when no printer is known or its
// page has no resolution.
PrinterPaper GetDefaultPrinterPaper();

// The printer defaults of the application, or null when it has none. The
// pointer stays valid until SetPrinterDefaults is called again.
DEVMODE* GetPrinterDefaults();
// Installs (or, with nothing, removes) the application's printer defaults.
void SetPrinterDefaults(std::optional<DEVMODE> defaults);

// Told whenever the library changes the printer defaults, with the printer
// device context that is to follow them (null when none was given); the program
// applies the device mode to its print data and resets that context.
using PrinterDefaultsListener = std::function<void(const DEVMODE& defaults, CDC* dc)>;
void SetPrinterDefaultsListener(PrinterDefaultsListener listener);
PrinterDefaultsListener GetPrinterDefaultsListener();
// Tells the listener, if any, that the printer defaults changed.
void NotifyPrinterDefaultsChanged(CDC* dc);

}  // namespace PrinterInfo
