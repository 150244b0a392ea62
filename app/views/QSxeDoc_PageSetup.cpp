// QSxeDoc: the page setup of the current page (a drawing page or a report page), the
// copying of page settings to other drawing pages, and the diagram's document
// properties. Every sheet works on copies; only OK writes back, as one undo step.
#include "Profile.h"
#include "documents/QDocKbx.h"
#include "documents/QDocSxe.h"
#include "documents/QFontCollection.h"
#include "documents/Repository.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsPage.h"
#include "reports/QReportPage.h"
#include "shell/IDialogs.h"
#include "views/QSxeDoc.h"
#include "views/ViewPanes.h"

namespace {

// Section and key of the profile entry that receives the dimension style's name when the page
// setup of a drawing page is confirmed.
const wchar_t kSecInitValues[] = L"InitValues";
const wchar_t kValDimStyle[] = L"dim_style";

// The summary's fields follow those of the title block of that name, when the
// repository holds it.
void MatchSummaryToTitleBlock(QSummInfo& summary, const CString& titleBlock, const Repository* repository) {
  // A null repository and a title block the repository does not hold end the same way: the summary
  // keeps the fields it has.
  const QDocKbx* kbx = repository ? repository->GetKbx(titleBlock) : nullptr;
  if (!kbx) return;
  CStringArray names;
  kbx->GetFieldNames(names);
  summary.Remove_Fields_Not_Here_And_Empty_And_Add_Missing(names);
}

// The page's values written into the placement, with the title block loaded again when
// the page asked for it.
bool ApplyTitleBlockPage(const TitleBlockPage& page, QKbxPosition& position, Repository* repository) {
  // The values go in first because the reload takes its name from the placement. A reload counts
  // as a change even when no value differed.
  bool changed = page.ToPosition(position);
  if (page.reload && repository) {
    position.ReloadFromPath(position.GetName(), repository);
    changed = true;
  }
  return changed;
}

}  // namespace

// A negative tab leaves the remembered tab alone. The abbreviation is copied before the sheet runs
// and compared afterwards, so a cancelled sheet, or one that kept the abbreviation, costs no
// refresh of the links. A page without a summary counts as having an empty abbreviation.
void QSxeDoc::PageSetup(int tab) {
  if (tab >= 0) QSettings::GetInstance()->SetCurrentTabInPageSetup(tab);
  const QOnePage current = m_pages.GetCurrentPage();
  const QSummInfo* summary = current.IsEmpty() ? nullptr : current.GetSummInfo();
  const CString abbreviation = summary ? summary->GetPageAbbr() : CString();
  if (QDocSxe* page = current.GetDoc())
    PageSetupDrawingPage(page);
  else if (QReportPage* report = current.GetReport())
    PageSetupReportPage(report);
  // Fetched again, not reused, since confirming the sheet writes the summary through the page
  // entry in between.
  summary = current.IsEmpty() ? nullptr : current.GetSummInfo();
  if ((summary ? summary->GetPageAbbr() : CString()) != abbreviation) {
    // A renamed page: the cross references that name it follow.
    RefreshLinks();
    ViewPanes().UpdatePages(this);
  }
}

// Fills a sheet with the page's present values, runs it, and returns before the first write if it
// is cancelled. On OK the values go back and one undo step is recorded, whether or not any of them
// differs.
void QSxeDoc::PageSetupDrawingPage(QDocSxe* page) {
  Repository* repository = page ? page->GetRepository() : nullptr;
  if (!repository) return;
  const QOnePage entry = m_pages.GetCurrentPage();
  PageSetupSheet sheet;
  sheet.fullForm = true;
  sheet.print = page->Get_Page_Print_Settings();
  sheet.size = page->Get_Page_Size_Settings();
  m_pages.GetListOfPageNames(sheet.pageNames);
  sheet.currentIndex = GetCurrentPageIndex();
  sheet.variablesMode = 0;
  if (const QSummInfo* summary = entry.GetSummInfo()) sheet.summary = *summary;
  if (const QKbxPosition* automatic = page->GetQKbxPositionAuto())
    MatchSummaryToTitleBlock(sheet.summary, automatic->GetName(), repository);
  // This points at the page's own placement, not a copy. The sheet gets its values through
  // FromPosition, and the placement itself is written only after OK.
  QKbxPosition* position = page->GetProps()->GetKbxPosition();
  sheet.titleBlock.FromPosition(*position);
  if (const QKbxPosition* automatic = page->GetQKbxPositionAuto()) sheet.titleBlock.inUse = automatic->GetName();
  sheet.scale = page->GetScale();
  sheet.page = page;
  // The style the page draws with now, by name: a page that never named one takes the
  // library's first, and a style made in the sheet must not become that first unasked.
  sheet.dimStyle = page->GetDimStyle().m_name;
  sheet.hideRefGrid = page->GetHideRefGrid();
  // These two act on the chosen pages directly and record their own undo step, so cancelling the
  // sheet afterwards does not take their changes back.
  sheet.applyPrintToPages = [this](const QPagePrintSettings& print) { return ApplyPrintSettingsToPages(print); };
  sheet.applySizeToPages = [this](const QPageSizeSettings& size) { return ApplyPageSizeToPages(size); };
  m_pages.Refresh_Dim_Labels(true);
  if (!Dialogs().RunPageSetup(sheet)) return;

  entry.SetSummary(&sheet.summary, &m_pages);
  page->SetScale(sheet.scale);
  page->Set_Page_Print_Settings(sheet.print);
  page->Set_Page_Size_Settings(sheet.size);
  page->SetHideRefGrid(sheet.hideRefGrid);
  // An empty name leaves both the page's style and the profile entry as they were.
  if (!sheet.dimStyle.IsEmpty()) {
    page->SetStyle(page->FindDimStyle(sheet.dimStyle));
    WriteProfileString(kSecInitValues, kValDimStyle, sheet.dimStyle);
  }
  ApplyTitleBlockPage(sheet.titleBlock, *position, repository);
  page->ResolveTexts();
  m_pages.Refresh_Dim_Labels(false);
  // The size is worked out only now, when the print, size and title block settings it follows are
  // all in place, and before the undo step so that the step holds the result.
  entry.RecalculatePageSize(&m_pages);
  CheckPoint(L"page setup");
  UpdateAllViews(nullptr, 0);
}

void QSxeDoc::PageSetupReportPage(QReportPage* report) {
  if (!report) return;
  const QOnePage entry = m_pages.GetCurrentPage();
  PageSetupSheet sheet;
  sheet.fullForm = false;
  m_pages.GetListOfPageNames(sheet.pageNames);
  sheet.currentIndex = GetCurrentPageIndex();
  sheet.variablesMode = 1;
  if (const QSummInfo* summary = entry.GetSummInfo()) sheet.summary = *summary;
  QKbxPosition* position = report->GetProps()->GetKbxPosition();
  sheet.titleBlock.FromPosition(*position);
  // A report page that names no title block shows the diagram's, if there is one; otherwise its
  // own name stands, even when empty.
  sheet.titleBlock.inUse =
      position->GetName().IsEmpty() && m_pages.GetQKbxPosition() ? m_pages.GetQKbxPosition()->GetName() : position->GetName();
  // The orientation the page prints in, which its title block may have decided.
  const int orientation = report->GetPrintOri(&m_pages) == PAGE_ORI_LANDSCAPE ? 1 : 0;
  sheet.orientation = orientation;
  if (!Dialogs().RunPageSetup(sheet)) return;

  entry.SetSummary(&sheet.summary, &m_pages);
  // Written only if the user changed it, so an orientation that came from the title block is not
  // fixed as the page's own. If the sheet opened with 1 (landscape) and returns 1, nothing is
  // stored; if it returns 0, portrait is stored and marked as set by the page.
  if (sheet.orientation != orientation) {
    report->GetProps()->SetOrientation(sheet.orientation == 1 ? PAGE_ORI_LANDSCAPE : PAGE_ORI_PORTRAIT);
    report->GetProps()->IsOriByPage(true);
  }
  ApplyTitleBlockPage(sheet.titleBlock, *position, m_pages.GetRepository());
  entry.RecalculatePageSize(&m_pages);
  CheckPoint(L"page setup");
  UpdateAllViews(nullptr, 0);
}

// Runs apply on the drawing pages the user picks and records one undo step for all of them: three
// chosen pages still make one step. Returns false, with nothing changed, when the choice is
// cancelled or empty. A chosen name that matches no drawing page is skipped.
bool QSxeDoc::ApplyToChosenPages(const std::function<void(QDocSxe*)>& apply) {
  CStringArray offered, chosen;
  m_pages.GetListOfDrawingPageNames(offered);
  if (!Dialogs().RunSelectPages(offered, chosen) || chosen.IsEmpty()) return false;
  for (int i = 0; i < chosen.GetSize(); ++i)
    if (QDocSxe* page = m_pages.GetPageDocByName(chosen.GetAt(i))) {
      apply(page);
      page->RecalculatePageSize();
    }
  // Other pages changed: the step is taken now, whatever the sheet's own answer.
  CheckPoint(L"page setup");
  return true;
}

bool QSxeDoc::ApplyPageSizeToPages(const QPageSizeSettings& size) {
  // Capturing by reference holds because apply is called only before ApplyToChosenPages returns.
  return ApplyToChosenPages([&size](QDocSxe* page) { page->Set_Page_Size_Settings(size); });
}

bool QSxeDoc::ApplyPrintSettingsToPages(const QPagePrintSettings& print) {
  return ApplyToChosenPages([&print](QDocSxe* page) { page->Set_Page_Print_Settings(print); });
}

// Returns true for any OK, even one that changed nothing; false means no sheet or a cancelled one.
// The setters report whether a value differed, and those answers decide whether an undo step is
// recorded.
bool QSxeDoc::EditProperties(IPropertySheet* sheet) {
  if (!sheet) return false;
  DiagramPropertyPages pages;
  pages.refGrid = *m_pages.GetSettingsRefGrid();
  QSettingsPage settingsPage = *m_pages.GetSettingsPage();
  pages.showTypes = settingsPage.GetShow_types() != 0;
  pages.showValues = settingsPage.GetShow_values() != 0;
  pages.frame = settingsPage.GetOramovani() != 0;
  pages.reports = m_pages.Get_Print_Reports_Settings();
  // Report settings with paper size 0 start from the diagram's print settings. This filled-in copy
  // is also what gets written back on OK.
  if (pages.reports.GetPaperSizeEnum() == 0) pages.reports.Copy_From_Print_Settings(*m_pages.GetPrintSettings());
  QFontCollection* fonts = m_pages.GetCollectionFonts();
  for (int slot = 0; slot < kFontSlotCount; ++slot) pages.fonts[slot] = fonts->GetEfont(kFontTableIndexOfSlot[slot]);
  QKbxPosition* position = m_pages.GetQKbxPosition();
  pages.titleBlock.FromPosition(*position);
  // The summary page edits a copy: the diagram's summary changes only on OK.
  QSummInfo* summary = m_pages.GetSummInfo();
  if (summary) pages.summary = *summary;
  pages.summary.SetDirty(false);
  MatchSummaryToTitleBlock(pages.summary, position->GetName(), m_pages.GetRepository());
  // Taken after the fields were matched to the title block, so the later comparison does not count
  // fields added by the matching as the user's edits.
  const QSummInfo shown = pages.summary;
  // The title block page works on the same summary copy as the summary page. The pointer leads
  // into pages, so it holds only while pages stays in place.
  pages.titleBlock.summary = &pages.summary;
  pages.memo = pages.summary.GetMemo();
  pages.numbering = *m_pages.GetSettingsNumberingWire();
  if (!sheet->RunWithDiagramPages(pages)) return false;

  bool changed = false;
  // The |= form runs each setter even when changed is already true; a short-circuiting || would
  // skip the later ones and lose their values.
  changed |= settingsPage.SetShow_types(pages.showTypes ? 1 : 0) != 0;
  changed |= settingsPage.SetShow_values(pages.showValues ? 1 : 0) != 0;
  changed |= settingsPage.SetOramovani(pages.frame ? 1 : 0) != 0;
  const bool summaryChanged = pages.summary.GetDirty() || pages.summary.GetFields() != shown.GetFields() ||
                              pages.memo != shown.GetMemo();
  if (summaryChanged) {
    pages.summary.SetMemo(pages.memo);
    if (summary) *summary = pages.summary;
    changed = true;
  }
  if (pages.titleBlock.reload) {
    ApplyTitleBlockPage(pages.titleBlock, *position, m_pages.GetRepository());
    m_pages.ResetTbCache();
    changed = true;
  } else {
    changed |= pages.titleBlock.ToPosition(*position);
    // Without a reload the cache is dropped only for a changed summary; a changed placement alone
    // keeps it.
    if (summaryChanged) m_pages.ResetTbCache();
  }
  if (m_pages.SetSettingsPage(settingsPage)) QSettings::GetInstance()->SetSettingsPage(settingsPage);
  // Report settings are part of the diagram's file: a change alone must mark it modified.
  changed |= m_pages.Set_Print_Report_Settings(pages.reports);
  bool fontsChanged = false;
  for (int slot = 0; slot < kFontSlotCount; ++slot)
    fontsChanged |= fonts->SetEfont(pages.fonts[slot], kFontTableIndexOfSlot[slot]) != 0;
  // Saving, setting up and refreshing texts happen once after all slots are compared, and the
  // texts come last so that they meet the new fonts.
  if (fontsChanged) {
    fonts->SaveFonts();
    fonts->SetupFonts();
    m_pages.RefreshTexts();
    changed = true;
  }
  const bool gridChanged = m_pages.SetSettingsRefGrid(pages.refGrid) != 0;
  if (gridChanged) {
    QSettings::GetInstance()->SetRefGridSettings(pages.refGrid);
    changed = true;
  }
  m_pages.Setup_Wire_Labels_All_Pages(1);
  if (m_pages.SetSettingsNumberingWire(pages.numbering)) {
    QSettings::GetInstance()->SetSettingsNumberingWire(pages.numbering);
    m_pages.Setup_Wire_Labels_All_Pages(0);
    changed = true;
  }
  if (gridChanged) RefreshLinks();
  // An OK that changed nothing leaves no undo step and redraws no view.
  if (changed) {
    m_pages.ResolveCurrentPage();
    m_pages.RecalculatePageSize();
    CheckPoint(L"changed props of doc");
    UpdateAllViews(nullptr, 0);
  }
  return true;
}
