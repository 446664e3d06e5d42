#include "tvx/convert/project_file/relationships_reader.hpp"

#include "tvx/convert/project_file/byte_search.hpp"
#include "tvx/convert/project_file/checker_vocabulary.hpp"
#include "tvx/convert/project_file/deferred_children.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/legacy_span.hpp"
#include "tvx/convert/project_file/load_pass_figures.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/scanned_element.hpp"
#include "tvx/convert/project_file/span_text_cache.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/checker/explanation.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/log.hpp"

#include <tinyxml2.h>

#include <array>
#include <exception>
#include <span>
#include <string>
#include <vector>

namespace tvx {
namespace {

constexpr std::string_view missing_id = "ID_MISSING_01";

// A relationship's attributes, each remembering where the relationship
// before held it: a file gives hundreds of thousands alike.
struct RelationshipAttributeNames {
  RememberedAttribute predecessor{tqd::predecessor}, successor{tqd::successor}, lag{tqd::lag}, type{tqd::type},
      driving{tqd::driving};
};
// Only where to look first: each thread reads its own files.
thread_local RelationshipAttributeNames relationship_attribute_names;

std::string_view id_attribute(const ScannedElement& element, RememberedAttribute& name) {
  const std::string_view id = attribute_text(element, name).value_or("");
  return id.empty() ? missing_id : id;
}

BaseSpan lag_of(const ScannedElement& element, RememberedAttribute& name, FileFormatVersion version) {
  const auto text = attribute_text(element, name);
  if (version < FileFormatVersion{0, 53}) {
    // An old file's empty or missing lag cannot be read: the link is skipped.
    return legacy_span_from_text(text.value_or(""));
  }
  return text ? file_span_texts().read(*text).value_or(BaseSpan{}) : BaseSpan{};
}

// The relationship with a type both activities allow; none (logged) when
// they allow none.
std::optional<Relationship> with_allowed_type(Relationship relationship) {
  const Activity& predecessor = *relationship.predecessor();
  const Activity& successor = *relationship.successor();
  const auto allowed = coerce_relationship_type(predecessor.getType(), successor.getType(), relationship.type());
  if (!allowed) {
    TVX_LOG_INFO("Dropping relationship of a type no form of which fits. [{} {} to {} {} ({})]",
                 activity_type_name(predecessor.getType()), predecessor.getId(),
                 activity_type_name(successor.getType()), successor.getId(),
                 relationship_type_name(relationship.type()));
    TVX_LOG_ERROR("Dropping relationship of an incompatible type");
    return std::nullopt;
  }
  if (*allowed != relationship.type()) {
    TVX_LOG_INFO("Repairing incompatible relationship type. [{} {} to {} {} ({}) changed to {}]",
                 activity_type_name(predecessor.getType()), predecessor.getId(),
                 activity_type_name(successor.getType()), successor.getId(),
                 relationship_type_name(relationship.type()), relationship_type_name(*allowed));
    relationship.setType(*allowed);
  }
  return relationship;
}

std::optional<Relationship> load_scanned_relationship(const ScannedElement& element, FileFormatVersion version,
                                                      const ActivityById& find_predecessor,
                                                      const ActivityById& find_activity) {
  RelationshipAttributeNames& names = relationship_attribute_names;
  Activity* predecessor = find_predecessor(id_attribute(element, names.predecessor));
  Activity* successor = find_activity(id_attribute(element, names.successor));
  if (!predecessor || !successor) {
    return std::nullopt;
  }
  const BaseSpan lag = lag_of(element, names.lag, version);
  const std::string_view type_text = attribute_text(element, names.type).value_or("");
  const auto type = relationship_type_from_keyword(type_text);
  if (!type) {
    return std::nullopt;
  }
  Relationship relationship(predecessor, successor, *type, lag, false);
  if (const auto driving = attribute_text(element, names.driving)) {
    relationship.setDriving(is_not_false(*driving));
  } else {
    relationship.setDriving(relationship.computeDriving());
  }
  return relationship;
}

} // namespace

std::optional<Relationship> load_relationship(const tinyxml2::XMLElement& element, FileFormatVersion version,
                                              const ActivityById& find_activity) {
  ScannedElements scanned;
  scanned.addParsed(element);
  scanned.finish();
  return load_scanned_relationship(*scanned.topLevel().front(), version, find_activity, find_activity);
}

bool load_relationships(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version,
                        Storepoint& storepoint) {
  if (version < FileFormatVersion{0, 25}) {
    TVX_LOG_ERROR("<relationships> not loaded");
    return false;
  }
  const tinyxml2::XMLElement* container = storepoint_element.FirstChildElement(tqd::relationships);
  if (!container) {
    return true;
  }
  const TimedLoadPass timed(&LoadPassFigures::relationships, deferred_text_bytes(*container));
  // The writer gives each predecessor's links together: half the links
  // name the predecessor the link before named, which is found again
  // without a look-up. Only a found activity is remembered, so that an
  // unknown one is looked up, and logged, every time.
  std::string last_predecessor_id;
  Activity* last_predecessor = nullptr;
  // A batch's successors are found first, all together: each look-up
  // misses the caches, and look-ups that wait for nothing else overlap. The
  // links are then read in order, and an end that was not found is looked
  // up again to be logged in its place.
  std::vector<Activity*> successors;
  std::size_t current = 0;
  const ActivityById find_successor = [&](std::string_view id) {
    Activity* found = successors[current];
    return found ? found : storepoint.getActivityById(id);
  };
  const ActivityById find_predecessor = [&](std::string_view id) {
    if (last_predecessor && id.size() == last_predecessor_id.size() &&
        same_bytes(id.data(), last_predecessor_id.data(), id.size())) {
      return last_predecessor;
    }
    last_predecessor = storepoint.getActivityById(id);
    if (last_predecessor) {
      last_predecessor_id.assign(id);
    }
    return last_predecessor;
  };
  RelationshipAttributeNames& names = relationship_attribute_names;
  for_each_scanned_batch(*container, [&](std::span<const ScannedElement* const> elements) {
    successors.clear();
    for (const ScannedElement* element : elements) {
      successors.push_back(storepoint.findActivityById(id_attribute(*element, names.successor)));
    }
    for (current = 0; current < elements.size(); ++current) {
      try {
        auto relationship = load_scanned_relationship(*elements[current], version, find_predecessor, find_successor);
        if (relationship) {
          relationship = with_allowed_type(*relationship);
        }
        // Both ends were found in this storepoint: the predecessor needs no
        // second look-up by its UUID.
        if (relationship) {
          storepoint.createRelationshipFromHeld(*relationship);
        }
      } catch (const std::exception& error) {
        TVX_LOG_WARN("Relationship not read: {}", error.what());
      }
    }
  });
  return true;
}

bool load_cpm_checker_explanations(const tinyxml2::XMLElement& storepoint_element, Storepoint& storepoint) {
  const tinyxml2::XMLElement* container = child_or_legacy(storepoint_element, checker_explanations_element.data(),
                                                          checker_explanations_element_older.data());
  if (!container) {
    return true;
  }
  const char* entry_name = checker_explanation_element.data();
  const char* older_entry_name = checker_explanation_element_older.data();
  auto next_entry = [&](const tinyxml2::XMLElement& entry) {
    const tinyxml2::XMLElement* next = entry.NextSiblingElement(entry_name);
    return next ? next : entry.NextSiblingElement(older_entry_name);
  };
  for (const tinyxml2::XMLElement* entry = child_or_legacy(*container, entry_name, older_entry_name); entry;
       entry = next_entry(*entry)) {
    const std::string_view id = attribute_text(*entry, checker_explanation_id_attribute.data()).value_or("");
    Activity* activity = storepoint.findActivityById(id);
    if (!activity) {
      TVX_LOG_WARN("Invalid Activity requested \"{}\"", id);
      continue;
    }
    Explanation explanation;
    explanation.type = explanation_type_from_file_string(
        attribute_text(*entry, checker_explanation_type_attribute.data()).value_or(""));
    explanation.text = std::string(attribute_text(*entry, checker_explanation_text_attribute.data()).value_or(""));
    storepoint.checker().setExplanation(activity->getUuid(), explanation);
  }
  return true;
}

} // namespace tvx
