#include <benchmark/benchmark.h>

#include "Markup.h"

namespace {

// A diagram-sized document (about 5 MB): pages of symbols and wires with a
// handful of attributes each.
CMarkup MakeDocument() {
  CMarkup xml;
  xml.AddElem(L"document");
  xml.SetAttrib(L"type", L"Kestrova sxe");
  xml.SetAttrib(L"version", 12);
  xml.IntoElem();
  for (int page = 0; page < 10; ++page) {
    xml.AddElem(L"page");
    xml.SetAttrib(L"name", FormatString(L"Page %d", page));
    xml.IntoElem();
    for (int i = 0; i < 1500; ++i) {
      xml.AddElem(i % 3 ? L"wire" : L"elem");
      xml.SetAttrib(L"left", FormatString(L"%d.25", i));
      xml.SetAttrib(L"top", FormatString(L"%d.5", i * 2));
      xml.SetAttrib(L"right", FormatString(L"%d.75", i + 40));
      xml.SetAttrib(L"bottom", FormatString(L"%d", i * 2 + 40));
      xml.SetAttrib(L"lG", L"{8F1C2A3B-1234-4ABC-9DEF-0123456789AB}");
      xml.SetAttrib(L"op-lw", 1);
      xml.SetAttrib(L"op-lc", 0);
      xml.AddChildElem(L"attribute", L"K1 &lt; relay");
      xml.SetChildAttrib(L"name", L"_ref");
      xml.AddChildElem(L"pt");
      xml.SetChildAttrib(L"x", i);
      xml.SetChildAttrib(L"y", i + 1);
    }
    xml.OutOfElem();
  }
  return xml;
}

void BM_MarkupBuildAndWrite(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    CMarkup xml = MakeDocument();
    CString text = xml.GetDoc();
    bytes = static_cast<size_t>(text.GetLength());
    benchmark::DoNotOptimize(text);
  }
  state.counters["chars"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MarkupBuildAndWrite)->Unit(benchmark::kMillisecond);

void BM_MarkupParseAndWalk(benchmark::State& state) {
  const CString text = MakeDocument().GetDoc();
  for (auto _ : state) {
    CMarkup xml;
    xml.SetDoc(text);
    xml.FindElem(L"document");
    xml.IntoElem();
    double sum = 0;
    while (xml.FindElem(L"page")) {
      xml.IntoElem();
      while (xml.FindElem()) {
        sum += xml.GetAttrib(L"left").GetLength();
        if (xml.FindChildElem(L"pt")) sum += xml.GetChildAttrib(L"x").GetLength();
      }
      xml.OutOfElem();
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MarkupParseAndWalk)->Unit(benchmark::kMillisecond);

void BM_MarkupSaveText(benchmark::State& state) {
  const CMarkup xml = MakeDocument();
  for (auto _ : state) {
    std::string text = xml.GetDocUtf8();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_MarkupSaveText)->Unit(benchmark::kMillisecond);

}  // namespace
