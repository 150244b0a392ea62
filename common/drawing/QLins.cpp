/*
 * Builds the list of line types and keeps five named ones beside it. Init drives the work: it
 * empties the list, puts the continuous entry first, passes the ".lin" files of the library folder
 * through LoadFile, and falls back on kBuiltIn when no definition came of that. A definition from
 * a file joins the list after both VerifyLineType and QLin::Init accept it. The list owns its
 * entries, so a pointer from FindLin is good until the next Init or ClearLins.
 */
#include "drawing/QLins.h"

#include <cerrno>
#include <cstring>

#include "FileSys.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsText.h"
#include "TextFile.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QLins";

void LogError(const CString& text, int line) {
  QLogger::Log(10, text, kLogSource, line, QLogger::GetProductVersion());
}

// The line types of the list when the library's files give none: header, pattern.
// The headers are kept as they stand, blanks included.
const wchar_t* const kBuiltIn[][2] = {
    {L"dashed, __ __ __ __ __ __ __ __ __ __ __ __ __ _", L"A,.5,-.25"},
    {L"dashed (.5x), _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", L"A,.25,-.125"},
    {L"dashed (2x), ____  ____  ____  ____  ____  ___", L"A,1.0,-.5"},
    {L"dotted, . . . . . . . . . . . . . . . . . . . . . . . .", L"A,0,-.25"},
    {L"dotted (.5x), ........................................", L"A,0,-.125"},
    {L"dotted (2x), .  .  .  .  .  .  .  .  .  .  .  .  .  .", L"A,0,-.5"},
    {L"dash dot, __ . __ . __ . __ . __ . __ . __ . __", L"A,.5,-.25,0,-.25"},
    {L"dash dot (.5x), _._._._._._._._._._._._._._._.", L"A,.25,-.125,0,-.125"},
    {L"dash dot (2x), ____  .  ____  .  ____  .  ___", L"A,1.0,-.5,0,-.5"},
    {L"dash dash dot, __ __ . __ __ . __ __ . __ __ . __ __ .", L"A,.5,-.25,.5,-.25,0,-.25"},
    {L"dash dash dot (.5x) ,__.__.__.__.__.__.__.__.__.__.__.", L"A,.25,-.125,.25,-.125,0,-.125"},
    {L"dash dash dot (2x), ____  ____  .  ____  ____  .  ___", L"A,1.0,-.5,1.0,-.5,0,-.5"},
    {L"dash dot dot, ____ . . ____ . . ____ . . ____ . . ____", L"A,.5,-.25,0,-.25,0,-.25"},
    {L"dash dot dot (.5x), __..__..__..__..__..__..__..__.._", L"A,.25,-.125,0,-.125,0,-.125"},
    {L"dash dot dot (2x) ,________  .  .  ________  .  .  _", L"A,1.0,-.5,0,-.5,0,-.5"},
    {L"dash space evenly, _  _  _  _  _  _  _  _  _  _  _", L"A,.25,-.25"},
};

// The name must be longer than the extension itself: "a.LIN" passes, a bare ".lin" does not.
bool EndsWithLin(const CString& name) {
  return name.GetLength() > 4 && name.Right(4).CompareNoCase(L".lin") == 0;
}

}  // namespace

QLins* QLins::s_instance = nullptr;

QLins::QLins() { s_instance = this; }

QLins::~QLins() {
  ClearLins();
  // If another QLins was made after this one, s_instance already points to that one and must stay.
  if (s_instance == this) s_instance = nullptr;
}

QLins* QLins::GetInstance() { return s_instance; }

void QLins::ClearLins() { m_lins.clear(); }

QLin* QLins::FindLin(const CString& name) const {
  for (const auto& lin : m_lins) {
    if (lin->GetName() == name) return lin.get();
  }
  return nullptr;
}

CString QLins::GetLinFolder() {
  const CString lib = QSettings::GetInstance()->GetLibPath();
  if (lib.IsEmpty()) return CString();
  // The closing backslash matters: Init appends the bare file name to this text.
  return lib + L"\\_LIN\\";
}

bool QLins::VerifyLineType(const CString& head, const CString& body) {
  if (head.GetLength() <= 2 || body.GetLength() <= 2) return false;
  std::vector<CString> headPieces;
  QUtilsText::TokenizeString(head, headPieces, L',');
  if (headPieces.size() < 2) return false;
  // For "A,.5,-.25" the pieces are "A", ".5" and "-.25", and the loop checks the two numbers. This
  // early look at the first character spares splitting a line that cannot be a pattern; the later
  // test of pieces[0] also refuses one such as "AB,1".
  if (body[0] != L'A') return false;
  std::vector<CString> pieces;
  QUtilsText::TokenizeString(body, pieces, L',');
  if (pieces.size() < 2 || pieces[0] != L"A") return false;
  // Every value is checked, the last one too: a damaged definition is left out of
  // the list rather than offered and then drawn continuous.
  for (size_t i = 1; i < pieces.size(); ++i) {
    int error = 0;
    QUtilsConvert::String2DoubleWithError(pieces[i], &error);
    if (error) return false;
  }
  return true;
}

bool QLins::LoadFile(const CString& path) {
  std::vector<CString> lines;
  if (!TextFile::ReadLines(path, lines)) return false;
  for (size_t i = 0; i < lines.size(); ++i) {
    CString line = lines[i];
    line.Trim();
    if (line.IsEmpty() || line[0] != L'*') continue;  // comments and everything else
    // A header on the last line has no pattern after it, so the reading ends without adding it.
    if (i + 1 >= lines.size()) break;
    const CString head = line.Mid(1);
    // Advancing i here uses up the pattern line, so a pattern that itself begins with "*" is not
    // read as the next header, even when the definition is refused.
    CString body = lines[++i];  // the next line is the pattern, whatever it holds
    body.Trim();
    if (!VerifyLineType(head, body)) continue;
    auto lin = std::make_unique<QLin>();
    if (lin->Init(head, body)) m_lins.push_back(std::move(lin));
  }
  return true;
}

void QLins::AddBuiltIn() {
  for (const auto& def : kBuiltIn) {
    auto lin = std::make_unique<QLin>();
    if (lin->Init(def[0], def[1])) m_lins.push_back(std::move(lin));
  }
}

// These five do not depend on the list or on the files. Their names follow the language while the
// patterns stay the same in both, so a dashed line looks alike whatever it is called.
void QLins::InitNamed() {
  const CString lang = QTranslator::GetTranslator()->GetLang();
  if (lang.IsEmpty()) LogError(L"", __LINE__);
  const bool czech = IsLangCzech(lang);
  m_solid.Init(czech ? L"plná" : L"continuous", L"");
  m_dashed.Init(czech ? L"čárkovaná (.5x)" : L"dashed (.5x)", L"A,.25,-.125");
  m_dotted.Init(czech ? L"tečkovaná (.5x)" : L"dotted (.5x)", L"A,0,-.125");
  m_chain.Init(czech ? L"čerchovaná (.5x)" : L"chained (.5x)", L"A,.25,-.125,0,-.125");
  m_chain2Dots.Init(czech ? L"čerchovaná dvě tečky (.5x)" : L"chained two dotts (.5x)",
                    L"A,.25,-.125,0,-.125,0,-.125");
}

void QLins::Init() {
  ClearLins();
  m_lins.push_back(std::make_unique<QLin>());  // "---", continuous

  const CString folder = GetLinFolder();
  std::vector<FileSys::FolderEntry> entries;
  if (!folder.IsEmpty() && FileSys::ListFolder(folder, entries)) {
    for (const FileSys::FolderEntry& e : entries) {
      if (e.isFolder || !EndsWithLin(e.name)) continue;
      const CString path = folder + e.name;
      if (!LoadFile(path)) {
        LogError(FormatString(L"%s: %S", path.GetString(), std::strerror(errno)), __LINE__);
      }
    }
  }
  // A size of 1 means that just the continuous entry from above is there: no folder, no readable
  // file or no accepted definition. A single definition from a file is enough to keep the built-in
  // ones out.
  if (m_lins.size() == 1) AddBuiltIn();
  InitNamed();
}
