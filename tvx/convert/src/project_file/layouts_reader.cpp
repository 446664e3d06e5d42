/*
 * Loads the layouts section into the project, replacing the layouts it had. load_layouts checks
 * version and count, then sends the children either to load_layout or, for files before 5.1, to
 * one LegacyLayoutConversion. load_layout creates a Gantt or network layout by element name and
 * runs the shared, kind-specific, timescaling and code grouping readers over the same element.
 * Storepoints must be in the project beforehand, since new_layout binds a layout to one before
 * those readers run.
 */
#include "tvx/convert/project_file/layouts_reader.hpp"

#include "tvx/convert/project_file/code_grouping_reader.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/gantt_layout_reader.hpp"
#include "tvx/convert/project_file/layout_base_reader.hpp"
#include "tvx/convert/project_file/legacy_layouts_reader.hpp"
#include "tvx/convert/project_file/network_layout_reader.hpp"
#include "tvx/convert/project_file/timescaling_reader.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <optional>

namespace tvx {
namespace {

// The nil UUID stands for both a missing and an unparsable attribute, so a layout with a bad uuid
// is still built.
boost::uuids::uuid uuid_attribute(const tinyxml2::XMLElement& element, const char* name) {
  const auto text = attribute_text(element, name);
  return text ? uuid_from_string(*text).value_or(boost::uuids::uuid{}) : boost::uuids::uuid{};
}

// The storepoint the element names; the newest one, logged, when it names
// none of the project's.
Storepoint* active_storepoint(const tinyxml2::XMLElement& element, Project& project) {
  const boost::uuids::uuid uuid = uuid_attribute(element, tqd::active_storepoint);
  for (const auto& storepoint : project.storepoints()) {
    if (storepoint->getUuid() == uuid) {
      return storepoint.get();
    }
  }
  TVX_LOG_INFO("Active storepoint '{}' not found. Switching to an existing storepoint.",
               cached_uuid_to_string(uuid));
  TVX_LOG_ERROR("Active storepoint not found");
  return project.currentStorepoint();
}

// Tracking is on for exactly "true" and when the attribute is absent.
void read_tracking(Layout& layout, const tinyxml2::XMLElement& element) {
  const auto track = attribute_text(element, tqd::track_newest);
  if (!track || *track == "true") {
    layout.trackNewestStorepoint(layout.getStorepoint());
  } else {
    layout.setTrackNewest(false);
  }
}

template <class Kind>
std::unique_ptr<Kind> new_layout(const tinyxml2::XMLElement& element, Project& project) {
  auto layout = std::make_unique<Kind>(uuid_attribute(element, tqd::uuid),
                                       std::string(attribute_text(element, tqd::name).value_or("")));
  // The storepoint has to be set first, because read_tracking passes layout.getStorepoint() on
  // when tracking is on.
  layout->setStorepoint(active_storepoint(element, project));
  read_tracking(*layout, element);
  return layout;
}

} // namespace

// Returns null for an element name other than the two below, and load_layouts then skips that
// child without a log entry.
std::unique_ptr<Layout> load_layout(const tinyxml2::XMLElement& element, FileFormatVersion version,
                                    Project& project) {
  const std::string_view name = element.Name();
  if (name == "gantt_layout") {
    auto layout = new_layout<GanttLayout>(element, project);
    Storepoint* storepoint = layout->getStorepoint();
    load_layout_base(*layout, element, version, project);
    load_layout_gantt(*layout, element, version, storepoint);
    load_layout_timescaling(layout->timescaling(), *layout, element, version, TimescalingLayoutKind::Gantt,
                            layout->comparisons(), project, nullptr);
    load_layout_code_grouping(layout->codeOptions(), element, storepoint);
    return layout;
  }
  if (name == "network_layout") {
    auto layout = new_layout<NetworkLayout>(element, project);
    Storepoint* storepoint = layout->getStorepoint();
    load_layout_base(*layout, element, version, project);
    load_layout_network(*layout, element, version, storepoint);
    // Network layouts pass an empty comparison list where Gantt layouts pass their own.
    load_layout_timescaling(layout->timescaling(), *layout, element, version, TimescalingLayoutKind::Network, {},
                            project, nullptr);
    load_layout_code_grouping(layout->codeOptions(), element, storepoint);
    return layout;
  }
  return nullptr;
}

bool load_layouts(const tinyxml2::XMLElement& root, FileFormatVersion version, Project& project,
                  const FileProgress& progress) {
  // Too old a file is the only case that returns false; a file without a layouts section counts as
  // loaded and leaves the existing layouts alone.
  if (version < FileFormatVersion{0, 25}) {
    TVX_LOG_ERROR("<layouts> not loaded");
    return false;
  }
  const tinyxml2::XMLElement* layouts = root.FirstChildElement(tqd::layouts);
  if (!layouts) {
    return true;
  }
  // Counts every child element, including kinds that are later skipped, so the total in the
  // progress text can exceed the number of layouts added.
  std::size_t total = 0;
  for (const tinyxml2::XMLElement* child = layouts->FirstChildElement(); child; child = child->NextSiblingElement()) {
    ++total;
  }
  if (total > max_file_layouts) {
    TVX_LOG_ERROR("The file holds {} layouts, more than the {} a project may hold", total, max_file_layouts);
    throw deserialization_user_error(file_corrupt_message);
  }
  // Comes after the count check, so a file refused for too many layouts has not yet cost the
  // project its own.
  project.clearLayouts();
  const bool current = version >= FileFormatVersion{5, 1};
  std::optional<LegacyLayoutConversion> legacy;
  if (!current) {
    legacy.emplace(project, version);
  }
  std::size_t index = 0;
  for (const tinyxml2::XMLElement* child = layouts->FirstChildElement(); child;
       child = child->NextSiblingElement(), ++index) {
    if (progress) {
      // With 4 children the fractions are 0, 0.25, 0.5 and 0.75, and the texts run from 1 of 4 to
      // 4 of 4; 1.0 is not reported here. The loop body does not run for a total of 0, so the
      // division is by at least 1.
      progress(static_cast<double>(index) / static_cast<double>(total),
               fmt::format("Loading Layout ({} of {})", index + 1, total));
    }
    if (current) {
      if (auto layout = load_layout(*child, version, project)) {
        project.addLayout(std::move(layout));
      }
    } else if (std::string_view(child->Name()) == "layout") {
      legacy->convert(*child);
    }
  }
  if (legacy) {
    // Called once after the last child, even when none of them was named layout.
    legacy->finish();
  }
  return true;
}

} // namespace tvx
