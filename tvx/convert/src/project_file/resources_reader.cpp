/*
 * Loads a storepoint's resources and their assignments into a ResourceLibrary. Each scanned
 * element becomes a Resource that is offered to the library first; its assignment children are
 * then tied to the resource the library really holds and gathered in one vector, which is handed
 * over once the scan is done. Activities are resolved through find_activity, so they have to be
 * loaded before this runs. The shared maps remember the UUID made for a resource that came without
 * one, so the same name gets the same UUID again wherever those maps are passed on.
 */
#include "tvx/convert/project_file/resources_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/deferred_children.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/scanned_element.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/convert/project_file/version_text.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/time/base_unit_words.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <tinyxml2.h>

#include <cmath>
#include <memory>
#include <span>
#include <vector>

namespace tvx {
namespace {

// A missing attribute counts as 0, but a present one goes through double_or_throw, and nothing in
// this file catches what that throws: one bad number ends the whole load, not just its resource.
double decimal(const ScannedElement& element, const char* name) {
  const auto text = attribute_text(element, name);
  return text ? double_or_throw(*text) : 0.0;
}

// Writers wrote the type as a number, later as its name.
ResourceType resource_type(const ScannedElement& element) {
  const auto text = attribute_text(element, tqd::type);
  if (!text) {
    return ResourceType::Labor;
  }
  // The name has to be tried first, since int32_or_throw is meant for numbers and would get words
  // such as a type's name otherwise.
  if (const auto named = resource_type_from_string(*text)) {
    return *named;
  }
  const std::int32_t number = int32_or_throw(*text);
  // The range is checked before the cast, so that a number without an enumerator becomes Labor and
  // not an invalid ResourceType.
  return number >= 0 && number < resource_type_count ? static_cast<ResourceType>(number) : ResourceType::Labor;
}

ResourceAssignment::FixedType fixed_type(const ScannedElement& element) {
  const auto text = attribute_text(element, tqd::fixedfield);
  if (!text || *text == tqd::fixed_total) {
    return ResourceAssignment::FixedType::Total;
  }
  if (*text == tqd::fixed_base) {
    return ResourceAssignment::FixedType::Base;
  }
  // Text that is neither of the two names is taken as a number: 1 is Base, and 0, 2 or another
  // number is Total, the same as a missing attribute.
  return int32_or_throw(*text) == 1 ? ResourceAssignment::FixedType::Base : ResourceAssignment::FixedType::Total;
}

// Only these two spellings of each word count; "START", an empty text or an unknown word falls
// through to Prorated without an error.
ResourceAssignmentAccrueAt accrual(std::string_view text) {
  if (text == "Start" || text == "start") {
    return ResourceAssignmentAccrueAt::Start;
  }
  if (text == "End" || text == "end") {
    return ResourceAssignmentAccrueAt::End;
  }
  return ResourceAssignmentAccrueAt::Prorated;
}

std::shared_ptr<Resource> read_resource(const ScannedElement& element, FileFormatVersion version,
                                        SharedLoadMaps& maps) {
  std::string name(attribute_text(element, tqd::name).value_or(""));
  const auto base_text = attribute_text(element, tqd::monetarybase);
  const BaseUnit base = base_text ? base_unit_from_string(*base_text).value_or(BaseUnit::Hours) : BaseUnit::Hours;
  // For a day-based resource in a file older than day_units_per_base_kept the attribute is not
  // even read, and 1 is used. Otherwise the number is rounded to the nearest integer, halves away
  // from zero, so 7.5 gives 8 and a missing attribute gives 0.
  const std::int32_t units_per_base = base == BaseUnit::Days && version < day_units_per_base_kept
                                          ? 1
                                          : static_cast<std::int32_t>(std::lround(decimal(element, tqd::unitsperbase)));
  const ResourceType type = resource_type(element);
  std::string units_label(attribute_text(element, tqd::unitslabel).value_or(""));
  const double maximum = decimal(element, tqd::maximum);
  const currency_t rate = currency_from_double(decimal(element, tqd::monetaryrate));
  const currency_t cost_per_use = currency_from_double(decimal(element, tqd::monetarycostperuse));
  boost::uuids::uuid uuid{};
  // The name map is consulted only when the attribute is absent; a UUID that is present but
  // unreadable gives the nil UUID. A newly generated one is recorded under the name, so a later
  // resource of that name without a UUID gets the same one.
  if (const auto text = attribute_text(element, tqd::uuid)) {
    uuid = uuid_from_string(*text).value_or(boost::uuids::uuid{});
  } else if (const auto known = maps.resourceNames.find(name); known != maps.resourceNames.end()) {
    uuid = known->second;
  } else {
    uuid = generate_uuid();
    maps.resourceNames.emplace(name, uuid);
  }
  // The name is moved away here, so its uses as a map key have to come before this.
  return std::make_shared<Resource>(std::move(name), type, std::move(units_label), maximum, base, units_per_base,
                                    rate, cost_per_use, uuid);
}

// One resource and, from its first "assignment" child on, each of its child
// elements as an assignment of it.
void read_resource_and_assignments(const ScannedElement& element, FileFormatVersion version, ResourceLibrary& library,
                                   const ActivityById& find_activity, SharedLoadMaps& maps,
                                   std::vector<ResourceAssignment>& assignments) {
  std::shared_ptr<Resource> resource = read_resource(element, version, maps);
  if (!library.addResource(resource)) {
    // The assignments go to the resource the library holds under that
    // UUID or name, never to one outside the library.
    std::shared_ptr<Resource> held = library.getResource(resource->uuid());
    // The UUID is the stricter match and goes first; the name is the fallback when the library
    // holds nothing under that UUID.
    resource = held ? held : library.getResourceByName(resource->name(), true);
    if (!resource) {
      TVX_LOG_WARN("Assignments of a refused resource skipped");
      return;
    }
  }
  for (const ScannedElement* entry = element.firstChild(tqd::assignment); entry; entry = entry->nextSibling()) {
    const Activity* activity = find_activity(attribute_text(*entry, tqd::activity).value_or(""));
    if (!activity) {
      // An unknown activity drops just this assignment, before its numbers are read, so a bad
      // number in it cannot end the load.
      continue;
    }
    ResourceAssignment assignment;
    assignment.activity = activity->getUuid();
    assignment.resource = resource;
    assignment.fixedType = fixed_type(*entry);
    assignment.allocation = decimal(*entry, tqd::allocation);
    assignment.accrueAt = accrual(attribute_text(*entry, tqd::accrueat).value_or(""));
    assignments.push_back(std::move(assignment));
  }
}

// Resources the load does not read (all of a file before 0.50, any
// collection after a storepoint's first) are scanned all the same: a damaged
// text in them refuses the file, as when the document was parsed whole.
void check_unread_resources(const tinyxml2::XMLElement* container) {
  // A null container means no pass at all, so callers may hand over the result of a failed element
  // search directly.
  for (; container; container = container->NextSiblingElement(tqd::resources)) {
    for_each_scanned_batch(*container, [](std::span<const ScannedElement* const>) {});
  }
}

} // namespace

bool load_resources(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version, ResourceLibrary& library,
                    const ActivityById& find_activity, SharedLoadMaps& maps) {
  const tinyxml2::XMLElement* container = storepoint_element.FirstChildElement(tqd::resources);
  // This comes before the null check because the old-file path has to scan its containers, and it
  // copes with having none.
  if (version < FileFormatVersion{0, 50}) {
    check_unread_resources(container);
    return true;
  }
  if (!container) {
    return true;
  }
  std::vector<ResourceAssignment> assignments;
  // From the first "resource" on, every child element is read as one.
  bool begun = false;
  for_each_scanned_batch(*container, [&](std::span<const ScannedElement* const> elements) {
    for (const ScannedElement* element : elements) {
      // The flag lives outside the callback, so it carries over from batch to batch. With children
      // "x", "resource", "y", the first is skipped and the other two are read as resources.
      begun = begun || element->name() == tqd::resource;
      if (begun) {
        read_resource_and_assignments(*element, version, library, find_activity, maps, assignments);
      }
    }
  });
  check_unread_resources(container->NextSiblingElement(tqd::resources));
  // A repeated assignment of one resource to one activity is refused by the
  // library, so the first one stays.
  library.addAssignments(std::move(assignments));
  // The result is true on every path, with or without resources; a failure leaves this function as
  // an exception.
  return true;
}

} // namespace tvx
