#pragma once
// Print jobs of a view. A view answers the framework's printing calls (CView); a job
// drives them:
// - onto a PDF file, one PDF page per print page, each page at the paper and
//   orientation the view set up for it (PDF export, direct printing);
// - through the print driver the program installs (the print dialog and the preview of
//   the desktop), reached through IPrintDriver.
// Direct printing writes the PDF to a temporary file and hands it to the print system
// ("lp"); no print dialog is involved.
#include <memory>
#include <optional>

#include "CString.h"
#include "Geometry.h"
#include "PrinterInfo.h"

class CPrintInfo;
class CView;

// The printer of one print job as the printing code sees it: while it lives it is the
// application's printer (the printer defaults and the default printer's page), it
// starts on the paper of the printer defaults it replaced (A4 portrait without any) and
// follows the paper and orientation that the printing code asks for, page by page. It
// has no margins. The former printer comes back when it goes.
class CJobPrinter {
 public:
  explicit CJobPrinter(int dpi = 600);
  ~CJobPrinter();
  CJobPrinter(const CJobPrinter&) = delete;
  CJobPrinter& operator=(const CJobPrinter&) = delete;

  // The paper asked for last, in millimetres, turned to the orientation asked for.
  CSize GetPaperMm() const;
  bool IsLandscape() const;
  int GetDpi() const { return m_dpi; }
  // How often the printing code set the printer up anew (each a device reset on a real
  // printer).
  int GetResets() const { return m_resets; }

  // The paper of a device mode in millimetres, portrait: its own length and width when it
  // gives them, else the paper its code names, else the default printer's paper.
  static CSize PaperOf(const DEVMODE& mode);

 private:
  int m_dpi;
  std::optional<DEVMODE> m_formerDefaults;
  PrinterInfo::DefaultPrinterQuery m_formerQuery;
  PrinterInfo::PrinterDefaultsListener m_formerListener;
  DEVMODE m_last;
  int m_resets = 0;
};

// Runs the view's print protocol onto a PDF file: OnBeginPrinting, then for every print
// page from the first to the last (as long as the view wants to go on) OnPrepareDC (the
// view sets the printer up for the page), a page of the printer's paper, OnPrepareDC and
// OnPrint, and OnEndPrinting. The view has prepared printing (OnPreparePrinting) before.
// The file is written only when every page was made; true then. error says why not.
bool RunPdfPrintJob(CView& view, CPrintInfo& info, const CString& path, const CString& title, CString* error);

// The print dialog and the print preview of the desktop; the program installs its own,
// tests a fake. Without one nothing is printed or previewed.
class IPrintDriver {
 public:
  virtual ~IPrintDriver();
  // The print dialog, then the pages the user chose, to the printer chosen; false when
  // cancelled or failed.
  virtual bool Print(CView& view, std::unique_ptr<CPrintInfo> info) = 0;
  // The preview window, opened at the print information's current page; the view's
  // OnEndPrinting runs when it closes.
  virtual bool Preview(CView& view, std::unique_ptr<CPrintInfo> info) = 0;
};
IPrintDriver* PrintDriver();
// Installs a driver (not owned); null removes it.
void SetPrintDriver(IPrintDriver* driver);

// The print system's default printer; empty when there is none (or no print system).
CString GetDefaultPrinterName();
// Hands the PDF file to the printer (the default one when printer is empty) through
// "lp"; true when the print system took it. error says why not.
bool SendPdfToPrinter(const CString& pdfPath, const CString& printer, CString* error);

// The print system that direct printing hands its PDF files to: the desktop's (the two
// functions above) unless another is installed (tests).
class IPrintSystem {
 public:
  virtual ~IPrintSystem();
  // The default destination; empty when there is none.
  virtual CString GetDefaultPrinter() = 0;
  // Hands the PDF file to the printer (the default one when printer is empty); true when
  // the print system took it, else error says why. The file may go once this returns.
  virtual bool SendPdf(const CString& pdfPath, const CString& printer, CString* error) = 0;
};
IPrintSystem& PrintSystem();
// Installs a print system (not owned); null brings the desktop's back.
void SetPrintSystem(IPrintSystem* system);
