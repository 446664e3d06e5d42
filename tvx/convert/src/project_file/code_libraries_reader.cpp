/*
 * Loads the cost account tree and the activity codes of a storepoint element. Cost accounts come
 * as nested elements or as an older flat list with numeric ids; accounts from the flat list get
 * new UUIDs, recorded by id in the shared maps. Activity codes are appended with their values and
 * user-defined fields. UUIDs that repeat within the code library are replaced, and replacements
 * for code values are reported through the repairs map.
 */
#include "tvx/convert/project_file/code_libraries_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/convert/project_file/user_defined_fields_reader.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/functional/hash.hpp>
#include <tinyxml2.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tvx {
namespace {

using boost::uuids::uuid;

// The nested form; tinyxml2 bounds the depth of the document, so the
// recursion is bounded too.
CostAccount nested_account(const tinyxml2::XMLElement& element) {
  CostAccount account(std::string(attribute_text(element, tqd::description).value_or("")),
                      uuid_from_string(attribute_text(element, tqd::uuid).value_or("")).value_or(uuid{}));
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(tqd::cost_account); child;
       child = child->NextSiblingElement(tqd::cost_account)) {
    account.addChild(nested_account(*child));
  }
  return account;
}

// One row of the flat list before the tree is built; parent holds the id of another row, or -1 for
// none.
struct NumberedAccount {
  std::int32_t id;
  std::int32_t parent;
  std::string name;
};

// Deeper numbered accounts are left out: a crafted list could otherwise
// nest deep enough to exhaust the stack. Trees of real files are shallow.
constexpr int deepest_numbered_account = 200;

// The numbered list of old files, built from the account without parent
// (-1); an account reached twice (a cycle or a repeated number) is taken
// once.
std::optional<CostAccount> numbered_tree(const tinyxml2::XMLElement& list, SharedLoadMaps& maps) {
  // All rows are read before the address of one is taken: the child lists, the root and the
  // visited set point into this vector, so it must not grow afterwards.
  std::vector<NumberedAccount> accounts;
  for (const tinyxml2::XMLElement* element = list.FirstChildElement(tqd::costaccount); element;
       element = element->NextSiblingElement(tqd::costaccount)) {
    accounts.push_back({int32_or_throw(attribute_text(*element, tqd::id).value_or("")),
                        int32_or_throw(attribute_text(*element, tqd::parentid).value_or("")),
                        std::string(attribute_text(*element, tqd::description).value_or(""))});
  }
  std::unordered_map<std::int32_t, std::vector<const NumberedAccount*>> children;
  const NumberedAccount* root = nullptr;
  for (const NumberedAccount& account : accounts) {
    // Only the first row with parent -1 becomes the root. A later one is filed under the key -1
    // and is normally not reached, so it counts as left out.
    if (account.parent == -1 && !root) {
      root = &account;
    } else {
      children[account.parent].push_back(&account);
    }
  }
  if (!root) {
    return std::nullopt;
  }
  // Cleared only once a root is found, so a list without one leaves the map as it was.
  maps.legacyCostAccounts.clear();
  std::unordered_set<const NumberedAccount*> visited;
  std::size_t placed = 0;
  const auto build = [&](const auto& self, const NumberedAccount& numbered, int depth) -> CostAccount {
    visited.insert(&numbered);
    ++placed;
    CostAccount account(numbered.name, generate_uuid());
    maps.legacyCostAccounts[numbered.id] = account.uuid();
    // The root has depth 0, so an account at depth 200 is still built, but its children are not.
    if (const auto found = children.find(numbered.id); found != children.end() && depth < deepest_numbered_account) {
      for (const NumberedAccount* child : found->second) { // document order
        // Rows are marked by address, not by id. With the rows (id 1, parent -1), (2, 1), (2, 1)
        // and (3, 2), the first account 2 takes account 3 and the second stays without children.
        if (visited.insert(child).second) {
          account.addChild(self(self, *child, depth + 1));
        }
      }
    }
    return account;
  };
  CostAccount tree = build(build, *root, 0);
  // Rows whose parent id matches no account, and cycles not connected to the root, are never
  // reached; the difference counts them together with those that are too deep.
  if (placed != accounts.size()) {
    TVX_LOG_ERROR("{} cost accounts are not below the root account, or too deep, and were left out",
                  accounts.size() - placed);
  }
  return tree;
}

// A UUID not seen yet in this code library: repeats get a fresh one.
uuid unique_uuid(std::unordered_set<uuid, boost::hash<uuid>>& seen, uuid id, const char* what,
                 const std::string& code_name) {
  // The first holder keeps its UUID, so the outcome depends on the order of the calls.
  if (seen.insert(id).second) {
    return id;
  }
  const uuid fresh = generate_uuid();
  seen.insert(fresh);
  TVX_LOG_WARN("Duplicate {} uuid found {} for code with name '{}'. Replacing with {}", what,
               cached_uuid_to_string(id), code_name, cached_uuid_to_string(fresh));
  return fresh;
}

// A missing attribute gets a generated UUID, but an unreadable one becomes the nil UUID, which
// unique_uuid then leaves to its first holder only.
uuid stored_or_new_uuid(const tinyxml2::XMLElement& element, const char* name) {
  const auto text = attribute_text(element, name);
  return text ? uuid_from_string(*text).value_or(uuid{}) : generate_uuid();
}

const tinyxml2::XMLElement* next_code(const tinyxml2::XMLElement& code) {
  const tinyxml2::XMLElement* next = code.NextSiblingElement(tqd::code);
  return next ? next : code.NextSiblingElement(tqd::actcode);
}

} // namespace

// The nested form has precedence: once its container exists the flat list is not looked at, even
// if the container is empty. The answer is true on every path, also when the default tree stays.
bool load_cost_accounts(const tinyxml2::XMLElement& storepoint_element, Storepoint& storepoint,
                        SharedLoadMaps& maps) {
  if (const tinyxml2::XMLElement* nested = storepoint_element.FirstChildElement(tqd::cost_accounts)) {
    if (const tinyxml2::XMLElement* root = nested->FirstChildElement(tqd::cost_account)) {
      storepoint.setCostAccounts(nested_account(*root));
    }
    return true;
  }
  if (const tinyxml2::XMLElement* list = storepoint_element.FirstChildElement(tqd::allcostaccounts)) {
    if (auto tree = numbered_tree(*list, maps)) {
      storepoint.setCostAccounts(std::move(*tree));
      return true;
    }
  }
  // The storepoint keeps its default tree; nothing of the user's is lost.
  TVX_LOG_WARN("<cost_accounts> not loaded; the default cost accounts are kept");
  return true;
}

// Fails only for versions below 0.25; a missing container is simply a library without codes.
bool load_activity_codes(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version,
                         std::vector<ActivityCode>& codes, const UserDefinedFieldLibrary& code_fields,
                         const UserDefinedFieldLibrary& value_fields, CodeValueRepairs& repairs) {
  if (version < FileFormatVersion{0, 25}) {
    TVX_LOG_ERROR("<activity_codes> not loaded");
    return false;
  }
  const tinyxml2::XMLElement* container = child_or_legacy(storepoint_element, tqd::activity_codes, tqd::activitycodes);
  if (!container) {
    return true;
  }
  // One set serves codes, their none values and their ordinary values across the whole library, so
  // a value cannot share a UUID with a code either.
  std::unordered_set<uuid, boost::hash<uuid>> seen;
  for (const tinyxml2::XMLElement* element = child_or_legacy(*container, tqd::code, tqd::actcode); element;
       element = next_code(*element)) {
    const std::string name(attribute_or_legacy(*element, tqd::name, tqd::code).value_or(""));
    const uuid code_uuid = unique_uuid(seen, stored_or_new_uuid(*element, tqd::uuid), "activity code", name);
    const uuid none_uuid =
        unique_uuid(seen, stored_or_new_uuid(*element, tqd::none_uuid), "activity code none value", name);
    ActivityCode code(name, code_uuid, none_uuid);
    for (const tinyxml2::XMLElement* value = element->FirstChildElement(tqd::value); value;
         value = value->NextSiblingElement(tqd::value)) {
      std::string value_name(attribute_or_legacy(*value, tqd::name, tqd::code).value_or(""));
      // Placeholder names are no real values: the code already has its none value, identified by
      // none_uuid.
      if (value_name.empty() || value_name == "<none>" || value_name == "<unassigned>") {
        continue;
      }
      const uuid written = stored_or_new_uuid(*value, tqd::uuid);
      const uuid value_uuid = unique_uuid(seen, written, "activity code value", name);
      // The key holds the code's UUID after its own possible replacement, and the value's UUID as
      // written. If U repeats and becomes F, the entry is {code, U} to F.
      if (value_uuid != written) {
        repairs[{code_uuid, written}] = value_uuid;
      }
      const auto color_text = attribute_text(*value, tqd::color);
      // A value the code refuses (its name or UUID is taken) brings no field
      // values either.
      if (code.addValue(ActivityCodeValue(std::move(value_name), value_uuid,
                                          color_text ? color_from_str(*color_text) : std::nullopt))) {
        // Field values are attached under the final UUID, since that is the one the value was
        // added with.
        for (auto& [field, data] : read_user_defined_values(*value, value_fields, UserDefinedValueOwner::CodeValue)) {
          code.setUserDefinedValue(value_uuid, field, std::move(data));
        }
      }
    }
    for (auto& [field, data] : read_user_defined_values(*element, code_fields, UserDefinedValueOwner::Code)) {
      code.setCodeUserDefinedValue(field, std::move(data));
    }
    codes.push_back(std::move(code));
  }
  return true;
}

} // namespace tvx
