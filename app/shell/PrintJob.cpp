/*
 * Prints a view's pages to a PDF and hands PDF files to the print system. RunPdfPrintJob installs
 * a CJobPrinter as the application's printer, lets the view set it up for each page, and makes a
 * PDF page of the resulting size. The print system is reached by running external programs through
 * RunAndWait, which polls for their end. The driver and the print system in use are plain pointers
 * shared by the whole program, read through PrintDriver and PrintSystem.
 */
#include "PrintJob.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "CView.h"
#include "FileSys.h"
#include "PrintInfo.h"
#include "Process.h"
#include "Surfaces.h"
#include "foundation/QUtilsDraw.h"

namespace {

IPrintDriver* g_driver = nullptr;
IPrintSystem* g_printSystem = nullptr;

constexpr double kMmPerInch = 25.4;

// Rounds to the nearest dot: 210 mm at 600 dpi is 4960.6, so 4961.
int MmToDots(int mm, int dpi) { return static_cast<int>(mm * dpi / kMmPerInch + 0.5); }

// Runs the program with the arguments (no shell) and waits at most seconds for it;
// its exit code, or -1 when it could not be started or did not end in time.
int RunAndWait(const CString& program, const std::vector<CString>& args, int seconds, CString* error) {
  auto process = CProcess::Start(program, args, error);
  if (!process) return -1;
  int code = -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!process->HasEnded(&code)) {
    if (std::chrono::steady_clock::now() > end) {
      process->NotifyOnEnd(nullptr);  // collected when it ends
      if (error) *error = program + L" did not answer";
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return code;
}

// A name the print system would read as an option, or that holds control characters,
// names no printer.
bool IsPlainName(const CString& name) {
  if (name.IsEmpty() || name[0] == L'-') return false;
  for (int i = 0; i < name.GetLength(); ++i)
    if (name[i] < 0x20) return false;
  return true;
}

}  // namespace

// ---- the job's printer

CJobPrinter::CJobPrinter(int dpi) : m_dpi(dpi > 0 ? dpi : 600) {
  // The former printer must be read before the setters below replace it. Jobs have to nest, the
  // last one built going first, because each destructor puts back what its constructor found.
  if (const DEVMODE* former = PrinterInfo::GetPrinterDefaults()) m_formerDefaults = *former;
  m_formerQuery = PrinterInfo::GetDefaultPrinterQuery();
  m_formerListener = PrinterInfo::GetPrinterDefaultsListener();
  if (m_formerDefaults) {
    m_last = *m_formerDefaults;
  } else {
    m_last.dmPaperSize = DMPAPER_A4;
    m_last.dmOrientation = DMORIENT_PORTRAIT;
  }
  PrinterInfo::SetPrinterDefaults(m_last);
  // Installed after the defaults are set, so that the constructor's own call does not count as a
  // reset.
  PrinterInfo::SetPrinterDefaultsListener([this](const DEVMODE& mode, CDC*) {
    ++m_resets;
    m_last = mode;
  });
  PrinterInfo::SetDefaultPrinterQuery([this]() -> std::optional<PrinterPage> {
    const CSize mm = GetPaperMm();
    PrinterPage page;
    page.paperSize = m_last.dmPaperSize;
    page.dpiX = page.dpiY = m_dpi;
    page.physWidth = MmToDots(mm.cx, m_dpi);
    page.physHeight = MmToDots(mm.cy, m_dpi);
    return page;
  });
}

CJobPrinter::~CJobPrinter() {
  PrinterInfo::SetPrinterDefaults(m_formerDefaults);
  PrinterInfo::SetDefaultPrinterQuery(m_formerQuery);
  PrinterInfo::SetPrinterDefaultsListener(m_formerListener);
}

CSize CJobPrinter::PaperOf(const DEVMODE& mode) {
  // The mode's own size counts only when both fields are flagged and positive. It is in tenths of
  // a millimetre: 2100 by 2970 gives 210 by 297, and any fraction is cut off.
  if ((mode.dmFields & DM_PAPERLENGTH) && (mode.dmFields & DM_PAPERWIDTH) && mode.dmPaperLength > 0 &&
      mode.dmPaperWidth > 0)
    return CSize(mode.dmPaperWidth / 10, mode.dmPaperLength / 10);
  const CSize named = QUtilsDraw::Sniff_Page_Size(mode.dmPaperSize, CString());
  if (named.cx > 0 && named.cy > 0) return named;
  const PrinterPaper paper = PrinterInfo::GetDefaultPrinterPaper();
  return CSize(paper.widthMm, paper.heightMm);
}

CSize CJobPrinter::GetPaperMm() const {
  CSize mm = PaperOf(m_last);
  // Portrait first, then turned as asked.
  if (mm.cx > mm.cy) std::swap(mm.cx, mm.cy);
  // Landscape A4 comes out as 297 by 210, whichever way round PaperOf gave it.
  if (IsLandscape()) std::swap(mm.cx, mm.cy);
  return mm;
}

bool CJobPrinter::IsLandscape() const { return m_last.dmOrientation == DMORIENT_LANDSCAPE; }

// ---- the print loop onto a PDF file

bool RunPdfPrintJob(CView& view, CPrintInfo& info, const CString& path, const CString& title, CString* error) {
  // Built before the view is called, so that the view's printing code already finds the job's
  // printer in place.
  CJobPrinter printer;
  // The context of the job between pages: the printer's, before a page starts.
  CMeasureDC setup(printer.GetDpi());
  view.OnBeginPrinting(&setup, &info);
  CPdfDocument pdf(FileSys::ToFsPath(path), printer.GetDpi());
  pdf.SetTitle(ToUtf8(title));
  bool pagesMade = true;
  const UINT last = std::min(info.GetToPage(), info.GetMaxPage());
  for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= last && info.m_bContinuePrinting;
       ++info.m_nCurPage) {
    // This first call lets the view choose paper and orientation or end the job. The paper is read
    // only afterwards, and a job ended here leaves no blank page behind.
    view.OnPrepareDC(&setup, &info);
    if (!info.m_bContinuePrinting) break;
    const CSize mm = printer.GetPaperMm();
    CDC* dc = pdf.StartPage(mm.cx, mm.cy);
    if (!dc) {
      pagesMade = false;
      break;
    }
    info.m_rectDraw = CRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    // The page has a context of its own, so the view prepares that one too before it draws.
    view.OnPrepareDC(dc, &info);
    view.OnPrint(dc, &info);
    if (!pdf.EndPage()) {
      pagesMade = false;
      break;
    }
  }
  // Reached after a failed page as well, so each OnBeginPrinting gets its OnEndPrinting.
  view.OnEndPrinting(&setup, &info);
  if (!pagesMade) {
    if (error) *error = L"a page could not be made";
    return false;
  }
  std::string reason;
  if (!pdf.Close(&reason)) {
    if (error) *error = FromUtf8(reason);
    return false;
  }
  return true;
}

// ---- the print driver

IPrintDriver::~IPrintDriver() = default;
IPrintDriver* PrintDriver() { return g_driver; }
void SetPrintDriver(IPrintDriver* driver) { g_driver = driver; }

// ---- the print system

CString GetDefaultPrinterName() {
  // The answer comes back through a temporary file. Its path is passed to the shell as $1, so
  // spaces or quotes in it are not parsed as script text. The inner limit of 5 seconds is shorter
  // than the 6 waited here.
  const CString answer = FileSys::MakeTempFile(L"kestrova-lpstat-");
  if (answer.IsEmpty()) return CString();
  // "system default destination: NAME", or "no system default destination".
  const int code = RunAndWait(
      L"sh", {L"-c", L"exec timeout 5 lpstat -d >\"$1\" 2>/dev/null", L"sh", FromUtf8(FileSys::ToFsPath(answer).string())},
      6, nullptr);
  std::ifstream in(FileSys::ToFsPath(answer));
  std::stringstream text;
  text << in.rdbuf();
  // Deleted before the exit code is looked at, so that a failed query leaves no file either.
  FileSys::DeleteFile(answer);
  if (code != 0) return CString();
  CString line = FromUtf8(text.str());
  const int newline = line.Find(L'\n');
  if (newline >= 0) line = line.Left(newline);
  const int colon = line.Find(L':');
  // The answer for no default has no colon and ends here; "system default destination: Office"
  // goes on and yields "Office".
  if (colon < 0) return CString();
  CString name = line.Mid(colon + 1);
  name.Trim();
  return IsPlainName(name) ? name : CString();
}

bool SendPdfToPrinter(const CString& pdfPath, const CString& printer, CString* error) {
  std::vector<CString> args;
  if (!printer.IsEmpty()) {
    if (!IsPlainName(printer)) {
      if (error) *error = L"no such printer: " + printer;
      return false;
    }
    args = {L"-d", printer};
  }
  // Ends the options, so that a path beginning with '-' is still taken as a file.
  args.push_back(L"--");
  args.push_back(FromUtf8(FileSys::ToFsPath(pdfPath).string()));
  const int code = RunAndWait(L"lp", args, 30, error);
  if (code == 0) return true;
  // Only a real exit code gets this text; at -1 the reason RunAndWait stored, such as the timeout,
  // must stay.
  if (error && code > 0) *error = FormatString(L"lp ended with %d", code);
  return false;
}

// ---- the print system in use

IPrintSystem::~IPrintSystem() = default;

namespace {

class DesktopPrintSystem : public IPrintSystem {
 public:
  CString GetDefaultPrinter() override { return GetDefaultPrinterName(); }
  bool SendPdf(const CString& pdfPath, const CString& printer, CString* error) override {
    return SendPdfToPrinter(pdfPath, printer, error);
  }
};

}  // namespace

IPrintSystem& PrintSystem() {
  static DesktopPrintSystem desktop;
  return g_printSystem ? *g_printSystem : desktop;
}

void SetPrintSystem(IPrintSystem* system) { g_printSystem = system; }
