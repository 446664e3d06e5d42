/*
 * Shows activity codes as top-level rows with their values as children, and edits both. The codes
 * live in a vector that may move them, so each row also has a small record with a stable address,
 * which serves as the wxDataViewItem ID; two maps lead from uuids back to the records. Every edit
 * has to keep codes, records and maps in step and then tell the control. Colours come from a
 * snapshot of the code options, renewed after codes are added, moved or deleted.
 */
#include "tvx/ui/wx/dataview/code_library_model.hpp"

#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace tvx::ui::wx {

namespace {

wxDataViewItem code_library_item(const void* item) { return wxDataViewItem(const_cast<void*>(item)); }

bool is_reserved_code_value_name(const std::string& name) {
  // An empty name and the two placeholder names may not be given to a value.
  return name.empty() || name == "<none>" || name == "<unassigned>";
}

} // namespace

// The code options are borrowed, not owned, and may be null, in which case codes have no colours.
// Records are created without notifications, as no control can be attached yet.
CodeLibraryModel::CodeLibraryModel(std::vector<ActivityCode> codes, CodeValueUsageCounts usageCounts,
                                   CodeOptions* codeOptions)
    : codes_(std::move(codes)), codeOptions_(codeOptions), usage_(std::move(usageCounts)) {
  for (const auto& code : codes_) {
    addItem(code.uuid(), {}, false);
    for (const auto& value : code.values()) {
      addItem(value.uuid(), code.uuid(), true);
    }
  }
  synchronizeColors();
}

void CodeLibraryModel::synchronizeColors() {
  // Clearing first drops the colours of codes that no longer have an option.
  colors_.clear();
  if (codeOptions_ == nullptr) {
    return;
  }
  codeOptions_->synchronize();
  for (const auto& option : codeOptions_->options()) {
    colors_[option.code] = option.color;
  }
}

CodeLibraryModel::Item* CodeLibraryModel::addItem(const boost::uuids::uuid& uuid, const boost::uuids::uuid& parent,
                                                  bool isValue) {
  // The new element's address becomes the item ID and is stored in the map, so the container must
  // not relocate its elements as it grows.
  Item& item = items_.emplace_back(Item{uuid, parent, isValue});
  if (isValue) {
    // Values are keyed together with their code, so a lookup needs both uuids.
    valueItems_[{parent, uuid}] = &item;
  } else {
    codeItems_[uuid] = &item;
  }
  return &item;
}

void CodeLibraryModel::removeItem(const Item* item) {
  // The map entry goes first, because its key is read from the record that the last statement
  // destroys. Pointers and items that refer to the record are dead afterwards.
  if (item->isValue) {
    valueItems_.erase({item->parent, item->uuid});
  } else {
    codeItems_.erase(item->uuid);
  }
  items_.remove_if([item](const Item& each) { return &each == item; });
}

std::size_t CodeLibraryModel::codeIndex(const boost::uuids::uuid& uuid) const {
  const auto found =
      std::find_if(codes_.begin(), codes_.end(), [&](const ActivityCode& code) { return code.uuid() == uuid; });
  // Yields codes_.size() when the uuid is unknown; callers test for that before indexing.
  return static_cast<std::size_t>(found - codes_.begin());
}

// The pointer leads into the vector, so it must not be kept across an insertion or removal of
// codes.
ActivityCode* CodeLibraryModel::codeOf(const boost::uuids::uuid& uuid) {
  const std::size_t index = codeIndex(uuid);
  return index < codes_.size() ? &codes_[index] : nullptr;
}

const ActivityCode* CodeLibraryModel::codeOf(const boost::uuids::uuid& uuid) const {
  const std::size_t index = codeIndex(uuid);
  return index < codes_.size() ? &codes_[index] : nullptr;
}

wxDataViewItem CodeLibraryModel::codeItem(const boost::uuids::uuid& code) const {
  const auto found = codeItems_.find(code);
  return found != codeItems_.end() ? code_library_item(found->second) : wxDataViewItem();
}

wxDataViewItem CodeLibraryModel::valueItem(const boost::uuids::uuid& code, const boost::uuids::uuid& value) const {
  const auto found = valueItems_.find({code, value});
  return found != valueItems_.end() ? code_library_item(found->second) : wxDataViewItem();
}

const ActivityCode* CodeLibraryModel::findCode(const wxDataViewItem& item) const {
  // The ID is read directly as a record, so the item must be invalid or belong to a row that still
  // exists. Null stands for the invisible root.
  const auto* record = static_cast<const Item*>(item.GetID());
  return record != nullptr && !record->isValue ? codeOf(record->uuid) : nullptr;
}

const ActivityCode* CodeLibraryModel::findParentCode(const wxDataViewItem& item) const {
  const auto* record = static_cast<const Item*>(item.GetID());
  return record != nullptr && record->isValue ? codeOf(record->parent) : nullptr;
}

const ActivityCodeValue* CodeLibraryModel::findValue(const wxDataViewItem& item) const {
  const auto* record = static_cast<const Item*>(item.GetID());
  const ActivityCode* code = findParentCode(item);
  if (code == nullptr) {
    return nullptr;
  }
  // The code's none value is looked up separately, through its own uuid.
  return record->uuid == code->noneUuid() ? &code->noneValue() : code->getValue(record->uuid);
}

std::optional<CodeLibraryModel::Key> CodeLibraryModel::keyOf(const wxDataViewItem& item) const {
  if (const ActivityCode* code = findCode(item)) {
    // A key without a value uuid denotes the code itself. The root and rows whose data cannot be
    // found have no key.
    return Key{code->uuid(), std::nullopt};
  }
  const ActivityCode* owner = findParentCode(item);
  const ActivityCodeValue* value = findValue(item);
  if (owner == nullptr || value == nullptr) {
    return std::nullopt;
  }
  return Key{owner->uuid(), value->uuid()};
}

std::optional<Color> CodeLibraryModel::codeColor(const ActivityCode& code) const {
  const auto found = colors_.find(code.uuid());
  return found != colors_.end() ? std::optional<Color>(found->second) : std::nullopt;
}

std::string CodeLibraryModel::usageText(const boost::uuids::uuid& code, const boost::uuids::uuid& value) const {
  const auto found = usage_.find({code, value});
  // A missing count gives empty text, whereas a stored 0 reads "0 activities" and a stored 1 reads
  // "1 activity".
  if (found == usage_.end()) {
    return {};
  }
  return fmt::format("{} {}", found->second, found->second == 1 ? "activity" : "activities");
}

wxBitmapBundle CodeLibraryModel::icon(const ActivityCode& code, bool forValue) const {
  // Codes without a colour get a light grey fill. The outline is the same hue with its brightness
  // lowered by 0.2: 0.9 becomes 0.7, and 0.1 stops at 0.
  const Color fill = codeColor(code).value_or(Color{0.9f, 0.9f, 0.9f, 1.0f});
  HsvColor hsv = rgb_to_hsv(fill);
  hsv.value = std::clamp(hsv.value - 0.2f, 0.0f, 1.0f);
  const Color outline = hsv_to_rgb(hsv);
  return BitmapManager::getSvgTemplateBitmapBundle(
      forValue ? "activity-code-32.template-svg" : "activity-codes-32.template-svg", wxSize(21, 21),
      {{"CODE_HEX_COLOR", color_to_hex(fill)}, {"CODE_OUTLINE_HEX_COLOR", color_to_hex(outline)}});
}

unsigned CodeLibraryModel::GetColumnCount() const { return columnCount; }

wxString CodeLibraryModel::GetColumnType(unsigned column) const {
  if (column >= columnCount) {
    TVX_LOG_ERROR("Invalid column requested in code library wxDataViewModel");
    return "string";
  }
  return column == nameColumn ? "wxDataViewIconText" : "string";
}

void CodeLibraryModel::GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned column) const {
  if (column >= columnCount) {
    TVX_LOG_ERROR("Invalid column requested in code library wxDataViewModel");
    variant = wxString();
    return;
  }
  if (const ActivityCode* code = findCode(item)) {
    if (column == nameColumn) {
      variant << wxDataViewIconText(wxString::FromUTF8(code->name()), icon(*code, false));
    } else {
      // Code rows show text in the name column only; the other cells are blank.
      variant = wxString();
    }
    return;
  }
  const ActivityCode* code = findParentCode(item);
  const ActivityCodeValue* value = findValue(item);
  if (code == nullptr || value == nullptr) {
    variant = wxString();
    return;
  }
  switch (column) {
  case nameColumn:
    variant << wxDataViewIconText(wxString::FromUTF8(value->name()), icon(*code, true));
    break;
  case colorColumn:
    variant = value->color() ? wxString::FromUTF8(color_to_str(*value->color())) : wxString();
    break;
  // What remains below columnCount is the usage column.
  default:
    variant = wxString::FromUTF8(usageText(code->uuid(), value->uuid()));
    break;
  }
}

bool CodeLibraryModel::SetValue(const wxVariant& variant, const wxDataViewItem& item, unsigned column) {
  const auto* record = static_cast<const Item*>(item.GetID());
  if (record == nullptr) {
    return false;
  }
  if (column == nameColumn) {
    wxDataViewIconText text;
    text << variant;
    const std::string name = text.GetText().utf8_string();
    if (!record->isValue) {
      ActivityCode* code = codeOf(record->uuid);
      // The search covers the code being renamed too, so entering its present name again is
      // refused like any other duplicate.
      const bool taken = std::any_of(codes_.begin(), codes_.end(), [&](const ActivityCode& c) { return c.name() == name; });
      if (code == nullptr || taken || name.empty()) {
        return false;
      }
      code->setName(name);
    } else {
      ActivityCode* code = codeOf(record->parent);
      // The value list keeps its invariant: no two names alike, none empty
      // or reserved.
      if (code == nullptr || is_reserved_code_value_name(name) || code->hasValue(name) ||
          !code->renameValue(record->uuid, name)) {
        return false;
      }
    }
    ItemChanged(item);
    return false;
  }
  if (column == colorColumn && record->isValue) {
    ActivityCode* code = codeOf(record->parent);
    // The value must be found through getValue before a colour is set on it.
    if (code == nullptr || code->getValue(record->uuid) == nullptr) {
      return false;
    }
    const wxString text = variant.GetString();
    std::optional<Color> color;
    // Empty text clears the colour. Text that cannot be parsed is refused and leaves the old
    // colour in place.
    if (!text.empty()) {
      color = color_from_str(text.utf8_string());
      if (!color) {
        return false;
      }
    }
    code->setValueColor(record->uuid, color);
    ItemChanged(item);
    return true;
  }
  return false;
}

wxDataViewItem CodeLibraryModel::GetParent(const wxDataViewItem& item) const {
  const auto* record = static_cast<const Item*>(item.GetID());
  if (record == nullptr || !record->isValue) {
    return {};
  }
  return codeItem(record->parent);
}

bool CodeLibraryModel::IsContainer(const wxDataViewItem& item) const {
  const auto* record = static_cast<const Item*>(item.GetID());
  // The root and the codes are containers, even a code that has no values yet.
  return record == nullptr || (!record->isValue && codeItems_.count(record->uuid) != 0);
}

unsigned CodeLibraryModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const {
  const auto* record = static_cast<const Item*>(item.GetID());
  if (record == nullptr) {
    for (const auto& code : codes_) {
      // Rows follow the order of the vector, so reordering codes_ reorders the display once the
      // control is told.
      children.push_back(codeItem(code.uuid()));
    }
    return static_cast<unsigned>(codes_.size());
  }
  const ActivityCode* code = record->isValue ? nullptr : codeOf(record->uuid);
  if (code == nullptr) {
    return 0;
  }
  for (const auto& value : code->values()) {
    children.push_back(valueItem(code->uuid(), value.uuid()));
  }
  return static_cast<unsigned>(code->values().size());
}

wxDataViewItem CodeLibraryModel::insertCodeAfter(const boost::uuids::uuid& anchor, ActivityCode code) {
  const std::size_t index = codeIndex(anchor);
  // An unknown anchor inserts nothing and returns an invalid item.
  if (index >= codes_.size()) {
    return {};
  }
  // The uuid is copied before the code is moved away.
  const auto uuid = code.uuid();
  codes_.insert(codes_.begin() + static_cast<std::ptrdiff_t>(index + 1), std::move(code));
  // With the anchor at index 2 the new code sits at index 3. The reference holds because only the
  // records grow from here on, not codes_.
  const ActivityCode& stored = codes_[index + 1];
  const wxDataViewItem added = code_library_item(addItem(uuid, {}, false));
  // The code's row is announced before its values, since they are reported as children of an item
  // the control must already know.
  ItemAdded(wxDataViewItem(), added);
  wxDataViewItemArray values;
  for (const auto& value : stored.values()) {
    values.push_back(code_library_item(addItem(value.uuid(), uuid, true)));
  }
  if (!values.empty()) {
    ItemsAdded(added, values);
  }
  synchronizeColors();
  return added;
}

wxDataViewItem CodeLibraryModel::appendCode(ActivityCode code) {
  codes_.push_back(std::move(code));
  const ActivityCode& stored = codes_.back();
  const wxDataViewItem added = code_library_item(addItem(stored.uuid(), {}, false));
  ItemAdded(wxDataViewItem(), added);
  wxDataViewItemArray values;
  for (const auto& value : stored.values()) {
    values.push_back(code_library_item(addItem(value.uuid(), stored.uuid(), true)));
  }
  if (!values.empty()) {
    ItemsAdded(added, values);
  }
  synchronizeColors();
  return added;
}

void CodeLibraryModel::deleteCode(const boost::uuids::uuid& uuid) {
  const std::size_t index = codeIndex(uuid);
  const auto found = codeItems_.find(uuid);
  // Both the code and its record must exist; otherwise nothing is touched.
  if (index >= codes_.size() || found == codeItems_.end()) {
    return;
  }
  Item* item = found->second;
  // The records of the values go without notices of their own; deleting the parent row covers
  // them. This must precede the erase below, which destroys the list being walked.
  for (const auto& value : codes_[index].values()) {
    if (const auto valueRecord = valueItems_.find({uuid, value.uuid()}); valueRecord != valueItems_.end()) {
      removeItem(valueRecord->second);
    }
  }
  codes_.erase(codes_.begin() + static_cast<std::ptrdiff_t>(index));
  // Reported while the record still exists; the control forgets the item.
  ItemDeleted(wxDataViewItem(), code_library_item(item));
  removeItem(item);
  synchronizeColors();
}

void CodeLibraryModel::moveCode(const boost::uuids::uuid& uuid, int step) {
  const std::size_t index = codeIndex(uuid);
  if (index >= codes_.size()) {
    return;
  }
  // At index 0 an upward step wraps round to a huge number, but the check that follows returns
  // before it is used.
  const std::size_t other = step < 0 ? index - 1 : index + 1;
  if ((step < 0 && index == 0) || other >= codes_.size()) {
    return;
  }
  std::swap(codes_[index], codes_[other]);
  // After the swap, upper is the higher of the two rows. Moving index 2 up gives other = 1 and
  // upper = 1, so first is the moved code and second the one it displaced.
  const std::size_t upper = std::min(index, other);
  const wxDataViewItem first = codeItem(codes_[upper].uuid());
  const wxDataViewItem second = codeItem(codes_[upper + 1].uuid());
  // Two deletions, then two additions in ascending position: GTK's adapter
  // inserts by position and copes with nothing less plain.
  ItemDeleted(wxDataViewItem(), first);
  ItemDeleted(wxDataViewItem(), second);
  ItemAdded(wxDataViewItem(), first);
  ItemAdded(wxDataViewItem(), second);
  synchronizeColors();
}

void CodeLibraryModel::moveCodeUp(const boost::uuids::uuid& code) { moveCode(code, -1); }
void CodeLibraryModel::moveCodeDown(const boost::uuids::uuid& code) { moveCode(code, 1); }

wxDataViewItem CodeLibraryModel::appendValue(const boost::uuids::uuid& uuid, const ActivityCodeValue& value) {
  ActivityCode* code = codeOf(uuid);
  const wxDataViewItem parent = codeItem(uuid);
  // The order of the tests matters: addValue changes the code, so it runs only once the code and
  // its row are known to exist. A refused value leaves no record behind.
  if (code == nullptr || !parent.IsOk() || !code->addValue(value) || code->getValue(value.uuid()) == nullptr) {
    return {};
  }
  const wxDataViewItem added = code_library_item(addItem(value.uuid(), uuid, true));
  ItemAdded(parent, added);
  return added;
}

wxDataViewItem CodeLibraryModel::insertValueAfter(const boost::uuids::uuid& uuid, const boost::uuids::uuid& anchor,
                                                  const ActivityCodeValue& value) {
  ActivityCode* code = codeOf(uuid);
  const wxDataViewItem parent = codeItem(uuid);
  if (code == nullptr || !parent.IsOk()) {
    return {};
  }
  // The refusals of ActivityCode::addValue, so that the list keeps one value
  // per name and uuid.
  if (is_reserved_code_value_name(value.name()) || code->hasValue(value.name()) ||
      code->getValue(value.uuid()) != nullptr || value.uuid() == code->noneUuid()) {
    return {};
  }
  // Works on a copy of the list, which is written back as a whole by setValues.
  auto values = code->values();
  const auto at = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.uuid() == anchor; });
  // An unknown anchor does not fail here, unlike in insertCodeAfter: the value goes to the end.
  values.insert(at == values.end() ? values.end() : at + 1, value);
  code->setValues(std::move(values));
  const wxDataViewItem added = code_library_item(addItem(value.uuid(), uuid, true));
  ItemAdded(parent, added);
  return added;
}

void CodeLibraryModel::deleteValue(const boost::uuids::uuid& uuid, const boost::uuids::uuid& value) {
  ActivityCode* code = codeOf(uuid);
  const wxDataViewItem parent = codeItem(uuid);
  const auto found = valueItems_.find({uuid, value});
  if (code == nullptr || !parent.IsOk() || found == valueItems_.end()) {
    return;
  }
  Item* item = found->second;
  // The value leaves the code first, so a control that asks for children during the notice no
  // longer sees it. The record is freed last because the notice still passes its address.
  code->removeValue(value);
  ItemDeleted(parent, code_library_item(item));
  removeItem(item);
}

void CodeLibraryModel::moveValue(const boost::uuids::uuid& uuid, const boost::uuids::uuid& value, int step) {
  ActivityCode* code = codeOf(uuid);
  const wxDataViewItem parent = codeItem(uuid);
  if (code == nullptr || !parent.IsOk()) {
    return;
  }
  auto values = code->values();
  const auto at = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.uuid() == value; });
  if (at == values.end()) {
    return;
  }
  const std::size_t index = static_cast<std::size_t>(at - values.begin());
  // The first value cannot go up nor the last one down. With three values, index 2 and step 1 give
  // 3 >= 3 and return.
  if ((step < 0 && index == 0) || (step > 0 && index + 1 >= values.size())) {
    return;
  }
  const std::size_t other = step < 0 ? index - 1 : index + 1;
  std::swap(values[index], values[other]);
  // The new order must be stored before the notices below, as GetChildren reads it from the code.
  code->setValues(values);
  const std::size_t upper = std::min(index, other);
  // The records are reused, so both items keep their identity through the deletion and addition.
  // As in moveCode, the upper row is added first.
  const wxDataViewItem first = valueItem(uuid, values[upper].uuid());
  const wxDataViewItem second = valueItem(uuid, values[upper + 1].uuid());
  ItemDeleted(parent, first);
  ItemDeleted(parent, second);
  ItemAdded(parent, first);
  ItemAdded(parent, second);
}

void CodeLibraryModel::moveValueUp(const boost::uuids::uuid& code, const boost::uuids::uuid& value) {
  moveValue(code, value, -1);
}
void CodeLibraryModel::moveValueDown(const boost::uuids::uuid& code, const boost::uuids::uuid& value) {
  moveValue(code, value, 1);
}

// Matches codes and values by name, not by uuid. If a code with values A and B meets an existing
// one of the same name that has only A, just B is appended, and the existing A keeps its uuid and
// colour.
void CodeLibraryModel::mergeCodes(std::vector<ActivityCode> incoming) {
  for (auto& code : incoming) {
    // Searched afresh for each incoming code, because appendCode may move the vector's contents. A
    // second incoming code with the same name thus merges into the one just appended.
    const auto existing =
        std::find_if(codes_.begin(), codes_.end(), [&](const ActivityCode& c) { return c.name() == code.name(); });
    if (existing == codes_.end()) {
      // Code and values receive new uuids, so the copies cannot collide with entries already in
      // the library.
      ActivityCode fresh(code.name(), generate_uuid());
      for (const auto& value : code.values()) {
        ActivityCodeValue copy(value.name(), generate_uuid(), value.color());
        fresh.addValue(copy);
      }
      appendCode(std::move(fresh));
      continue;
    }
    const auto target = existing->uuid();
    for (const auto& value : code.values()) {
      // Checked against the live code on each pass, so a name repeated within the incoming values
      // is added once.
      if (!codeOf(target)->hasValue(value.name())) {
        appendValue(target, ActivityCodeValue(value.name(), generate_uuid(), value.color()));
      }
    }
  }
}

} // namespace tvx::ui::wx
