/*
 * Holds the logic behind choosing sort keys, with no window code: text measuring comes in as a
 * callback. One set of functions lists, filters and measures the candidate fields, and SortKeyList
 * edits the chosen keys. Fields are referred to by index into the full field list, keys by display
 * row, which keyIndex turns into a position in keys_.
 */
#include "tvx/ui/wx/dialogs/sort_keys.hpp"

#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

namespace tvx::ui::wx {
namespace {

// Lowers byte by byte. The unsigned char parameter is needed because std::tolower is undefined for
// negative values.
std::string sort_keys_lowercase(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

std::vector<std::string> sort_keys_tokens(std::string_view search) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  while (at < search.size()) {
    const std::size_t start = search.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) {
      break;
    }
    // For the last word find_first_of gives npos, which min clamps to the text's length so that
    // the loop ends. "Start  Date" yields "start" and "date".
    const std::size_t end = std::min(search.find_first_of(" \t\r\n", start), search.size());
    tokens.push_back(sort_keys_lowercase(search.substr(start, end - start)));
    at = end;
  }
  return tokens;
}

} // namespace

std::vector<SortField> sortable_fields(const GanttLayout& layout) {
  std::vector<SortField> fields;
  const Storepoint* storepoint = layout.getStorepoint();
  if (storepoint == nullptr) {
    return fields;
  }
  for (const ColumnDataTag& tag : selectable_data_tags(storepoint)) {
    if (is_sortable_data_tag(tag)) {
      fields.push_back({tag, column_default_label(tag, *storepoint, layout)});
    }
  }
  return fields;
}

// A field is kept when its label contains every word of the search, in any order: "dat st" finds
// "Start Date". An empty search has no words, so all fields stay. The result holds indices in
// field order.
std::vector<std::size_t> filter_sort_fields(const std::vector<SortField>& fields, std::string_view search) {
  const std::vector<std::string> tokens = sort_keys_tokens(search);
  std::vector<std::size_t> kept;
  for (std::size_t index = 0; index < fields.size(); ++index) {
    const std::string label = sort_keys_lowercase(fields[index].label);
    const bool matches = std::all_of(tokens.begin(), tokens.end(), [&label](const std::string& token) {
      return label.find(token) != std::string::npos;
    });
    if (matches) {
      kept.push_back(index);
    }
  }
  return kept;
}

// Measures as few labels as possible. With a glyph width of 10, "Start" is bounded by 50 and "Id"
// by 20; once "Start" measures 31, "Id" cannot be wider and the loop stops.
int widest_field_label(const std::vector<SortField>& fields, int glyphWidth,
                       const std::function<int(std::string_view)>& measure) {
  // No label is wider than its characters at the widest glyph's width; a
  // character outside ASCII counts twice, for scripts wider than Latin.
  const auto bound = [glyphWidth](std::string_view text) {
    std::int64_t units = 0;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      // UTF-8 continuation bytes add nothing, so a two-byte letter counts 2 units, not 4.
      if (byte < 0x80) {
        ++units;
      } else if ((byte & 0xC0) != 0x80) {
        units += 2;
      }
    }
    return units * glyphWidth;
  };
  std::vector<std::pair<std::int64_t, std::string_view>> labels;
  labels.reserve(fields.size());
  for (const SortField& field : fields) {
    labels.emplace_back(bound(field.label), field.label);
  }
  // Widest bound first; labels of one text next to each other.
  std::sort(labels.begin(), labels.end(), [](const auto& left, const auto& right) {
    return left.first != right.first ? left.first > right.first : left.second < right.second;
  });
  int widest = 0;
  std::string_view last;
  for (const auto& [most, label] : labels) {
    if (most <= widest) {
      break;
    }
    // Equal labels have equal bounds and so are neighbours after the sort; each text is measured
    // once.
    if (label != last) {
      widest = std::max(widest, measure(label));
      last = label;
    }
  }
  return widest;
}

SortKeyList::SortKeyList(std::vector<SortField> fields, std::vector<SortColumn> keys)
    : fields_(std::move(fields)), keys_(std::move(keys)) {}

std::vector<SortKeyRow> SortKeyList::rows() const {
  std::vector<SortKeyRow> shown;
  for (std::size_t row = 0; row < keys_.size(); ++row) {
    const SortColumn& key = keys_[keyIndex(row)];
    // A key whose tag is not among the fields still gets a row, with an empty label, so that row
    // numbers keep matching the keys.
    const auto field = std::find_if(fields_.begin(), fields_.end(),
                                    [&key](const SortField& candidate) { return candidate.tag == key.tag; });
    shown.push_back({std::string(row == 0 ? sort_rank_first : sort_rank_next),
                     field != fields_.end() ? field->label : std::string(),
                     std::string(key.order == 0 ? sort_ascending : sort_descending)});
  }
  return shown;
}

// An index out of range is ignored. Direction 0 means ascending; rows() shows any other value as
// descending.
void SortKeyList::add(std::size_t fieldIndex, std::int32_t direction) {
  if (fieldIndex < fields_.size()) {
    keys_.push_back({fields_[fieldIndex].tag, direction});
  }
}

std::optional<std::size_t> SortKeyList::remove(std::size_t row) {
  if (!canRemove(row)) {
    return std::nullopt;
  }
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(keyIndex(row)));
  // Gives the row to select next, counted after the erase: removing row 2 of three gives 1,
  // removing row 0 gives 0.
  return std::min(row, rowCount() - 1);
}

std::size_t SortKeyList::moveUp(std::size_t row) {
  if (!canMoveUp(row)) {
    return row;
  }
  // Both rows go through keyIndex, so the swap follows the display order. The result is the key's
  // new row, or the old one if the move was refused.
  std::swap(keys_[keyIndex(row)], keys_[keyIndex(row - 1)]);
  return row - 1;
}

std::size_t SortKeyList::moveDown(std::size_t row) {
  if (!canMoveDown(row)) {
    return row;
  }
  std::swap(keys_[keyIndex(row)], keys_[keyIndex(row + 1)]);
  return row + 1;
}

} // namespace tvx::ui::wx
