/*
 * Writes copied activities, with everything they refer to, as one XML text ended by a NUL, and
 * reads such a text back into a bundle. Reading depends on its order: calendars, user-defined
 * fields and codes go into the bundle's own storepoint first, because the activities are loaded
 * against it. Relationships and resources then find the activities by ID, and the network lines
 * come last, through the map from carried to new UUIDs. Text out of bounds, malformed XML or a
 * wrong root element refuses the paste; a section or element that throws is logged and the rest is
 * still read.
 */
#include "tvx/convert/clipboard/activity_bundle.hpp"

#include "tvx/convert/clipboard/bundle_network_lines.hpp"
#include "tvx/convert/project_file/activities_reader.hpp"
#include "tvx/convert/project_file/calendars_reader.hpp"
#include "tvx/convert/project_file/code_libraries_reader.hpp"
#include "tvx/convert/project_file/project_file_output.hpp"
#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/convert/project_file/relationships_reader.hpp"
#include "tvx/convert/project_file/resources_reader.hpp"
#include "tvx/convert/project_file/schedule_writer.hpp"
#include "tvx/convert/project_file/shared_load_maps.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/convert/project_file/user_defined_fields_reader.hpp"
#include "tvx/convert/project_file/version_text.hpp"
#include "tvx/convert/project_file/xml_text_bounds.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <tinyxml2.h>

#include <unordered_map>

namespace tvx {
namespace {

// The version every bundle is written in.
constexpr FileFormatVersion written_bundle_version{5, 7};
// The version of bundles that name none.
constexpr FileFormatVersion unnamed_bundle_version{5, 0};

constexpr char bundle_root[] = "bundle";
constexpr char bundle_version_attribute[] = "version";

// A version that is missing and one that does not parse are treated alike: both read as 5.0, and
// the bundle is not refused for it.
FileFormatVersion bundle_version(const tinyxml2::XMLElement& root) {
  if (const char* text = root.Attribute(bundle_version_attribute)) {
    if (const auto version = parse_file_format_version(text)) {
      return *version;
    }
  }
  return unnamed_bundle_version;
}

// Loads into a local first, so an exception leaves the bundle's calendars untouched. Otherwise
// each calendar moves into the bundle under its name, a later one replacing an earlier one of the
// same name.
void read_bundle_calendars(const tinyxml2::XMLElement& root, FileFormatVersion version, ActivityBundle& bundle) {
  LoadedCalendars loaded;
  try {
    load_calendars(root, version, loaded);
  } catch (const std::exception& error) {
    TVX_LOG_WARN("Calendars of the pasted activities could not be read: {}", error.what());
    return;
  }
  for (auto& calendar : loaded.calendars) {
    std::string name = calendar->name();
    bundle.calendars[std::move(name)] = std::move(calendar);
  }
  if (!loaded.defaultName) {
    return;
  }
  // A default name that matches no calendar of the bundle is ignored, and the storepoint keeps the
  // default it had.
  const auto found = bundle.calendars.find(*loaded.defaultName);
  if (found == bundle.calendars.end()) {
    return;
  }
  bundle.defaultCalendar = found->second.get();
  Storepoint& storepoint = bundle.storepoint();
  if (!storepoint.hasCalendarNamed(bundle.defaultCalendar->name())) {
    // The bundle goes on owning its calendar, so the storepoint gets a copy. If it already has a
    // calendar of that name, that one stays and becomes the default.
    storepoint.addCalendar(std::make_unique<Calendar>(*bundle.defaultCalendar));
  }
  storepoint.setDefaultCalendar(storepoint.getCalendar(bundle.defaultCalendar->name()));
}

void read_bundle_codes(const tinyxml2::XMLElement& root, FileFormatVersion version, ActivityBundle& bundle,
                       CodeValueRepairs& repairs) {
  std::vector<ActivityCode> codes;
  try {
    load_activity_codes(root, version, codes, UserDefinedFieldLibrary{}, UserDefinedFieldLibrary{}, repairs);
  } catch (const std::exception& error) {
    TVX_LOG_WARN("Activity codes of the pasted activities could not be read: {}", error.what());
    // The loader may have filled in some codes before it threw; either all codes of the text are
    // taken or none.
    codes.clear();
  }
  for (ActivityCode& code : codes) {
    bundle.activityCodes.push_back(std::move(code));
  }
  // The activity reader finds code values in the storepoint.
  bundle.storepoint().replaceActivityCodes(bundle.activityCodes);
}

} // namespace

ActivityBundle::ActivityBundle() : project_(std::make_unique<Project>()) {
  auto storepoint = std::make_unique<Storepoint>(std::string(), BaseUnit::Days, project_.get());
  // Taken before the move below empties the pointer. The storepoint is then found again by this
  // UUID, so nothing depends on its place in the project's list. The project owns it; storepoint_
  // only points to it.
  const boost::uuids::uuid uuid = storepoint->getUuid();
  project_->addStorepoint(std::move(storepoint));
  for (const auto& held : project_->storepoints()) {
    if (held->getUuid() == uuid) {
      storepoint_ = held.get();
    }
  }
}

ActivityBundle::~ActivityBundle() {
  // Activities and relationships point into the project: they go first.
  networkLines.clear();
  relationships.clear();
  activities.clear();
  resources.reset();
}

// The printer's output is collected in memory: the sink appends each piece to the text and reports
// a default result. The inner blocks end one element's scope before the next section starts, and
// the outer block closes the root before the output is finished.
std::string write_activity_bundle(const ActivityBundle& bundle) {
  std::string text;
  ProjectFileOutput output(
      [&text](std::string_view bytes) {
        text.append(bytes);
        return ProjectFileWriteResult{};
      },
      false);
  ProjectXmlPrinter printer(output);
  printer.declaration();
  {
    XmlElementScope root(printer, bundle_root);
    printer.attribute(bundle_version_attribute, std::to_string(written_bundle_version.major) + "." +
                                                    std::to_string(written_bundle_version.minor));
    write_user_defined_fields(printer, tqd::user_defined, bundle.userDefinedFields);

    // Activity IDs by UUID, gathered while the activities are written, because the resources
    // further down refer to activities by ID. The pointers lead to the strings inside the bundle's
    // activities, which do not change during the write.
    std::unordered_map<boost::uuids::uuid, const std::string*, boost::hash<boost::uuids::uuid>> ids;
    {
      XmlElementScope activities(printer, tqd::activities);
      for (const Activity& activity : bundle.activities) {
        const auto codes = bundle.codeAssignments.find(activity.getUuid());
        write_activity(printer, activity, codes == bundle.codeAssignments.end() ? CodeAssignmentMap{} : codes->second);
        ids.emplace(activity.getUuid(), &activity.getId());
      }
    }
    write_activity_code_list(printer, bundle.activityCodes);
    {
      XmlElementScope relationships(printer, tqd::relationships);
      for (const Relationship& relationship : bundle.relationships) {
        write_relationship(printer, relationship.predecessor(),
                           Successor{relationship.successor(), relationship.type(), relationship.lag(),
                                     relationship.drivingFlag()});
      }
    }
    if (bundle.resources) {
      // An activity that is not part of the bundle yields an empty ID.
      write_resources(printer, *bundle.resources, [&ids](const boost::uuids::uuid& activity) {
        const auto found = ids.find(activity);
        return found == ids.end() ? std::string() : *found->second;
      });
    }
    std::vector<const Calendar*> calendars;
    for (const auto& [name, calendar] : bundle.calendars) {
      calendars.push_back(calendar.get());
    }
    // The default calendar may be set without being among the bundle's named calendars; it is then
    // added, so that the text holds the calendar it names as default.
    if (bundle.defaultCalendar && !bundle.calendars.contains(bundle.defaultCalendar->name())) {
      calendars.push_back(bundle.defaultCalendar);
    }
    write_calendar_list(printer, calendars, bundle.defaultCalendar);
    // Needs no block of its own: it is declared after the root's scope, so it is destroyed, and
    // its element closed, before the root.
    XmlElementScope lines(printer, tqd::network_lines);
    for (const auto& [activity, line] : bundle.networkLines) {
      // Only lines from 1 up are written; an activity with 0 or less gets no entry.
      if (line <= 0) {
        continue;
      }
      XmlElementScope entry(printer, tqd::network_activity);
      printer.attribute(tqd::uuid, cached_uuid_to_string(activity));
      printer.attribute(tqd::line, std::to_string(line));
    }
  }
  output.finish();
  // The terminator counts in the returned string's size; read_activity_bundle cuts the text at the
  // first NUL.
  text.push_back('\0');
  return text;
}

bool read_activity_bundle(std::string_view text, ActivityBundle& bundle) {
  // A paste of many damaged activities logs each kind a hundred times.
  const LogRepeatLimit repeat_limit;
  // The pasted date texts are cached for this paste only: each paste may
  // bring any number of new ones.
  const DateTextLoadCache date_texts;
  // Without a NUL, find gives npos and the whole text is kept.
  text = text.substr(0, text.find('\0'));
  // The project file's bounds: another program's clipboard text costs the
  // parser no more than a file would.
  if (const std::optional<std::string> problem = xml_text_out_of_bounds(text)) {
    TVX_LOG_WARN("The pasted data is refused unparsed: {}", *problem);
    return false;
  }
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    TVX_LOG_WARN("The pasted activities are no well-formed XML: {}", document.ErrorStr());
    return false;
  }
  const tinyxml2::XMLElement* root = document.RootElement();
  if (!root || std::string_view(root->Name()) != bundle_root) {
    TVX_LOG_WARN("The pasted data holds no activity bundle");
    return false;
  }
  const FileFormatVersion version = bundle_version(*root);
  Storepoint& storepoint = bundle.storepoint();

  read_bundle_calendars(*root, version, bundle);
  UserDefinedFieldLibrary fields;
  try {
    load_user_defined_library(*root, fields);
  } catch (const std::exception& error) {
    TVX_LOG_WARN("User-defined fields of the pasted activities could not be read: {}", error.what());
    // As with the codes, a library read only in part is dropped whole.
    fields.clear();
  }
  for (auto& [uuid, field] : fields) {
    bundle.userDefinedFields.insert_or_assign(uuid, std::move(field));
  }
  // Must come before the activities are loaded, as they are read against this storepoint. It gets
  // its own library, and the bundle keeps the one it has.
  storepoint.replaceUserDefinedFields(UserDefinedFieldLibrary(bundle.userDefinedFields));
  // One object serves both the codes and the activities: what loading the codes records in it is
  // at hand when each activity is loaded.
  CodeValueRepairs repairs;
  read_bundle_codes(*root, version, bundle, repairs);

  // The UUID each activity carried in the bundle, and the one it has now.
  BundleUuids renamed;
  const SharedLoadMaps maps;
  ActivityIdUuids id_uuids;
  std::string calendar_name;
  CodeAssignmentMap codes;
  if (const tinyxml2::XMLElement* container = root->FirstChildElement(tqd::activities)) {
    for (const tinyxml2::XMLElement* element = container->FirstChildElement(tqd::activity); element;
         element = element->NextSiblingElement(tqd::activity)) {
      try {
        Activity activity =
            load_activity(*element, version, storepoint, maps, id_uuids, calendar_name, repairs, codes);
        // Read before the new UUID overwrites it: network lines in the text still name the
        // activity by the carried one. A fresh UUID for each activity means that pasting the same
        // text twice gives distinct activities.
        const boost::uuids::uuid carried = activity.getUuid();
        activity.setUuid(generate_uuid());
        // Whatever calendar the loader set is dropped. The activity ends up with a calendar owned
        // by the bundle or with none.
        activity.setCalendar(nullptr);
        if (!calendar_name.empty()) {
          const auto calendar = bundle.calendars.find(calendar_name);
          if (calendar == bundle.calendars.end()) {
            TVX_LOG_WARN("Pasted activity {} names the calendar \"{}\", which was not copied; it keeps the default",
                         activity.getId(), calendar_name);
          } else {
            activity.setCalendar(calendar->second.get());
          }
        }
        renamed[carried] = activity.getUuid();
        if (!codes.empty()) {
          // Keyed by the new UUID, the one write_activity_bundle looks assignments up by. It is a
          // copy, since the next round uses the same variable again.
          bundle.codeAssignments[activity.getUuid()] = codes;
        }
        bundle.activities.push_back(std::move(activity));
      } catch (const std::exception& error) {
        TVX_LOG_WARN("A pasted activity could not be read and is left out: {}", error.what());
      }
    }
  }

  // Built only after the last activity is in place, because the index holds pointers to the
  // elements and adding more could move them. Where two activities share an ID, the later one is
  // found.
  BundleActivityIndex index;
  for (Activity& activity : bundle.activities) {
    index[activity.getId()] = &activity;
  }
  const ActivityById find_activity = [&index](std::string_view id) -> Activity* {
    const auto found = index.find(std::string(id));
    return found == index.end() ? nullptr : found->second;
  };

  if (const tinyxml2::XMLElement* container = root->FirstChildElement(tqd::relationships)) {
    for (const tinyxml2::XMLElement* element = container->FirstChildElement(tqd::relationship); element;
         element = element->NextSiblingElement(tqd::relationship)) {
      try {
        // A relationship that yields no result is passed over silently; one that throws is logged
        // and costs only itself.
        if (auto relationship = load_relationship(*element, version, find_activity)) {
          bundle.relationships.push_back(*relationship);
        }
      } catch (const std::exception& error) {
        TVX_LOG_WARN("Exception while loading relationships in ActivityDataObject");
        TVX_LOG_ERROR("Exception while loading relationships: {}", error.what());
      }
    }
  }

  // Set before the attempt, so that after a successful read the library is never null, even when
  // loading its contents failed.
  bundle.resources = std::make_shared<ResourceLibrary>();
  try {
    SharedLoadMaps resource_maps;
    load_resources(*root, version, *bundle.resources, find_activity, resource_maps);
  } catch (const std::exception& error) {
    TVX_LOG_WARN("Resources of the pasted activities could not be read: {}", error.what());
  }

  load_bundle_network_lines(*root, bundle.networkLines, version, index, renamed);
  // Reached even when no activity could be read, so true means that the text was a bundle, not
  // that it held activities.
  return true;
}

void load_bundle_network_lines(const tinyxml2::XMLElement& root, ActivityBundle::LineMap& lines,
                               FileFormatVersion version, const BundleActivityIndex& index,
                               const BundleUuids& renamed) {
  NetworkLines read;
  read_network_lines(
      root, version,
      [&](bool by_uuid, std::string_view name) -> std::optional<boost::uuids::uuid> {
        if (by_uuid) {
          // A name that is no UUID is looked up as the nil UUID, which matches only if an activity
          // carried that one.
          const auto carried = renamed.find(uuid_from_string(name).value_or(boost::uuids::uuid{}));
          if (carried == renamed.end()) {
            return std::nullopt;
          }
          return carried->second;
        }
        const auto found = index.find(std::string(name));
        if (found == index.end()) {
          return std::nullopt;
        }
        return found->second->getUuid();
      },
      read);
  lines.clear();
  lines.reserve(read.size());
  for (const auto& [activity, line] : read) {
    lines.insert_or_assign(activity, line);
  }
}

} // namespace tvx
