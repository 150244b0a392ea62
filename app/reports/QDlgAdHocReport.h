#pragma once
// A report looked at ad hoc: the bill of materials or one of the lists over a diagram, in
// a modal, resizable dialog. The dialog owns its own report, fills it from the diagram and
// shows it in an on-screen grid; the user sorts, edits cells (written into the diagram,
// each with an undo step), changes columns through the header menu or named sets,
// filters the bill of materials, copies, saves as CSV and prints. A click on a row of an
// object shows that object in the drawing view. Closing with the close box keeps the
// columns for the next report of the kind; Escape keeps nothing.
//
// The five kinds differ only in their report and whether they filter: QDlgBOM, QDlgLOC,
// QDlgLOP, QDlgLOT, QDlgLOW, or MakeAdHocReport by page type.
#include <map>
#include <memory>

#include "reports/QReportGridBom.h"
#include "reports/QReportGridHandler.h"
#include "reports/QReportGridLoc.h"
#include "reports/QReportGridLop.h"
#include "reports/QReportGridLot.h"
#include "reports/QReportGridLow.h"
#include "reports/QReport_On_Screen.h"
#include "ui/QDlgTranslator.h"

class QReport_On_Paper;
class QSxeDoc;
class wxStaticText;
class wxPrintout;

class QDlgAdHocReport : public QDlgTranslator, public IReportGridEvents {
 public:
  static constexpr int kTemplate = 228, kHint = 1243, kPrint = 1103, kFilter = 1354;
  static const wchar_t* const kLogSource;
  // The smallest size the dialog takes.
  static constexpr int kMinWidth = 680, kMinHeight = 400;

  QDlgAdHocReport(wxWindow* parent, QReportPage& report);
  ~QDlgAdHocReport() override;

  void SetDocument(QSxeDoc* document) { m_document = document; }
  QSxeDoc* GetDocument() const { return m_document; }
  QReportPage& GetReport() { return m_report; }
  QReport_On_Screen& GetReportGrid() { return m_grid; }
  wxWindow* GetControl(int id) const;
  virtual bool HasFilter() const { return false; }

  bool OnInitDialog() override;

  // ---- the user's work
  // The boxes' state into the report, the report shown anew.
  void Refresh();
  void OnOption(int id, bool ticked);
  // Named column sets; on OK the report takes the columns, one undo step "columns".
  void EditColumnSets();
  // The filter sheet; on OK one undo step "set bom filter" and the report collected anew.
  void EditFilters();
  // The close box: the diagram's column set of the report's kind takes its columns.
  void StoreColumns();
  // The print dialog, then the table printed; nothing without the diagram's fonts.
  void Print();
  // The grid's table copied into the table on paper, with the title, the diagram's path
  // and its font; false (nothing printed) without the diagram's fonts.
  bool FillPaper(QReport_On_Paper& paper);
  // The printout of the table: each sheet drawn in tenths of a millimetre.
  std::unique_ptr<wxPrintout> MakePrintout(QReport_On_Paper& paper);

  // ---- IReportGridEvents
  bool OnBeginEdit(int row, int column) override;
  void OnEndEdit(int row, int column) override;
  void OnSortClicked(int column, bool ascending) override;
  void OnRightClick(int row, int column) override;
  void OnSelectionChanged(int row, int column) override;

 private:
  void Redraw();
  void OnClose(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);

  QReportPage& m_report;
  QReportGridHandler m_handler;
  QReport_On_Screen m_grid;
  QSxeDoc* m_document = nullptr;
  wxStaticText* m_hint = nullptr;
  std::map<int, wxWindow*> m_controls;
};

class QDlgBOM : public QDlgAdHocReport {
 public:
  explicit QDlgBOM(wxWindow* parent) : QDlgAdHocReport(parent, m_bom) {}
  bool HasFilter() const override { return true; }

 private:
  QReportGridBom m_bom;
};

class QDlgLOC : public QDlgAdHocReport {
 public:
  explicit QDlgLOC(wxWindow* parent) : QDlgAdHocReport(parent, m_loc) {}

 private:
  QReportGridLoc m_loc;
};

class QDlgLOP : public QDlgAdHocReport {
 public:
  explicit QDlgLOP(wxWindow* parent) : QDlgAdHocReport(parent, m_lop) {}

 private:
  QReportGridLop m_lop;
};

class QDlgLOT : public QDlgAdHocReport {
 public:
  explicit QDlgLOT(wxWindow* parent) : QDlgAdHocReport(parent, m_lot) {}

 private:
  QReportGridLot m_lot;
};

class QDlgLOW : public QDlgAdHocReport {
 public:
  explicit QDlgLOW(wxWindow* parent) : QDlgAdHocReport(parent, m_low) {}

 private:
  QReportGridLow m_low;
};

// The dialog of a report page type (2 to 6); null for another type.
std::unique_ptr<QDlgAdHocReport> MakeAdHocReport(wxWindow* parent, int pageType);
