// Tovex: the drawing pages of a saved diagram to DXF files, with an XML log of the result.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "ConverterRun.h"
#include "Converters.h"
#include "DxfText.h"
#include "DxfWriter.h"
#include "FileSys.h"
#include "Markup.h"
#include "PageRecorder.h"
#include "Profile.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "drawing/DRAWOBJ.h"

namespace cad {

namespace {

namespace fs = std::filesystem;

const char kProgram[] = "Tovex";
const char kUsage[] = "<diagram> <output.dxf> <log>";

// The log: root "log" with "status" and "paths".
bool WriteXmlLog(const fs::path& log, const std::string& status, const std::vector<fs::path>& written) {
  CMarkup xml;
  xml.AddElem(L"log");
  xml.IntoElem();
  xml.AddElem(L"status", FromUtf8(status));
  xml.AddElem(L"paths");
  xml.IntoElem();
  for (const fs::path& p : written) xml.AddElem(L"path", FromUtf8(ShownPath(p)));
  xml.OutOfElem();
  xml.OutOfElem();
  if (xml.Save(FileSys::ToStoredPath(log))) return true;
  std::fprintf(stderr, "%s: the log %s cannot be written\n", kProgram, log.string().c_str());
  return false;
}

int Fail(const fs::path& log, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", kProgram, why.c_str());
  WriteXmlLog(log, why, {});
  return kExitFailed;
}

std::string LoadError(Load_Document_Result result, const fs::path& diagram) {
  const std::string shown = ShownPath(diagram);
  switch (result) {
    case LDR_NOT_FOUND: return "The diagram " + shown + " does not exist.";
    case LDR_NEWER: return "The diagram " + shown + " was written by a newer version of the program.";
    default: return "The diagram " + shown + " is damaged or is not a diagram file.";
  }
}

// One drawing page as a DXF drawing: each layer of the page on a DXF layer of its name,
// the frame, reference grid and title block on layer "0".
Drawing PageDrawing(QCollectionPages& pages, QDocSxe& page) {
  const CRect rect = page.GetRect();
  Drawing d;
  d.pageWidth = rect.Width() * 0.1;
  d.pageHeight = rect.Height() * 0.1;
  CDxfPageRecorder dc(rect.Width(), rect.Height());
  const QLayersCollection& layers = page.GetLayers();
  for (int i = 0; i < layers.GetCount(); ++i) {
    const QLayer* layer = layers.GetAt(i);
    const std::string name = DxfLayerName(layer->GetName().str());
    d.layers.push_back(Layer{name, layer->GetVisible() != 0});
    dc.SetLayer(name);
    layer->Draw_Layer_In_Sxe(&dc, nullptr, pages.GetShowTypes(), pages.GetShowValues());
  }
  dc.SetLayer("0");
  page.DrawFrame(&dc);
  page.DrawReferenceGrid(&dc);
  page.DrawTitleBlock(&dc);
  d.entities = dc.TakeEntities();
  return d;
}

}  // namespace

int RunTovex(const std::vector<std::string>& args) {
  if (args.size() != 3) return WrongArguments(kProgram, kUsage, "three arguments expected");
  for (const std::string& a : args)
    if (a.empty()) return WrongArguments(kProgram, kUsage, "an argument is empty");
  const fs::path diagram = ArgumentPath(args[0]);
  const fs::path output = ArgumentPath(args[1]);
  const fs::path log = ArgumentPath(args[2]);

  // The user's settings, as the program draws and prints with them: the lines of
  // symbols and wires are as wide as on paper.
  if (!CAppContext::Get()) CAppContext::InstallDefault();
  CAppContext::Get()->SetRegistryKey(L"Kestrova");
  CDrawObj::ApplyLineThicknessSetting();

  QCollectionPages pages;
  const Load_Document_Result loaded = pages.LoadFromPath(FileSys::ToStoredPath(diagram));
  if (loaded != LDR_LOADED) return Fail(log, LoadError(loaded, diagram));
  std::vector<int> drawingPages;
  for (int i = 0; i < pages.GetCount(); ++i)
    if (pages[i]) drawingPages.push_back(i);
  if (drawingPages.empty()) return Fail(log, "The diagram has no drawing page.");

  // One page goes to the output path; several to <output>_<n>.dxf.
  std::vector<fs::path> targets;
  fs::path stem = output;
  if (stem.extension() == ".dxf" || stem.extension() == ".DXF") stem.replace_extension();
  for (size_t n = 0; n < drawingPages.size(); ++n)
    targets.push_back(drawingPages.size() == 1 ? output
                                               : fs::path(stem.string() + "_" + std::to_string(n + 1) + ".dxf"));

  // Every file is written before any takes the place of an older one.
  std::vector<fs::path> temps;
  const auto dropTemps = [&] {
    std::error_code ec;
    for (const fs::path& t : temps) fs::remove(t, ec);
  };
  for (size_t n = 0; n < drawingPages.size(); ++n) {
    const int index = drawingPages[n];
    pages.SetCurrentPage(index);
    pages.ResolveCurrentPage();
    const Drawing drawing = PageDrawing(pages, *pages[index]);
    fs::path temp;
    std::string error;
    if (!WriteDxfTemporary(drawing, targets[n], temp, error)) {
      dropTemps();
      return Fail(log, error);
    }
    temps.push_back(temp);
  }
  for (size_t n = 0; n < temps.size(); ++n) {
    std::string error;
    if (!PutInPlace(temps[n], targets[n], error)) {
      temps.erase(temps.begin(), temps.begin() + static_cast<long>(n) + 1);
      dropTemps();
      return Fail(log, error);
    }
  }
  return WriteXmlLog(log, "ok", targets) ? kExitConverted : kExitFailed;
}

}  // namespace cad
