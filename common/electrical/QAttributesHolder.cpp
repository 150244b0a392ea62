/*
 * Keeps an owner's attributes in step with the text labels that show them, through adding,
 * editing, loading and saving. Attributes in custody carry the labels; an editor works on separate
 * attribute objects in a second list, and merging matches the two by name. Before editing and
 * saving, a label's text overwrites the stored value; after a merge the value goes back to the
 * label. The edited list must therefore be filled before a merge, because a name missing from it
 * can mean removal.
 */
#include "electrical/QAttributesHolder.h"

#include "drawing/CText.h"
#include "electrical/IAttributesHolder.h"
#include "Markup.h"
#include "electrical/QAttribute.h"
#include "foundation/QUtilsConvert.h"

namespace {

// The array of three takes a two-character literal with its terminator. The length test comes
// first, so short names are never indexed past their end.
bool BeginsWith(const CString& s, const wchar_t (&prefix)[3]) {
  return s.GetLength() >= 2 && s[0] == prefix[0] && s[1] == prefix[1];
}

bool IsPinOrCoreName(const CString& name) {
  return BeginsWith(name, L"_o") || BeginsWith(name, L"_c");
}

// A label for the attribute on the rectangle, visible as the attribute is.
std::shared_ptr<CText> MakeLabel(const QAttribute& a, const CRect& r, int turns, int alignment,
                                 QFontCollection* fonts) {
  auto label = std::make_shared<CText>(r, a.GetValue(),
                                       QAttributesHolder::GetDruhPismaByAttribName(a.GetName()),
                                       turns, nullptr, 0, fonts);
  label->SetVisible(a.GetVisible());
  label->SetZarovnani(alignment);
  // A cable's length keeps its decimal point in the file; the sheet shows the user's mark.
  label->SetNumberShownAsUserReads(a.GetName() == L"_len");
  label->Refresh();
  return label;
}

}  // namespace

QAttributesHolder::~QAttributesHolder() {
  m_custody.Clear();
  m_edited.Clear();
}

QFontCollection* QAttributesHolder::OwnerFonts() const {
  return m_owner ? m_owner->GetFontCollection() : nullptr;
}

unsigned QAttributesHolder::GetDruhPismaByAttribName(const CString& name) {
  if (name == L"_ref") return kFontRefs;
  if (IsPinOrCoreName(name)) return kFontPins;
  return kFontValues;
}

void QAttributesHolder::AddAttribute(const std::shared_ptr<QAttribute>& attribute,
                                     bool labelsLeft) {
  if (!attribute) return;
  // Works on a copy without the source's label, since copying an attribute shares the label and
  // the new one needs its own.
  auto copy = std::make_shared<QAttribute>(*attribute);
  copy->SetLabel(nullptr);

  CRect r(0, 0, 0, 0);
  // Runs before the attribute enters custody, so the last visible label found is that of an
  // earlier attribute.
  GetPositionForNextAttribute(r, copy->GetName());
  auto label = MakeLabel(*copy, r, 0, labelsLeft ? CText::ALIGN_RIGHT : CText::ALIGN_LEFT,
                         OwnerFonts());

  // Cable cores sit half a line lower, so that the label stands beside the core.
  if (BeginsWith(copy->GetName(), L"_c")) {
    int height = label->GetTextHeight();
    // An empty label has no text to measure, so a temporary "x" supplies the line height. A height
    // of 20 moves the label down by 10.
    if (label->GetText().IsEmpty()) {
      label->SetText(L"x");
      height = label->GetTextSize().cy;
      label->SetText(CString());
    }
    label->MoveBy(CSize(0, height / 2));
  }

  copy->SetLabel(std::move(label));
  // When the name is already in custody, Add refuses and the new copy is dropped together with its
  // label.
  m_custody.Add(copy);
}

void QAttributesHolder::AddAttribute_With_Label_Position(
    const QAttribute_With_Label_Position& attribute) {
  auto copy = std::make_shared<QAttribute>(static_cast<const QAttribute&>(attribute));
  // The offsets count from the owner's centre, or from the origin without an owner. Centre (100,
  // 200) with offset (5, -10) anchors the label at (105, 190).
  CPoint anchor = m_owner ? m_owner->GetCenterPoint() : CPoint(0, 0);
  anchor.x += attribute.GetX();
  anchor.y += attribute.GetY();
  copy->SetLabel(MakeLabel(*copy, CRect(anchor, anchor), attribute.GetTurns(),
                           attribute.GetAlignment(), OwnerFonts()));
  m_custody.Add(copy);
}

void QAttributesHolder::AddOrUpdate(const CString& name, const CString& value, bool labelsLeft) {
  // A known attribute keeps its visibility, custom text and label place; only the value and the
  // shown text change.
  if (auto a = m_custody.GetAttributeByName(name)) {
    a->SetValue(value);
    if (const auto& label = a->GetLabel()) {
      label->SetText(value);
      label->Refresh();
    }
    return;
  }
  AddAttribute(std::make_shared<QAttribute>(name, value, false, CString()), labelsLeft);
}

void QAttributesHolder::SetAttribValue(const CString& name, const CString& value) {
  auto a = m_custody.GetAttributeByName(name);
  if (!a) return;
  a->SetValue(value);
  if (const auto& label = a->GetLabel()) {
    label->SetText(value);
    label->Refresh();
  }
}

bool QAttributesHolder::DeleteAttribute(const CString& name) { return m_custody.Remove(name); }

void QAttributesHolder::GetPositionForNextAttribute(CRect& r, const CString& name) {
  // The owner's place is final only for pins and cores. For other names it is merely a starting
  // rectangle, which the last visible label replaces if there is one.
  if (m_owner && m_owner->GetPositionOfValue(r, name) && IsPinOrCoreName(name)) return;
  if (auto last = m_custody.GetLastVisible()) {
    if (const auto& label = last->GetLabel()) r = label->GetPosition();
  }
  // A rectangle from 100 to 120 moves down by 20 + 10 and becomes 130 to 150. With no owner and no
  // visible label, the zero rectangle passed by AddAttribute just moves down by 10.
  r.OffsetRect(0, r.Height() + kLabelGap);
}

QAttributes* QAttributesHolder::GetCopyOfAttributes() {
  // The label's text counts as the current value, so it must be taken over before the copies are
  // made.
  for (const auto& a : m_custody) {
    if (const auto& label = a->GetLabel()) a->SetValue(label->GetText());
  }
  // The editor gets attributes of its own (labels shared), so that an edit it drops
  // leaves the attributes in custody as they were; AttributesUpdated copies the
  // values back.
  m_edited.Clear();
  for (const auto& a : m_custody) m_edited.Add(std::make_shared<QAttribute>(*a));
  return &m_edited;
}

void QAttributesHolder::AttributesUpdated(bool labelsLeft) {
  // Walk a copy: AddAttribute must not see the list change under it.
  const QAttributes edited = m_edited;
  for (const auto& a : edited) {
    if (m_custody.Contains(a->GetName())) {
      // The edited objects are separate from those in custody, so values are copied across and the
      // label in custody stays in place.
      m_custody.Update(*a);
    } else {
      AddAttribute(a, labelsLeft);
    }
  }
  // Runs backwards, so removing an entry does not shift the ones still to be visited.
  for (int i = m_custody.GetCount() - 1; i >= 0; --i) {
    const auto& a = m_custody[i];
    if (!a->IsSystem() && !edited.Contains(a->GetName())) m_custody.RemoveAt(i);
  }
  // Updated attributes still have labels with the old text here. Without this pass the next
  // GetCopyOfAttributes or SaveAttributes would read that old text back over the new value.
  UpdateAttributesCTexts();
}

void QAttributesHolder::OutletsUpdated() {
  const QAttributes edited = m_edited;
  for (const auto& a : edited) {
    // Edits to other attributes in the edited copy are not merged here.
    if (!BeginsWith(a->GetName(), L"_o")) continue;
    if (m_custody.Contains(a->GetName())) {
      m_custody.Update(*a);
    } else {
      AddAttribute(a, true);
    }
  }
  for (int i = m_custody.GetCount() - 1; i >= 0; --i) {
    const auto& a = m_custody[i];
    // Pin names begin with an underscore, yet here they are removed when the edited copy lacks
    // them, unlike in AttributesUpdated. An empty edited copy thus clears every pin label.
    if (BeginsWith(a->GetName(), L"_o") && !edited.Contains(a->GetName())) m_custody.RemoveAt(i);
  }
  UpdateAttributesCTexts();
}

void QAttributesHolder::UpdateAttributesCTexts() {
  for (const auto& a : m_custody) {
    if (const auto& label = a->GetLabel()) {
      label->SetText(a->GetValue());
      label->SetVisible(a->GetVisible());
      label->Refresh();
    }
  }
}

void QAttributesHolder::GetSatelittes(std::vector<CDrawObj*>& out) const {
  for (const auto& a : m_custody) {
    // Hands out plain pointers that the attributes still own, hidden labels included; they must
    // not outlive the attributes.
    if (const auto& label = a->GetLabel()) out.push_back(label.get());
  }
}

void QAttributesHolder::FromXmlAttributes(CMarkup* reader, QFontCollection* fonts) {
  if (!reader) return;
  reader->ResetChildPos();
  // Returns before stepping in, so IntoElem and OutOfElem stay paired and the reader remains on
  // the caller's element.
  if (!reader->FindChildElem(L"attributes")) return;
  reader->IntoElem();
  while (reader->FindChildElem(L"attribute")) {
    const CString name = reader->GetChildAttrib(L"name");
    if (name.IsEmpty()) continue;
    CString visible = reader->GetChildAttrib(L"visible");
    if (visible.IsEmpty()) visible = reader->GetChildAttrib(L"v");
    auto a = std::make_shared<QAttribute>(name, reader->GetChildAttrib(L"value"), visible == L"1",
                                          reader->GetChildAttrib(L"custom"));
    // The stored coordinates are absolute, not offsets from the owner's centre, and form a
    // rectangle of no size at the anchor.
    const CPoint anchor(QUtilsConvert::String2IntCoordinate(reader->GetChildAttrib(L"x")),
                        QUtilsConvert::String2IntCoordinate(reader->GetChildAttrib(L"y")));
    a->SetLabel(MakeLabel(*a, CRect(anchor, anchor),
                          QUtilsConvert::String2Int(reader->GetChildAttrib(L"t")),
                          QUtilsConvert::String2Int(reader->GetChildAttrib(L"al")), fonts));
    m_custody.Add(a);
  }
  reader->OutOfElem();
}

void QAttributesHolder::SaveAttributes(CMarkup* writer) const {
  if (!writer || m_custody.GetCount() == 0) return;
  // Into "attributes": one child per attribute.
  writer->AddChildElem(L"attributes");
  writer->IntoElem();
  for (const auto& a : m_custody) {
    const auto& label = a->GetLabel();
    // Changes the shared attribute although the method is const, so that the written value matches
    // the text on the label.
    if (label) a->SetValue(label->GetText());
    writer->AddChildElem(L"attribute");
    writer->SetChildAttrib(L"name", a->GetName());
    writer->SetChildAttrib(L"value", a->GetValue());
    writer->SetChildAttrib(L"v", a->GetVisible() ? L"1" : L"0");
    if (!a->GetCustom().IsEmpty()) writer->SetChildAttrib(L"custom", a->GetCustom());
    writer->SetChildAttrib(L"al", label ? label->GetZarovnani() : 0);
    // Without a label there is no place to store, so only name, value, visibility, custom text and
    // alignment 0 are written.
    if (!label) continue;
    // This point is what FromXmlAttributes reads back as the label's anchor.
    const CPoint anchor = label->GetPivotRotated();
    writer->SetChildAttrib(L"x", anchor.x);
    writer->SetChildAttrib(L"y", anchor.y);
    // Labels turn by whole 45-degree steps only; no steps, no "t".
    const int turns = label->GetTurns();
    if (turns > 0) writer->SetChildAttrib(L"t", turns);
  }
  writer->OutOfElem();
}
