#pragma once
// Large diagrams for the speed benchmarks: the generated diagram file (DiagramGenerator.h)
// read without wires, and a wired diagram built in memory for the report lists.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"

namespace bench {

// The generated diagram (10 pages, 5,000 symbols, 10,000 wires), written into a temporary
// folder of its own, removed when the object goes.
class DiagramFile {
 public:
  DiagramFile() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kestrova-bench-XXXXXX").string();
    m_folder = mkdtemp(tmpl.data()) ? tmpl : std::filesystem::temp_directory_path().string();
    m_path = FileSys::ToStoredPath(std::filesystem::path(m_folder) / "generated.sxe");
    CMarkup xml(testutil::DiagramXml());
    xml.Save(m_path);
  }
  ~DiagramFile() {
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  DiagramFile(const DiagramFile&) = delete;
  DiagramFile& operator=(const DiagramFile&) = delete;
  const CString& Path() const { return m_path; }
  CString Folder() const { return FileSys::ToStoredPath(m_folder); }

 private:
  std::string m_folder;
  CString m_path;
};

// The one generated diagram of a benchmark run, written on first use.
inline const DiagramFile& GeneratedDiagram() {
  static DiagramFile file;
  return file;
}

// bench --open-once FILE: opens the diagram once in this process, as the first thing it
// does, and writes on standard output "opened WALL_MS CPU_MS" (the open's own time), or
// nothing when it did not open whole. The exit status is 0 when it opened.
int OpenOnce(const char* path);

// Fills the empty diagram with `symbols` symbols spread evenly over `pages` pages, read
// from the generated diagram file (DiagramGenerator.h) without wires: references, a type
// and a maker attribute each, parts of 5 kinds.
inline void BuildDiagram(QCollectionPages& diagram, int symbols, int pages) {
  testutil::DiagramShape shape;
  shape.pages = pages;
  shape.symbolsPerPage = (symbols + pages - 1) / pages;
  shape.kinds = 5;
  shape.wiresPerPage = 0;
  shape.textsPerPage = 0;
  shape.titleBlock = false;
  CMarkup xml(testutil::DiagramXml(shape));
  xml.FindElem(L"document");
  diagram.SetVersion(120);
  diagram.LoadFromXmlFile(&xml);
  diagram.Init();
}

// A pin or the outline of a part drawn in memory.
class BenchPiece : public CDrawObj {
 public:
  BenchPiece(const CRect& r, Shape shape) : CDrawObj(r) { SetShape(shape); }
  void Draw(CDC*, const ObjColors&, double, double, double, int) const override {}
  bool IsZeroSize() override { return false; }
  void SaveToXml(CMarkup*) const override {}
};

// A wired diagram: `symbols` symbols of two-pin parts (pins 100 left and right of the
// centre; every fifth a terminal with both pins labelled alike) over `pages` pages, two
// wires per symbol (one to the next symbol of its row, named by its number, one from its
// left pin to a free end, named so that each name recurs on every page), and a cable
// symbol across every tenth row.
inline void BuildWiredDiagram(QCollectionPages& diagram, int symbols, int pages) {
  CMarkup repo{CString(L"<repo><zdg name=\"Relays\\Relay.zdg\" lG=\"WB-K\"/>"
                       L"<zdg name=\"Terminals\\Terminal.zdg\" lG=\"WB-X\"/></repo>")};
  repo.FindElem(L"repo");
  diagram.GetRepository()->LoadFromXml(&repo, false);
  for (const wchar_t* guid : {L"WB-K", L"WB-X"}) {
    QDocZdg* pd = diagram.GetRepository()->GetPdVolatile(guid);
    if (!pd) continue;
    if (pd->GetLayers().GetCount() == 0) pd->OnNewDocument();
    pd->Add(new BenchPiece(CRect(-100, -50, 100, 50), CDrawObj::shapeRectangle));
    pd->Add(new BenchPiece(CRect(-101, -1, -99, 1), CDrawObj::shapeOutlet));
    pd->Add(new BenchPiece(CRect(99, -1, 101, 1), CDrawObj::shapeOutlet));
    pd->CalculateSize();
    if (std::wstring(guid) == L"WB-X") pd->SetFunction(1);
  }
  auto num = [](int n) { return CString(std::to_wstring(n).c_str()); };
  const int perPage = (symbols + pages - 1) / pages;
  constexpr int kPerRow = 25;
  int placed = 0;
  for (int pg = 0; pg < pages && placed < symbols; ++pg) {
    auto page = std::make_shared<QDocSxe>(&diagram);
    page->SetName(num(pg + 1));
    page->AddLayer(L"0");
    for (int i = 0; i < perPage && placed < symbols; ++i, ++placed) {
      const int cx = 200 + (i % kPerRow) * 400;
      const int cy = 200 + (i / kPerRow) * 300;
      const bool terminal = placed % 5 == 4;
      auto* symbol = new CElem(CRect(cx - 100, cy - 50, cx + 100, cy + 50), terminal ? L"WB-X" : L"WB-K",
                               page.get(), 1.0);
      symbol->UpdateSize();
      symbol->AddDefaultRefAndType((terminal ? CString(L"X") : CString(L"K")) + num(placed + 1), L"T", 0, 0);
      if (terminal) {
        symbol->SetAttribValue(L"_o1", L"1");
        symbol->GetAttributeByName(L"_o1")->SetCustom(L"i");
        symbol->SetAttribValue(L"_o2", L"1");
      }
      page->Add(symbol);
      auto* next = new CSpoj();
      next->AddPoint(CPoint(cx + 100, cy));
      next->AddPoint(CPoint(cx + 300, cy));
      next->SetWireName(num(placed + 1));
      page->Add(next);
      auto* down = new CSpoj();
      down->AddPoint(CPoint(cx - 100, cy));
      down->AddPoint(CPoint(cx - 100, cy + 120));
      down->SetWireName(L"c" + num(i));
      page->Add(down);
      if (i % (kPerRow * 10) == 0) {
        auto* cable = new QCableSymbol(cy - 60, cx + 200, cy + 60, false, page.get());
        cable->SetAttribValue(L"_ref", L"W" + num(placed + 1));
        cable->SetAttribValue(L"_type", L"T" + num(placed % 3));
        cable->SetAttribValue(L"_len", L"12.5");
        page->Add(cable);
      }
    }
    diagram.AddPage(QOnePage(page));
  }
}

}  // namespace bench
