#pragma once
// A title block: drawing objects on layers, among them title-block texts whose templates
// are filled from the summaries of the document and of the page. It is a file of its own
// (".kbx": root "document" with "type" and "version") and a copy inside the repository
// of every diagram that shows it (a "tb" element, named by the title block's path).
#include <functional>

#include "documents/QDocShared.h"

class QSummInfo;

class QDocKbx : public QDocShared {
 public:
  // Told when a file is not a title block: the message key and the path. The program
  // shows the message; without a handler it is logged, so the model stays headless.
  using LoadMessageHandler = std::function<void(const CString& key, const CString& path)>;
  static void SetLoadMessageHandler(LoadMessageHandler handler);
  static bool HasLoadMessageHandler();

  QDocKbx();
  ~QDocKbx() override;

  // A new title block in the editor: layer "0".
  void OnNewDocument();
  // The format version (in tenths) with which the objects are read.
  void SetVersion(int version) { m_version = version; }

  // Loads a title-block file: 0 loaded, -9 missing, a C error number when it did not open,
  // -60 written by a newer program, -2 not a title block (the message handler is told),
  // -1 not readable XML (the parser's reason logged).
  int LoadFromPath(const CString& path) override;
  // Reads the title block from the element the reader stands on: "repo" (without title
  // blocks), "elements", "layers".
  void LoadFromXmlFile(CMarkup* reader) override;
  // Pasted content (a snippet or the clipboard, reader on its root): "repo", then the
  // objects of "currentLayer" into the current layer, selected.
  void LoadFromXmlFileCurrentLayer(CMarkup* reader) override;
  // Writes "repo" (with title blocks and dimension styles) and the layers; 1.
  int SaveToXml(CMarkup* writer) const override;

  // "text" elements are title-block texts; everything else through the base.
  CDrawObj* ProcessXmlElement(const CString& element, CMarkup* reader, int select) override;

  // Fills every title-block text from the two summaries; nothing when either is null.
  void ResolveTexts(const QSummInfo* summary, const QSummInfo* otherSummary);

  // The title-block editor's area from the settings, in hundreds of document units.
  static CSize GetEditorSize();
  static CRect GetEditorRect();
  CRect GetRect() const override { return GetEditorRect(); }
  CString GetExtension() const override;
  bool IsCurrentLayerVisible() const override;
  // Title blocks are edited in landscape.
  EnumPageOri GetPageOri() const override { return PAGE_ORI_LANDSCAPE; }
};
