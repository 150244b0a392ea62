#pragma once
// The property pane: the one implementation of IPropertyChanger. A drawing object
// registers its rows here (one call per row, with the row's id and value); the pane
// decides from the id alone the row's category, caption and kind of editor. This class
// holds the rows without any window: categories, rows, verbs, the current object, the
// batch of a multi-selection and the two saved layouts. A window (IPropertyGridPort)
// mirrors it and reports the user's edits back; the pane hands each edit to the
// editing layer through IPropertiesContext, which records the undo step.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CString.h"
#include "WinTypes.h"
#include "drawing/IPropertyChanger.h"

class CDrawObj;
class CPropertiesPane;
class QLin;

enum class PropertyRowKind {
  Text,        // typed text; optionally multi-line and/or read-only
  Number,      // integer with a spin button within [minimum, maximum]
  Real,        // typed decimal number, shown with the user's decimal separator
  Check,       // check box
  Colour,      // colour with a drop-down chooser
  LineType,    // the line type's name and a "..." button only
  LineEnding,  // drop-down of drawn samples 0, 1, 2
  WireShape,   // drop-down of drawn samples 0..3
  Arrow,       // drop-down of drawn arrow samples
  Hatch,       // drop-down of drawn hatch samples -1, 0..5
  Choice,      // drop-down of texts
};

struct PropertyChoice {
  int value = 0;
  CString text;
};

struct PropertyRow {
  static constexpr int kSpinMin = -1000000, kSpinMax = 10000000;

  int id = 0;
  int category = 0;  // the id of its category
  CString caption;
  PropertyRowKind kind = PropertyRowKind::Text;
  // The value: text rows and line-type rows use text; number, drop-down and choice
  // rows number; real rows real; check rows checked; colour rows colour.
  CString text;
  int number = 0;
  double real = 0;
  bool checked = false;
  COLORREF colour = 0;
  // No value to show: the objects of a multi-selection differ in it.
  bool unspecified = false;
  int minimum = kSpinMin, maximum = kSpinMax;
  bool multiLine = false;
  bool readOnly = false;
  // The decimal places a real row shows.
  int decimals = 3;
  // A length: a number row holds document units (tenths of a millimetre), a text row
  // the length as the unit scale shows it ("12,5 mm").
  bool length = false;
  // Choices of drop-down and choice rows, in list order.
  std::vector<PropertyChoice> choices;

  // The value as the editing layer reads it: "True"/"False" for check rows, the colour
  // text for colour rows, decimal numbers (with a point), the text of text rows.
  CString ValueText() const;
  // Takes what the user typed into the row's cell as its value (unitScale: the pane's):
  // a number row a whole number within its limits or, for a length, a length with its
  // unit ("25 mm" is 250); a real row a number ("7,5" or "7.5"); a length text row a
  // length in the unit shown or with its unit; other rows any text. False, the row
  // unchanged, with the message that says what the row takes when the text is none of
  // these: it is never read as another number.
  bool ReadTyped(const CString& typed, int unitScale, CString& message);
};

struct PropertyCategory {
  int id = 0;     // number of categories before it + 1
  CString key;    // the caption's translation key (or the literal caption)
  CString caption;
  bool expanded = true;
  std::vector<int> rows;  // row ids in the order they were added
};

struct PropertyVerb {
  int id = 0;
  CString caption;
};

// What the pane keeps of the grid between registrations: which categories were
// expanded (by category id), the selected row and the window's scroll position.
struct PropertyGridState {
  std::map<int, bool> expanded;
  int selected = 0;
  std::string scroll;
};

// The window that shows the rows. The pane calls it; it reports the user's actions
// back through CPropertiesPane::OnRowEdited, OnRowSelected, OnCategoryExpanded,
// OnVerbClicked and OnLineTypeButton.
class IPropertyGridPort {
 public:
  virtual ~IPropertyGridPort() = default;
  // Whether the grid window exists; the pane registers nothing while it does not.
  virtual bool IsGridCreated() const = 0;
  // Ends an edit in progress, reporting its value as an edit of the row now shown.
  // Called before the rows change, so that a typed value lands on its own object.
  virtual void CommitPendingEdit() = 0;
  // Shows the pane's categories, rows, verbs, expansion and selection anew.
  virtual void Rebuild(const CPropertiesPane& pane) = 0;
  // Shows the new value of one row (without reporting it as an edit).
  virtual void ShowRowValue(const PropertyRow& row) = 0;
  virtual std::string GetScrollState() const = 0;
  virtual void SetScrollState(const std::string& state) = 0;
  // Selects the row, opens its editor with the focus and all its text selected.
  virtual void OpenEditor(int id) = 0;
  // Expands the row's category and scrolls the row into view.
  virtual void ShowRow(int /*id*/) {}
};

// What the pane needs of the program: the active view and the editing layer.
class IPropertiesContext {
 public:
  virtual ~IPropertiesContext() = default;
  // The unit scale of the active drawing view (0: lengths as plain integers).
  virtual int GetUnitScale() = 0;
  // Whether the active view shows a diagram page.
  virtual bool IsDiagramView() = 0;
  // Whether the active view edits a part symbol.
  virtual bool IsPartSymbolView() = 0;
  // Applies an edited value to the object and records the undo step.
  virtual void ChangeProperty(CDrawObj* obj, int id, const CString& value, int unitScale) = 0;
  // Marks a point (or the segment after it) of a point-list object in the view.
  virtual void HighlightPolyPoint(CDrawObj* obj, int id) = 0;
  // The action of a verb row on the object.
  virtual void RunVerb(CDrawObj* obj, int verbId) = 0;
  // Lets the user choose a line type, preset with lin; false when cancelled.
  virtual bool ChooseLineType(QLin& lin) = 0;
  // Records an undo step of the active document and repaints the active view.
  virtual void CheckPointActive(const CString& caption) = 0;
};

class CPropertiesPane : public IPropertyChanger {
 public:
  static constexpr int kCmdSortCategories = 32801, kCmdSortAlphabetical = 32802;
  static constexpr int kVerbSaveCopy = 10068;
  static const wchar_t* const kLogSource;

  // Becomes the process-wide pane (until it is destroyed).
  explicit CPropertiesPane(IPropertiesContext* context = nullptr);
  ~CPropertiesPane() override;
  CPropertiesPane(const CPropertiesPane&) = delete;
  CPropertiesPane& operator=(const CPropertiesPane&) = delete;

  // The process-wide pane; null while there is none.
  static IPropertyChanger* GetPropertyChanger();
  static CPropertiesPane* GetInstance();
  // Shows the properties of one object; nothing without a pane.
  static void ShowObject(CDrawObj* obj);
  // Opens the wire-name editor; nothing without a pane.
  static void OpenDefaultEditorStatic();

  void SetContext(IPropertiesContext* context) { m_context = context; }
  IPropertiesContext* GetContext() const { return m_context; }
  // The window, or null (then the pane is not active).
  void AttachWindow(IPropertyGridPort* window);
  IPropertyGridPort* GetWindow() const { return m_window; }

  // ---- IPropertyChanger
  void UpdateNumber(PropertyType id, const QNumber& value) override;
  void SetBool(PropertyType id, bool value) override;
  void SetText(PropertyType id, const CString& text) override;
  bool IsActive() override;
  void EndRegistration() override;
  void BeginRegistration(int kind) override;
  void AddAttribute(CDrawObj* obj, PropertyType id, const CString& text) override;
  void AddInt(CDrawObj* obj, PropertyType id, int value) override;
  void AddNumber(CDrawObj* obj, PropertyType id, const QNumber& value) override;
  void AddText(CDrawObj* obj, PropertyType id, const CString& value) override;
  void AddCoordinate(CDrawObj* obj, PropertyType id, const QNumber& value) override;
  void AddVerb(CDrawObj* obj, PropertyType id) override;
  void Clear() override;
  void OpenDefaultEditor() override;
  void RegisterBatch(const std::vector<CDrawObj*>& objects) override;
  // Brings the row into view: its category expanded, the grid scrolled to it.
  void ShowRow(int id);
  // Shows the values the object shown (or the batch) holds now in the rows there are,
  // each in its own form: an edited length with its unit again, the rows worked out from
  // others (the area after a width). Nothing is rebuilt unless a row is new.
  void ShowValuesAgain();
  bool IsSchematic() override { return m_schematic; }
  void SetSchematic(int schematic) override { m_schematic = schematic != 0; }

  // ---- what the window reports
  // The user changed a row's value; text as PropertyRow::ValueText gives it. The rows
  // then show what the objects hold after the edit (ShowValuesAgain).
  void OnRowEdited(int id, const CString& text);
  void OnRowSelected(int id);
  void OnCategoryExpanded(int categoryId, bool expanded);
  void OnVerbClicked(int verbId);
  // The "..." button of the line-type row.
  void OnLineTypeButton();

  // ---- the rows, for the window and for tests
  const std::vector<PropertyCategory>& GetCategories() const { return m_categories; }
  const PropertyCategory* FindCategory(int categoryId) const;
  const PropertyCategory* FindCategoryByKey(const CString& key) const;
  const PropertyRow* FindRow(int id) const;
  const std::vector<PropertyVerb>& GetVerbs() const { return m_verbs; }
  int GetSelectedRow() const { return m_selected; }
  CDrawObj* GetCurrentObject() const { return m_current; }
  const std::vector<CDrawObj*>& GetBatch() const { return m_batch; }
  int GetUnitScale() const { return m_unitScale; }
  int GetKind() const { return m_kind; }

 private:
  struct RowSpec;
  static const std::vector<RowSpec>& TextRows();
  static const RowSpec* FindSpec(const std::vector<RowSpec>& table, int id);
  CString Tr(const wchar_t* key) const;
  PropertyCategory& Category(const CString& key);
  // Adds the row, or sets the value of the row with its id; returns the row.
  PropertyRow& PutRow(const CString& categoryKey, const CString& caption, PropertyRow value);
  // The caption followed by the translated unit, "Rotation [0.1°]".
  CString WithUnit(const CString& caption, const wchar_t* unitKey) const;
  void PutLength(const CString& categoryKey, const CString& caption, int id, const QNumber& value);
  void PutTextRow(int id, const RowSpec& spec, const CString& value);
  void PutPointRow(int id, int part, const CString& text, const QNumber* number);
  void Empty();
  PropertyGridState& StateOfKind();
  void SaveState();
  void RestoreState();
  void ShowValue(const PropertyRow& row);
  void CommitPending();
  void ApplyReuse(int id, const CString& text);
  // The rows of the batch: the common values of its objects.
  void AddBatchRows();

  IPropertiesContext* m_context = nullptr;
  IPropertyGridPort* m_window = nullptr;
  PropertyGridState m_stateSymbols, m_stateOthers;
  bool m_schematic = false;
  CDrawObj* m_current = nullptr;
  std::vector<CDrawObj*> m_batch;
  int m_unitScale = 0;
  int m_kind = 0;
  bool m_registering = false;
  // ShowValuesAgain is letting the object register: its rows only take values.
  bool m_refreshing = false;
  std::vector<PropertyCategory> m_categories;
  std::vector<PropertyRow> m_rows;
  std::vector<PropertyVerb> m_verbs;
  int m_selected = 0;
};
