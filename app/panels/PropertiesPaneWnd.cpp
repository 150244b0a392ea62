#include "panels/PropertiesPaneWnd.h"

#include <wx/dc.h>
#include <wx/hyperlink.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "DC.h"
#include "Surfaces.h"
#include "foundation/QUtilsConvert.h"
#include "panels/PropertySamples.h"
#include "shell/IShellUi.h"
#include "shell/MainFrm.h"
#include "shell/ShellHelpers.h"
#include "views/QCommonView.h"

namespace {

wxString Wx(const CString& s) { return wxString(s.GetString()); }
CString FromWx(const wxString& s) { return CString(s.wc_str()); }
wxString NameOf(int id) { return wxString::Format("p%d", id); }

wxPGChoices ChoicesOf(const PropertyRow& row) {
  wxPGChoices choices;
  for (const PropertyChoice& c : row.choices) choices.Add(Wx(c.text), c.value);
  return choices;
}

// A drop-down row whose value cell and list entries show a drawn sample.
class SampleEnumProperty : public wxEnumProperty {
 public:
  SampleEnumProperty(const wxString& label, const wxString& name, const wxPGChoices& choices, int value,
                     PropertyRowKind kind)
      : wxEnumProperty(label, name, const_cast<wxPGChoices&>(choices), value), m_kind(kind) {}

  wxSize OnMeasureImage(int) const override { return wxSize(90, wxDefaultCoord); }

  void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paint) override {
    const bool entry = paint.m_choiceItem >= 0;
    int value = 0;
    if (entry) {
      if (static_cast<unsigned>(paint.m_choiceItem) >= GetChoices().GetCount()) return;
      value = GetChoices().GetValue(static_cast<unsigned>(paint.m_choiceItem));
    } else {
      if (IsValueUnspecified()) return;
      value = static_cast<int>(GetValue().GetLong());
    }
    auto* cr = static_cast<cairo_t*>(dc.GetImpl() ? dc.GetImpl()->GetCairoContext() : nullptr);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    if (!cr) return;
    const wxSize size = dc.GetSize();
    CDC cdc(cr, ScreenCaps(size.x, size.y));
    DrawPropertySample(&cdc, m_kind, value, CRect(rect.x, rect.y, rect.GetRight() + 1, rect.GetBottom() + 1), entry);
    paint.m_drawnWidth = rect.width;
  }

 private:
  PropertyRowKind m_kind;
};

// The editor of the number rows: a text field and a spin button as high as GTK makes it,
// centred on the row. wx's own editor squeezes the button to the row's height, less than
// GTK lets a spin button have: its arrows were cut and GTK warned at each layout.
class SpinEditorThatFits : public wxPGSpinCtrlEditor {
 public:
  wxString GetName() const override { return "SpinThatFits"; }
  wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                const wxSize& size) const override {
    auto* button = new wxSpinButton(grid->GetPanel(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    const wxSize best = button->GetBestSize();
    const int margin = 1;
    const wxSize field(std::max(size.x - best.x - margin, 1), size.y);
    button->SetSize(pos.x + field.x + margin, pos.y + (size.y - best.y) / 2, best.x, best.y);
    button->SetRange(INT_MIN, INT_MAX);
    button->SetValue(0);
    // Every typed character reaches the text, also a unit or a decimal comma: the row
    // reads it or refuses it with a message (wx's own editor dropped what its key filter
    // did not take, so that "25mm" became 25 unseen).
    wxWindow* text = wxPGTextCtrlEditor::CreateControls(grid, property, pos, field).GetPrimary();
    return wxPGWindowList(text, button);
  }
};

const wxPGEditor* SpinEditor() {
  static const wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new SpinEditorThatFits(), "SpinThatFits");
  return editor;
}

// The line-type row: the type's name and a "..." button that lets the pane choose.
class LineTypeProperty : public wxEditorDialogProperty {
 public:
  LineTypeProperty(const wxString& label, const wxString& name, const wxString& value, CPropertiesPane& pane)
      : wxEditorDialogProperty(label, name), m_pane(pane) {
    SetValue(value);
  }
  wxString ValueToString(wxVariant& value, int) const override { return value.GetString(); }
  bool StringToValue(wxVariant&, const wxString&, int) const override { return false; }
  // The dialog property base leaves the plain text editor: the row needs its button.
  const wxPGEditor* DoGetEditorClass() const override { return wxPGEditor_TextCtrlAndButton; }

 protected:
  bool DisplayEditorDialog(wxPropertyGrid* pg, wxVariant&) override {
    // The pane shows the chosen type itself; the grid changes nothing here.
    CPropertiesPane* pane = &m_pane;
    pg->CallAfter([pane] { pane->OnLineTypeButton(); });
    return false;
  }

 private:
  CPropertiesPane& m_pane;
};

wxVariant VariantOf(const PropertyRow& row) {
  switch (row.kind) {
    case PropertyRowKind::Text:
    case PropertyRowKind::LineType:
      return wxVariant(Wx(row.text));
    case PropertyRowKind::Real:
      return wxVariant(row.real);
    case PropertyRowKind::Check:
      return wxVariant(row.checked);
    case PropertyRowKind::Colour: {
      wxVariant v;
      v << wxColour(GetRValue(row.colour), GetGValue(row.colour), GetBValue(row.colour));
      return v;
    }
    default:
      return wxVariant(static_cast<long>(row.number));
  }
}

// A text the row does not take: the message after the grid's own handling of the key (it
// is modal), then the editor shows the row's value again, selected to be typed over.
void RefuseTyped(const wxPGProperty* prop, const CString& message) {
  static bool refusing = false;
  wxPropertyGrid* grid = prop->GetGrid();
  if (!grid || refusing) return;
  refusing = true;
  const wxString name = prop->GetName();
  grid->CallAfter([grid, name, message] {
    ShellUi().MessageBox(message, MB_OK | MB_ICONWARNING);
    refusing = false;
    wxPGProperty* shown = grid->GetPropertyByName(name);
    if (!shown || grid->GetSelection() != shown) return;
    if (auto* text = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl())) {
      text->ChangeValue(shown->IsValueUnspecified() ? wxString() : shown->GetDisplayedString());
      text->SetFocus();
      text->SelectAll();
    }
  });
}

// A row whose typed text the pane reads (PropertyRow::ReadTyped): numbers, decimals and
// lengths. Every typed character reaches the text (no key filter drops one); a text the row
// does not take is refused with a message and changes nothing.
template <class Base>
class ReadingProperty : public Base {
 public:
  template <class... Args>
  ReadingProperty(const CPropertiesPane& pane, int id, Args&&... args)
      : Base(std::forward<Args>(args)...), m_pane(pane), m_id(id) {}

  wxValidator* DoGetValidator() const override { return nullptr; }

  bool StringToValue(wxVariant& variant, const wxString& text, int flags) const override {
    const PropertyRow* row = m_pane.FindRow(m_id);
    if (!row) return false;
    PropertyRow read = *row;
    CString message;
    if (!read.ReadTyped(FromWx(text), m_pane.GetUnitScale(), message)) {
      // Only what the user typed is answered: a text set by the program is not.
      if (flags & wxPG_EDITABLE_VALUE) RefuseTyped(this, message);
      return false;
    }
    const wxVariant value = VariantOf(read);
    if (!variant.IsNull() && variant == value) return false;
    variant = value;
    return true;
  }

 private:
  const CPropertiesPane& m_pane;
  int m_id;
};

// A decimal row: the number with the row's decimal places and the user's decimal separator.
class DecimalProperty : public ReadingProperty<wxFloatProperty> {
 public:
  DecimalProperty(const CPropertiesPane& pane, const PropertyRow& row)
      : ReadingProperty(pane, row.id, Wx(row.caption), NameOf(row.id), row.real), m_decimals(row.decimals) {}

  wxString ValueToString(wxVariant& value, int) const override {
    if (value.IsNull()) return wxString();
    return Wx(QUtilsConvert::Double2StringShown(value.GetDouble(), m_decimals));
  }

 private:
  int m_decimals;
};

// The toolkit's colours and font of the grid, learnt once: the toolkit looks them up in
// its theme each time they are asked, which every paint of the grid does.
class Grid : public wxPropertyGrid {
 public:
  wxVisualAttributes GetDefaultAttributes() const override {
    static const wxVisualAttributes attributes = wxPropertyGrid::GetDefaultAttributes();
    return attributes;
  }
};

// Made in two steps (default constructor, then Create), or the manager would make its
// grid before the grid's kind can be chosen.
class GridManager : public wxPropertyGridManager {
 protected:
  wxPropertyGrid* CreatePropertyGrid() const override { return new Grid(); }
};

}  // namespace

CPropertiesPaneWnd::CPropertiesPaneWnd(wxWindow* parent, CPropertiesPane& pane)
    : wxPanel(parent, wxID_ANY), m_pane(pane) {
  static bool editorsRegistered = false;
  if (!editorsRegistered) {
    wxPropertyGrid::RegisterAdditionalEditors();
    editorsRegistered = true;
  }
  m_manager = new GridManager();
  m_manager->Create(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                    wxPG_TOOLBAR | wxPG_SPLITTER_AUTO_CENTER | wxTAB_TRAVERSAL);
  m_manager->AddPage();
  m_verbsPanel = new wxPanel(this, wxID_ANY);
  m_verbsSizer = new wxBoxSizer(wxVERTICAL);
  m_verbsPanel->SetSizer(m_verbsSizer);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_manager, 1, wxEXPAND);
  sizer->Add(m_verbsPanel, 0, wxEXPAND | wxALL, 2);
  SetSizer(sizer);

  m_manager->Bind(wxEVT_PG_CHANGED, &CPropertiesPaneWnd::OnChanged, this);
  m_manager->Bind(wxEVT_PG_SELECTED, &CPropertiesPaneWnd::OnSelected, this);
  m_manager->Bind(wxEVT_PG_ITEM_COLLAPSED, [this](wxPropertyGridEvent& e) { OnExpansion(e, false); });
  m_manager->Bind(wxEVT_PG_ITEM_EXPANDED, [this](wxPropertyGridEvent& e) { OnExpansion(e, true); });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_manager->GetGrid()->SetFocus(); });
  // A grid with no row chosen takes every key (to choose its first row, when it has one):
  // the keyboard does not stay there, or the frame's shortcuts would do nothing.
  m_manager->GetGrid()->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    KeepKeyboardInReachSoon();
  });

  m_pane.AttachWindow(this);
  DoRebuild();
  // A pane opened over a drawing shows what is selected there at once.
  if (auto* view = dynamic_cast<QCommonView*>(GetActiveView())) view->ShowSelectionProperties();
}

CPropertiesPaneWnd::~CPropertiesPaneWnd() {
  // The pane may be gone already when its frame's windows are destroyed.
  if (CPropertiesPane::GetInstance() == &m_pane && m_pane.GetWindow() == this) m_pane.AttachWindow(nullptr);
}

int CPropertiesPaneWnd::IdOf(wxPGProperty* prop) {
  if (!prop || prop->IsCategory()) return 0;
  long id = 0;
  const wxString name = prop->GetName();
  return name.StartsWith("p") && name.Mid(1).ToLong(&id) ? static_cast<int>(id) : 0;
}

wxPGProperty* CPropertiesPaneWnd::FindProperty(int id) const {
  return m_manager ? m_manager->GetGrid()->GetPropertyByName(NameOf(id)) : nullptr;
}

CString CPropertiesPaneWnd::ValueTextOf(const PropertyRow& row, wxPGProperty* prop) {
  if (!prop) return CString();
  const wxVariant v = prop->GetValue();
  PropertyRow copy = row;
  copy.unspecified = v.IsNull();
  switch (row.kind) {
    case PropertyRowKind::Text:
    case PropertyRowKind::LineType:
      copy.text = FromWx(prop->GetValueAsString());
      break;
    case PropertyRowKind::Real:
      copy.real = v.IsNull() ? 0 : v.GetDouble();
      break;
    case PropertyRowKind::Check:
      copy.checked = !v.IsNull() && v.GetBool();
      break;
    case PropertyRowKind::Colour: {
      wxColour colour;
      if (v.GetType() == "wxColourPropertyValue") {
        wxColourPropertyValue cpv;
        cpv << v;
        colour = cpv.m_colour;
      } else if (!v.IsNull()) {
        colour << v;
      }
      copy.colour = colour.IsOk() ? RGB(colour.Red(), colour.Green(), colour.Blue()) : 0;
      break;
    }
    default:
      copy.number = v.IsNull() ? 0 : static_cast<int>(v.GetLong());
      break;
  }
  return copy.ValueText();
}

// ---- IPropertyGridPort

void CPropertiesPaneWnd::CommitPendingEdit() {
  if (!m_manager || m_building) return;
  wxPropertyGrid* grid = m_manager->GetGrid();
  if (grid->GetSelectedProperty() && grid->GetEditorControl()) grid->CommitChangesFromEditor();
}

void CPropertiesPaneWnd::Rebuild(const CPropertiesPane&) {
  // Emptying the grid inside one of its own events would delete the property the
  // event is about: then the rows are built anew after the event.
  if (m_inGridEvent > 0) {
    if (!m_rebuildPending) {
      m_rebuildPending = true;
      CallAfter([this] {
        m_rebuildPending = false;
        DoRebuild();
        if (m_showPending) {
          const int id = m_showPending;
          m_showPending = 0;
          ShowRow(id);
        }
        if (m_openPending) {
          const int id = m_openPending;
          m_openPending = 0;
          OpenEditor(id);
        }
      });
    }
    return;
  }
  DoRebuild();
}

bool CPropertiesPaneWnd::HoldsKeyboard() const {
  wxWindow* focus = wxWindow::FindFocus();
  return focus && (focus == this || IsDescendant(focus));
}

void CPropertiesPaneWnd::KeepKeyboardInReachSoon() {
  if (m_keyboardCheckPending) return;
  m_keyboardCheckPending = true;
  CallAfter([this] {
    m_keyboardCheckPending = false;
    if (!HoldsKeyboard()) return;
    if (auto* main = dynamic_cast<CMainFrame*>(GetMainFrameWnd())) main->KeepKeyboardInReach();
  });
}

void CPropertiesPaneWnd::DoRebuild() {
  wxPropertyGrid* grid = m_manager->GetGrid();
  // The rows' editors go with the rows; the grid takes the keyboard from the one that had
  // it, and keeps it only while a row is chosen.
  if (HoldsKeyboard()) KeepKeyboardInReachSoon();
  m_building = true;
  grid->Freeze();
  grid->Clear();
  for (const PropertyCategory& c : m_pane.GetCategories()) {
    wxPGProperty* category = grid->Append(new wxPropertyCategory(Wx(c.caption), Wx(c.key)));
    for (int id : c.rows) {
      const PropertyRow* row = m_pane.FindRow(id);
      if (!row) continue;
      wxPGProperty* prop = grid->AppendIn(category, MakeProperty(*row));
      if (row->readOnly) prop->ChangeFlag(wxPG_PROP_READONLY, true);
      if (row->kind == PropertyRowKind::Number) {
        prop->SetEditor(SpinEditor());
        prop->SetAttribute(wxPG_ATTR_MIN, static_cast<long>(row->minimum));
        prop->SetAttribute(wxPG_ATTR_MAX, static_cast<long>(row->maximum));
      }
      if (row->kind == PropertyRowKind::Check) prop->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
      if (row->unspecified) prop->SetValueToUnspecified();
    }
    if (!c.expanded) grid->Collapse(category);
  }
  if (wxPGProperty* selected = m_pane.GetSelectedRow() ? FindProperty(m_pane.GetSelectedRow()) : nullptr)
    grid->SelectProperty(selected, false);
  grid->Thaw();

  m_verbsSizer->Clear(true);
  for (const PropertyVerb& v : m_pane.GetVerbs()) {
    auto* link = new wxHyperlinkCtrl(m_verbsPanel, wxID_ANY, Wx(v.caption), wxString(), wxDefaultPosition,
                                     wxDefaultSize, wxHL_ALIGN_LEFT);
    const int verb = v.id;
    // After the click: the verb's action may show other rows and delete this link.
    link->Bind(wxEVT_HYPERLINK, [this, verb](wxHyperlinkEvent&) { CallAfter([this, verb] { m_pane.OnVerbClicked(verb); }); });
    m_verbsSizer->Add(link, 0, wxALL, 2);
  }
  m_verbsPanel->Show(!m_pane.GetVerbs().empty());
  Layout();
  m_building = false;
}

wxPGProperty* CPropertiesPaneWnd::MakeProperty(const PropertyRow& row) {
  const wxString label = Wx(row.caption), name = NameOf(row.id);
  switch (row.kind) {
    case PropertyRowKind::Text:
      if (row.multiLine) return new wxLongStringProperty(label, name, Wx(row.text));
      if (row.length) return new ReadingProperty<wxStringProperty>(m_pane, row.id, label, name, Wx(row.text));
      return new wxStringProperty(label, name, Wx(row.text));
    case PropertyRowKind::Number:
      return new ReadingProperty<wxIntProperty>(m_pane, row.id, label, name, static_cast<long>(row.number));
    case PropertyRowKind::Real:
      return new DecimalProperty(m_pane, row);
    case PropertyRowKind::Check:
      return new wxBoolProperty(label, name, row.checked);
    case PropertyRowKind::Colour:
      return new wxColourProperty(label, name,
                                  wxColour(GetRValue(row.colour), GetGValue(row.colour), GetBValue(row.colour)));
    case PropertyRowKind::LineType:
      return new LineTypeProperty(label, name, Wx(row.text), m_pane);
    case PropertyRowKind::LineEnding:
    case PropertyRowKind::WireShape:
    case PropertyRowKind::Arrow:
    case PropertyRowKind::Hatch:
      return new SampleEnumProperty(label, name, ChoicesOf(row), row.number, row.kind);
    case PropertyRowKind::Choice: {
      wxPGChoices choices = ChoicesOf(row);
      return new wxEnumProperty(label, name, choices, row.number);
    }
  }
  return new wxStringProperty(label, name, Wx(row.text));
}

void CPropertiesPaneWnd::ShowRowValue(const PropertyRow& row) {
  wxPGProperty* prop = FindProperty(row.id);
  if (!prop) return;
  // The property's own value: a value the pane sets is not an edit (ChangePropertyValue
  // would report it as one). The row shows it with the next paint of the window; the
  // grid's own drawing of it would paint the whole window at once for each row (a drag
  // updates the position rows at every move of the pointer).
  prop->SetValue(VariantOf(row), nullptr, 0);
  if (row.unspecified) prop->SetValue(wxVariant(), nullptr, 0);
  wxPropertyGrid* grid = m_manager->GetGrid();
  // An editor open on the row follows the value.
  if (grid->GetSelectedProperty() == prop) prop->RefreshEditor();
  const wxRect logical = grid->GetPropertyRect(prop, prop);
  wxRect shown = logical;
  grid->CalcScrolledPosition(logical.x, logical.y, &shown.x, &shown.y);
  grid->RefreshRect(shown, false);
}

std::string CPropertiesPaneWnd::GetScrollState() const {
  return m_manager ? m_manager->GetGrid()->SaveEditableState(wxPropertyGrid::ScrollPosState).ToStdString()
                   : std::string();
}

namespace {
// The grid deletes the editors it has closed only when idle; until then they stay in it,
// hidden.
struct ClosedEditors : wxPropertyGrid {
  using wxPropertyGrid::DeletePendingObjects;
};
}  // namespace

void CPropertiesPaneWnd::SetScrollState(const std::string& state) {
  if (!m_manager || state.empty()) return;
  // Inside one of the grid's events its editor may not be closed: after the event.
  if (m_inGridEvent > 0 || m_rebuildPending) {
    CallAfter([this, state] { SetScrollState(state); });
    return;
  }
  wxPropertyGrid* grid = m_manager->GetGrid();
  // wx moves every window inside the grid as it scrolls, and GTK refuses to move a hidden
  // one: the open editor is closed (and with the closed ones deleted) while the grid
  // scrolls, then opened again on its row.
  wxPGProperty* selected = grid->GetEditorControl() ? grid->GetSelection() : nullptr;
  if (selected) grid->ClearSelection(false);
  (grid->*&ClosedEditors::DeletePendingObjects)();
  grid->RestoreEditableState(wxString(state), wxPropertyGrid::ScrollPosState);
  if (selected) grid->SelectProperty(selected, false);
}

void CPropertiesPaneWnd::ShowRow(int id) {
  if (m_rebuildPending) {
    m_showPending = id;
    return;
  }
  wxPGProperty* prop = FindProperty(id);
  if (!prop) return;
  wxPropertyGrid* grid = m_manager->GetGrid();
  if (wxPGProperty* category = prop->GetParent(); category && category->IsCategory()) grid->Expand(category);
  grid->EnsureVisible(prop);
}

void CPropertiesPaneWnd::OpenEditor(int id) {
  if (m_rebuildPending) {
    m_openPending = id;
    return;
  }
  wxPGProperty* prop = FindProperty(id);
  if (!prop) return;
  wxPropertyGrid* grid = m_manager->GetGrid();
  grid->SelectProperty(prop, true);
  if (auto* text = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl())) {
    text->SetFocus();
    text->SelectAll();
  }
}

// ---- events

void CPropertiesPaneWnd::OnChanged(wxPropertyGridEvent& event) {
  if (m_building) return;
  const int id = IdOf(event.GetProperty());
  const PropertyRow* row = m_pane.FindRow(id);
  if (!row || row->kind == PropertyRowKind::LineType) return;
  // A row of several differing objects left without a value (a refused text leaves it so):
  // nothing to apply.
  if (row->kind != PropertyRowKind::Text && event.GetProperty()->GetValue().IsNull()) return;
  const CString text = ValueTextOf(*row, event.GetProperty());
  ++m_inGridEvent;
  m_pane.OnRowEdited(id, text);
  --m_inGridEvent;
}

void CPropertiesPaneWnd::OnSelected(wxPropertyGridEvent& event) {
  if (m_building) return;
  ++m_inGridEvent;
  m_pane.OnRowSelected(IdOf(event.GetProperty()));
  --m_inGridEvent;
}

void CPropertiesPaneWnd::OnExpansion(wxPropertyGridEvent& event, bool expanded) {
  if (m_building) return;
  wxPGProperty* prop = event.GetProperty();
  if (!prop || !prop->IsCategory()) return;
  if (const PropertyCategory* c = m_pane.FindCategoryByKey(FromWx(prop->GetName())))
    m_pane.OnCategoryExpanded(c->id, expanded);
}
