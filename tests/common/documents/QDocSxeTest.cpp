#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LogProbe.h"
#include "Markup.h"
#include "ModelTestObj.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocKbx.h"
#include "documents/QDocSxe.h"
#include "drawing/DrawRect.h"
#include "electrical/Spoj.h"

namespace {

TEST(QDocSxe, PageSizeFromItsPaperSettings) {
  struct Case {
    EnumPaperSizeSource source;
    CSize sheet;
    CSize printSheet;
    CSize rect;
    CRect margins = CRect(10, 10, 10, 10);
    CSize sheets = CSize(3, 1);
  };
  // Margins 10 mm on every side, three sheets across; a page too small or beyond the
  // coordinate range (sizes that once overflowed int) takes the fallback size.
  const Case cases[] = {
      {PAPER_SIZE_SOURCE_CUSTOM, CSize(297, 210), CSize(420, 297), CSize(2770, 1900)},
      {PAPER_SIZE_SOURCE_PREDEFINED, CSize(297, 210), CSize(420, 297), CSize(8310, 1900)},
      {PAPER_SIZE_SOURCE_PRINT, CSize(297, 210), CSize(420, 297), CSize(12000, 2770)},
      {PAPER_SIZE_SOURCE_CUSTOM, CSize(25, 210), CSize(420, 297), CSize(1000, 1000)},  // 50 wide
      {PAPER_SIZE_SOURCE_PREDEFINED, CSize(297, 210), CSize(420, 297), CSize(1000, 1000), CRect(10, 10, 10, 10),
       CSize(5000, 1)},
      {PAPER_SIZE_SOURCE_CUSTOM, CSize(297, 210), CSize(420, 297), CSize(1000, 1000),
       CRect(-2147483647, 10, 10, 10)},
      {PAPER_SIZE_SOURCE_PRINT, CSize(297, 210), CSize(2147483647, 297), CSize(1000, 1000)},
  };
  for (const Case& c : cases) {
    QDocSxe page(nullptr);
    QPageSizeSettings size;
    size.SetMargins(c.margins);
    size.SetSheetSize(c.sheet);
    size.SetSheetsCount(c.sheets);
    size.Set_Paper_Size_Source(c.source);
    QPagePrintSettings print;
    print.SetSheetSize(c.printSheet);
    page.Set_Page_Size_Settings(size);
    page.Set_Page_Print_Settings(print);
    const int logged = testutil::LogRecordsFrom("..\\common\\QDocSxe");
    page.RecalculatePageSize();
    EXPECT_EQ(page.GetRect(), CRect(CPoint(0, 0), c.rect)) << c.source << " " << c.sheet.cx;
    EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDocSxe"), logged + (c.rect.cx == 1000 ? 1 : 0));
  }
}

TEST(QDocSxe, PageAndZoneOfAPoint) {
  QCollectionPages pages;
  pages.GetSettingsRefGrid()->SetGridLeft(true);
  pages.GetSettingsRefGrid()->SetGridTop(true);
  QDocSxe page(&pages);
  page.SetName(L"P2");
  EXPECT_EQ(page.GetName(), L"P2");
  QPageSizeSettings size;
  size.SetMargins(CRect(0, 0, 0, 0));
  size.SetSheetSize(CSize(205, 105));  // 2050 by 1050 units
  size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_CUSTOM);
  page.Set_Page_Size_Settings(size);
  page.RecalculatePageSize();
  EXPECT_EQ(page.GetPageAndZone(CPoint(60, 60)), L"/P2.A1");
  EXPECT_EQ(page.GetPageAndZone(CPoint(10, 60)), L"/P2.");  // inside the strip: no zone

  QDocSxe lone(nullptr);  // a page without a diagram has no fonts and no numbering settings
  EXPECT_EQ(lone.GetFontCollection(), nullptr);
  EXPECT_EQ(lone.GetSettingsNumberingWire(), nullptr);
  EXPECT_EQ(page.GetSettingsNumberingWire(), pages.GetSettingsNumberingWire());
  EXPECT_TRUE(page.IsDiagramPage());
}

// A page of a diagram, written into its "page" element.
CString WritePage(const QDocSxe& page) {
  CMarkup writer;
  writer.AddElem(L"page");
  writer.SetAttrib(L"name", page.GetName());
  EXPECT_EQ(page.SaveToXml(&writer), 1);
  return writer.GetDoc();
}

// Reads a page element into a new page of the diagram.
QDocSxe* ReadPage(QCollectionPages& pages, const CString& xml) {
  CMarkup reader{xml};
  EXPECT_TRUE(reader.FindElem(L"page"));
  pages.AddPageByName(reader.GetAttrib(L"name"), false, true);
  QDocSxe* page = pages[pages.GetCurrentPageIndex()];
  page->LoadFromXmlFile(&reader);
  return page;
}

class PageFile : public testutil::FreshSettingsTest {
 protected:
  QCollectionPages pages;
};

TEST_F(PageFile, RoundTripKeepsSettingsSummaryLayersAndObjects) {
  // Defaults write none of the optional attributes.
  QDocSxe bare(&pages);
  const CString plain = WritePage(bare);
  for (const wchar_t* attr : {L"scale=", L"hide_ref_grid=", L"dim_style_name="})
    EXPECT_EQ(plain.Find(attr), -1) << CString(attr).GetString();

  pages.AddPageByName(L"P1", true, true);
  QDocSxe* page = pages[0];
  page->SetScale(50);
  page->SetHideRefGrid(true);
  page->SetDimStyleName(L"standard");
  QPageSizeSettings size = page->Get_Page_Size_Settings();
  size.SetSheetsCount(CSize(2, 1));
  size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_PREDEFINED);
  page->Set_Page_Size_Settings(size);
  page->RecalculatePageSize();
  page->GetProps()->GetSummInfo()->SetElement(L"drawn", L"JN");
  page->AddLayer(L"wires");
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(100, 100));
  wire->AddPoint(CPoint(900, 100));
  wire->SetWireName(L"7");
  page->Add(wire);
  page->SetCurrentLayer(0);
  const CString xml = WritePage(*page);

  QCollectionPages other;
  QDocSxe* again = ReadPage(other, xml);
  EXPECT_EQ(again->GetName(), L"P1");
  EXPECT_EQ(again->GetScale(), 50);
  EXPECT_TRUE(again->GetHideRefGrid());
  EXPECT_EQ(again->GetDimStyleName(), L"standard");
  EXPECT_EQ(again->Get_Page_Size_Settings(), size);
  EXPECT_EQ(again->GetProps()->GetSummInfo()->GetItem(L"drawn"), L"JN");
  EXPECT_EQ(again->GetProps()->GetSummInfo()->GetItem(L"_sc"), L"1:50");
  EXPECT_EQ(again->GetLayers().GetCount(), 2);
  EXPECT_EQ(again->GetCurrentLayerIndex(), 0);
  EXPECT_EQ(again->GetVersion(), 120);
  EXPECT_EQ(again->GetRect(), page->GetRect());
  EXPECT_EQ(WritePage(*again), xml);
}

TEST_F(PageFile, OlderAttributesCurrentLayerAndBrokenWires) {
  struct Case {
    const wchar_t* xml;
    bool hidden;
    int current;
    int wires;
  };
  const Case cases[] = {
      {L"<page name=\"a\" show_ref_grid=\"0\"><layers current=\"2\"><layer name=\"x\" v=\"1\"/>"
       L"<layer name=\"y\" v=\"1\"/><layer name=\"z\" v=\"1\"/></layers></page>",
       true, 2, 0},
      {L"<page name=\"b\" show_ref_grid=\"1\"><layers><layer name=\"x\" v=\"1\"/><layer name=\"y\" v=\"1\">"
       L"<wire pts=\"10,10,10,10,\"/><wire pts=\"10,10,90,10,\"/>"
       L"</layer></layers></page>",
       false, 1, 1},
  };
  for (const Case& c : cases) {
    QDocSxe* page = ReadPage(pages, c.xml);
    EXPECT_EQ(page->GetHideRefGrid(), c.hidden) << c.xml;
    EXPECT_EQ(page->GetCurrentLayerIndex(), c.current) << c.xml;
    std::vector<CSpoj*> wires;
    page->GetAllWires(wires);
    EXPECT_EQ(static_cast<int>(wires.size()), c.wires) << c.xml;
    if (c.hidden) EXPECT_NE(WritePage(*page).Find(L"hide_ref_grid=\"1\""), -1);
  }
}

TEST_F(PageFile, PrintZoomAndSheets) {
  struct Case {
    CSize pageSheet;         // custom sheet of the page, margins 10 on every side
    Enum_Adjust_Zoom_Fit_to fit;
    int zoom;
    CSize expectedSheets;
    int expectedZoom;
  };
  // The print sheet is 297 × 210: 2770 × 1900 units to print on.
  const Case cases[] = {
      {CSize(574, 210), FIT_TO, 100, CSize(1, 1), 50},
      {CSize(574, 210), ADJUST_ZOOM, 100, CSize(2, 1), 100},
      {CSize(574, 210), ADJUST_ZOOM, 40, CSize(1, 1), 40},
      {CSize(297, 400), ADJUST_ZOOM, 100, CSize(1, 2), 100},
  };
  for (const Case& c : cases) {
    QDocSxe page(&pages);
    QPageSizeSettings size;
    size.SetMargins(CRect(10, 10, 10, 10));
    size.SetSheetSize(c.pageSheet);
    size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_CUSTOM);
    QPagePrintSettings print;
    print.SetSheetSize(CSize(297, 210));
    print.Set_Zoom_or_Fit_to(c.fit);
    print.Set_Print_Zoom(c.zoom);
    page.Set_Page_Size_Settings(size);
    page.Set_Page_Print_Settings(print);
    page.RecalculatePageSize();
    EXPECT_EQ(page.GetRatioTisk(), c.expectedZoom) << c.pageSheet.cx << " " << c.fit;
    int across = 0;
    int down = 0;
    page.GetNumberOfPagesReal(across, down);
    EXPECT_EQ(CSize(across, down), c.expectedSheets) << c.pageSheet.cx << " " << c.fit;
  }

  // Margins wider than the print sheet: one sheet, logged, no division by zero.
  QDocSxe page(&pages);
  QPageSizeSettings size;
  size.SetMargins(CRect(150, 10, 150, 10));
  size.SetSheetSize(CSize(500, 210));
  size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_CUSTOM);
  page.Set_Page_Size_Settings(size);
  page.RecalculatePageSize();
  const int logged = testutil::LogRecordsFrom("..\\common\\QDocSxe");
  int across = 0;
  int down = 0;
  page.GetNumberOfPagesReal(across, down);
  EXPECT_EQ(CSize(across, down), CSize(1, 1));
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDocSxe"), logged + 1);

  // Enlarging to a size adds sheets of the predefined paper.
  size.SetMargins(CRect(10, 10, 10, 10));
  size.SetSheetSize(CSize(297, 210));
  size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_PREDEFINED);
  page.Set_Page_Size_Settings(size);
  page.RecalculatePageSize();
  page.Enlarge_Number_Of_Pages_To_Size(CSize(6000, 1000));
  EXPECT_EQ(page.Get_Page_Size_Settings().GetSheetsCount(), CSize(3, 1));
  EXPECT_EQ(page.GetRect(), CRect(0, 0, 8310, 1900));
}

TEST_F(PageFile, MovingAnObjectToAnotherLayerSkipsTheCurrentOne) {
  pages.AddPageByName(L"P", true, true);
  QDocSxe* page = pages[0];
  page->AddLayer(L"a");
  page->AddLayer(L"b");
  page->SetCurrentLayer(1);
  auto* obj = new testutil::ModelTestObj("x");
  page->Add(obj);
  const int logged = testutil::LogRecordsFrom("..\\common\\QDocSxe");
  page->MoveToLayer(obj, -1);
  page->MoveToLayer(obj, 2);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDocSxe"), logged + 2);
  int index = -1;
  ASSERT_TRUE(page->GetObjectLayer(obj, index));
  EXPECT_EQ(index, 1);
  page->MoveToLayer(obj, 1);  // the layers other than the current: 0 and 2
  ASSERT_TRUE(page->GetObjectLayer(obj, index));
  EXPECT_EQ(index, 2);
}

// The page drawn through a real device context into an image: 1000 × 800 units on
// 500 × 400 pixels.
TEST_F(PageFile, DrawsGridAndFrameIntoAnImage) {
  pages.AddPageByName(L"P", true, true);
  QDocSxe* page = pages[0];
  QPageSizeSettings size;
  size.SetMargins(CRect(0, 0, 0, 0));
  size.SetSheetSize(CSize(100, 80));
  size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_CUSTOM);
  page->Set_Page_Size_Settings(size);
  page->RecalculatePageSize();
  ASSERT_EQ(page->GetRect(), CRect(0, 0, 1000, 800));

  auto draw = [&](bool grid, int frame) {
    auto image = std::make_unique<CImageSurface>(500, 400);
    CDC& dc = image->GetDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 800);
    dc.SetViewportExt(500, 400);
    page->Draw(&dc, true, nullptr, grid, false, frame);
    return image;
  };
  auto isGrid = [](COLORREF c) { return GetRValue(c) < 200 && GetGValue(c) > 200 && GetBValue(c) > 200; };
  auto isBlack = [](COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; };

  const auto both = draw(true, 1);
  EXPECT_TRUE(isGrid(both->GetPixel(50, 120))) << std::hex << both->GetPixel(50, 120);   // x = 100 units
  EXPECT_TRUE(isGrid(both->GetPixel(120, 150))) << std::hex << both->GetPixel(120, 150);  // y = 300 units
  EXPECT_EQ(both->GetPixel(75, 125), RGB(255, 255, 255));                                 // inside a cell
  EXPECT_TRUE(isBlack(both->GetPixel(0, 200))) << std::hex << both->GetPixel(0, 200);     // the frame
  EXPECT_TRUE(isBlack(both->GetPixel(250, 399))) << std::hex << both->GetPixel(250, 399);

  const auto none = draw(false, 0);
  for (CPoint p : {CPoint(50, 120), CPoint(0, 200), CPoint(250, 399)})
    EXPECT_EQ(none->GetPixel(p.x, p.y), RGB(255, 255, 255)) << p.x << "," << p.y;

  // The program's frame switch of the diagram.
  pages.GetSettingsPage()->SetOramovani(0);
  const auto noFrame = draw(false, 1);
  EXPECT_EQ(noFrame->GetPixel(0, 200), RGB(255, 255, 255));
  pages.GetSettingsPage()->SetOramovani(1);

  // The diagram's title block, a blue box of 400 × 100 units, in the bottom-right corner
  // inside the strips of the reference grid on the right and at the bottom.
  auto* kbx = new QDocKbx();
  kbx->OnNewDocument();
  auto* box = new QRect(CRect(-200, -50, 200, 50), CDrawObj::shapeRectangle);
  ObjProps props = box->GetObjProps();
  props.SetBrush(true);
  props.m_fillColor = RGB(0, 0, 255);
  box->SetObjProps(props);
  kbx->Add(box);
  pages.GetRepository()->AddKbx(L"tb", kbx);
  pages.GetKbxPosition()->SetName(L"tb");
  pages.GetSettingsRefGrid()->SetGridRight(true);
  pages.GetSettingsRefGrid()->SetGridBottom(true);
  auto isBlue = [](COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 80 && GetGValue(c) < 80; };
  const auto block = draw(false, 1);
  EXPECT_TRUE(isBlue(block->GetPixel(375, 350))) << std::hex << block->GetPixel(375, 350);  // (750, 700)
  EXPECT_FALSE(isBlue(block->GetPixel(490, 395)));  // the strips stay clear
  EXPECT_TRUE(isBlack(block->GetPixel(475, 100))) << std::hex << block->GetPixel(475, 100);  // strip edge

  // Switched off on the page, or a hidden reference grid: no block, no strips.
  page->GetProps()->GetKbxPosition()->SetUseTb(0);
  page->SetHideRefGrid(true);
  const auto bare = draw(false, 1);
  EXPECT_EQ(bare->GetPixel(375, 350), RGB(255, 255, 255));
  EXPECT_EQ(bare->GetPixel(475, 100), RGB(255, 255, 255));
}

// The grid lies under every layer: an object of layer 0 on a grid line stays on top of
// it after another layer becomes current.
TEST_F(PageFile, TheGridLiesUnderTheObjectsOfEveryLayer) {
  pages.AddPageByName(L"P", true, true);
  QDocSxe* page = pages[0];
  QPageSizeSettings size;
  size.SetMargins(CRect(0, 0, 0, 0));
  size.SetSheetSize(CSize(100, 80));
  size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_CUSTOM);
  page->Set_Page_Size_Settings(size);
  page->RecalculatePageSize();
  auto* box = new QRect(CRect(60, 260, 140, 340), CDrawObj::shapeRectangle);
  ObjProps props = box->GetObjProps();
  props.SetBrush(true);
  props.m_fillColor = RGB(255, 0, 0);
  box->SetObjProps(props);
  page->Add(box);
  auto redAtGridCrossing = [&] {
    CImageSurface image(500, 400);
    CDC& dc = image.GetDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 800);
    dc.SetViewportExt(500, 400);
    page->Draw(&dc, true, nullptr, true, false, 0);
    return image.GetPixel(50, 150);  // (100, 300) units: two grid lines cross there
  };
  EXPECT_EQ(redAtGridCrossing(), RGB(255, 0, 0));
  page->AddLayer(L"1");
  ASSERT_EQ(page->GetCurrentLayerIndex(), 1);
  EXPECT_EQ(redAtGridCrossing(), RGB(255, 0, 0)) << "the grid covers layer 0";
  page->SetCurrentLayer(0);
  EXPECT_EQ(redAtGridCrossing(), RGB(255, 0, 0));
}

TEST_F(PageFile, SystemFieldsOfThePage) {
  pages.AddPageByName(L"A", true, true);
  pages.AddPageByName(L"B", true, true);
  QDocSxe* page = pages[1];
  struct Case {
    int scale;
    const wchar_t* text;
  };
  for (const Case& c : {Case{50, L"1:50"}, Case{-2, L"2:1"}, Case{0, L""}}) {
    page->SetScale(c.scale);
    page->AddSysVarsToSummary();
    EXPECT_EQ(page->GetProps()->GetSummInfo()->GetItem(L"_sc"), c.text);
  }
  EXPECT_EQ(page->GetProps()->GetSummInfo()->GetItem(L"_po"), L"2");
  EXPECT_EQ(page->GetProps()->GetSummInfo()->GetItem(L"_potb"), L"2");
  // A summary from outside keeps the page's name and its system fields.
  QSummInfo edited;
  edited.SetMemo(L"note");
  edited.SetElement(L"drawn", L"JN");
  page->SetSummary(&edited);
  EXPECT_EQ(page->GetName(), L"B");
  EXPECT_EQ(page->GetProps()->GetSummInfo()->GetMemo(), L"note");
  EXPECT_EQ(page->GetProps()->GetSummInfo()->GetItem(L"_po"), L"2");
}

TEST_F(PageFile, PastedPageKeepsItsSummarySelectsWhatCameAndNumbersDuplicateWires) {
  pages.GetSettingsNumberingWire()->SetEnabled(true);
  pages.AddPageByName(L"P1", true, true);
  auto* existing = new CSpoj();
  existing->AddPoint(CPoint(0, 0));
  existing->AddPoint(CPoint(500, 0));
  existing->SetWireName(L"5");
  pages[0]->Add(existing);
  pages.AddPageByName(L"P2", true, true);
  QDocSxe* target = pages[1];
  target->GetProps()->GetSummInfo()->SetElement(L"drawn", L"mine");
  CMarkup reader{CString(
      L"<page name=\"copied\"><summary><field name=\"drawn\" value=\"theirs\"/></summary>"
      L"<layers><layer name=\"0\" v=\"1\"><wire name=\"5\" pts=\"0,100,500,100,\"/>"
      L"<wire name=\"9\" pts=\"0,200,500,200,\"/></layer></layers></page>")};
  ASSERT_TRUE(reader.FindElem(L"page"));
  target->LoadFromXmlFileWithRenumbering(&reader, true);
  EXPECT_EQ(target->GetProps()->GetSummInfo()->GetItem(L"drawn"), L"mine");
  std::vector<CSpoj*> wires;
  target->GetAllWires(wires);
  ASSERT_EQ(wires.size(), 2u);
  EXPECT_EQ(wires[0]->GetWireName(), L"006");  // "5" was taken: the next number in use, padded
  EXPECT_EQ(wires[1]->GetWireName(), L"9");
  for (CSpoj* wire : wires) EXPECT_TRUE(wire->GetSelected());
  EXPECT_EQ(existing->GetWireName(), L"5");
}

}  // namespace
