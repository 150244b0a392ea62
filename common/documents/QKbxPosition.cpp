/*
 * Places a title block on a page, draws it there and keeps its settings in the "tb" element. The
 * object holds just a name, a side, two distances and a use flag; the block itself is looked up in
 * the repository by that name at each use. GetRectOnPage and Draw both go through Placement with
 * the scaled used rectangle, so the reported area and the drawing agree. Texts are resolved in the
 * repository's block and must therefore be set before Draw.
 */
#include "documents/QKbxPosition.h"

#include <cmath>

#include "DC.h"
#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocKbx.h"
#include "documents/Repository.h"
#include "drawing/ObjColors.h"
#include "foundation/PositionAspect.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QKbxPosition";

const wchar_t* const kElemTb = L"tb";
const wchar_t* const kAttrUse = L"use";
const wchar_t* const kAttrHor = L"h";
const wchar_t* const kAttrVer = L"v";
const wchar_t* const kAttrAside = L"aside";
const wchar_t* const kAttrName = L"name";
const wchar_t* const kAttrOlderTurned = L"t";  // older files: any value turns the block to the right side

}  // namespace

int QKbxPosition::SetName(const CString& name) {
  if (m_name == name) return 0;
  m_name = name;
  return 1;
}

void QKbxPosition::ReloadFromPath(const CString& path, Repository* repository) {
  // An empty path leaves the present block in place; otherwise the name changes even when there is
  // no repository to reload from.
  if (path.IsEmpty()) return;
  m_name = path;
  if (repository) repository->ReloadKbx(path);
}

bool QKbxPosition::TbFileExists(const Repository* repository) const {
  return repository && repository->GetKbx(m_name) != nullptr;
}

void QKbxPosition::ResolveTexts(const QSummInfo* documentSummary, const QSummInfo* pageSummary,
                                Repository* repository) const {
  if (m_name.IsEmpty() || !repository) return;
  // Changes the block that Draw later fetches under the same name, so call this for the page that
  // is about to be drawn.
  if (QDocKbx* kbx = repository->GetKbx(m_name)) kbx->ResolveTexts(documentSummary, pageSummary);
}

// Gives the page point where the block's own (0, 0) lands, and the turns in steps of 45 degrees.
// The rectangle must already be scaled; the distances are taken as they are. They are subtracted
// on every side, so positive ones move the block left and up.
bool QKbxPosition::Placement(const CRect& page, const CRect& used, CPoint& origin, int& turns) const {
  switch (m_aside) {
    // On a page 1000 x 700 with a used rectangle (0, 0) to (200, 50) and no distances, the origin
    // is (950, 200). Turned, the block covers x 950 to 1000 and y 0 to 200.
    case TB_ASIDE_RIGHT:
      // A strip as wide as the block is high along the right edge, from the top down.
      origin = CPoint(page.right - used.bottom - m_horDist, page.top + used.right - m_verDist);
      turns = 2;
      return true;
    // With the same numbers the origin is (50, 500), and the block covers x 0 to 50 and y 500 to
    // 700.
    case TB_ASIDE_LEFT:
      // Along the left edge, from the bottom up.
      origin = CPoint(page.left + used.bottom - m_horDist, page.bottom - used.right - m_verDist);
      turns = -2;
      return true;
    default:
      // Unturned, its bottom-right corner at the page's, moved by the distances.
      origin = CPoint(page.right - used.right - m_horDist, page.bottom - used.bottom - m_verDist);
      turns = 0;
      return true;
  }
}

namespace {

// The rectangle scaled about the origin of the title block's own coordinates.
CRect Scaled(const CRect& r, double scale) {
  // At scale 1 the rectangle passes through untouched. Otherwise each edge is rounded by itself,
  // halves away from zero: 25 at scale 0.5 becomes 13.
  if (scale == 1.0) return r;
  return CRect(static_cast<int>(std::lround(r.left * scale)), static_cast<int>(std::lround(r.top * scale)),
               static_cast<int>(std::lround(r.right * scale)), static_cast<int>(std::lround(r.bottom * scale)));
}

}  // namespace

CRect QKbxPosition::GetRectOnPage(const CRect& page, const Repository* repository, double scale) const {
  if (!m_useTb || m_name.IsEmpty() || !repository) return CRect(0, 0, 0, 0);
  const QDocKbx* kbx = repository->GetKbx(m_name);
  if (!kbx) return CRect(0, 0, 0, 0);
  const CRect u = Scaled(kbx->GetUsedRect(), scale);
  CPoint origin;
  int turns = 0;
  Placement(page, u, origin, turns);
  // The used rectangle turned as drawn: +2 turns maps (x, y) to (y, -x), -2 to (-y, x).
  CRect r;
  // Negating a coordinate swaps its two edges, so the block's right edge gives the top here.
  // Taking them in this order keeps left below right and top below bottom.
  if (turns == 2)
    r = CRect(origin.x + u.top, origin.y - u.right, origin.x + u.bottom, origin.y - u.left);
  else if (turns == -2)
    r = CRect(origin.x - u.bottom, origin.y + u.left, origin.x - u.top, origin.y + u.right);
  else
    r = CRect(origin.x + u.left, origin.y + u.top, origin.x + u.right, origin.y + u.bottom);
  return r;
}

void QKbxPosition::Draw(CDC* dc, const CRect& page, const Repository* repository, double scale) const {
  if (!dc || !m_useTb || m_name.IsEmpty() || !repository) return;
  const QDocKbx* kbx = repository->GetKbx(m_name);
  if (!kbx) return;
  CRect clip;
  dc->GetClipBox(&clip);
  const CRect covered = GetRectOnPage(page, repository, scale);
  CRect common;
  // An empty clip box is not taken as a reason to skip; only a real clip area that misses the
  // block is.
  if (!clip.IsRectEmpty() && !common.IntersectRect(clip, covered)) return;

  CPoint origin;
  int turns = 0;
  // Worked out again because the corner of the covered rectangle is not the block's origin once it
  // is turned.
  Placement(page, Scaled(kbx->GetUsedRect(), scale), origin, turns);
  PositionAspect pa;
  pa.m_x = origin.x;
  pa.m_y = origin.y;
  pa.SetOtacek(turns);
  pa.m_scaleX = scale;
  pa.m_scaleY = scale;

  const int saved = dc->SaveDC();
  // World transforms work only in the advanced graphics mode. Multiplying from the left applies
  // the block's placement first and then the transform the page already had.
  if (dc->SetGraphicsMode(GM_ADVANCED)) {
    XFORM xf;
    QUtilsDraw::SetXForm_Flip_Rotate(&xf, pa);
    dc->ModifyWorldTransform(&xf, MWT_LEFTMULTIPLY);
  }
  kbx->DrawTransformed(dc, 0, pa, 0, ObjColors(), nullptr, false);
  dc->RestoreDC(saved);
}

int QKbxPosition::GetHeight(QCollectionPages* pages) const {
  const QKbxPosition* measured = this;
  // A position without a name borrows the one of the page collection, including its vertical
  // distance and not just its block.
  if (m_name.IsEmpty() && pages) measured = pages->GetKbxPosition();
  return measured->GetHeightInner(pages ? pages->GetRepositoryConst() : nullptr);
}

int QKbxPosition::GetHeightInner(const Repository* repository) const {
  const QDocKbx* kbx = repository ? repository->GetKbx(m_name) : nullptr;
  if (!kbx) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    // A missing block is logged and counts as height 1. Otherwise the height is that of the
    // unturned, unscaled block: 50 high with distance 10 gives 60.
    return 1;
  }
  const CRect u = kbx->GetUsedRect();
  // The block stands the vertical distance above the page's bottom edge.
  return u.Height() + m_verDist;
}

void QKbxPosition::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  // Zero distances, side 0 and an empty name are left out. The side is written as its number, and
  // the reader recognises only "-1" and "1".
  writer->AddElem(kElemTb);
  writer->SetAttrib(kAttrUse, m_useTb ? 1 : 0);
  if (m_horDist) writer->SetAttrib(kAttrHor, m_horDist);
  if (m_verDist) writer->SetAttrib(kAttrVer, m_verDist);
  if (m_aside) writer->SetAttrib(kAttrAside, m_aside);
  if (!m_name.IsEmpty()) writer->SetAttrib(kAttrName, m_name);
}

void QKbxPosition::FromXml(CMarkup* reader, int version, Repository* repository) {
  FromXmlWithOrWithoutDoc(reader, version, true, repository);
}

void QKbxPosition::FromXmlWithOrWithoutDoc(CMarkup* reader, int version, bool withDocument, Repository* repository) {
  if (!reader) return;
  reader->ResetChildPos();
  // Without a "tb" child all members keep their values. IntoElem makes the found child the current
  // element, which the GetAttrib calls below need.
  if (!reader->FindChildElem(kElemTb) || !reader->IntoElem()) return;
  m_useTb = reader->GetAttrib(kAttrUse) == L"1" ? 1 : 0;
  m_horDist = QUtilsConvert::String2Int(reader->GetAttrib(kAttrHor));
  m_verDist = QUtilsConvert::String2Int(reader->GetAttrib(kAttrVer));
  // The older mark is read first, so a side given by "aside" overrides it.
  if (!reader->GetAttrib(kAttrOlderTurned).IsEmpty()) m_aside = TB_ASIDE_RIGHT;
  const CString aside = reader->GetAttrib(kAttrAside);
  if (aside == L"-1") m_aside = TB_ASIDE_LEFT;
  else if (aside == L"1") m_aside = TB_ASIDE_RIGHT;
  m_name = reader->GetAttrib(kAttrName);
  if (withDocument && repository) {
    // Old files kept the title block itself inside "tb".
    auto* kbx = new QDocKbx();
    // The version must be set before the load, so that it is known while the block's content is
    // read.
    kbx->SetVersion(version);
    kbx->LoadFromXmlFile(reader);
    // An empty result means that "tb" held settings only, so the block is dropped and a name read
    // above continues to refer to the repository.
    if (kbx->IsEmpty()) {
      delete kbx;
    } else {
      // A nameless embedded block gets a generated name, as later lookups go by name alone. AddKbx
      // then takes the pointer over.
      if (m_name.IsEmpty()) m_name = GenerateGuid();
      repository->AddKbx(m_name, kbx);
    }
  }
  reader->OutOfElem();
}
