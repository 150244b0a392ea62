#include "AppSettings.h"

#include "Profile.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsControl.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QSettingsWires.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "shell/QDlgSelectLang.h"

namespace AppSettings {

AppSettingsValues Read(double drawingScale, double lineThicknessCoef) {
  QSettings* s = QSettings::GetInstance();
  QSettingsSymbol* sym = s->GetSettingsSymbols();
  AppSettingsValues v;
  v.libPath = s->GetLibPath();
  v.sxePath = s->GetSxePath();
  v.confirmDel = s->GetConfirmDel() != 0;
  v.confirmDelSymbol = s->GetConfirmDelSymbol() != 0;
  v.autoScroll = s->GetUseAutoScroll() != 0;
  v.undo = s->GetUseUndo() != 0;
  v.escDeselects = s->GetEscDeselects() != 0;
  v.rulers = s->GetUseRuler() != 0;
  v.zoomSteps = s->GetZoomSteps();
  v.autoSaveMinutes = s->GetAutoSaveInt();
  v.autoSaveBackup = s->GetAutoSaveBak() != 0;
  v.drawingMargin = QSettingsControl::Get_drawing_margin_world_units();
  v.textEnterBeforeInsert = QSettingsControl::Get_text_enter_before_insert();
  v.drawingScale = drawingScale;
  v.lineThicknessCoef = lineThicknessCoef;
  v.renumberingOption = static_cast<int>(s->GetCopyingRenumberingOption());
  v.renumberingAddValue = s->GetCopyingRenumberingAddValue();
  v.labelsLeft = sym->GetLabelsLeft();
  v.crossRefSymbols = sym->GetUse_cross_ref_symbols();
  v.crossRefWires = sym->GetUse_cross_ref_wires();
  v.crossRefFormatSymbols = sym->GetCross_ref_format_symbols();
  v.crossRefFormatWires = sym->GetCross_ref_format_wires();
  v.symbolSets = sym->Get_Use_symbols_sets() != 0;
  v.groupNames = sym->GetShowGroupsNames() != 0;
  v.searchButton = sym->Get_Show_search_symbols_button() != 0;
  v.units = static_cast<int>(s->GetUnits());
  v.junctionRadius = s->GetJunctionRadius();
  // A stored language without a file is spoken in English: the list shows that.
  v.language = QTranslator::UsableLang(s->GetLang());
  v.updateAuto = s->GetUpdateAuto() != 0;
  v.loadRecentDocs = s->GetLoadRecentDocs() != 0;
  v.maximised = s->GetMaxMainWindow() != 0;
  v.newDiagramAtStart = s->GetNewDocOnStart() != 0;
  v.defaultTitleBlock = s->GetDefaultTb();
  v.autoConnect = s->GetUseAutoConnectSymbol() != 0;
  v.autoConnectHighlight = s->GetUseAutoConnectSymbolHilite() != 0;
  v.wireSensitivity = s->Get_WireTool_Sensitivity();
  v.reuseProps = s->GetReuseProps() != 0;
  v.cableSymbolColour = QSettingsWires::Get_Cable_Symbol_Color();
  v.adoptWireNames = QSettingsWires::Get_Adopt_Attached_Wire_Names();
  v.service = s->GetWantsShowService() != 0;
  v.logLevel = QLogger::GetLogWriteLevel();
  v.batch = s->GetWants_QA_Service() != 0;
  return v;
}

namespace {
unsigned g_generation = 0;
}  // namespace

unsigned Generation() { return g_generation; }

AppSettingsChanges Write(const AppSettingsValues& v) {
  ++g_generation;
  QSettings* s = QSettings::GetInstance();
  QSettingsSymbol* sym = s->GetSettingsSymbols();
  AppSettingsChanges changes;
  changes.library = s->SetLibPath(v.libPath);
  if (v.sxePath != s->GetSxePath()) {
    s->SetSxePath(v.sxePath);
    changes.drawingsFolder = true;
  }
  s->SetIniScale(QUtilsConvert::Double2MyDecimal(v.drawingScale));
  s->SetCoefThick(QUtilsConvert::Double2MyDecimal(v.lineThicknessCoef));
  s->SetConfirmDel(v.confirmDel);
  s->SetConfirmDelSymbol(v.confirmDelSymbol);
  s->SetUseAutoScroll(v.autoScroll);
  s->SetUseUndo(v.undo);
  s->SetEscDeselects(v.escDeselects);
  s->SetUseRuler(v.rulers);
  s->SetZoomSteps(v.zoomSteps);
  s->SetAutoSaveInt(v.autoSaveMinutes);
  s->SetAutoSaveBak(v.autoSaveBackup);
  QSettingsControl::Set_drawing_margin_world_units(v.drawingMargin);
  QSettingsControl::Set_text_enter_before_insert(v.textEnterBeforeInsert);
  s->SetCopyingRenumberingOption(v.renumberingOption);
  s->SetCopyingRenumberingAddValue(v.renumberingAddValue);
  sym->SetLabelsLeft(v.labelsLeft);
  changes.crossRefs |= sym->SetUse_cross_ref_symbols(v.crossRefSymbols);
  changes.crossRefs |= sym->SetUse_cross_ref_wires(v.crossRefWires);
  changes.crossRefs |= sym->SetCross_ref_format_symbols(v.crossRefFormatSymbols);
  changes.crossRefs |= sym->SetCross_ref_format_wires(v.crossRefFormatWires);
  changes.library |= sym->Set_Use_symbols_sets(v.symbolSets);
  changes.library |= sym->SetShowGroupsNames(v.groupNames);
  changes.library |= sym->Set_Show_search_symbols_button(v.searchButton);
  s->SetUseAutoConnectSymbol(v.autoConnect);
  s->SetUseAutoConnectSymbolHilite(v.autoConnectHighlight);
  s->Set_WireTool_Sensitivity(v.wireSensitivity);
  s->SetReuseProps(v.reuseProps);
  QSettingsWires::Set_Cable_Symbol_Color(v.cableSymbolColour);
  QSettingsWires::Set_Adopt_Attached_Wire_Names(v.adoptWireNames);
  s->SetJunctionRadius(v.junctionRadius);
  changes.units = s->SetUnits(v.units);
  changes.language = StoreLanguage(v.language);
  s->SetUpdateAuto(v.updateAuto);
  s->SetLoadRecentDocs(v.loadRecentDocs);
  s->SetMaxMainWindow(v.maximised);
  s->SetNewDocOnStart(v.newDiagramAtStart);
  // The title block chosen on the others page is kept only when the sheet is confirmed.
  if (v.defaultTitleBlock != s->GetDefaultTb()) s->SetDefaultTb(v.defaultTitleBlock);
  WriteProfileInt(L"logging", L"log_write_level", v.logLevel);
  QLogger::SetLogWriteLevel(v.logLevel);
  return changes;
}

int PageCount(const AppSettingsValues& values) { return 5 + (values.service ? 1 : 0) + (values.batch ? 1 : 0); }

std::vector<CString> PagePaths(const AppSettingsValues& values) {
  std::vector<CString> paths(kPagePaths, kPagePaths + 5);
  if (values.service) paths.emplace_back(kPagePaths[5]);
  if (values.batch) paths.emplace_back(kPagePaths[6]);
  return paths;
}

CString FormatTenths(double value) { return QUtilsConvert::TenthsShown(QUtilsConvert::Double2MyDecimal(value)); }

bool ParseTenths(const CString& text, int min, int max, double& value) {
  double read = 0;
  if (!QUtilsConvert::ShownText2Double(text, read)) return false;
  // A tenth of a tenth of tolerance: "0.2" is 0.2 as far as a double can say.
  if (!(read >= min / 10.0 - 1e-9 && read <= max / 10.0 + 1e-9)) return false;
  value = read;
  return true;
}

std::vector<CString> Languages() { return QDlgSelectLang::ListLanguages(QDlgSelectLang::DefaultFolder()); }

bool StoreLanguage(const CString& language) {
  QSettings* s = QSettings::GetInstance();
  // The list shows the files' names ("English") while a fresh profile holds the
  // detected name ("english"): the same language either way.
  if (language.IsEmpty() || language.CompareNoCase(QTranslator::UsableLang(s->GetLang())) == 0) return false;
  s->SetSkipLoadPanels(1);
  s->SetLang(language);
  return true;
}

std::vector<CString> TitleBlocks(const CString& libPath) {
  std::vector<CString> names;
  if (libPath.IsEmpty()) return names;
  CStringArray files;
  QUtilsIO::AddFiles2List(QUtilsIO::Combine_Paths({libPath, L"_TB"}), &files, CString(), 0, QUtilsIO::Sort_None);
  for (int i = 0; i < files.GetSize(); ++i) names.push_back(files[i]);
  return names;
}

int StoredPage() { return GetProfileInt(kSection, kCurrentIndex, 0); }

int DocumentPageIndex(int place) {
  const QSettings* s = QSettings::GetInstance();
  return 5 + (s->GetWantsShowService() ? 1 : 0) + (s->GetWants_QA_Service() ? 1 : 0) + place;
}

void StorePage(int page) { WriteProfileInt(kSection, kCurrentIndex, page); }

}  // namespace AppSettings
