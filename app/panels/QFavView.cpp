/*
 * Lays out and draws a grid of favourite thumbnails and turns mouse and key input into hover,
 * choice and removal; the entries themselves stay in CAppCore's list. Draw and HitTest share
 * Layout, so at the same width a point hits the cell painted there. Mouse positions pass through
 * HitTest to SetHover, which repaints and moves the tooltip through the port. The last mouse point
 * is remembered so that the hover can be worked out again when cells shift under a still mouse.
 */
#include "panels/QFavView.h"

#include <algorithm>

#include "DC.h"
#include "KeyState.h"
#include "documents/QuickPainter.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsIO.h"
#include "panels/QFavourites.h"
#include "shell/CAppCore.h"
#include "shell/ShellHelpers.h"
#include "views/QCommonView.h"

const wchar_t* const QFavView::kLogSource = L"QFavView";

namespace {

QFavView* g_instance = nullptr;
int g_sizeIndex = QFavView::kStartSizeIndex;
constexpr int kSizeSteps = static_cast<int>(std::size(QFavView::kCellSizes));

}  // namespace

QFavView::QFavView(IFavViewPort* port) : m_port(port) { g_instance = this; }

QFavView::~QFavView() {
  // A newer pane may have registered itself by now, so only the pane still registered clears the
  // pointer.
  if (g_instance == this) g_instance = nullptr;
}

QFavView* QFavView::GetInstance() { return g_instance; }

void QFavView::Redraw() {
  if (g_instance && g_instance->m_port) g_instance->m_port->Repaint();
}

int QFavView::GetCellSize() { return kCellSizes[g_sizeIndex]; }
int QFavView::GetSizeIndex() { return g_sizeIndex; }
// Clamping keeps the index valid for kCellSizes: a step beyond either end stays at 35 or 89.
void QFavView::SetSizeIndex(int index) { g_sizeIndex = std::clamp(index, 0, kSizeSteps - 1); }

std::vector<CRect> QFavView::Layout(int count, int s, int w) {
  std::vector<CRect> cells;
  int x = 0, y = 0;
  for (int n = 0; n < count; ++n) {
    // With s = 61 and w = 130, two cells fit at x = 0 and 61; the third would end at 183, so it
    // moves to x = 0, y = 61.
    if (w < x + s) {
      x = 0;
      y += s;
    }
    cells.emplace_back(x, y, x + s, y + s);
    x += s;
  }
  return cells;
}

int QFavView::Count() const {
  CAppCore* app = CAppCore::Get();
  return app ? app->GetFavourites().GetCount() : 0;
}

int QFavView::HitTest(const CPoint& point) const {
  const std::vector<CRect> cells = Layout(Count(), GetCellSize(), m_port ? m_port->GetClientWidth() : 0);
  for (size_t n = 0; n < cells.size(); ++n)
    if (cells[n].PtInRect(point)) return static_cast<int>(n);
  return -1;
}

void QFavView::Draw(CDC* dc, const CRect& client) const {
  dc->FillSolidRect(&client, kBackground);
  CAppCore* app = CAppCore::Get();
  if (!app) return;
  const int s = GetCellSize();
  const std::vector<CRect> cells = Layout(Count(), s, client.Width());
  for (size_t n = 0; n < cells.size(); ++n) {
    const CRect& cell = cells[n];
    if (static_cast<int>(n) == m_hover) dc->FillSolidRect(&cell, kHoverColor);
    // Whatever the painter changes in the device context is undone before the next cell.
    const int saved = dc->SaveDC();
    QuickPainter::GetQuickPainter()->Path2Image(app->GetFavouriteFullPath(static_cast<int>(n)), dc,
                                                s - 2 * kThumbInset, s - 2 * kThumbInset,
                                                CSize(cell.left + kThumbInset, cell.top + kThumbInset), 0);
    dc->RestoreDC(saved);
  }
}

bool QFavView::OnMouseWheel(bool ctrl, int delta) {
  if (!ctrl) return true;
  SetSizeIndex(g_sizeIndex + (delta > 0 ? 1 : -1));
  // The thumbnail under the mouse is another one now.
  if (m_lastMouse.x >= 0) OnMouseMove(m_lastMouse);
  if (m_port) m_port->Repaint();
  return true;
}

void QFavView::SetHover(int index, const CRect& cell) {
  if (index != m_hover) {
    m_hover = index;
    if (m_port) m_port->Repaint();
  }
  if (index < 0) {
    m_tooltip.Empty();
    if (m_port) m_port->HideTooltip();
    return;
  }
  // An index from HitTest is below Count, which is 0 without an application, so CAppCore::Get() is
  // not null here.
  const CString text = QUtilsIO::Path2FilenameWithoutExtension(CAppCore::Get()->GetFavourites().GetAt(index));
  if (text == m_tooltip) return;
  m_tooltip = text;
  const CPoint centre = cell.CenterPoint();
  if (m_port) m_port->ShowTooltip(text, CPoint(centre.x - kTooltipOffset, centre.y + kTooltipOffset));
}

void QFavView::OnMouseMove(const CPoint& point) {
  m_lastMouse = point;
  const int n = HitTest(point);
  CRect cell;
  // A cell's place does not depend on later entries, so the last of n + 1 cells is that of entry
  // n.
  if (n >= 0) cell = Layout(n + 1, GetCellSize(), m_port ? m_port->GetClientWidth() : 0).back();
  SetHover(n, cell);
}

void QFavView::OnMouseLeave() {
  m_lastMouse = CPoint(-1, -1);
  SetHover(-1, CRect());
}

void QFavView::OnLButtonUp(const CPoint& point) {
  const int n = HitTest(point);
  CAppCore* app = CAppCore::Get();
  if (n >= 0 && app) {
    app->SelectFavourite(n);
    const CString path = CAppCore::GetFavouritePath();
    if (path.Find(L':') < 0) {
      CAppCore::SetSymbolPath(path);
      if (auto* view = dynamic_cast<QCommonView*>(GetActiveView())) view->BeginInsertElem();
    } else {
      // Only paths inside the library are placed.
      QLogger::Log(20, path, kLogSource, __LINE__, QLogger::GetProductVersion());
    }
  }
  if (m_port) m_port->TakeFocus();
}

void QFavView::OnKeyDown(UINT key) {
  CAppCore* app = CAppCore::Get();
  // The list can shrink elsewhere without the hover being told, hence the check against Count.
  if (key != VK_DELETE || m_hover < 0 || !app || m_hover >= Count()) return;
  app->GetFavourites().RemoveAt(m_hover);
  // The thumbnail that moved up under the mouse is the hovered one now.
  m_hover = -1;
  // Emptied so that SetHover shows the tooltip anew even when the next entry has the same name.
  m_tooltip.Empty();
  if (m_lastMouse.x >= 0) OnMouseMove(m_lastMouse);
  // SetHover sees no change from -1 when no thumbnail moved up, so the repaint is asked for here.
  if (m_port) m_port->Repaint();
}
