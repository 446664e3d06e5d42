/*
 * Rebuilds the project's layout sets from XML and picks the active one. load_layout_sets collects
 * what read_layout_set accepts, falls back to one set of every layout when nothing is accepted,
 * and hands the list and the active UUID to the project in one call. The project's layouts have to
 * be loaded first, since default_layout_set lists them. Bad entries are logged and skipped, and
 * the load still returns true.
 */
#include "tvx/convert/project_file/layout_sets_reader.hpp"

#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <tinyxml2.h>

namespace tvx {
namespace {

// Folds unparsable text and the nil UUID into one empty result, so callers need a single test.
std::optional<boost::uuids::uuid> non_nil_uuid(std::string_view text) {
  const std::optional<boost::uuids::uuid> uuid = uuid_from_string(text);
  if (!uuid || uuid->is_nil()) {
    return std::nullopt;
  }
  return uuid;
}

// A missing name or a bad UUID loses the whole set, a bad layout entry only itself. An empty name
// passes, because only its presence is tested, and layout UUIDs are not looked up in the project.
std::optional<LayoutSet> read_layout_set(const tinyxml2::XMLElement& element) {
  const auto uuid_text = attribute_text(element, tqd::uuid);
  const auto name = attribute_text(element, tqd::name);
  if (!uuid_text || !name) {
    TVX_LOG_ERROR("Could not load layout set. Required attribute or child element is missing.");
    return std::nullopt;
  }
  const std::optional<boost::uuids::uuid> uuid = non_nil_uuid(*uuid_text);
  if (!uuid) {
    TVX_LOG_ERROR("Could not load layout set. UUID or Name is invalid.");
    return std::nullopt;
  }
  LayoutSet set{std::string(*name), *uuid, {}};
  const std::string& set_text = cached_uuid_to_string(*uuid);
  for (const tinyxml2::XMLElement* layout = element.FirstChildElement(tqd::layout); layout;
       layout = layout->NextSiblingElement(tqd::layout)) {
    const auto layout_text = attribute_text(*layout, tqd::uuid);
    if (!layout_text) {
      TVX_LOG_WARN("Required attribute 'uuid' missing from layout view '{}' ('{}') layout element", set_text,
                   set.name);
      TVX_LOG_ERROR("Required attribute 'uuid' missing from layout view layout element");
      continue;
    }
    const std::optional<boost::uuids::uuid> layout_uuid = non_nil_uuid(*layout_text);
    if (!layout_uuid) {
      TVX_LOG_WARN("Required attribute 'uuid' is invalid in layout view '{}' ('{}') layout element", set_text,
                   set.name);
      TVX_LOG_ERROR("Required attribute 'uuid' is invalid in layout view  layout element");
      continue;
    }
    // Order and duplicates stay as they are in the file.
    set.layouts.push_back(*layout_uuid);
  }
  if (set.layouts.empty()) {
    TVX_LOG_INFO("No layouts found in layout set '{}' ('{}'). Keeping it empty.", set_text, set.name);
  }
  return set;
}

} // namespace

// The UUID is freshly generated, so two calls for the same project give sets with different
// identifiers.
LayoutSet default_layout_set(const Project& project) {
  LayoutSet set{"Default", generate_uuid(), {}};
  for (const auto& layout : project.layouts()) {
    set.layouts.push_back(layout->getUuid());
  }
  return set;
}

bool load_layout_sets(const tinyxml2::XMLElement& root, Project& project) {
  const tinyxml2::XMLElement* section = root.FirstChildElement(tqd::layout_sets);
  std::vector<LayoutSet> sets;
  if (section) {
    for (const tinyxml2::XMLElement* element = section->FirstChildElement(tqd::layout_set); element;
         element = element->NextSiblingElement(tqd::layout_set)) {
      if (std::optional<LayoutSet> set = read_layout_set(*element)) {
        sets.push_back(std::move(*set));
      }
    }
  }
  // Must come before front() below, which is undefined on an empty vector.
  if (sets.empty()) {
    sets.push_back(default_layout_set(project));
  }
  // Copied before sets is moved away. The first set's UUID stands unless the section has a
  // readable, non-nil active UUID.
  boost::uuids::uuid active = sets.front().identifier;
  if (section) {
    if (const auto text = attribute_text(*section, tqd::active); !text) {
      TVX_LOG_ERROR("No active layout attribute in xml_layouts. Setting to first layout set.");
    } else if (const auto uuid = non_nil_uuid(*text)) {
      active = *uuid;
    } else {
      TVX_LOG_ERROR("Loaded active layout set uuid is nil. Setting to first layout set.");
    }
  }
  project.replaceLayoutSets(std::move(sets), active);
  return true;
}

} // namespace tvx
