// The commands of the diagram view that choose the wire and junction tools.
#include "shell/CCmdUI.h"
#include "tools/WireTool.h"
#include "views/MyDoc.h"
#include "views/QSxeView.h"

void QSxeView::RegisterToolCommands() {
  using Tools::CDrawTool;
  // The two wire commands share one tool and differ only in the mode stored here, 1 or 0. The
  // handlers below capture this lambda by value, because they run after this method has returned.
  auto chooseWire = [this](int orthogonal) {
    // What a tool holds unfinished is ended first; a wire begun without a point goes.
    CDrawTool::EndUnfinished(nullptr, this);
    Select(nullptr);
    CDrawTool::m_nCurrentShape = Tools::kShapeWire;
    if (auto* tool = dynamic_cast<Tools::QWireTool*>(CDrawTool::FindTool(Tools::kShapeWire))) {
      tool->Prepare(this);
      tool->ForgetWire();
      tool->SetOrthogonal(orthogonal);
    }
  };
  // The mode counts only while the wire tool is the current one, so at most one of the two wire
  // commands is marked, and neither while the junction tool is chosen.
  auto wireMode = [](int orthogonal) {
    auto* tool = dynamic_cast<Tools::QWireTool*>(CDrawTool::FindTool(Tools::kShapeWire));
    return CDrawTool::m_nCurrentShape == Tools::kShapeWire && tool && tool->GetOrthogonal() == orthogonal;
  };
  OnCommand(Tools::kCmdWireOrthogonal, [chooseWire] { chooseWire(1); });
  OnCommand(Tools::kCmdWireSloping, [chooseWire] { chooseWire(0); });
  OnUpdateCommandUI(Tools::kCmdWireOrthogonal, [wireMode](CCmdUI* ui) { ui->SetRadio(wireMode(1)); });
  OnUpdateCommandUI(Tools::kCmdWireSloping, [wireMode](CCmdUI* ui) { ui->SetRadio(wireMode(0)); });
  // Unlike the wire commands, this one doesn't call Select(nullptr) itself.
  OnCommand(Tools::kCmdJunction, [this] {
    CDrawTool::EndUnfinished(nullptr, this);
    if (CDrawTool* tool = CDrawTool::FindTool(Tools::kShapeJunction)) tool->Prepare(this);
    CDrawTool::m_nCurrentShape = Tools::kShapeJunction;
  });
  OnUpdateCommandUI(Tools::kCmdJunction,
                    [](CCmdUI* ui) { ui->SetRadio(CDrawTool::m_nCurrentShape == Tools::kShapeJunction); });
}
