// The diagram file of the page collection: recognising, reading (current and older
// single-page form), setting up after loading and writing in the fixed order.
#include "documents/QCollectionPages.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <unordered_map>

#include "FileSys.h"
#include "GdiObjects.h"
#include "HeapReserve.h"
#include "Markup.h"
#include "TextMeasurer.h"
#include "documents/QDocSxe.h"
#include "drawing/QImage.h"
#include "electrical/CElem.h"
#include "electrical/QAttributesHolder.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsText.h"
#include "reports/QBillColumn.h"
#include "reports/QConfRepCols.h"
#include "reports/QReportPage.h"

namespace {

constexpr int kCurrentVersion = 120;
// Files up to this version hold one page directly in the root element.
constexpr int kLastSinglePageVersion = 69;
// From this version on the symbols' cross references are set up after reading.
constexpr int kFirstCrossRefVersion = 70;
// What reading a diagram allocates, by the size of its file (the generated diagram of
// 1.7 MB takes 36 MB once read, 44 MB at most while it is read), and the most made
// ready at once.
constexpr std::uint64_t kHeapPerFileByte = 26;
constexpr std::uint64_t kMostHeapReserved = std::uint64_t(512) << 20;

constexpr const wchar_t* kElemDocument = L"document";
constexpr const wchar_t* kAttrType = L"type";
constexpr const wchar_t* kAttrVersion = L"version";
constexpr const wchar_t* kDocumentType = L"Kestrova sxe";
constexpr const wchar_t* kDocumentVersion = L"12";
constexpr const wchar_t* kElemRepo = L"repo";
constexpr const wchar_t* kElemPages = L"pages";
constexpr const wchar_t* kAttrCurrent = L"current";
constexpr const wchar_t* kElemPage = L"page";
constexpr const wchar_t* kAttrName = L"name";
constexpr const wchar_t* kElemPageReport = L"pageReport";
constexpr const wchar_t* kFirstPageName = L"1";

// The report column sets kept in the file, in their order. The list of cables came last:
// without it the user's columns of that list were lost at every save.
struct ColumnsElement {
  TypesOfPages type;
  const wchar_t* tag;
};
constexpr ColumnsElement kColumnElements[] = {
    {PAGE_TYPE_BOM, L"BillColumns"}, {PAGE_TYPE_LOW, L"LowColumns"}, {PAGE_TYPE_LOT, L"LotColumns"},
    {PAGE_TYPE_LOP, L"LopColumns"},  {PAGE_TYPE_LOC, L"LocColumns"},
};

// True when the file holds nothing but white space: a new diagram, nothing to lose.
bool HoldsNothing(const CString& path) {
  std::ifstream in(FileSys::ToFsPath(path), std::ios::binary);
  if (!in) return false;
  char c = 0;
  while (in.get(c))
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

const wchar_t* const kLogSource = L"..\\common\\QCollectionPages";

void LogAboutFile(const CString& path, const CString& reason, int line) {
  QLogger::Log(10, L"diagram " + path + L": " + reason, kLogSource, line, QLogger::GetProductVersion());
}

// The caller tells the user; the log keeps why, with the path.
Load_Document_Result Refused(Load_Document_Result result, const CString& path, const CString& reason, int line) {
  LogAboutFile(path, reason, line);
  return result;
}

}  // namespace

Load_Document_Result QCollectionPages::LoadFromPath(const CString& path) {
  if (!FileSys::IsFile(path)) return Refused(LDR_NOT_FOUND, path, L"no such file", __LINE__);
  SetDocumentPath(path);
  // The diagram's objects take about this many bytes for each byte of the file; the
  // memory is made ready at once rather than page by page as they are made.
  if (std::uint64_t bytes = 0; FileSys::GetFileSize(path, bytes))
    HeapReserve::Prepare(static_cast<size_t>(std::min<std::uint64_t>(bytes * kHeapPerFileByte, kMostHeapReserved)));

  int isXml = 0;
  int error = 0;
  bool named = false;
  CMarkup xml;
  m_version = GetVersionNumber(path, isXml, error, &xml, &named);
  if (error != 0) return Refused(LDR_UNREADABLE, path, FormatString(L"cannot be opened (error %d)", error), __LINE__);
  // Nothing is opened from a file without a diagram: an empty one (it may still be
  // being copied) would be saved over as an empty diagram, any other is not ours.
  if (m_version == 0 && !isXml && HoldsNothing(path)) return Refused(LDR_EMPTY, path, L"empty", __LINE__);
  if (!named) return Refused(LDR_NOT_DIAGRAM, path, L"not a diagram file", __LINE__);
  if (m_version > kCurrentVersion)
    return Refused(LDR_NEWER, path, FormatString(L"written by a newer program (version %d)", m_version), __LINE__);

  if (!isXml) return Refused(LDR_NOT_XML, path, FormatString(L"an old diagram format (version %d)", m_version), __LINE__);
  if (m_version < 0) return Refused(LDR_UNREADABLE, path, L"damaged XML: " + xml.GetError(), __LINE__);
  // A missing or zero version is not a new document either: the file holds a diagram
  // this program cannot place, and must never be saved over with an empty one.
  if (m_version == 0) return Refused(LDR_UNREADABLE, path, L"no version", __LINE__);
  // The numbers a page would place as it is read are all placed anew below, where they
  // keep clear of the links and tables not there yet: nothing placed meanwhile looks at
  // the numbers.
  {
    m_readingWholeFile = true;
    struct Reading {
      bool& flag;
      ~Reading() { flag = false; }
    } reading{m_readingWholeFile};
    LoadFromXmlFile(&xml);
  }
  const bool crossReferences = m_version >= kFirstCrossRefVersion;
  if (GetCount() == 0) AddPageByName(kFirstPageName, true, true);
  m_version = kCurrentVersion;
  // As Init, with the tables between the links and the numbers: a table keeps clear of
  // the links' labels, and the numbers keep clear of both, as after any edit.
  SetupWireStatusLinksAll();
  if (crossReferences) SetupSymbolsLinks(false);
  Setup_Wire_Labels_All_Pages(CSpoj::Update);
  ResolveCurrentPage();
  return LDR_LOADED;
}

void QCollectionPages::LoadFromXmlFile(CMarkup* reader) {
  if (!reader) return;
  if (m_version > kLastSinglePageVersion) {
    LoadDocumentAttributes(reader);
    MeasureLabelsAhead(reader);
    LoadPagesFromXml(reader);
    RecalculatePageSize();
    return;
  }
  AddPageByName(kFirstPageName, true, true);
  LoadLegacyDocumentAttributes(reader);
  if (QDocSxe* page = (*this)[0]) {
    page->SetVersion(m_version);
    page->LoadFromXmlFile(reader);
  }
}

void QCollectionPages::LoadDocumentAttributes(CMarkup* reader) {
  if (!reader) return;
  m_fonts.FromXml(reader);
  m_printSettings.LoadFromXml(reader);
  m_printReportsSettings.LoadFromXml(reader);
  if (!m_printerSettings.LoadFromXml(reader))
    m_printerSettings.Init_From_Paper_Format_Enmm(m_printSettings.GetPaperSizeEnum());
  m_kbxPosition.FromXml(reader, m_version, &m_repository);
  m_settingsPage.FromXml(reader);
  m_settingsRefGrid.LoadFromXml(reader);
  m_settingsNumberingWire.FromXml(reader);
  m_summary.FromXml(reader);

  reader->SavePos(L"QCollectionPages::LoadDocumentAttributes");
  for (const ColumnsElement& element : kColumnElements) {
    const std::shared_ptr<QConfRepCols> columns = GetConfColumns(element.type);
    columns->Clear();
    reader->ResetChildPos();
    if (!reader->FindChildElem(element.tag) || !reader->IntoElem()) continue;
    const bool olderText = element.type == PAGE_TYPE_LOP && !reader->FindChildElem();
    reader->ResetChildPos();
    if (olderText) LoadOlderColumnsText(reader->GetData(), *columns);
    else columns->LoadFromXml(reader);
    reader->OutOfElem();
  }
  reader->ResetChildPos();
  if (reader->FindChildElem(kElemRepo) && reader->IntoElem()) {
    m_repository.LoadFromXml(reader, true);
    reader->OutOfElem();
  }
  reader->RestorePos(L"QCollectionPages::LoadDocumentAttributes");
}

void QCollectionPages::MeasureLabelsAhead(CMarkup* reader) {
  TextsAhead ahead;
  // The font of each kind, by its index among the fonts handed over.
  std::map<unsigned, size_t> fontOf;
  for (const unsigned kind :
       {QAttributesHolder::kFontRefs, QAttributesHolder::kFontValues, QAttributesHolder::kFontPins}) {
    const CFont* font = m_fonts.GetFont(kind, 0);
    if (!font || !font->Font()) continue;
    fontOf[kind] = ahead.fonts.size();
    ahead.fonts.push_back(font->Font()->lf);
  }
  if (ahead.fonts.empty()) return;
  // The font kind of each attribute name met (a diagram has few names).
  std::unordered_map<std::string, std::optional<size_t>> fontOfName;
  reader->SavePos(L"QCollectionPages::MeasureLabelsAhead");
  reader->ResetChildPos();
  if (reader->FindChildElem(kElemPages))
    reader->ForEachInsideChild("attribute", "name", "value", [&](std::string_view name, std::string_view value) {
      if (value.empty()) return;
      auto known = fontOfName.find(std::string(name));
      if (known == fontOfName.end()) {
        auto it = fontOf.find(QAttributesHolder::GetDruhPismaByAttribName(FromUtf8(name)));
        known = fontOfName.emplace(std::string(name),
                                   it == fontOf.end() ? std::nullopt : std::optional<size_t>(it->second)).first;
      }
      if (known->second) ahead.texts.emplace_back(*known->second, std::string(value));
    });
  reader->RestorePos(L"QCollectionPages::MeasureLabelsAhead");
  GetTextMeasurer().MeasureAhead(std::move(ahead));
}

void QCollectionPages::LoadPagesFromXml(CMarkup* reader) {
  if (!reader) return;
  reader->SavePos(L"QCollectionPages::LoadPagesFromXml");
  reader->ResetChildPos();
  if (!reader->FindChildElem(kElemPages) || !reader->IntoElem()) {
    reader->RestorePos(L"QCollectionPages::LoadPagesFromXml");
    return;
  }
  const CString current = reader->GetAttrib(kAttrCurrent);
  m_renamedOnLoad.clear();
  while (reader->FindChildElem()) {
    const CString tag = reader->GetChildTagName();
    if (tag == kElemPageReport) {
      if (!reader->IntoElem()) continue;
      LoadReportPage(reader);
      reader->OutOfElem();
      continue;
    }
    if (tag != kElemPage) continue;
    // A second page of a name already read is a page of its own: read into the first,
    // it would hide that page's drawing and be lost at the next save.
    // The name goes into the page without a copy of its own (a name may be megabytes long);
    // the file's text of it stays at hand in the reader.
    CString name = reader->GetChildAttrib(kAttrName);
    const bool renamed = GetPageDocByName(name) != nullptr;
    if (renamed) {
      const CString stored = std::move(name);
      name = UniquePageName(stored);
      LogAboutFile(GetDocumentPath(), L"second page \"" + stored + L"\" kept as \"" + name + L"\"", __LINE__);
      m_renamedOnLoad.push_back(name);
    }
    const int index = AddPageByName(std::move(name), false, true);
    QDocSxe* page = (*this)[index];
    if (!page || !reader->IntoElem()) continue;
    page->SetVersion(m_version);
    page->LoadFromXmlFile(reader);
    reader->OutOfElem();
    // The page's summary holds its name too. When a damaged file gives it another one,
    // the list's name stays: two pages of one name would become one at the next load.
    const CString& pageName = page->GetProps()->GetSummInfo()->GetPageAbbr();
    if (renamed ? pageName != m_renamedOnLoad.back()
                : !EqualsUtf8(pageName.str(), reader->GetChildAttribUtf8(kAttrName))) {
      CString listName = renamed ? m_renamedOnLoad.back() : reader->GetChildAttrib(kAttrName);
      if (!renamed)
        LogAboutFile(GetDocumentPath(), L"page \"" + listName + L"\" named \"" + pageName + L"\" in its summary",
                     __LINE__);
      page->SetName(std::move(listName));
    }
  }
  reader->OutOfElem();
  reader->RestorePos(L"QCollectionPages::LoadPagesFromXml");
  // A page's numbers in its summary ("_po", "_potb") depend on the whole list: a page read
  // after it, or a page element read again into a page of the same name, changes them.
  ResetTbCache();

  if (!current.IsEmpty()) {
    const int wanted = QUtilsConvert::String2Int(current);
    if (wanted >= 0) m_current = Find_Nearest_Normal_Page(wanted);
  }
}

bool QCollectionPages::RestorePagesFromXml(CMarkup* reader, const std::vector<int>& indexes, bool keptEndsFound) {
  if (!reader) return false;
  reader->SavePos(L"QCollectionPages::RestorePagesFromXml");
  reader->ResetChildPos();
  bool fits = reader->FindChildElem(kElemPages) && reader->IntoElem();
  if (fits) {
    int index = 0;
    while (fits && reader->FindChildElem()) {
      const CString tag = reader->GetChildTagName();
      if (tag != kElemPage && tag != kElemPageReport) continue;
      const QOnePage* entry = index < GetCount() ? &m_pages[static_cast<size_t>(index)] : nullptr;
      if (!entry) fits = false;
      else if (tag == kElemPage) fits = entry->GetDoc() && EqualsUtf8(entry->GetDoc()->GetName().str(),
                                                                        reader->GetChildAttribUtf8(kAttrName));
      else fits = !entry->GetDoc();
      ++index;
    }
    fits = fits && index == GetCount();
  }
  std::vector<int> read;
  if (fits) {
    reader->ResetChildPos();
    int index = 0;
    while (reader->FindChildElem()) {
      const CString tag = reader->GetChildTagName();
      if (tag != kElemPage && tag != kElemPageReport) continue;
      const int at = index++;
      if (tag != kElemPage || std::find(indexes.begin(), indexes.end(), at) == indexes.end()) continue;
      if (!reader->IntoElem()) continue;
      ReadPageAnew(at, reader);
      reader->OutOfElem();
      read.push_back(at);
    }
    reader->OutOfElem();
  }
  reader->RestorePos(L"QCollectionPages::RestorePagesFromXml");
  if (!fits) return false;
  // A page's numbers in its summary depend on the whole list (as after a load).
  ResetTbCache();
  SetUpPagesReadAnew(read, keptEndsFound);
  return true;
}

void QCollectionPages::RestorePages(const std::vector<std::pair<int, CMarkup*>>& pages, bool keptEndsFound) {
  std::vector<int> read;
  for (const auto& [at, reader] : pages) {
    ReadPageAnew(at, reader);
    read.push_back(at);
  }
  ResetTbCache();
  SetUpPagesReadAnew(read, keptEndsFound);
}

void QCollectionPages::ReadPageAnew(int at, CMarkup* reader) {
  auto page = std::make_shared<QDocSxe>(this);
  const CString listName = reader->GetAttrib(kAttrName);
  page->SetName(listName);
  page->SetVersion(m_version);
  page->LoadFromXmlFile(reader);
  // As a load keeps it: the list's name when the page's summary names it otherwise.
  if (page->GetProps()->GetSummInfo()->GetPageAbbr() != listName) page->SetName(listName);
  m_pages[static_cast<size_t>(at)] = QOnePage(page);
}

void QCollectionPages::LoadOlderColumnsText(const CString& text, QConfRepCols& columns) {
  m_collsLop = text;
  // Blank-separated tokens, three a column: heading, internal name, alignment.
  CStringArray tokens;
  QUtilsText::TokenizeStringQuoted(text, tokens, L' ');
  std::vector<CString> words;
  for (int i = 0; i < tokens.GetCount(); ++i)
    if (!tokens[i].IsEmpty()) words.push_back(tokens[i]);
  for (size_t i = 0; i + 2 < words.size(); i += 3)
    columns.AddRead(words[i + 1], words[i], QUtilsConvert::String2Int(words[i + 2]));
}

int QCollectionPages::Find_Nearest_Normal_Page(int index) const {
  if (index < 0) return 0;
  if (index < GetCount() && GetAt(index).GetDoc()) return index;
  // A report page or an index beyond the last page: the first drawing page, so that
  // the file saved again opens on the same page.
  for (int i = 0; i < GetCount(); ++i)
    if (GetAt(i).GetDoc()) return i;
  return 0;
}

int QCollectionPages::WriteToFile(const CString& path) const {
  CMarkup xml;
  xml.AddElem(kElemDocument);
  xml.SetAttrib(kAttrType, kDocumentType);
  xml.SetAttrib(kAttrVersion, kDocumentVersion);
  if (!SaveToXml(&xml)) return 0;
  return xml.Save(path) ? 1 : 0;
}

int QCollectionPages::SaveToXml(CMarkup* writer) const {
  if (!writer) return 0;
  writer->IntoElem();
  SaveDocumentAttributes(writer);
  if (!m_repository.IsEmpty()) {
    // The file carries the symbols and images that the pages use. What they no longer use
    // stays in memory, where an undo step may bring back the objects that show it.
    std::vector<CString> used;
    std::vector<CElem*> symbols;
    GetAllCElems(symbols);
    for (const CElem* symbol : symbols) used.push_back(symbol->GetLastGuid());
    for (const QOnePage& entry : m_pages) {
      const QDocSxe* page = entry.GetDoc();
      if (!page) continue;
      std::vector<QImage*> images;
      page->GetAllImages(images);
      for (const QImage* image : images) used.push_back(image->GetLastGuid());
    }
    m_repository.SaveToXml(writer, &used, true);
  }
  SaveToXmlPages(writer);
  return 1;
}

void QCollectionPages::SaveDocumentAttributes(CMarkup* writer) const {
  if (!writer) return;
  m_fonts.SaveToXml(writer);
  m_printSettings.SaveToXml(writer);
  m_printReportsSettings.SaveToXml(writer);
  m_printerSettings.SaveToXml(writer);
  m_kbxPosition.SaveToXml(writer);
  m_settingsPage.SaveToXml(writer);
  m_settingsRefGrid.SaveToXml(writer);
  m_settingsNumberingWire.SaveToXml(writer);
  m_summary.SaveToXml(writer);
  for (const ColumnsElement& element : kColumnElements) {
    const auto it = m_confColumns.find(element.type);
    if (it != m_confColumns.end() && it->second) it->second->SaveToXml(writer, element.tag);
  }
}

int QCollectionPages::SaveToXmlPages(CMarkup* writer) const {
  if (!writer) return 0;
  writer->AddElem(kElemPages);
  writer->SetAttrib(kAttrCurrent, m_current);
  writer->IntoElem();
  for (int i = 0; i < GetCount(); ++i) SavePageEntryToXml(i, writer);
  writer->OutOfElem();
  return 1;
}

void QCollectionPages::SavePageEntryToXml(int index, CMarkup* writer) const {
  if (!writer || index < 0 || index >= GetCount()) return;
  const QOnePage& entry = m_pages[static_cast<size_t>(index)];
  if (const QDocSxe* page = entry.GetDoc()) {
    writer->AddElem(kElemPage);
    writer->SetAttrib(kAttrName, page->GetName());
    page->SaveToXml(writer);
  } else if (QReportPage* report = entry.GetReport()) {
    SaveReportPage(writer, report);
  }
}
