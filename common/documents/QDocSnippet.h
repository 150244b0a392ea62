#pragma once
// A snippet: a saved selection, read from a ".snippet" file into a document of its own for
// the preview. Its layers hold the saved objects, its repository the symbol documents and
// images they use. The file: root "document" without type or version, then "repo" and
// "currentLayer" with one "layer".
#include "documents/QDocShared.h"

class CDC;

class QDocSnippet : public QDocShared {
 public:
  QDocSnippet();
  ~QDocSnippet() override;

  // Wires that are valid and not of zero size, cable symbols, transformers and gates;
  // everything else through the base.
  CDrawObj* ProcessXmlElement(const CString& element, CMarkup* reader, int select) override;
  // Reads a snippet file, the reader on its root: "repo" (title blocks admitted), then
  // the "layer" children of "currentLayer", not selected.
  void LoadFromXmlFile(CMarkup* reader) override;
  // Nothing is pasted into a preview.
  void LoadFromXmlFileCurrentLayer(CMarkup*) override {}
  bool IsCurrentLayerVisible() const override { return true; }
  // A preview is never saved: nothing is written.
  int SaveToXml(CMarkup*) const override { return 1; }
  CString GetExtension() const override;
  // The rectangle its objects use.
  CRect GetRect() const override { return GetUsedRect(); }
  EnumPageOri GetPageOri() const override { return PAGE_ORI_LANDSCAPE; }

  // Draws every layer in place with the default colours; the caller maps the context so
  // that GetRect fits its window.
  void Draw(CDC* dc) const;
};
