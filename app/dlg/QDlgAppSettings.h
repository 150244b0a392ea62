#pragma once
// The program's pages of the settings sheet: folders, control, copying and symbols,
// others and wires (the service and batch pages are QDlgService and Dialog_QA). Each
// page shows its part of an AppSettingsValues when the sheet opens and reads it back on
// OK; a number outside its range is refused there and the page stays open.
#include <vector>

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "shell/AppSettings.h"
#include "ui/QPPageTranslator.h"

class wxCheckBox;
class wxColourPickerCtrl;
class wxStaticText;
class QTreePropSheet;


// A page of rows: checks, numbers with spin buttons, radio groups, drop-down lists.
class QAppSettingsPage : public QPPageTranslator {
 public:
  QAppSettingsPage(int templateId, wxWindow* parent, const wxString& caption);
  // Translates the page, then shows the values.
  bool OnInitDialog() override;
  // Checks the numbers and reads the page back into the values; false (after a message,
  // the refused field focused) when a field holds no number of its range.
  virtual bool ReadBack();

 protected:
  // The values into the controls that no validator fills.
  virtual void Load() {}
  // The controls without a validator into the values (after the numbers were accepted).
  virtual void Store() {}

  wxCheckBox* AddCheck(wxSizer* sizer, int id, const char* key, bool& value);
  // A number field with its spin button; unitKey: a text after them.
  wxTextCtrl* AddNumber(wxSizer* sizer, int id, int spinId, const char* key, int& value, int min, int max,
                        const char* unitKey = nullptr);
  // A group box; its sizer takes the group's rows.
  wxSizer* AddGroup(wxSizer* sizer, const char* key);
  // A radio button of a group; the first of a group begins it. Every group starts with
  // a hidden radio so that a value none of them stands for can show none checked.
  wxRadioButton* AddRadio(wxSizer* sizer, int id, const char* key, bool first);
  wxChoice* AddList(wxSizer* sizer, int id, const char* key);
  // Checks the radio of the index (out of range: none).
  static void CheckRadio(const std::vector<wxRadioButton*>& radios, int index);

  wxBoxSizer* m_top = nullptr;

 private:
  std::vector<wxRadioButton*> m_noneRadios;
};

// Folders (template 112): the symbol library and the drawings folder, each with a
// chooser and a button that opens it in the file manager.
class QPDPathPage : public QAppSettingsPage {
 public:
  static constexpr int kTemplate = 112, kIdLib = 151, kIdLibChange = 152, kIdLibOpen = 1112, kIdSxe = 153,
                       kIdSxeChange = 154, kIdSxeOpen = 1113;
  QPDPathPage(wxWindow* parent, AppSettingsValues& values);

 protected:
  void Load() override;
  void Store() override;

 private:
  void Choose(wxTextCtrl* field, CString& held);
  AppSettingsValues& m_values;
  wxTextCtrl* m_lib = nullptr;
  wxTextCtrl* m_sxe = nullptr;
  // The folders chosen or loaded (what the open buttons open; typed text counts on OK).
  CString m_libHeld, m_sxeHeld;
};

// Control (template 135): undo, rulers, zoom steps, autoscroll, confirmations, Esc,
// text entry, drawing margin, autosave.
class QDlgControl : public QAppSettingsPage {
 public:
  static constexpr int kTemplate = 135, kIdUndo = 193, kIdRuler = 1104, kIdZoomSteps = 197, kIdAutoScroll = 254,
                       kIdConfirmDel = 247, kIdConfirmDelSymbol = 248, kIdEscDeselects = 249, kIdTextFirst = 1381,
                       kIdMargin = 1406, kIdAutoSave = 1081, kIdAutoSaveBak = 1083;
  QDlgControl(wxWindow* parent, AppSettingsValues& values);
};

// Copying and symbols (template 106): renumbering of copied symbols, label side, drawing
// scale and line-thickness coefficient in tenths, cross references, symbol sets and the
// symbols pane's options.
class QDlgSettingsSymbols : public QAppSettingsPage {
 public:
  static constexpr int kTemplate = 106, kIdExplanation = 1243, kIdRenumberNo = 128, kIdRenumberFrom1 = 129,
                       kIdRenumberNext = 130, kIdRenumberHighest = 131, kIdRenumberAdd = 133, kIdAddValue = 195,
                       kIdLabelsLeft = 1172, kIdLabelsRight = 132, kIdScale = 1146, kIdScaleSpin = 104,
                       kIdCoef = 1096, kIdCoefSpin = 203, kIdCrossRefSymbols = 1173, kIdCrossRefWires = 1174,
                       kIdFormatSymbols = 1387, kIdFormatWires = 1388, kIdSymbolSets = 1195, kIdGroupNames = 1200,
                       kIdSearchButton = 1201;
  QDlgSettingsSymbols(wxWindow* parent, AppSettingsValues& values);
  bool ReadBack() override;

 protected:
  void Load() override;
  void Store() override;

 private:
  wxTextCtrl* AddTenths(wxSizer* sizer, int id, int spinId, const char* key, int min, int max);
  void ChooseOption(int option);
  AppSettingsValues& m_values;
  std::vector<wxRadioButton*> m_options;
  wxTextCtrl* m_addValue = nullptr;
  wxRadioButton* m_left = nullptr;
  wxRadioButton* m_right = nullptr;
  wxTextCtrl* m_scale = nullptr;
  wxTextCtrl* m_coef = nullptr;
  wxCheckBox* m_crossRefSymbols = nullptr;
  wxCheckBox* m_crossRefWires = nullptr;
  wxChoice* m_formatSymbols = nullptr;
  wxChoice* m_formatWires = nullptr;
  wxStaticText* m_explanation = nullptr;
  int m_option = 0;
};

// Others (template 107): units, junction radius, language, start-up options and the
// default title block.
class QDlgOthers : public QAppSettingsPage {
 public:
  static constexpr int kTemplate = 107, kIdMetric = 1382, kIdImperialDecimal = 1383, kIdImperialFraction = 1384,
                       kIdJunctionRadius = 1100, kIdLanguage = 255, kIdUpdateAuto = 1080, kIdLoadRecent = 1081,
                       kIdMaximised = 1108, kIdNewDoc = 1109, kIdDefaultTb = 1145;
  QDlgOthers(wxWindow* parent, AppSettingsValues& values);

 protected:
  void Load() override;
  void Store() override;

 private:
  AppSettingsValues& m_values;
  std::vector<wxRadioButton*> m_units;
  wxChoice* m_language = nullptr;
  wxChoice* m_titleBlock = nullptr;
};

// Wires (template 1287): reuse of line properties, wire names, automatic connection,
// the wire tool's sensitivity and the colour of cable symbols.
class QDlgSettingsWire : public QAppSettingsPage {
 public:
  static constexpr int kTemplate = 1287, kIdReuseProps = 1111, kIdAdoptName = 1409, kIdAutoConnect = 1261,
                       kIdAutoConnectHilite = 1262, kIdSensitivity = 1286, kIdCableColour = 1408;
  QDlgSettingsWire(wxWindow* parent, AppSettingsValues& values);

 protected:
  void Load() override;
  void Store() override;

 private:
  AppSettingsValues& m_values;
  wxColourPickerCtrl* m_colour = nullptr;
};


// Adds the program's pages for the values to the sheet, in their order.
void AddAppSettingsPages(QTreePropSheet& sheet, AppSettingsValues& values);
