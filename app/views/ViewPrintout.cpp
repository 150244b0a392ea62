#include "views/ViewPrintout.h"

#include <algorithm>

#include <cairo.h>
#include <dlfcn.h>
#include <glib-object.h>
#include <glib.h>
#include <wx/app.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/gtk/print.h>
#include <wx/textctrl.h>

#include "FileSys.h"
#include "PrintInfo.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/CDocument.h"
#include "shell/CView.h"
#include "shell/FileChoosers.h"
#include "shell/IShellUi.h"
#include "shell/WxPaths.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPi = 3.14159265358979323846;
// The preview's pages are measured as a printer of this resolution would measure them.
constexpr int kPreviewDpi = 600;
// The toolkit's setting: the command that shows the print dialog's preview.
constexpr const char* kPreviewCommand = "gtk-print-preview-command";

// The toolkit's print job, asked for its pages once the job has begun: all pages of the
// printout (the job's page n is the printout's minimum page + n).
int OnPaginate(GtkPrintOperation* job, void*, void* printout) {
  using SetPages = void (*)(GtkPrintOperation*, int);
  static const auto setPages = reinterpret_cast<SetPages>(dlsym(RTLD_DEFAULT, "gtk_print_operation_set_n_pages"));
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  static_cast<wxPrintout*>(printout)->GetPageInfo(&minPage, &maxPage, &from, &to);
  if (setPages && maxPage >= minPage && minPage >= 1) setPages(job, maxPage - minPage + 1);
  return 1;  // paginated
}

}  // namespace

void GiveJobEveryPage(wxPrintout& printout, wxPrintData& data) {
  if (printout.IsPreview()) return;
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
  GtkPrintOperation* job = native ? native->GetPrintJob() : nullptr;
  using Connect = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);
  static const auto connect = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
  if (!job || !connect) return;
  // The job counts its pages after it began and before it draws any: wx has set the count
  // to the length of the range by then.
  connect(job, "paginate", reinterpret_cast<void (*)()>(&OnPaginate), &printout, nullptr, 0);
}

CViewPrintout::CViewPrintout(CView& view, std::unique_ptr<CPrintInfo> info, const wxString& title)
    : wxPrintout(title), m_view(view), m_info(std::move(info)) {}

CViewPrintout::~CViewPrintout() {
  if (m_begun) m_view.OnEndPrinting(&m_setup, m_info.get());
}

void CViewPrintout::Begin() {
  if (m_begun) return;
  m_begun = true;
  m_printer = std::make_unique<CJobPrinter>(600);
  m_view.OnBeginPrinting(&m_setup, m_info.get());
}

void CViewPrintout::OnBeginPrinting() {
  Begin();
  if (m_jobData) GiveJobEveryPage(*this, *m_jobData);
}

bool CViewPrintout::IsStartPageLandscape() {
  Begin();
  const UINT current = m_info->m_nCurPage;
  m_view.OnPrepareDC(&m_setup, m_info.get());
  m_info->m_nCurPage = current;
  return m_printer->IsLandscape();
}

CSize CViewPrintout::GetPagePaperMm(int page) {
  Begin();
  const UINT current = m_info->m_nCurPage;
  const bool goOn = m_info->m_bContinuePrinting;
  m_info->m_nCurPage = static_cast<UINT>(page);
  m_view.OnPrepareDC(&m_setup, m_info.get());
  m_info->m_nCurPage = current;
  m_info->m_bContinuePrinting = goOn;
  return m_printer->GetPaperMm();
}

void CViewPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  Begin();
  *minPage = static_cast<int>(m_info->GetMinPage());
  *maxPage = static_cast<int>(std::max(m_info->GetMinPage(), m_info->GetMaxPage()));
  *pageFrom = static_cast<int>(m_info->GetFromPage());
  *pageTo = static_cast<int>(std::min(m_info->GetToPage(), m_info->GetMaxPage()));
}

bool CViewPrintout::HasPage(int page) {
  Begin();
  return page >= static_cast<int>(m_info->GetMinPage()) && page <= static_cast<int>(m_info->GetMaxPage());
}

bool CViewPrintout::DrawPage(cairo_t* cr, double scale, int page) {
  Begin();
  m_info->m_nCurPage = static_cast<UINT>(page);
  m_view.OnPrepareDC(&m_setup, m_info.get());
  if (!m_info->m_bContinuePrinting) return false;
  int ppiX = 0, ppiY = 0, pageW = 0, pageH = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  GetPageSizePixels(&pageW, &pageH);
  if (ppiX <= 0 || ppiY <= 0) ppiX = ppiY = 600;
  const CSize mm = m_printer->GetPaperMm();
  CDeviceCaps caps;
  caps.dpiX = ppiX;
  caps.dpiY = ppiY;
  caps.width = caps.physWidth = static_cast<int>(mm.cx * ppiX / kMmPerInch + 0.5);
  caps.height = caps.physHeight = static_cast<int>(mm.cy * ppiY / kMmPerInch + 0.5);
  caps.printing = true;
  caps.pixelSnap = false;
  // The job's one paper: a page of the other orientation is turned a quarter clockwise
  // onto the sheet, so that it stands upright once the sheet is turned back; a page on
  // larger paper is shrunk to fit it, never enlarged.
  const bool turn = pageW > 0 && pageH > 0 && pageW != pageH && caps.width != caps.height &&
                    (pageW > pageH) != (caps.width > caps.height);
  const double sheetW = turn ? pageH : pageW, sheetH = turn ? pageW : pageH;
  double fit = 1.0;
  if (pageW > 0 && pageH > 0) fit = std::min({1.0, sheetW / caps.width, sheetH / caps.height});
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  if (turn) {
    cairo_translate(cr, pageW, 0);
    cairo_rotate(cr, kPi / 2);
  }
  cairo_scale(cr, fit, fit);
  {
    CDC dc(cr, caps);
    m_info->m_rectDraw = CRect(0, 0, caps.width, caps.height);
    m_view.OnPrepareDC(&dc, m_info.get());
    m_view.OnPrint(&dc, m_info.get());
  }
  cairo_restore(cr);
  return m_info->m_bContinuePrinting;
}

bool CViewPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  auto* cr = static_cast<cairo_t*>(dc && dc->GetImpl() ? dc->GetImpl()->GetCairoContext() : nullptr);
  if (!cr) return false;
  int pageW = 0, pageH = 0;
  GetPageSizePixels(&pageW, &pageH);
  // A preview draws on a small bitmap against the printer's page pixels.
  const wxSize size = dc->GetSize();
  const double scale = pageW > 0 ? static_cast<double>(size.x) / pageW : 1.0;
  return DrawPage(cr, scale, page);
}

CViewPreview::CViewPreview(CViewPrintout* printout, wxPrintData* data)
    : wxPrintPreviewBase(printout, nullptr, data), m_printout(printout) {
  DetermineScaling();
}

bool CViewPreview::SetCurrentPage(int page) {
  if (page != m_currentPage) ScaleFor(page);
  return wxPrintPreviewBase::SetCurrentPage(page);
}

void CViewPreview::DetermineScaling() { ScaleFor(static_cast<int>(m_printout->GetInfo().m_nCurPage)); }

void CViewPreview::ScaleFor(int page) {
  CSize mm = m_printout->GetPagePaperMm(page);
  if (mm.cx <= 0 || mm.cy <= 0) mm = CSize(210, 297);
  const wxSize screen = wxGetDisplayPPI();
  const int screenX = screen.x > 0 ? screen.x : 96, screenY = screen.y > 0 ? screen.y : 96;
  m_printout->SetPPIScreen(screenX, screenY);
  m_printout->SetPPIPrinter(kPreviewDpi, kPreviewDpi);
  m_pageWidth = static_cast<int>(mm.cx * kPreviewDpi / kMmPerInch + 0.5);
  m_pageHeight = static_cast<int>(mm.cy * kPreviewDpi / kMmPerInch + 0.5);
  m_printout->SetPageSizeMM(mm.cx, mm.cy);
  m_printout->SetPageSizePixels(m_pageWidth, m_pageHeight);
  m_printout->SetPaperRectPixels(wxRect(0, 0, m_pageWidth, m_pageHeight));
  m_previewScaleX = static_cast<float>(screenX) / kPreviewDpi;
  m_previewScaleY = static_cast<float>(screenY) / kPreviewDpi;
}

CString PrintFileFor(CView& view) {
  CDocument* doc = view.GetDocument();
  const CString path = doc ? doc->GetPathName() : CString();
  if (!path.IsEmpty())
    return ProposeFilePath(FileSys::ToStoredPath(FileSys::ToFsPath(path).replace_extension()), L"pdf");
  return ProposeFilePath(doc ? QUtilsIO::RemoveFileExtension(doc->GetTitle()) : CString(), L"pdf");
}

void SetPrintFile(wxPrintData& data, const CString& path) {
  data.SetFilename(WxPathText(path));
  // The toolkit's "print to file" takes its name from the print settings' output
  // address, which wx does not fill in; the toolkit is loaded with wx.
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
  using SetSetting = void (*)(GtkPrintSettings*, const char*, const char*);
  static const auto set = reinterpret_cast<SetSetting>(dlsym(RTLD_DEFAULT, "gtk_print_settings_set"));
  if (!native || !native->GetPrintConfig() || !set) return;
  const wxString url = wxFileSystem::FileNameToURL(wxFileName(WxPathText(path)));
  set(native->GetPrintConfig(), "output-uri", url.utf8_str());
}

namespace {

// The toolkit's print jobs emit "preview" when their dialog's Preview is chosen.
gboolean OnJobPreview(GSignalInvocationHint*, guint, const GValue*, gpointer chosen) {
  *static_cast<bool*>(chosen) = true;
  return TRUE;  // stays for the next emission
}

}  // namespace

PrintDialogPreview::PrintDialogPreview() {
  using GetType = GType (*)();
  static const auto jobType = reinterpret_cast<GetType>(dlsym(RTLD_DEFAULT, "gtk_print_operation_get_type"));
  if (jobType) {
    // The job's signals exist once its class does: before the first job of the run, not yet.
    m_jobClass = g_type_class_ref(jobType());
    m_signal = g_signal_lookup("preview", jobType());
    if (m_signal) m_hook = g_signal_add_emission_hook(m_signal, 0, &OnJobPreview, m_chosen.get(), nullptr);
  }
  using GetDefault = void* (*)();
  static const auto getDefault = reinterpret_cast<GetDefault>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
  m_settings = getDefault ? getDefault() : nullptr;
  if (!m_settings || !g_object_class_find_property(G_OBJECT_GET_CLASS(m_settings), kPreviewCommand)) {
    m_settings = nullptr;
    return;
  }
  gchar* command = nullptr;
  g_object_get(m_settings, kPreviewCommand, &command, nullptr);
  if (!command) return;
  m_command = command;
  g_free(command);
  gint argc = 0;
  gchar** argv = nullptr;
  if (g_shell_parse_argv(m_command.c_str(), &argc, &argv, nullptr) && argc > 0 && argv[0]) {
    gchar* found = g_find_program_in_path(argv[0]);
    if (!found) m_missing = FromUtf8(argv[0]);
    g_free(found);
  }
  g_strfreev(argv);
  // A command without the file's name: the toolkit removes the file and its settings
  // as soon as the command has started.
  if (!m_missing.IsEmpty()) g_object_set(m_settings, kPreviewCommand, "true", nullptr);
}

PrintDialogPreview::~PrintDialogPreview() {
  if (m_hook) g_signal_remove_emission_hook(m_signal, m_hook);
  if (m_jobClass) g_type_class_unref(m_jobClass);
  if (m_settings && !m_missing.IsEmpty()) g_object_set(m_settings, kPreviewCommand, m_command.c_str(), nullptr);
}

bool PrintDialogPreview::WasChosen() const {
  if (!*m_chosen) return false;
  if (!m_missing.IsEmpty()) {
    CString text;
    text.Format(QTranslator::GetTranslator()->TranslateString(L"ids_print_preview_no_viewer").GetString(),
                m_missing.GetString());
    ShellUi().MessageBox(text, MB_OK | MB_ICONWARNING);
  }
  return true;
}

wxPrintData& CWxPrintDriver::PrintData() {
  if (!m_printData) m_printData = std::make_unique<wxPrintData>();
  return *m_printData;
}

bool CWxPrintDriver::Print(CView& view, std::unique_ptr<CPrintInfo> info) {
  CViewPrintout printout(view, std::move(info), wxString(view.GetPrintTitle().GetString()));
  PrintData().SetOrientation(printout.IsStartPageLandscape() ? wxLANDSCAPE : wxPORTRAIT);
  SetPrintFile(PrintData(), PrintFileFor(view));
  wxPrintDialogData data(PrintData());
  wxPrinter printer(&data);
  // The printer's print data shares its job with these.
  printout.SetJobData(&data.GetPrintData());
  const PrintDialogPreview preview;
  const bool printed = printer.Print(wxTheApp->GetTopWindow(), &printout, true);
  // The dialog's preview prints nothing.
  if (preview.WasChosen()) return false;
  if (printed) PrintData() = printer.GetPrintDialogData().GetPrintData();
  return printed;
}

bool CWxPrintDriver::Preview(CView& view, std::unique_ptr<CPrintInfo> info) {
  auto* printout = new CViewPrintout(view, std::move(info), wxString(view.GetPrintTitle().GetString()));
  PrintData().SetOrientation(printout->IsStartPageLandscape() ? wxLANDSCAPE : wxPORTRAIT);
  const int start = static_cast<int>(printout->GetInfo().m_nCurPage);
  auto* preview = new CViewPreview(printout, &PrintData());
  if (!preview->IsOk()) {
    delete preview;
    return false;
  }
  auto* frame = new wxPreviewFrame(preview, wxTheApp->GetTopWindow(), wxString(view.GetPrintTitle().GetString()));
  // Its buttons' update events stay here: the main frame would disable ids it does not know.
  frame->SetExtraStyle(frame->GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  frame->InitializeWithModality(wxPreviewFrame_AppModal);
  // As large as the main window, so that the whole control bar shows.
  if (wxWindow* top = wxTheApp->GetTopWindow()) frame->SetSize(top->GetScreenRect());
  preview->SetCurrentPage(start);
  // The control bar learns the page range from the first page drawn and then shows the
  // first page's number: draw the start page now and put its number in the page box.
  preview->UpdatePageRendering();
  if (wxPreviewControlBar* bar = frame->GetControlBar())
    for (wxWindow* child : bar->GetChildren())
      if (auto* box = dynamic_cast<wxTextCtrl*>(child)) box->ChangeValue(wxString::Format(L"%d", start));
  frame->Show();
  return true;
}
