#pragma once
// Generated diagrams for the tests and the benchmarks: a repository of part symbols, and a
// whole diagram file of several pages with placed symbols, wires whose ends lie on pins,
// junctions, texts and a title block on each page.
#include <algorithm>

#include "CString.h"
#include "Markup.h"

namespace testutil {

// A "repo" element with kinds part symbols: a body, a pin above and below it, the default
// reference attribute and, when nested, a small nested part each. Their GUIDs are
// "guid-<k>"; the nested ones "dot-<k>".
inline void WritePartsRepo(CMarkup& xml, int kinds, bool nested, bool titleBlock = false) {
  xml.AddElem(L"repo");
  xml.IntoElem();
  for (int k = 0; k < kinds; ++k) {
    xml.AddElem(L"zdg");
    xml.SetAttrib(L"name", FormatString(L"Lib\\part%d.zdg", k));
    xml.SetAttrib(L"t", L"K");
    xml.SetAttrib(L"fG", FormatString(L"first-%d", k));
    xml.SetAttrib(L"lG", FormatString(L"guid-%d", k));
    xml.IntoElem();
    if (nested) {
      xml.AddElem(L"repo");
      xml.IntoElem();
      xml.AddElem(L"zdg");
      xml.SetAttrib(L"name", L"Lib\\dot.zdg");
      xml.SetAttrib(L"lG", FormatString(L"dot-%d", k));
      xml.OutOfElem();
    }
    xml.AddElem(L"layers");
    xml.IntoElem();
    xml.AddElem(L"layer");
    xml.SetAttrib(L"name", L"0");
    xml.SetAttrib(L"v", L"1");
    xml.IntoElem();
    xml.AddElem(L"polygon");
    xml.SetAttrib(L"pts", L"-20,-30,20,-30,20,30,-20,30");
    xml.AddElem(L"line");
    xml.SetAttrib(L"pts", L"0,-40,0,-30");
    xml.AddElem(L"line");
    xml.SetAttrib(L"pts", L"0,30,0,40");
    if (k % 2 == 0) {
      xml.AddElem(L"rect");
      xml.SetAttrib(L"left", -10);
      xml.SetAttrib(L"top", -10);
      xml.SetAttrib(L"right", 10);
      xml.SetAttrib(L"bottom", 10);
    }
    xml.AddElem(L"outlet");
    xml.SetAttrib(L"x", 0);
    xml.SetAttrib(L"y", -40);
    xml.AddElem(L"outlet");
    xml.SetAttrib(L"x", 0);
    xml.SetAttrib(L"y", 40);
    if (nested) {
      xml.AddElem(L"elem");
      xml.SetAttrib(L"lG", FormatString(L"dot-%d", k));
      xml.SetAttrib(L"x", 0);
      xml.SetAttrib(L"y", 0);
    }
    xml.OutOfElem();
    xml.OutOfElem();
    xml.AddElem(L"defaults");
    xml.IntoElem();
    xml.AddElem(L"attributes");
    xml.IntoElem();
    xml.AddElem(L"attribute");
    xml.SetAttrib(L"name", L"_ref");
    xml.SetAttrib(L"value", L"K?");
    xml.SetAttrib(L"v", L"1");
    xml.SetAttrib(L"x", 25);
    xml.SetAttrib(L"y", 0);
    xml.OutOfElem();
    xml.OutOfElem();
    xml.OutOfElem();
  }
  if (titleBlock) {
    // A title block of a frame, field lines and a few texts.
    xml.AddElem(L"tb");
    xml.SetAttrib(L"path", L"Lib\\_TB\\A3.kbx");
    xml.IntoElem();
    xml.AddElem(L"layers");
    xml.IntoElem();
    xml.AddElem(L"layer");
    xml.SetAttrib(L"name", L"0");
    xml.SetAttrib(L"v", L"1");
    xml.IntoElem();
    xml.AddElem(L"rect");
    xml.SetAttrib(L"left", 0);
    xml.SetAttrib(L"top", 0);
    xml.SetAttrib(L"right", 1800);
    xml.SetAttrib(L"bottom", 300);
    for (int i = 1; i < 4; ++i) {
      xml.AddElem(L"line");
      xml.SetAttrib(L"pts", FormatString(L"0,%d,1800,%d", i * 75, i * 75));
      xml.AddElem(L"text", FormatString(L"Field %d", i));
      xml.SetAttrib(L"x", 20);
      xml.SetAttrib(L"y", i * 75 - 20);
    }
    xml.OutOfElem();
    xml.OutOfElem();
    xml.OutOfElem();
  }
  xml.OutOfElem();
}

inline CString PartsRepoXml(int kinds, bool nested) {
  CMarkup xml;
  WritePartsRepo(xml, kinds, nested);
  return xml.GetDoc();
}

struct DiagramShape {
  int pages = 10;
  int symbolsPerPage = 500;
  int kinds = 50;
  int wiresPerPage = 1000;
  int textsPerPage = 40;
  bool titleBlock = true;
};

// A whole diagram file. Symbols stand on a grid of 25 columns, 240 by 140 units apart;
// wires run from the lower pin of a symbol to the upper pin of the one below it, straight
// or bent to the next column, and the rest from a pin to a junction beside it. Every fifth
// symbol is one part of a component of two, the other part standing on the neighbouring
// page (K1.1 on page 1, K1.2 on page 2); the others have references of their own. Each has
// a type (T0 to T16, hidden) and a maker.
// Wire names are unique over the diagram, except that the last wire of each page goes on
// under the same name on the next page.
inline CString DiagramXml(const DiagramShape& shape = DiagramShape()) {
  constexpr int kColumns = 25;
  constexpr int kDx = 160;
  constexpr int kDy = 140;
  constexpr int kLeft = 200;
  constexpr int kTop = 200;
  CMarkup xml;
  xml.AddElem(L"document");
  xml.SetAttrib(L"type", L"Kestrova sxe");
  xml.SetAttrib(L"version", L"12");
  xml.IntoElem();
  if (shape.titleBlock) {
    xml.AddElem(L"tb");
    xml.SetAttrib(L"use", L"1");
    xml.SetAttrib(L"name", L"Lib\\_TB\\A3.kbx");
  }
  xml.AddElem(L"summary");
  xml.SetAttrib(L"memo", L"generated");
  WritePartsRepo(xml, shape.kinds, false, shape.titleBlock);
  xml.AddElem(L"pages");
  xml.SetAttrib(L"current", 0);
  xml.IntoElem();
  const int rows = (shape.symbolsPerPage + kColumns - 1) / kColumns;
  for (int p = 0; p < shape.pages; ++p) {
    xml.AddElem(L"page");
    xml.SetAttrib(L"name", FormatString(L"%d", p + 1));
    xml.IntoElem();
    if (shape.titleBlock) {
      // The page shows the diagram's title block.
      xml.AddElem(L"tb");
      xml.SetAttrib(L"use", L"1");
    }
    xml.AddElem(L"layers");
    xml.SetAttrib(L"current", 0);
    xml.IntoElem();
    xml.AddElem(L"layer");
    xml.SetAttrib(L"name", L"0");
    xml.SetAttrib(L"v", L"1");
    xml.IntoElem();
    auto at = [&](int s, int& x, int& y) {
      x = kLeft + (s % kColumns) * kDx;
      y = kTop + (s / kColumns) * kDy;
    };
    for (int s = 0; s < shape.symbolsPerPage; ++s) {
      int x = 0;
      int y = 0;
      at(s, x, y);
      xml.AddElem(L"elem");
      xml.SetAttrib(L"lG", FormatString(L"guid-%d", (p * 7 + s) % shape.kinds));
      xml.SetAttrib(L"x", x);
      xml.SetAttrib(L"y", y);
      xml.IntoElem();
      xml.AddElem(L"attributes");
      xml.IntoElem();
      xml.AddElem(L"attribute");
      xml.SetAttrib(L"name", L"_ref");
      xml.SetAttrib(L"value", s % 5 == 0 ? FormatString(L"K%d.%d", (p / 2) * shape.symbolsPerPage + s + 1, p % 2 + 1)
                                         : FormatString(L"F%d", p * shape.symbolsPerPage + s + 1));
      xml.SetAttrib(L"v", L"1");
      xml.SetAttrib(L"x", x + 25);
      xml.SetAttrib(L"y", y);
      xml.AddElem(L"attribute");
      xml.SetAttrib(L"name", L"_type");
      xml.SetAttrib(L"value", FormatString(L"T%d", (p * shape.symbolsPerPage + s) % 17));
      xml.AddElem(L"attribute");
      xml.SetAttrib(L"name", L"maker");
      xml.SetAttrib(L"value", s % 3 ? L"ACME" : L"Other");
      xml.OutOfElem();
      xml.OutOfElem();
    }
    // Wires between the rows: a symbol of every row but the last.
    const int sources = std::max(1, std::min(shape.symbolsPerPage, (rows - 1) * kColumns));
    for (int w = 0; w < shape.wiresPerPage; ++w) {
      const int s = w % sources;
      int x = 0;
      int y = 0;
      at(s, x, y);
      const int kind = w / sources;
      CString pts;
      if (kind == 0) {
        pts = FormatString(L"%d,%d,%d,%d,", x, y + 40, x, y + kDy - 40);
      } else if (kind == 1 && (s % kColumns) + 1 < kColumns && s + kColumns + 1 < shape.symbolsPerPage) {
        pts = FormatString(L"%d,%d,%d,%d,%d,%d,%d,%d,", x, y - 40, x, y - 60, x + kDx, y - 60, x + kDx, y - 40);
      } else {
        // From the lower pin to a junction beside the wire below.
        pts = FormatString(L"%d,%d,%d,%d,%d,%d,", x, y + 40, x, y + kDy / 2, x + kDx / 2, y + kDy / 2);
        xml.AddElem(L"junction");
        xml.SetAttrib(L"x", x + kDx / 2);
        xml.SetAttrib(L"y", y + kDy / 2);
      }
      const bool goesOn = w == shape.wiresPerPage - 1 && p + 1 < shape.pages;
      const bool cameFrom = w == 0 && p > 0;
      xml.AddElem(L"wire");
      if (goesOn) xml.SetAttrib(L"name", FormatString(L"L%d", p + 1));
      else if (cameFrom) xml.SetAttrib(L"name", FormatString(L"L%d", p));
      else xml.SetAttrib(L"name", FormatString(L"%d", p * shape.wiresPerPage + w + 1));
      xml.SetAttrib(L"pts", pts);
    }
    for (int t = 0; t < shape.textsPerPage; ++t) {
      xml.AddElem(L"text", FormatString(L"Note %d of page %d", t + 1, p + 1));
      xml.SetAttrib(L"x", kLeft + (t % 8) * 500);
      xml.SetAttrib(L"y", kTop + rows * kDy + (t / 8) * 40);
    }
    xml.OutOfElem();
    xml.OutOfElem();
    xml.OutOfElem();
  }
  xml.OutOfElem();
  xml.OutOfElem();
  return xml.GetDoc();
}

}  // namespace testutil
