#pragma once
// The desktop's print dialog and print preview for a view: CViewPrintout turns the
// view's printing calls into a wx printout, and CWxPrintDriver runs it through wxPrinter
// (with the print dialog) or an application-modal preview window. The preview shows every
// page on its own paper and orientation, as the PDF export writes it. A wx print job has
// one paper and orientation, taken from the page that is current when it starts; a page
// of the other orientation is turned a quarter onto the sheet (on paper it then stands
// as its own orientation), and a page on larger paper is shrunk to fit.
#include <memory>
#include <string>

#include <wx/print.h>

#include "DC.h"
#include "Surfaces.h"
#include "shell/PrintJob.h"

class CPrintInfo;
class CView;
struct _cairo;

// The desktop's print job counts only as many pages as the range the user typed holds
// and then prints those of the range that fall within that count: asked for pages 2 to
// 3 it would print page 2 alone, asked for page 2 nothing. Called as the job begins (the
// printout's OnBeginPrinting), this gives the job of data (the print data the printer
// was made with) every page of the printout, so that the range picks exactly its pages.
// Nothing happens without a job (a preview).
void GiveJobEveryPage(wxPrintout& printout, wxPrintData& data);

class CViewPrintout : public wxPrintout {
 public:
  CViewPrintout(CView& view, std::unique_ptr<CPrintInfo> info, const wxString& title);
  // Ends the view's printing when it began.
  ~CViewPrintout() override;

  // The view's OnBeginPrinting, once; wx asks for it around every preview page.
  void Begin();
  CPrintInfo& GetInfo() { return *m_info; }
  // Whether the page the job starts at lies in landscape (the view sets its printer up).
  bool IsStartPageLandscape();
  // The paper of a print page in millimetres, turned to its orientation, as the view
  // sets its printer up for it.
  CSize GetPagePaperMm(int page);
  // Draws a print page on a Cairo context that maps the printer's page pixels by scale.
  bool DrawPage(_cairo* cr, double scale, int page);

  // The print data of the job it runs in (see GiveJobEveryPage).
  void SetJobData(wxPrintData* data) { m_jobData = data; }

  // ---- wxPrintout
  void OnPreparePrinting() override { Begin(); }
  void OnBeginPrinting() override;
  void OnEndPrinting() override {}
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;

 private:
  CView& m_view;
  std::unique_ptr<CPrintInfo> m_info;
  std::unique_ptr<CJobPrinter> m_printer;
  CMeasureDC m_setup{600};
  bool m_begun = false;
  wxPrintData* m_jobData = nullptr;
};

// The preview window's pages: each at the paper and orientation of its own print page
// (the toolkit's preview takes one paper for all).
class CViewPreview : public wxPrintPreviewBase {
 public:
  // printout: owned by the preview from here on.
  CViewPreview(CViewPrintout* printout, wxPrintData* data);
  bool SetCurrentPage(int page) override;
  // The preview prints nothing itself (it has no printout for printing).
  bool Print(bool) override { return false; }
  void DetermineScaling() override;

 private:
  void ScaleFor(int page);
  CViewPrintout* m_printout;
};

// The file that the print dialog's "print to file" proposes: the view's document's name
// with ".pdf", in its folder (else where the program's file choosers start).
CString PrintFileFor(CView& view);
// Puts that file into the desktop's print settings of data.
void SetPrintFile(wxPrintData& data, const CString& path);

// While it lives, the Preview button of the desktop's print dialog leaves nothing behind
// when the program the desktop shows its preview with (a viewer of PDF files) is not
// installed: the toolkit would write the pages to temporary files, fail to start the
// viewer, and leave them. It is given a preview command that shows nothing instead, so
// that it removes its files itself; afterwards the user is told what is missing.
class PrintDialogPreview {
 public:
  PrintDialogPreview();
  ~PrintDialogPreview();
  PrintDialogPreview(const PrintDialogPreview&) = delete;
  PrintDialogPreview& operator=(const PrintDialogPreview&) = delete;

  // The program the desktop's preview command names and the system lacks; empty when
  // it is there.
  const CString& GetMissingProgram() const { return m_missing; }
  // After the dialog: whether its preview was chosen; when the program is missing, the
  // user is told so.
  bool WasChosen() const;

 private:
  void* m_settings = nullptr;
  std::string m_command;
  CString m_missing;
  // The job's preview signal and the hook that notes its emission.
  void* m_jobClass = nullptr;
  unsigned m_signal = 0;
  unsigned long m_hook = 0;
  std::unique_ptr<bool> m_chosen = std::make_unique<bool>(false);
};

class CWxPrintDriver : public IPrintDriver {
 public:
  bool Print(CView& view, std::unique_ptr<CPrintInfo> info) override;
  bool Preview(CView& view, std::unique_ptr<CPrintInfo> info) override;

 private:
  // Made at first use: print data made before the toolkit's print module starts (the
  // driver lives in the application object) is of the wrong kind and crashes its dialog.
  wxPrintData& PrintData();
  std::unique_ptr<wxPrintData> m_printData;
};
