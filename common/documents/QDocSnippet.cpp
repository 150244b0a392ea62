/*
 * Builds a preview document from snippet XML and paints it. The repository is read before the
 * layers, so what the objects refer to is already there when they are created.
 */
#include "documents/QDocSnippet.h"

#include "Markup.h"
#include "drawing/ObjColors.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QHradlo.h"
#include "electrical/QTrafo.h"
#include "electrical/Spoj.h"

namespace {

const wchar_t* const kElemRepo = L"repo";
const wchar_t* const kElemCurrentLayer = L"currentLayer";
const wchar_t* const kElemWire = L"wire";

}  // namespace

QDocSnippet::QDocSnippet() = default;

QDocSnippet::~QDocSnippet() {
  // The objects go while the document is still a snippet: they may look up its repository.
  m_layers.RemoveAll();
}

CDrawObj* QDocSnippet::ProcessXmlElement(const CString& element, CMarkup* reader, int select) {
  if (reader && element == kElemWire) {
    auto* wire = new CSpoj(reader, this);
    // Nothing owns the wire yet, so it is deleted here; one whose points all lie at (100, 100),
    // for example, yields null and no object.
    if (!wire->IsValid() || wire->IsZeroSize()) {
      delete wire;
      return nullptr;
    }
    return AddSimply(wire, select);
  }
  if (reader && element == L"CableSymbol") return AddSimply(new QCableSymbol(reader, this), select);
  if (reader && (element == L"trafo" || element == L"gate")) {
    // The cast gives both branches the common type CElem*; QTrafo* and QHradlo* do not convert to
    // each other.
    CElem* symbol = element == L"trafo" ? static_cast<CElem*>(new QTrafo(reader, this)) : new QHradlo(reader, this);
    AddSimply(symbol, select);
    symbol->UpdateSize();
    return symbol;
  }
  return QDocShared::ProcessXmlElement(element, reader, select);
}

void QDocSnippet::LoadFromXmlFile(CMarkup* reader) {
  if (!reader || !reader->IntoElem()) return;
  if (reader->FindElem(kElemRepo)) GetRepository()->LoadFromXml(reader, true);
  // FindElem searches onward from the current position, so without the reset a "currentLayer"
  // standing before "repo" would be missed.
  reader->ResetMainPos();
  if (reader->FindElem(kElemCurrentLayer)) LoadLayersFromXml(reader, false);
  reader->OutOfElem();
}

CString QDocSnippet::GetExtension() const { return L"snippet"; }

void QDocSnippet::Draw(CDC* dc) const {
  if (!dc) return;
  DrawTransformed(dc, 0, PositionAspect(), 0, ObjColors(), nullptr, false);
}
