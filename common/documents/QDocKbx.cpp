/*
 * Reads, writes and fills title blocks. Loading from a path checks the file's version and form
 * first, then hands the parsed XML to the element reader, which replaces the contents. The format
 * version is shared state: it holds the file's number while the objects are read, because text
 * elements are adjusted by it, and the current number afterwards. Filling the texts from the
 * summaries is a separate step over the objects already on the layers.
 */
#include "documents/QDocKbx.h"

#include <memory>

#include "Markup.h"
#include "documents/CSoucastky.h"
#include "drawing/QTbText.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsIO.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QDocKbx";

const wchar_t* const kElemDocument = L"document";
const wchar_t* const kElemRepo = L"repo";
const wchar_t* const kElemElements = L"elements";
const wchar_t* const kElemLayers = L"layers";

const wchar_t* const kKeyNotTitleBlock = L"ids_kbx_not_title_block";

constexpr int kCurrentVersion = 120;
constexpr int kFirstVersionWithAlignment = 60;

void Log(int line, const CString& text = CString()) {
  QLogger::Log(10, text, kLogSource, line, QLogger::GetProductVersion());
}

// One handler serves every title block. It is built on first use, so it can be set before other
// statics of the program exist. Setting an empty function brings back logging.
QDocKbx::LoadMessageHandler& MessageHandler() {
  static QDocKbx::LoadMessageHandler handler;
  return handler;
}

}  // namespace

void QDocKbx::SetLoadMessageHandler(LoadMessageHandler handler) { MessageHandler() = std::move(handler); }

bool QDocKbx::HasLoadMessageHandler() { return static_cast<bool>(MessageHandler()); }

QDocKbx::QDocKbx() = default;

QDocKbx::~QDocKbx() = default;

void QDocKbx::OnNewDocument() {
  AddLayer(L"0");
  // A new title block is of the current format: what its undo steps read back is read
  // as it was written, not as a file of an older version.
  m_version = kCurrentVersion;
}

int QDocKbx::LoadFromPath(const CString& path) {
  if (!QUtilsIO::FileExists(path)) return -9;
  int isXml = 0;
  int error = 0;
  const int version = GetVersionNumber(path, isXml, error);
  if (error) return error;
  // Must be set before the XML is read, since ProcessXmlElement compares it. The drawing itself is
  // replaced only once the file has parsed and its root is found.
  m_version = version;
  if (version > kCurrentVersion) return -60;
  if (!isXml) {
    if (MessageHandler())
      MessageHandler()(kKeyNotTitleBlock, path);
    else
      Log(__LINE__, CString(kKeyNotTitleBlock) + L": " + path);
    return -2;
  }
  CMarkup xml;
  if (!xml.Load(path)) {
    Log(__LINE__, xml.GetError());
    return -1;
  }
  if (!xml.FindElem(kElemDocument)) return -2;
  LoadFromXmlFile(&xml);
  // Raised only after reading: done earlier, the texts of an old file would miss their left
  // alignment.
  m_version = kCurrentVersion;
  return 0;
}

void QDocKbx::LoadFromXmlFile(CMarkup* reader) {
  if (!reader) return;
  // Emptied before entering, so an element that cannot be entered leaves an empty title block.
  DeleteContents();
  if (!reader->IntoElem()) return;
  // The children come in the writer's order; each search goes on after the previous find.
  if (reader->FindElem(kElemRepo)) GetRepository()->LoadFromXml(reader, false);
  if (reader->FindElem(kElemElements)) LoadFromXmlElements(reader, 0);
  if (reader->FindElem(kElemLayers)) LoadLayersFromXml(reader, false);
  reader->OutOfElem();
}

void QDocKbx::LoadFromXmlFileCurrentLayer(CMarkup* reader) {
  if (!reader) return;
  if (reader->IntoElem()) {
    if (reader->FindElem(kElemRepo)) GetRepository()->LoadFromXml(reader, false);
    // Back to the root, where the common paste step starts; unlike a full load, nothing is deleted
    // here.
    reader->OutOfElem();
  }
  LoadFromXmlFileCurrentLayerCommon(reader);
}

int QDocKbx::SaveToXml(CMarkup* writer) const {
  if (!writer) return 0;
  writer->IntoElem();
  GetRepositoryConst()->SaveToXml(writer, nullptr, true);
  SaveToXmlInner(writer, 0);
  writer->OutOfElem();
  return 1;
}

CDrawObj* QDocKbx::ProcessXmlElement(const CString& element, CMarkup* reader, int select) {
  if (!reader || element != L"text") return QDocShared::ProcessXmlElement(element, reader, select);
  auto text = std::make_unique<QTbText>(reader);
  // A text without a template is dropped and freed here; the others pass to AddSimply as a raw
  // pointer.
  if (text->GetTemplate().IsEmpty()) return nullptr;
  // Texts of older title blocks stand left of their pivot.
  if (m_version < kFirstVersionWithAlignment) text->SetZarovnani(CText::ALIGN_LEFT);
  text->Refresh();
  return AddSimply(text.release(), select);
}

void QDocKbx::ResolveTexts(const QSummInfo* summary, const QSummInfo* otherSummary) {
  if (!summary || !otherSummary) return;
  for (int i = 0; i < m_layers.GetCount(); ++i) {
    QLayer* layer = m_layers.GetAt(i);
    if (!layer) continue;
    const CSoucastky* objects = layer->GetObjects();
    for (int j = 0; j < objects->GetCount(); ++j) {
      auto* text = dynamic_cast<QTbText*>(objects->GetAt(j));
      if (!text) continue;
      // Both summaries are applied before ClearUnusedTemplate runs, so it never acts between the
      // two passes.
      text->ClearTextOfATemplate();
      text->ResolveText(otherSummary, false);
      text->ResolveText(summary, true);
      text->ClearUnusedTemplate();
      text->Refresh();
    }
  }
}

CSize QDocKbx::GetEditorSize() {
  const CSize size = QSettings::GetInstance()->GetTbEditorSize();
  return CSize(size.cx * 100, size.cy * 100);
}

CRect QDocKbx::GetEditorRect() {
  const CSize size = GetEditorSize();
  // Centred on the origin with the full size on each side: a setting of 300 by 200 spans -30000 to
  // 30000 across and -20000 to 20000 down.
  return CRect(-size.cx, -size.cy, size.cx, size.cy);
}

CString QDocKbx::GetExtension() const { return L"kbx"; }

bool QDocKbx::IsCurrentLayerVisible() const {
  QLayer* layer = Get_Current_Layer();
  return layer && layer->GetVisible();
}
