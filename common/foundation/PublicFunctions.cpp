#include "foundation/PublicFunctions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "DC.h"
#include "FileSys.h"
#include "Markup.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsMath.h"
#include "foundation/QUtilsText.h"
#include "Region.h"
#include "SysInfo.h"

namespace {

void LogHere(int line) { QLogger::Log(10, L"", L"..\\common\\PublicFunctions", line, QLogger::GetProductVersion()); }

// The head of one line of a UTF-8 text stream, at most keep bytes, without its line end;
// false at the end. The rest of a longer line is passed over, counting in nonBlanks the
// bytes of the whole line other than blanks. The header of a document is short, and a
// file that is all one line may be many megabytes long.
bool ReadLineHead(std::FILE* f, std::string& head, size_t keep, size_t& nonBlanks) {
  head.clear();
  nonBlanks = 0;
  int c;
  bool any = false;
  while ((c = getc_unlocked(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (c != ' ' && c != '\t' && c != '\r') ++nonBlanks;
    if (head.size() < keep) head += static_cast<char>(c);
  }
  if (!head.empty() && head.back() == '\r') head.pop_back();
  return any;
}

// Ten times a version number, truncated; a number no int can hold is clamped, and
// one that is not a number at all gives 0.
int VersionTenths(const CString& text) {
  const double v = QUtilsConvert::String2Double(text) * 10;
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

bool StartsWithNoCase(const CString& text, const CString& head) {
  return text.GetLength() >= head.GetLength() && text.Left(head.GetLength()).CompareNoCase(head) == 0;
}

}  // namespace

CString Int2String(int value) {
  CString s;
  s.Format(L"%d", value);
  return s;
}

CString Bool2String(int value) { return value ? L"YES" : L"NO"; }

int String2Bool(const CString& text) { return text == L"YES" || text == L"True" ? 1 : 0; }

bool String2bool(const CString& text) { return String2Bool(text) != 0; }

CString GetToken(CString& text, const CString& separator) {
  const int i = separator.IsEmpty() ? -1 : text.Find(separator);
  if (i < 0) return CString();
  const CString token = text.Left(i);
  text = text.Mid(i + 1);
  return token;
}

CString GetHomeFolder() {
  const CString folder = FileSys::GetAppDataFolder();
  if (!FileSys::IsFolder(folder)) FileSys::CreateFolderRecursive(folder);
  return folder;
}

CString FormatFileSize(int bytes) {
  static const wchar_t* const kUnits[] = {L"B", L"KB", L"MB", L"GB", L"TB"};
  int unit = 0;
  while (bytes >= 1024 && unit < 4) {
    bytes /= 1024;
    ++unit;
  }
  CString s;
  s.Format(L"%d%s", bytes, kUnits[unit]);
  return s;
}

bool IsPathDrawing(const CString& path) { return path.Right(4) == L".sxe"; }

bool IsSupportedFile(const CString& path) { return GetItemType(path) != SupItem_None; }

SupItemType GetItemType(const CString& path) {
  if (QUtilsText::EndsWith(path, L".zdg")) return SupItem_Zdg;
  if (QUtilsText::EndsWith(path, L".vnqd")) return SupItem_Vnqd;
  return SupItem_None;
}

bool IsLangCzech(const CString& language) {
  return language == L"česky" || language == L"cesky" || language == L"slovensky";
}

int GetVersionNumber(const CString& path, int& isXml, int& error) {
  CMarkup xml;
  return GetVersionNumber(path, isXml, error, &xml);
}

int GetVersionNumber(const CString& path, int& isXml, int& error, CMarkup* parsed, bool* named) {
  isXml = 0;
  if (named) *named = false;
  std::FILE* f = std::fopen(FileSys::ToFsPath(path).c_str(), "rb");
  error = f ? 0 : errno;
  if (!f) return 0;
  // Far more than any header needs, also one with a version number of many digits.
  constexpr size_t kHead = 4096;
  std::string first, second;
  size_t firstNonBlanks = 0, secondNonBlanks = 0;
  ReadLineHead(f, first, kHead, firstNonBlanks);
  ReadLineHead(f, second, kHead, secondNonBlanks);
  std::fclose(f);
  const bool bom = first.starts_with("\xEF\xBB\xBF");
  if (bom) first.erase(0, 3);
  // A first line of nothing but blanks counts as empty, as a file of only white space is
  // one rule: the caller looks at the rest.
  if (firstNonBlanks == (bom ? 3u : 0u)) return 0;

  const CString ext = QUtilsIO::GetFileExtension(path);
  CString line = FromUtf8(first);
  if (QUtilsText::StartsWith(line, L"<?xml version=\"1.0\"")) line = FromUtf8(second);

  if (QUtilsText::StartsWith(line, L"<document type=\"Kestrova " + ext + L"\"")) {
    isXml = 1;
    if (named) *named = true;
    if (!parsed->Load(path) || !parsed->FindElem(L"document")) return -1;
    return VersionTenths(parsed->GetAttrib(L"version"));
  }

  // An old text document: "Kestrova <ext> version <number>".
  const CString header = L"Kestrova " + ext + L" version";
  if (!StartsWithNoCase(line, header)) return 20;
  if (named) *named = true;
  return VersionTenths(line.Mid(header.GetLength() + 1));
}

int FontSize2FontHeit(int size) { return -MulDiv(size, 24384, 72000); }

int FontHeit2FontSize(int height) {
  int size = -MulDiv(height, 72000, 24384);
  const int rest = size % 5;
  if (rest == 3 || rest == 4) size += 5 - rest;
  else if (rest == 1 || rest == 2) size -= rest;
  return size;
}

CSize GetTextSize(CDC* dc, const CString& text) {
  if (!dc) return CSize(0, 0);
  CRect rect(0, 0, 0, 0);
  dc->DrawText(text, &rect, DT_CALCRECT);
  return CSize(rect.Width(), rect.Height());
}

CSize& operator*=(CSize& size, double factor) {
  size.cx = QUtilsMath::Round(size.cx * factor);
  size.cy = QUtilsMath::Round(size.cy * factor);
  return size;
}

int MyModulo(int a, int b) {
  if (b == 0) return 0;
  const int r = a % b;
  return r == 0 ? b : r;
}

int MyDivision(int a, int b) {
  if (b == 0) return 0;
  return a / b + (a % b != 0 ? 1 : 0);
}

int My_hypot(int x, int y) { return QUtilsMath::Round(std::hypot(static_cast<double>(x), static_cast<double>(y))); }

bool MyIsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

void TurnRect(CRect& rect, int turns) {
  const int w = rect.Width() / 2;
  const int h = rect.Height() / 2;
  const int cx = (rect.left + rect.right) / 2;
  const int cy = (rect.top + rect.bottom) / 2;
  if (turns == 0 || turns == 4) return;
  if (turns == 2 || turns == 6) {
    rect = CRect(cx - h, cy - w, cx + h, cy + w);
    return;
  }
  const int d = QUtilsMath::Round(std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h));
  rect = CRect(cx - d, cy - d, cx + d, cy + d);
}

void TurnSize(CSize& size, int turns) {
  if (turns == 2 || turns == 6) std::swap(size.cx, size.cy);
}

namespace {
int CornersIn(const CRgn& region, const CRect& rect) {
  if (!region.GetSafeHandle()) return 0;
  const POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  for (const POINT& p : corners) {
    if (!region.PtInRegion(p)) return 0;
  }
  return 1;
}
}  // namespace

int PtsInEllipse(const CRect& ellipse, const CRect& rect) {
  CRgn region;
  if (!region.CreateEllipticRgnIndirect(&ellipse)) return 0;
  return CornersIn(region, rect);
}

int PtsInRoundRect(const CRect& roundRect, int cornerWidth, int cornerHeight, const CRect& rect) {
  CRgn region;
  if (!region.CreateRoundRectRgn(roundRect.left, roundRect.top, roundRect.right, roundRect.bottom, cornerWidth,
                                 cornerHeight)) {
    return 0;
  }
  return CornersIn(region, rect);
}

int CalculateScale(int a, int b) {
  if (b == 0) return 50;
  const int q = a / b;
  for (int step : {1, 2, 3, 5, 10, 20, 50, 100, 200, 500, 1000}) {
    if (step > q) return step;
  }
  return 1000;
}

CString GenerateGuid() {
  CString text = SysInfo::NewGuid();  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
  text.Trim(L"{}");
  text.MakeLower();
  if (text.IsEmpty() || text == L"00000000-0000-0000-0000-000000000000") LogHere(__LINE__);
  if (text.IsEmpty()) {
    LogHere(__LINE__);
    text = GenerateGUIDFromTime();
    if (text.IsEmpty()) LogHere(__LINE__);
  }
  return text;
}

CString GenerateGUIDFromTime() { return SysInfo::FormatLocalTime(L"%Y.%m.%d %H:%M:%S"); }

void DoForAllObjects(CObject* object, void* counter) {
  if (!object) return;
  if (counter) ++*static_cast<int*>(counter);
}

void GetDefaultPrinterSheetSize(int& width, int& height) {
  // Printing goes to PDF here; there is no printer to ask.
  width = 277;
  height = 190;
}
