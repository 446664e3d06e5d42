/*
 * Fills a Gantt layout from its XML element, one part after another: columns, row settings, sort
 * columns, comparisons and rolled-up groups. The layout passed in supplies the starting values.
 * What a missing part does differs by setting, as some keep the layout's value and others go back
 * to a fixed one, so check each case before changing it. File version and storepoint matter only
 * for the parts that name columns.
 */
#include "tvx/convert/project_file/gantt_layout_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/comparison_row_formatting_text.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/font_element.hpp"
#include "tvx/convert/project_file/gantt_columns_element.hpp"
#include "tvx/convert/project_file/legacy_column_element.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/convert/project_file/typed_value_text.hpp"
#include "tvx/core/column/column_data_tag_key.hpp"
#include "tvx/core/column/legacy_column_names.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/values/color.hpp"

#include <tinyxml2.h>

namespace tvx {
namespace {

using colors::black;

void read_rows(GanttLayout& layout, const tinyxml2::XMLElement& element) {
  // A custom row size is looked at only when the sizing attribute is there too; on its own it is
  // ignored.
  if (const auto sizing = attribute_text(element, tqd::auto_row_sizing)) {
    layout.auto_row_sizing = *sizing == "true" || *sizing == "on";
    if (const auto size = attribute_text(element, tqd::custom_row_size)) {
      layout.custom_row_size = int32_or_throw(*size);
    }
  }
  // Absent and unknown are treated differently: no attribute gives 1, but an unknown keyword keeps
  // the layout's value. The headings below follow the same pattern with 0.
  const auto summary = attribute_text(element, tqd::group_summary_cells);
  layout.group_summary_cells =
      summary ? group_summary_cells_from_keyword(*summary).value_or(layout.group_summary_cells) : 1;
  const auto headings = attribute_text(element, tqd::group_headings);
  layout.group_headings = headings ? group_headings_from_keyword(*headings).value_or(layout.group_headings) : 0;
  if (element.Attribute(tqd::row_font)) {
    layout.row_font = deserializeAttributeFont(element, tqd::row_font);
  }
  // An absent color leaves the target alone, and one that cannot be read turns it black.
  const auto color = [&element](const char* name, Color& target) {
    if (const auto text = attribute_text(element, name)) {
      target = color_from_str(*text).value_or(black);
    }
  };
  color("row_foreground", layout.row_foreground);
  color("row_background", layout.row_background);
  color("row_grid_lines_color", layout.row_grid_lines_color);
}

void read_comparisons(GanttLayout& layout, const tinyxml2::XMLElement& element) {
  const tinyxml2::XMLElement* list = element.FirstChildElement(tqd::comparisons);
  // Without a list only the row formatting is reset; the layout's comparisons and match setting
  // stay as they are.
  if (!list) {
    layout.row_formatting = comparison_row_formatting_from_str(std::nullopt);
    return;
  }
  std::vector<Comparison> comparisons;
  for (const tinyxml2::XMLElement* child = list->FirstChildElement(tqd::comparison); child;
       child = child->NextSiblingElement(tqd::comparison)) {
    // An element with both a version and a revision ends the whole loop, not just its own turn.
    // Comparisons before it are kept and those after it are not read.
    if (child->Attribute(tqd::version) && child->Attribute(tqd::revision)) {
      break;
    }
    Comparison comparison;
    const auto uuid = attribute_text(*child, tqd::uuid);
    // A missing or unreadable uuid becomes nil, which the check below uses to leave the comparison
    // out.
    comparison.storepoint = uuid ? uuid_from_string(*uuid).value_or(boost::uuids::uuid{}) : boost::uuids::uuid{};
    const auto color = attribute_text(*child, tqd::color);
    comparison.color = color ? color_from_str(*color).value_or(black) : black;
    comparison.list_name = attribute_or_legacy(*child, tqd::list_name, tqd::listname).value_or("");
    if (!comparison.storepoint.is_nil()) {
      comparisons.push_back(std::move(comparison));
    }
  }
  layout.setComparisons(std::move(comparisons));
  // Without the attribute the present match setting stays.
  if (const auto match = attribute_text(*list, tqd::match_by)) {
    layout.setMatchBy(match_by_from_str(*match));
  }
  layout.row_formatting = comparison_row_formatting_from_str(attribute_text(*list, tqd::row_formatting));
}

// A path with a group whose data tag does not read is dropped ("invalid
// data tag"); a group's value is "data", or "value" in the form of another
// writer, and absent when neither reads.
void read_rolled_up_groups(GanttLayout& layout, const tinyxml2::XMLElement& element) {
  const tinyxml2::XMLElement* list = element.FirstChildElement(tqd::rolled_up_groups);
  if (!list) {
    return;
  }
  std::vector<GroupPath> paths;
  for (const tinyxml2::XMLElement* path_element = list->FirstChildElement(tqd::group_path); path_element;
       path_element = path_element->NextSiblingElement(tqd::group_path)) {
    GroupPath path;
    // One bad group costs its whole path but not the others: if the second of three groups fails,
    // the third is not read and the loop goes on with the next path.
    bool readable = true;
    for (const tinyxml2::XMLElement* group = path_element->FirstChildElement(tqd::group); group;
         group = group->NextSiblingElement(tqd::group)) {
      const std::optional<ActivityDataTag> tag =
          deserialize_v1<ActivityDataTag>(attribute_text(*group, tqd::data_tag).value_or(""));
      if (!tag) {
        TVX_LOG_ERROR("invalid data tag");
        readable = false;
        break;
      }
      const auto data = attribute_or_legacy(*group, tqd::data, tqd::value);
      // An unreadable value does not cost the path; the entry is added without one.
      path.push_back(GroupPathEntry{data ? deserialize_v1<IndirectData>(*data) : std::nullopt, *tag});
    }
    if (readable) {
      paths.push_back(std::move(path));
    }
  }
  // The new paths replace the old ones together, even when none could be read. A missing list
  // element returns earlier and changes nothing.
  layout.setRolledUpGroups(std::move(paths));
}

} // namespace

std::vector<SortColumn> read_sort_columns(const tinyxml2::XMLElement& sort, FileFormatVersion version,
                                          const Storepoint* storepoint) {
  std::vector<SortColumn> columns;
  // Tells a sort element with no children from one whose children all failed, since both leave
  // `columns` empty.
  bool any = false;
  for (const tinyxml2::XMLElement* child = sort.FirstChildElement(tqd::sort_column); child;
       child = child->NextSiblingElement(tqd::sort_column)) {
    any = true;
    const std::string_view data = attribute_text(*child, tqd::data).value_or("");
    std::optional<ColumnDataTag> tag;
    // Before 5.7 the tag is worked out from the whole element with the help of the storepoint;
    // from 5.7 on the data text is enough.
    if (version < FileFormatVersion{5, 7}) {
      tag = legacy_column_tag_from_element(*child, storepoint);
      if (!tag) {
        TVX_LOG_WARN("Could not deserialize sort column data '{}'", data);
      }
    } else {
      tag = deserialize_v1<ColumnDataTag>(data);
    }
    if (!tag) {
      TVX_LOG_ERROR("Could not deserialize sort column data");
      continue;
    }
    // Only the exact text "false" means descending, stored as 1. A missing attribute or any other
    // text sorts ascending, stored as 0.
    const bool descending = attribute_text(*child, tqd::ascending) == std::optional<std::string_view>("false");
    columns.push_back(SortColumn{*tag, descending ? 1 : 0});
  }
  // If two sort columns are given and neither reads, the result is one ascending sort by Id. If
  // one of them reads, it stands alone and no Id column is added.
  if (any && columns.empty()) {
    columns.push_back(SortColumn{ActivityDataTag{ActivityDataTarget::Id}, 0});
  }
  return columns;
}

// Only "ID" in capitals gives 1; any other text gives 0.
std::int32_t match_by_from_str(std::string_view text) { return text == "ID" ? 1 : 0; }

void load_layout_gantt(GanttLayout& layout, const tinyxml2::XMLElement& element, FileFormatVersion version,
                       const Storepoint* storepoint) {
  // The columns are copied, changed and set back. Starting from the layout's own copy matters,
  // because read_gantt_columns leaves settings untouched that the file does not mention.
  GanttColumns columns = layout.columns();
  read_gantt_columns(columns, element, version, storepoint);
  layout.setColumns(columns);
  read_rows(layout, element);
  // A "sort" element without "sort_column" children gives no sort columns.
  if (const tinyxml2::XMLElement* sort = element.FirstChildElement(tqd::sort)) {
    layout.setSortColumns(read_sort_columns(*sort, version, storepoint));
  }
  read_comparisons(layout, element);
  read_rolled_up_groups(layout, element);
}

} // namespace tvx
