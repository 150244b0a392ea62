#include "AppSettings.h"

#include "Profile.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsControl.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QSettingsWires.h"
#include "foundation/QUtilsConvert.h"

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
  v.language = s->GetLang();
  v.updateAuto = s->GetUpdateAuto() != 0;
  v.loadRecentDocs = s->GetLoadRecentDocs() != 0;
  v.maximised = s->GetMaxMainWindow() != 0;
  v.newDiagramAtStart = s->GetNewDocOnStart() != 0;
  v.autoConnect = s->GetUseAutoConnectSymbol() != 0;
  v.autoConnectHighlight = s->GetUseAutoConnectSymbolHilite() != 0;
  v.wireSensitivity = s->Get_WireTool_Sensitivity();
  v.reuseProps = s->GetReuseProps() != 0;
  v.cableSymbolColour = QSettingsWires::Get_Cable_Symbol_Color();
  v.adoptWireNames = QSettingsWires::Get_Adopt_Attached_Wire_Names();
  v.service = s->GetWantsShowService() != 0;
  v.logLevel = QLogger::GetLogWriteLevel();
  return v;
}

AppSettingsChanges Write(const AppSettingsValues& v) {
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
  if (v.language != s->GetLang()) {
    // The stored pane layout carries the old language's titles: the next start
    // builds the default one.
    s->SetSkipLoadPanels(1);
    s->SetLang(v.language);
    changes.language = true;
  }
  s->SetUpdateAuto(v.updateAuto);
  s->SetLoadRecentDocs(v.loadRecentDocs);
  s->SetMaxMainWindow(v.maximised);
  s->SetNewDocOnStart(v.newDiagramAtStart);
  if (v.service) {
    WriteProfileInt(L"logging", L"log_write_level", v.logLevel);
    QLogger::SetLogWriteLevel(v.logLevel);
  }
  return changes;
}

int PageCount(const AppSettingsValues& values) { return values.service ? 6 : 5; }

int StartPage(int pageCount) {
  const int stored = GetProfileInt(kSection, kCurrentIndex, 0);
  return stored >= 0 && stored < pageCount ? stored : 0;
}

void StorePage(int page) { WriteProfileInt(kSection, kCurrentIndex, page); }

}  // namespace AppSettings
