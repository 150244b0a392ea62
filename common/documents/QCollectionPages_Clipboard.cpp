// A whole drawing page on the clipboard: the page with the repository of its diagram, so
// that it can be pasted into a page of the same or another diagram, also in another running
// copy of the program.
#include <set>
#include <vector>

#include "Clipboard.h"
#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "foundation/QLogger.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QCollectionPages";
void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

constexpr const wchar_t* kElemEnvelope = L"envelope";
constexpr const wchar_t* kElemRepo = L"repo";

}  // namespace

const char* const QCollectionPages::m_format_copy_of_page = "Kestrova_copy_of_page";

bool QCollectionPages::CopyPage(int index) const {
  if (index < 0 || index >= GetCount()) {
    Log(__LINE__);
    return false;
  }
  const QDocSxe* page = (*this)[index];
  if (!page) return false;  // a report page is not copied

  CMarkup xml;
  xml.AddElem(kElemEnvelope);
  xml.IntoElem();
  m_repository.SaveToXml(&xml, nullptr, true);
  xml.OutOfElem();
  // The page's attributes go onto the envelope, its children after the repository.
  page->SaveToXml(&xml);
  if (!IClipboard::Get()->SetData(m_format_copy_of_page, ArchiveWideString(xml.GetDoc()))) {
    Log(__LINE__);
    return false;
  }
  return true;
}

bool QCollectionPages::CanPastePage() { return IClipboard::Get()->IsFormatAvailable(m_format_copy_of_page); }

bool QCollectionPages::PastePage(int index) {
  IClipboard* clipboard = IClipboard::Get();
  if (!clipboard->IsFormatAvailable(m_format_copy_of_page)) return false;
  if (index < 0 || index >= GetCount()) {
    Log(__LINE__);
    return false;
  }
  std::vector<std::uint8_t> bytes;
  CString text;
  if (!clipboard->GetData(m_format_copy_of_page, bytes) || !UnarchiveWideString(bytes, text)) {
    Log(__LINE__);
    return false;
  }
  CMarkup reader(text);
  if (!reader.IsWellFormed() || !reader.FindElem(kElemEnvelope)) {
    Log(__LINE__);
    return false;
  }
  // The symbols, images, title blocks and styles the page needs join this diagram's
  // repository; what it holds already under the same key stays as it is.
  reader.ResetChildPos();
  if (reader.FindChildElem(kElemRepo) && reader.IntoElem()) {
    m_repository.LoadFromXml(&reader, true);
    reader.OutOfElem();
  }
  QDocSxe* page = (*this)[index];
  if (!page) return false;  // a report page takes the repository only
  reader.ResetChildPos();
  // The page is read with the names it was copied with, then numbered as a whole: only
  // then is it known which coils came with their contacts.
  std::vector<CDrawObj*> before;
  page->GetAllElems(before);
  m_pastingPage = page;
  page->LoadFromXmlFileWithRenumbering(&reader, true);
  m_pastingPage = nullptr;
  std::vector<CDrawObj*> pasted;
  page->GetAllElems(pasted);
  const std::set<CDrawObj*> was(before.begin(), before.end());
  std::erase_if(pasted, [&was](CDrawObj* obj) { return was.count(obj) != 0; });
  RenumberPastedPage(page, pasted);
  return true;
}
