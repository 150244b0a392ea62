#pragma once
// The pages of a diagram: it owns the drawing pages, the diagram's repository and fonts,
// its print, printer, report-print, page, reference-grid and wire-numbering settings, the
// components of all symbols, and builds the cable list from the cable symbols.
#include <map>
#include <memory>
#include <vector>

#include "CString.h"
#include "documents/QFontCollection.h"
#include "documents/QKbxPosition.h"
#include "documents/QOnePage.h"
#include "documents/QSummInfo.h"
#include "foundation/QPrintReportsSettings.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QSettingsRefGrid.h"
#include "documents/Repository.h"
#include "electrical/QCable.h"

class CDrawObj;
class CElem;
class CMarkup;
class QCableSymbol;
class QConfRepCols;
class QDocSxe;
class QReportPage;

class QCollectionPages {
 public:
  QCollectionPages();
  virtual ~QCollectionPages();
  QCollectionPages(const QCollectionPages&) = delete;
  QCollectionPages& operator=(const QCollectionPages&) = delete;

  // Starts a new diagram from the program-wide settings and the profile's author.
  void OnNewDocument();
  // Writes the settings elements among the children of the root element.
  void SaveToXml(CMarkup* writer) const;
  // Reads the settings elements among the children of the root element.
  void LoadDocumentAttributes(CMarkup* reader);
  void LoadLegacyDocumentAttributes(CMarkup* reader);
  // Replaces the report print settings and stores them in the profile; true when they differed.
  bool Set_Print_Report_Settings(const QPrintReportsSettings& settings);
  // Renames the cable old to newName: its record in the cable list, the cable symbols
  // named old on every page and the cable of their wires. Refused (false, nothing
  // changes) when the list holds another cable of the new name, whose record would be
  // lost; the caller tells the user ("ids_cable_name_exists").
  bool RenameCable(const CString& oldName, const CString& newName);
  // The diagram's cable list: what the user typed about each cable.
  QCables* GetCables() { return &m_cables; }
  const QCables* GetCables() const { return &m_cables; }
  // Adds a record of that name unless one exists.
  void AddCable(const CString& name) { m_cables.AddCableIfDoesNotExist(name); }

  // The diagram's single repository, used by every page.
  Repository* GetRepository() { return &m_repository; }
  const Repository* GetRepositoryConst() const { return &m_repository; }
  // The diagram's fonts, shared by all pages.
  QFontCollection* GetFontCollection() { return &m_fonts; }
  QSettingsRefGrid* GetSettingsRefGrid() { return &m_settingsRefGrid; }
  const QSettingsRefGrid* GetSettingsRefGrid() const { return &m_settingsRefGrid; }
  QSettingsNumberingWire* GetSettingsNumberingWire() { return &m_settingsNumberingWire; }
  // The title-block placement of all pages that name none of their own.
  QKbxPosition* GetKbxPosition() { return &m_kbxPosition; }
  const QKbxPosition* GetKbxPosition() const { return &m_kbxPosition; }

  // The diagram's summary, which title blocks read beside the page's.
  QSummInfo* GetSummInfo() { return &m_summary; }

  // ---- the page list: drawing pages and report pages, in page order
  int GetCount() const { return static_cast<int>(m_pages.size()); }
  // A copy of the entry; an empty entry outside the list.
  QOnePage GetAt(int index) const;
  void AddPage(const QOnePage& page) { m_pages.push_back(page); }
  // The kind of the page at the index; 0 outside the list.
  int GetPageType(int index) const;
  // The index of a page in the list; -1 when absent.
  int GetPageIndex(const QReportPage* report) const;
  int GetPageIndex(const QDocSxe* page) const;
  // The ordinal (from 1) of a page among the pages that show a title block.
  int GetPageIndexTb(const QReportPage* report) const;
  // Adds a "pageReport" element for the report page at the writer's level.
  static void SaveReportPage(CMarkup* writer, QReportPage* report);
  // Reads the "pageReport" element the reader stands on: the report of its "type", read
  // and given its system summary fields once it is in the list. An empty entry (logged)
  // for a kind the program cannot build.
  QOnePage LoadReportPage(CMarkup* reader);

  // ---- reports
  // The diagram's column list of a report kind (the same object at every call); null for
  // a kind that is not a report.
  std::shared_ptr<QConfRepCols> GetConfColumns(TypesOfPages type);
  QPrintReportsSettings Get_Print_Reports_Settings() const { return m_printReportsSettings; }
  // The symbols of the bill of materials: drawing pages in order, each page's layers in
  // order (only the layers named when names are given, compared trimmed), each layer's
  // symbols in drawing order; without those marked to be left out and those whose name
  // the include and exclude patterns refuse.
  void GetCElemsForBill(std::vector<CElem*>* out, const std::vector<CString>& layers,
                        const std::vector<CString>& include, const std::vector<CString>& exclude) const;
  // "/page.zone" of a symbol.
  static CString GetPageAndZone(const CElem* symbol);

  // ---- netlist and connection check
  // Appends a line for every symbol without a reference (missing: part - type) and for
  // every earlier symbol whose reference a later one repeats (duplicate: (ref) part),
  // then the fix text when there was any; 1 when there was none, else 0.
  int CheckNetlistRules(CString& report, const CString& missing, const CString& duplicate,
                        const CString& fix) const;
  // One line per node that reaches a symbol pin ("K1 1 R2 2"), in the order the nodes are
  // first met through the wires; or the report of the check when it fails. Wires connect
  // on their own page; across pages only wires of the same name (the wire links) join.
  CString GetNetList(const CString& missing, const CString& duplicate, const CString& fix) const;

  // ---- numbering of wires, symbols and cables
  // type 0: every wire; 1: wires named by a number and unnamed wires; 2: unnamed wires
  // only, after the highest number in use. Wires joined on their page, or sharing a name,
  // get one number; an unnamed wire joined to one that keeps its name takes that name.
  void RenumberWires(int type, bool prefill, int digits);
  // The highest leading number of the names of all wires and Bezier connections; 0 for none.
  int FindHighIndexWires() const;
  // Names a new or pasted wire with the next number when wire numbering is on (with
  // onlyWhenDuplicate, only when another wire has its name).
  void RecalcWire(CDrawObj* wire, bool onlyWhenDuplicate);
  // A pasted symbol's reference and a pasted cable symbol's name by the program's option
  // for pasted symbols.
  void RecalcElemsIndex(CElem* symbol);
  void RecalcCableIndex(QCableSymbol* cable);
  // The highest number of the references with that prefix (of their component names); 0 for none.
  int FindHighIndexSymbols(const CString& prefix) const;
  // The smallest number above lowerBound that no symbol of that prefix uses.
  int Find_First_Free_Reference_Spot(const CString& prefix, int lowerBound) const;
  // 1 when some symbol has that reference (or that component name).
  int IsDuplicate(const CString& reference) const;
  bool IsDuplicateWire(const CString& name) const;
  bool IsDuplicateCable(const CString& name) const;
  // The highest number among all cable names, whatever their prefix; prefix gets the
  // prefix of that cable. 0, prefix unchanged, when no cable has a number.
  int FindHighIndexCables(CString& prefix) const;
  // One paste: while it lasts, pasted wires that shared a name get one new name and
  // pasted references of one component ("-K1", "-K1.1") one new component name.
  void BeginPaste();
  void EndPaste();

 private:
  QFontCollection m_fonts;
  QSettingsRefGrid m_settingsRefGrid;
  QSettingsNumberingWire m_settingsNumberingWire;
  QKbxPosition m_kbxPosition;
  Repository m_repository;
  QCables m_cables;
  QPrintReportsSettings m_printReportsSettings;
  QSummInfo m_summary;
  std::vector<QOnePage> m_pages;
  std::map<int, std::shared_ptr<QConfRepCols>> m_confColumns;
  // The names given during the current paste: old wire name -> new, old component -> new.
  bool m_pasting = false;
  std::map<CString, CString> m_pasteWireNames;
  std::map<CString, CString> m_pasteComponents;
};
