// The pages panel on large diagrams: 1,200 pages listed, and the hover preview of a
// page of 2,000 objects, drawn without a window.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Markup.h"
#include "Surfaces.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "panels/QDlgPagePreview.h"
#include "panels/QPanelPages.h"
#include "views/QSxeDoc.h"

namespace {

class BenchDoc : public QSxeDoc {
 public:
  BenchDoc() { m_bAutoDelete = false; }
};

class ListSink : public IPagesList {
 public:
  void ShowLines(const std::vector<CString>& n, int selection) override {
    lines = n.size();
    selected = selection;
  }
  int GetSelection() const override { return selected; }
  void SetSelection(int index) override { selected = index; }
  void ShowPagePreview(int) override {}
  void EnableList(bool) override {}
  size_t lines = 0;
  int selected = -1;
};

void BM_ListTwelveHundredPages(benchmark::State& state) {
  BenchDoc doc;
  doc.OnNewDocument();
  QCollectionPages* pages = doc.GetCollectionPages();
  for (int i = 2; pages->GetCount() < QPanelPages::kMaxPages; ++i) pages->AddPageByName(FormatString(L"%d", i), false, true);
  ListSink list;
  QPanelPages panel;
  panel.AttachList(&list);
  for (auto _ : state) {
    panel.Refill(&doc);
    benchmark::DoNotOptimize(list.lines);
  }
  panel.AttachList(nullptr);
  if (list.lines != 1200) state.SkipWithError("not all pages listed");
}
BENCHMARK(BM_ListTwelveHundredPages)->Unit(benchmark::kMillisecond);

// One page of 700 symbols, 1,300 wires and 40 texts: over 2,000 objects.
void BM_PreviewPageOfTwoThousandObjects(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "kestrova-bench-panels";
  std::filesystem::create_directories(dir);
  const CString path = FileSys::ToStoredPath(dir / "bench.sxe");
  {
    testutil::DiagramShape shape;
    shape.pages = 1;
    shape.symbolsPerPage = 700;
    shape.wiresPerPage = 1300;
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
    xml.Save(path);
  }
  BenchDoc doc;
  CString message;
  if (!doc.LoadFromPath(path, message)) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  const int objects = doc.GetPageDoc(0)->GetObjectsFromCurrentLayer()->GetCount();
  if (objects < 2000) {
    state.SkipWithError("the page holds fewer than 2,000 objects");
    return;
  }
  state.counters["objects"] = objects;
  CImageSurface image(300, 200);
  for (auto _ : state) {
    QDlgPagePreview::DrawPreview(&image.GetDC(), CRect(0, 0, 300, 200), &doc, 0, QDlgPagePreview::kModePage);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreviewPageOfTwoThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
