#pragma once
// The table dialogs of named values:
// - QDlgAttributes: the user attributes of a placed symbol or cable symbol (name, value,
//   shown), on the holder's copy of its attributes;
// - QDlg_Attributes: the attribute map of a line or wire, whose rows can put their value
//   on the drawing as a label at once ("insert into drawing");
// - QDlgParameters: the values of a placed symbol's parameters.
// Each keeps its rows apart from its window, so that what OK makes of them is plain.
#include <wx/grid.h>

#include <map>
#include <utility>
#include <vector>

#include "CString.h"
#include "ui/QDlgTranslator.h"

class QAttributes;
class QPoly;

// ---- attributes of a holder
struct AttributeRow {
  CString name;
  CString value;
  bool visible = true;
};
// The copy's attributes that are not the system's ("_..."), in order, then one empty row.
std::vector<AttributeRow> LoadAttributeRows(const QAttributes& copy);
// The copy becomes the rows with a name (trimmed), system attributes absent. False, with
// the copy untouched, when a name is not a valid name ("ids_name_wrong_chars").
bool ApplyAttributeRows(const std::vector<AttributeRow>& rows, QAttributes& copy);

// ---- attribute map of a line
struct LineAttributeRow {
  CString stored;  // the attribute's name in the map; empty for a new row
  CString shown;   // the name as the table shows it
  CString value;
  bool nameEditable = true;
};
// The system attributes ("_...") first, then the others, each in map order, then one empty
// row; "_name" is shown as the translation of "ids_name".
std::vector<LineAttributeRow> LoadLineAttributeRows(const std::map<CString, CString>& map);
// The map key of a row: the stored name of a system attribute, else the shown name,
// trimmed.
CString LineAttributeKey(const LineAttributeRow& row);
// The map becomes the rows with a name; of two rows of one name the later wins. False,
// with the map untouched, when a name is not a valid name.
bool ApplyLineAttributeRows(const std::vector<LineAttributeRow>& rows, std::map<CString, CString>& map);
// "insert into drawing": a label of the row's name and value on the line, at the middle
// of its curve. False (an empty name is logged) when nothing was put.
bool InsertLineAttributeLabel(QPoly& line, const LineAttributeRow& row);

// Whether a typed attribute name can be one: a valid file name not beginning with "_".
bool IsValidAttributeName(const CString& name);

class QDlgAttributes : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1193, kIdTable = 1097, kIdAdd = 1170, kIdDelete = 1171, kIdSelectAll = 224,
                       kIdUnselectAll = 1300;
  static constexpr int kMinWidth = 700, kMinHeight = 300;

  QDlgAttributes(wxWindow* parent, QAttributes& copy);
  bool OnInitDialog() override;
  bool TransferDataFromWindow() override;
  wxGrid* GetTable() const { return m_table; }

 private:
  void AddEmptyRow();

  QAttributes& m_copy;
  wxGrid* m_table = nullptr;
};

class QDlg_Attributes : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1377, kIdTable = 1097, kIdAdd = 1170, kIdDelete = 1171;

  QDlg_Attributes(wxWindow* parent, QPoly& line);
  void SetAttribs(const std::map<CString, CString>& map) { m_map = map; }
  const std::map<CString, CString>& GetAttribs() const { return m_map; }
  bool OnInitDialog() override;
  bool TransferDataFromWindow() override;
  wxGrid* GetTable() const { return m_table; }

 private:
  std::vector<LineAttributeRow> ReadRows();
  void AppendRow(const LineAttributeRow& row);

  QPoly& m_line;
  std::map<CString, CString> m_map;
  std::vector<CString> m_stored;  // the stored name of each table row
  wxGrid* m_table = nullptr;
};

class QDlgParameters : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1194, kIdTable = 1097;
  using Params = std::vector<std::pair<CString, CString>>;

  QDlgParameters(wxWindow* parent, const Params& params);
  const Params& GetParams() const { return m_params; }
  bool OnInitDialog() override;
  bool TransferDataFromWindow() override;
  wxGrid* GetTable() const { return m_table; }

 private:
  Params m_params;
  wxGrid* m_table = nullptr;
};
