// QSxeDoc: the diagram's commands that start work on its contents: wires and their
// numbering, cables and cable symbols, what the dimension tools snap to, the netlist
// text, the report and renumbering dialogs and the DXF export.
#include <algorithm>
#include <memory>

#include "FileSys.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "drawing/IPropertyChanger.h"
#include "drawing/DrawPoly.h"
#include "drawing/QDimCircle.h"
#include "drawing/QDimLine.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsCables.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "shell/CCmdUI.h"
#include "shell/IDialogs.h"
#include "shell/QConverterRun.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"
#include "views/QSxeDoc.h"
#include "views/ViewPanes.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

}  // namespace

void QSxeDoc::RegisterDiagramCommands() {
  // The lists and the exports need something to list: enabled only while the diagram
  // has pages and the dialog exists.
  auto whenPages = [this](std::function<bool()> has) {
    return [this, has](CCmdUI* ui) { ui->Enable(!m_pages.IsEmpty() && has()); };
  };
  struct Report {
    UINT command;
    ReportDialog kind;
  };
  for (const Report& r : {Report{kCmdListOfWires, ReportDialog::ListOfWires},
                          Report{kCmdListOfTerminals, ReportDialog::ListOfTerminals},
                          Report{kCmdListOfCables, ReportDialog::ListOfCables}}) {
    OnCommand(r.command, [this, r] {
      Dialogs().RunReportDialog(r.kind, *this);
      if (r.kind == ReportDialog::ListOfCables) InvalidateActiveView();
    });
    OnUpdateCommandUI(r.command, whenPages([r] { return Dialogs().HasReportDialog(r.kind); }));
  }
  OnUpdateCommandUI(kCmdBillOfMaterials,
                    whenPages([] { return Dialogs().HasReportDialog(ReportDialog::BillOfMaterials); }));
  OnUpdateCommandUI(kCmdNetlist, whenPages([] { return Dialogs().HasNetlistText(); }));
  OnCommand(kCmdExportDxf, [this] { ExportDxf(); });
  OnUpdateCommandUI(kCmdExportDxf, whenPages([] { return Dialogs().HasExportDxf(); }));
  OnCommand(kCmdRenumberWires, [this] { Dialogs().RunRenumberWires(*this); });
  OnUpdateCommandUI(kCmdRenumberWires, [](CCmdUI* ui) { ui->Enable(Dialogs().HasRenumberWires()); });
  OnCommand(kCmdRenumberTerminals, [this] {
    Dialogs().RunRenumberTerminals(*this);
    InvalidateActiveView();
  });
  OnUpdateCommandUI(kCmdRenumberTerminals, [](CCmdUI* ui) { ui->Enable(Dialogs().HasRenumberTerminals()); });
}

// ---- wires

void QSxeDoc::RenumberWires(int type, bool prefill, int digits) {
  const auto names = [this] {
    std::vector<CString> out;
    for (int p = 0; p < m_pages.GetCount(); ++p) {
      const QOnePage entry = m_pages.GetAt(p);
      if (!entry.GetDoc()) continue;
      std::vector<CSpoj*> wires;
      entry.GetDoc()->GetAllWires(wires);
      for (CSpoj* wire : wires) out.push_back(wire->GetWireName());
    }
    return out;
  };
  const std::vector<CString> before = names();
  m_pages.RenumberWires(type, prefill, digits);
  // Numbered as they were already: nothing changed, no step.
  if (names() == before) return;
  CheckPoint(L"wire renumbered");
  ViewPanes().UpdateExplorer(this);
  UpdateAllViews(nullptr, 0);
}

// ---- cables

void QSxeDoc::AddCable(const CString& name) {
  m_pages.AddCable(name);
  CheckPoint(L"added cable");
}

bool QSxeDoc::RenameCable(const CString& oldName, const CString& newName) {
  if (!m_pages.RenameCable(oldName, newName)) return false;
  CheckPoint(L"renamed cable");
  return true;
}

void QSxeDoc::DeleteCable(const CString& name) {
  EndToolWork();
  // No row of the pane may outlive its object.
  if (IPropertyChanger* pc = ViewPanes().GetPropertyChanger()) pc->Clear();
  std::vector<QCableSymbol*> symbols;
  m_pages.GetAllCableSymbols(symbols);
  for (QCableSymbol* symbol : symbols) {
    QDocShared* page = symbol ? symbol->GetDocument() : nullptr;
    if (!page || symbol->GetName() != name || !page->VerifyPointer(symbol)) continue;
    ViewPanes().ObjectRemoved(symbol);
    symbol->OnDelete();
    page->Remove(symbol);
  }
  m_pages.DeleteCable(name);
  CheckPoint(L"deleted cable");
  ViewPanes().UpdateExplorer(this);
  InvalidateActiveView();
}

void QSxeDoc::UpdateCableType(const CString& name, const CString& type) {
  m_pages.UpdateCableType(name, type);
  QSettings::GetInstance()->GetSettingsCables()->SetCableType(type);
  CheckPoint(L"update cable type");
}

void QSxeDoc::UpdateCableLen(const CString& name, double length) {
  m_pages.UpdateCableLen(name, length);
  CheckPoint(L"update cable len");
}

void QSxeDoc::RecalcCableIndex(QCableSymbol* symbol) { m_pages.RecalcCableIndex(symbol); }

QCableSymbol* QSxeDoc::AddCableSymbol(int first, int second, int third, bool horizontal,
                                      const std::vector<QSpojSegment>& crossed) {
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  if (!page) return nullptr;
  // Which wire numbers the user moved is found out before the cable is there to keep
  // clear of (see EditCableSymbol).
  page->Setup_Wire_Labels(CSpoj::Determine);
  auto* symbol = new QCableSymbol(first, second, third, horizontal, page);
  Add(symbol);
  CString prefix = L"w";
  const int high = m_pages.FindHighIndexCables(prefix);
  const CString name = prefix + FormatString(L"%d", high + 1);
  const CString type = QSettings::GetInstance()->GetSettingsCables()->GetCableType();
  QAttributes attributes;
  attributes.Add(std::make_shared<QAttribute>(L"_ref", name, true, CString()));
  attributes.Add(std::make_shared<QAttribute>(L"_type", type, true, CString()));
  attributes.Add(std::make_shared<QAttribute>(L"_len", QUtilsConvert::Double2String(0.0, 3), false, CString()));
  symbol->AddAttributes(attributes, true);
  // What the wires carried before, for a dialog closed with Cancel.
  std::vector<std::pair<CSpoj*, CString>> former;
  for (const QSpojSegment& segment : crossed) {
    if (!segment.wire || !VerifyPointer(segment.wire)) continue;
    former.emplace_back(segment.wire, segment.wire->GetCable());
    segment.wire->SetCable(name);
  }
  if (EditCableSymbol(symbol, true)) return symbol;
  // Cancel takes the new cable symbol back whole: it goes, the wires keep the cables they
  // had, and nothing is recorded.
  Remove(symbol);
  for (auto it = former.rbegin(); it != former.rend(); ++it)
    if (VerifyPointer(it->first)) it->first->SetCable(it->second);
  InvalidateActiveView();
  return nullptr;
}

void QSxeDoc::GetCrossedSpojSegments(std::vector<QSpojSegment>& crossed, const CPoint& a, const CPoint& b) const {
  if (QDocSxe* page = GetPageDoc(GetCurrentPageIndex())) page->GetCrossedSpojSegments(crossed, a, b);
}

bool QSxeDoc::EditCableSymbol(QCableSymbol* symbol, bool isNew) {
  if (!symbol) return false;
  const CString oldName = symbol->GetName();
  CableSymbolDialog dialog;
  dialog.symbol = symbol;
  dialog.attributes = symbol->GetCopyOfAttributes();
  dialog.skipList = symbol->GetSkipList();
  m_pages.GetAllCableSymbols(dialog.cableSymbols);
  const CPoint a = symbol->GetHandle(1), b = symbol->GetHandle(2);
  m_pages.Get_Intersections_Wires(a, b, dialog.crossed);
  // Which wire numbers the user moved, found out before the cable's cores may change.
  auto* page = dynamic_cast<QDocSxe*>(symbol->GetDocument());
  if (page && !isNew) page->Setup_Wire_Labels(CSpoj::Determine);
  // And which cores' labels: those stay where the user put them.
  const std::vector<const CText*> movedCores = symbol->GetMovedCoreLabels();
  // Without the dialog a new symbol keeps the name, type and length it was given.
  const bool ok = Dialogs().HasCableSymbol() ? Dialogs().RunCableSymbol(dialog) : isNew;
  if (!ok) return false;

  symbol->Get_Attributes_Holder()->AttributesUpdated(true);
  // The cores' labels clear of each other and of the wires; then the wire numbers stand
  // clear of the cable's stroke and of its cores' labels. The ones the user moved stay.
  symbol->PlaceCoreLabels(movedCores);
  if (page) page->Setup_Wire_Labels(CSpoj::Update);
  const CString name = symbol->GetName();
  if (name != oldName) m_pages.ChangeCableOfWires(oldName, name);
  symbol->SetSkipList(dialog.skipList);
  // The type becomes the default of new cables; type and length go to every symbol of
  // the cable. The whole dialog is one undo step.
  const CString type = symbol->GetCableType();
  m_pages.UpdateCableType(name, type);
  QSettings::GetInstance()->GetSettingsCables()->SetCableType(type);
  m_pages.UpdateCableLen(name, symbol->GetCableLen());
  if (isNew) {
    // A new symbol of a cable that has symbols already takes their attributes.
    std::vector<QCableSymbol*> others;
    m_pages.GetAllCableSymbols(others);
    for (QCableSymbol* other : others) {
      if (other == symbol || other->GetName() != name) continue;
      for (const QAttributes::Ptr& attribute : other->GetAttributesInCustody()) {
        const CString& n = attribute->GetName();
        if (n.Left(4) == L"_ref" || n.Left(2) == L"_c") continue;
        symbol->Get_Attributes_Holder()->AddOrUpdate(n, attribute->GetValue(), true);
      }
      break;
    }
  } else {
    UpdateCableAttributes(symbol);
  }
  CheckPoint(L"cable changed");
  ShowObjectInPropertyPane(symbol);
  ViewPanes().UpdateExplorer(this);
  ViewPanes().RefreshCableManager();
  InvalidateActiveView();
  return true;
}

void QSxeDoc::UpdateCableAttributes(QCableSymbol* symbol) {
  if (!symbol) return;
  const CString name = symbol->GetName();
  // A copy: writing to the cable's symbols may reach this symbol's own list.
  const QAttributes attributes = symbol->GetAttributesInCustody();
  for (const QAttributes::Ptr& attribute : attributes)
    if (!attribute->IsSystem()) m_pages.UpdateCableAttribute(name, attribute->GetName(), attribute->GetValue());
}

// ---- what the dimension tools snap to

QDimLine* QSxeDoc::AddDimLine(const CPoint& a, const CPoint& b, const CPoint& c) {
  if (!GetDocShared()) return nullptr;
  auto* dim = new QDimLine(a, b, c);
  Add(dim);
  return dim;
}

QDimCircle* QSxeDoc::AddDimCircle(const CPoint& p) {
  if (!GetDocShared()) return nullptr;
  auto* dim = new QDimCircle(p);
  Add(dim);
  return dim;
}

void QSxeDoc::Priprav_Kotovaci_Zlomy() {
  m_dimSnapPoints.clear();
  std::vector<QPoint> points;
  m_pages.Priprav_Kotovaci_Zlomy(&points);
  m_dimSnapPoints.reserve(points.size());
  for (const QPoint& p : points) m_dimSnapPoints.push_back(p.ToCPoint());
}

void QSxeDoc::Priprav_Kotovaci_Ticks(std::vector<int>& ticks, bool vertical) const {
  m_pages.Priprav_Kotovaci_Ticks(&ticks, vertical);
}

void QSxeDoc::Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>& circles) const {
  m_pages.Priprav_Circles_To_Dim(&circles);
}

void QSxeDoc::GetBeziersFromCurrentLayer(std::vector<QPoly*>& beziers) const {
  const CSoucastky* list = GetObjectsFromCurrentLayer();
  for (int i = 0; list && i < list->GetCount(); ++i)
    if (auto* poly = dynamic_cast<QPoly*>(list->GetAt(i)); poly && poly->GetShape() == CDrawObj::shapeBezier)
      beziers.push_back(poly);
}

// ---- netlist, DXF

CString QSxeDoc::GetNetListText() const {
  CString text = Tr(L"ids_netlist") + L"\n";
  text += Tr(L"ids_file") + L": " + GetTitle() + L"\n";
  text += L"=============\n\n";
  text += m_pages.GetNetList(Tr(L"ids_part_type_missing"), Tr(L"ids_part_type_duplicity"), Tr(L"ids_pls_fix"));
  return text;
}

void QSxeDoc::ExportDxf() {
  if (GetPathName().IsEmpty() || IsModified()) {
    ShellUi().MessageBox(Tr(L"ids_cannot_exportdxf_unsaved") + L"\n", MB_OK);
    return;
  }
  if (!QConverterRun::IsInstalled(QConverterRun::Program::Tovex)) {
    ShellUi().MessageBox(Tr(L"ids_feature_not_installed"), MB_OK);
    return;
  }
  const CString path = GetPathName();
  Purge(nullptr);
  Dialogs().RunExportDxf(path, *this);
}
