/*
 * Keeps a tree of rolled-up groups, where each node is a code and value pair with a flag and child
 * nodes. The tree is filled from nested XML by deserialize or grown by rollUp, and written back by
 * serialize. The path methods expect the first pair of the path to name the node they are called
 * on, then pass the rest to the matching child. rolled_up_group_paths turns the flagged nodes into
 * group paths by resolving their UUIDs against a storepoint.
 */
#include "tvx/convert/project_file/rolled_up_values.hpp"

#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/algorithm/string/predicate.hpp>

#include <tinyxml2.h>

#include <algorithm>

namespace tvx {
namespace {

boost::uuids::uuid uuid_or_nil(std::string_view text) {
  return uuid_from_string(text).value_or(boost::uuids::uuid{});
}

// The group path entry of one level; none when the storepoint lacks the
// code or the value.
std::optional<GroupPathEntry> path_entry(const RolledUpValue& node, const Storepoint* storepoint) {
  const ActivityCode* code = storepoint ? storepoint->findActivityCode(node.code()) : nullptr;
  const ActivityCodeValue* value = code ? code->getValue(node.value()) : nullptr;
  // One test covers three cases: no storepoint, an unknown code, and a code without this value.
  if (!value) {
    TVX_LOG_INFO("Rolled up group of code value '{}' of code '{}' not found", cached_uuid_to_string(node.value()),
                 cached_uuid_to_string(node.code()));
    TVX_LOG_ERROR("Rolled up group of an unknown code value dropped");
    return std::nullopt;
  }
  return GroupPathEntry{IndirectData{*value}, ActivityDataTag{CodeAssignmentTag{node.code()}}};
}

// Depth first, each node before its children; `usable` is false below a
// node whose entry could not be made.
void collect_paths(const RolledUpValue& node, const Storepoint* storepoint, GroupPath& current, bool usable,
                   std::vector<GroupPath>& paths) {
  for (const RolledUpValue& child : node.children()) {
    // Below an unresolved node nothing is looked up any more, so one unknown group is logged once
    // and not again for each of its descendants.
    std::optional<GroupPathEntry> entry = usable ? path_entry(child, storepoint) : std::nullopt;
    const bool child_usable = entry.has_value();
    // The placeholder keeps the push and the pop_back balanced. It cannot reach the result,
    // because a path is copied only while the whole chain above it was resolved.
    current.push_back(entry.value_or(GroupPathEntry{}));
    if (child_usable && child.isRolledUp()) {
      paths.push_back(current);
    }
    collect_paths(child, storepoint, current, child_usable, paths);
    current.pop_back();
  }
}

} // namespace

RolledUpValue::RolledUpValue(const boost::uuids::uuid& code, const boost::uuids::uuid& value, bool rolledUp)
    : code_(code), value_(value), rolledUp_(rolledUp) {}

// Appends to the children already held and does not clear them, so call it on a fresh node. The
// node's own code, value and flag stay as they are; only its descendants are read.
void RolledUpValue::deserialize(const tinyxml2::XMLElement& element, const CodeLookup& lookup) {
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(tqd::rolledup); child;
       child = child->NextSiblingElement(tqd::rolledup)) {
    const auto flag = attribute_text(*child, tqd::rolledup);
    // Only "true", in whatever case, sets the flag; a missing attribute or a text such as "1"
    // leaves the group not rolled up.
    const bool rolledUp = flag && boost::algorithm::iequals(*flag, "true");
    const auto code_uuid = attribute_text(*child, tqd::code_uuid);
    const auto value_uuid = attribute_text(*child, tqd::value_uuid);
    RolledUpValue node;
    if (code_uuid && value_uuid) {
      node = RolledUpValue(uuid_or_nil(*code_uuid), uuid_or_nil(*value_uuid), rolledUp);
    } else {
      // Without both UUIDs the pair is found by name through the lookup. The node then stores the
      // UUIDs found, so serialize writes UUIDs even for a tree that was read by names.
      const std::string_view code_name = attribute_text(*child, tqd::code).value_or("");
      const std::string_view value_name = attribute_text(*child, tqd::value).value_or("");
      const ActivityCode* code = lookup ? lookup(code_name) : nullptr;
      if (!code) {
        TVX_LOG_INFO("Could not lookup code '{}' during rolled up deserialization", code_name);
        TVX_LOG_ERROR("Could not lookup code during rolled up deserialization");
        // Skips the child together with everything nested in it; its siblings are still read.
        continue;
      }
      const auto value = std::find_if(code->values().begin(), code->values().end(),
                                      [&](const ActivityCodeValue& v) { return v.name() == value_name; });
      if (value == code->values().end()) {
        TVX_LOG_INFO("Could not lookup code value '{}' within code '{}' during rolled up deserialization",
                     value_name, code_name);
        TVX_LOG_ERROR("Could not lookup code value within code during rolled up deserialization");
        continue;
      }
      node = RolledUpValue(code->uuid(), value->uuid(), rolledUp);
    }
    // The recursion fills the node before it is moved into the list, so the subtree moves along
    // with it.
    node.deserialize(*child, lookup);
    children_.push_back(std::move(node));
  }
}

// Returns the parent it was given, not the new element. The element has to come from the parent's
// own document, which tinyxml2 requires for inserting it.
tinyxml2::XMLElement& RolledUpValue::serialize(tinyxml2::XMLElement& parent) const {
  tinyxml2::XMLElement* element = parent.GetDocument()->NewElement(tqd::rolledup);
  element->SetAttribute(tqd::code_uuid, cached_uuid_to_string(code_).c_str());
  element->SetAttribute(tqd::value_uuid, cached_uuid_to_string(value_).c_str());
  element->SetAttribute(tqd::rolledup, rolledUp_ ? "true" : "false");
  for (const RolledUpValue& child : children_) {
    child.serialize(*element);
  }
  parent.InsertEndChild(element);
  return parent;
}

// An empty path matches nothing and logs both errors. Code and value are compared separately so
// that the log tells which of them differs.
bool RolledUpValue::matches(CodeValuePath path) const {
  const bool code = !path.empty() && path.front().first == code_;
  const bool value = !path.empty() && path.front().second == value_;
  if (!code) {
    TVX_LOG_ERROR("First code of rolled up code value chain does not match");
  }
  if (!value) {
    TVX_LOG_ERROR("First value of rolled up code value chain does not match");
  }
  return code && value;
}

// The pointer goes into children_, so adding or erasing a child can make it invalid.
RolledUpValue* RolledUpValue::child(const std::pair<boost::uuids::uuid, boost::uuids::uuid>& key) {
  const auto found = std::find_if(children_.begin(), children_.end(), [&key](const RolledUpValue& node) {
    return node.code_ == key.first && node.value_ == key.second;
  });
  return found == children_.end() ? nullptr : &*found;
}

// Missing nodes are created on the way, unflagged, and only the last one is flagged. On a node A
// without children, the path A, B, C creates B and C and sets the flag of C alone.
bool RolledUpValue::rollUp(CodeValuePath path) {
  if (!matches(path)) {
    return false;
  }
  if (path.size() == 1) {
    rolledUp_ = true;
    return true;
  }
  const CodeValuePath rest = path.subspan(1);
  RolledUpValue* next = child(rest.front());
  if (!next) {
    children_.emplace_back(rest.front().first, rest.front().second, false);
    // Taken after the insertion, since growing the vector may move its nodes.
    next = &children_.back();
  }
  return next->rollUp(rest);
}

bool RolledUpValue::rolledUp(CodeValuePath path) const {
  if (!matches(path)) {
    return false;
  }
  if (path.size() == 1) {
    return rolledUp_;
  }
  const CodeValuePath rest = path.subspan(1);
  const auto found = std::find_if(children_.begin(), children_.end(), [&rest](const RolledUpValue& node) {
    return node.code_ == rest.front().first && node.value_ == rest.front().second;
  });
  return found != children_.end() && found->rolledUp(rest);
}

// A node does not clear its own flag: it reports to its parent, which clears and, if no children
// are left, erases it. So a path of one pair changes nothing. For R, A, B with B flagged and no
// other nodes, B reports true and is erased, A is then empty and is erased too, and R returns
// true. The result means "no children left here": it is also false when the target was cleared but
// other children remain.
bool RolledUpValue::unroll(CodeValuePath path) {
  if (!matches(path)) {
    return false;
  }
  if (path.size() == 1) {
    return rolledUp_;
  }
  const CodeValuePath rest = path.subspan(1);
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->code_ != rest.front().first || it->value_ != rest.front().second || !it->unroll(rest)) {
      continue;
    }
    it->rolledUp_ = false;
    if (it->children_.empty()) {
      // Erasing invalidates the iterator, so the loop must be left right after it.
      children_.erase(it);
    }
    return children_.empty();
  }
  return false;
}

std::vector<GroupPath> rolled_up_group_paths(const RolledUpValue& root, const Storepoint* storepoint) {
  std::vector<GroupPath> paths;
  GroupPath current;
  // The walk starts at the root's children, so the root is neither resolved nor part of a path.
  // Without a storepoint the result is empty.
  collect_paths(root, storepoint, current, true, paths);
  return paths;
}

} // namespace tvx
