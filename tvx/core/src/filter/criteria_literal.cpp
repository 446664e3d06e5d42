/*
 * Turns the literals stored in criteria, which name objects by uuid or name, into values that
 * point at the live objects of a project and storepoint. A visitor has one overload per kind of
 * reference and a template for values that need no lookup. Within a filter pass the result comes
 * from the pass; otherwise the literal is resolved anew at each call. Activities that cannot be
 * found are collected during the visit and logged by the caller.
 */
#include "tvx/core/filter/criteria_literal.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <type_traits>

namespace tvx {

namespace {

// Resolves one literal, noting the activities it misses.
struct LiteralResolver {
  const Project* project;
  const Storepoint* storepoint;
  // Refers to the list inside the ResolvedLiteral being filled, so the resolver must not outlive
  // that.
  std::vector<boost::uuids::uuid>& missing;

  const Activity* activity(const boost::uuids::uuid& uuid) const {
    const Activity* found = storepoint ? storepoint->findActivity(uuid) : nullptr;
    if (!found) {
      missing.push_back(uuid);
    }
    return found;
  }

  // A nil uuid or an absent storepoint gives null, and unlike a missed activity this is not noted
  // in missing.
  std::shared_ptr<Resource> resource(const boost::uuids::uuid& uuid) const {
    return uuid.is_nil() || !storepoint ? nullptr : storepoint->resources().getResource(uuid);
  }

  // Only the resource is looked up; the activity stays a uuid, and the list overload below checks
  // it itself.
  std::optional<ResourceAssignment> assignment(const ResourceAssignmentRef& ref) const {
    std::shared_ptr<Resource> found = resource(ref.resource);
    if (!found) {
      return std::nullopt;
    }
    return ResourceAssignment{ref.activity, std::move(found), ref.fixedType, ref.units, ref.accrueAt};
  }

  template <class Link>
  std::optional<Link> link(const LinkRef<Link>& ref) const {
    const Activity* other = storepoint ? storepoint->findActivity(ref.uuid) : nullptr;
    if (!other) {
      missing.push_back(ref.uuid);
      return std::nullopt;
    }
    return Link{other, ref.type, ref.lag, ref.driving};
  }

  std::optional<ActivityData> operator()(const ActivityRef& ref) const {
    const Activity* found = activity(ref.uuid);
    return found ? std::optional<ActivityData>(found) : std::nullopt;
  }

  std::optional<ActivityData> operator()(const StorepointRef& ref) const {
    // Storepoints are looked up in the project, so this works without a current storepoint.
    const Storepoint* found = project && !ref.uuid.is_nil() ? project->getStorepoint(ref.uuid) : nullptr;
    return found ? std::optional<ActivityData>(found) : std::nullopt;
  }

  std::optional<ActivityData> operator()(const CalendarRef& ref) const {
    const Calendar* found = ref.name.empty() || !storepoint ? nullptr : storepoint->getCalendar(ref.name);
    return found ? std::optional<ActivityData>(found) : std::nullopt;
  }

  std::optional<ActivityData> operator()(const CostAccountRef& ref) const {
    const CostAccount* found = ref.uuid.is_nil() || !storepoint ? nullptr : storepoint->costAccounts().find(ref.uuid);
    return found ? std::optional<ActivityData>(found) : std::nullopt;
  }

  std::optional<ActivityData> operator()(const ResourceAssignmentRef& ref) const {
    std::optional<ResourceAssignment> found = assignment(ref);
    return found ? std::optional<ActivityData>(std::move(*found)) : std::nullopt;
  }

  // Activities not found are dropped. Three refs with one found give a list of one, two refs with
  // none found give no value, and an empty list stays an empty list.
  std::optional<ActivityData> operator()(const std::vector<ActivityRef>& refs) const {
    std::vector<const Activity*> found;
    for (const ActivityRef& ref : refs) {
      if (const Activity* a = activity(ref.uuid)) {
        found.push_back(a);
      }
    }
    return refs.empty() || !found.empty() ? std::optional<ActivityData>(std::move(found)) : std::nullopt;
  }

  // Unlike the activity list, this gives a value even when no link is found: two missed links give
  // an empty list, not nullopt.
  template <class Link>
  std::optional<ActivityData> operator()(const std::vector<LinkRef<Link>>& refs) const {
    std::vector<Link> found;
    for (const LinkRef<Link>& ref : refs) {
      if (std::optional<Link> l = link(ref)) {
        found.push_back(*l);
      }
    }
    return ActivityData(std::move(found));
  }

  // All or nothing: one assignment whose resource or activity is gone voids the whole list.
  std::optional<ActivityData> operator()(const std::vector<ResourceAssignmentRef>& refs) const {
    std::vector<ResourceAssignment> found;
    for (const ResourceAssignmentRef& ref : refs) {
      std::optional<ResourceAssignment> a = assignment(ref);
      // The test of a must come first. Without a storepoint a is always empty, so the pointer is
      // not dereferenced.
      if (!a || !storepoint->findActivity(ref.activity)) {
        return std::nullopt;
      }
      found.push_back(std::move(*a));
    }
    return ActivityData(std::move(found));
  }

  // Follows the rule of the activity list: partial finds are kept, but a non-empty list with no
  // find gives no value.
  std::optional<ActivityData> operator()(const std::vector<ResourceRef>& refs) const {
    std::vector<std::shared_ptr<Resource>> found;
    for (const ResourceRef& ref : refs) {
      if (std::shared_ptr<Resource> r = resource(ref.uuid)) {
        found.push_back(std::move(r));
      }
    }
    return refs.empty() || !found.empty() ? std::optional<ActivityData>(std::move(found)) : std::nullopt;
  }

  // Plain values and code values.
  template <class T>
  std::optional<ActivityData> operator()(const T& value) const {
    // Naming T picks exactly that alternative, where a plain conversion could settle on another.
    return ActivityData(std::in_place_type<T>, value);
  }
};

void log_missing(const std::vector<boost::uuids::uuid>& missing) {
  for (const boost::uuids::uuid& uuid : missing) {
    TVX_LOG_WARN("Invalid Activity requested \"{}\"", cached_uuid_to_string(uuid));
  }
}

} // namespace

ResolvedLiteral resolve_literal(const IndirectData& literal, const Project* project, const Storepoint* storepoint) {
  ResolvedLiteral resolved;
  // The cast hands std::visit the variant that IndirectData is built on.
  resolved.value = std::visit(LiteralResolver{project, storepoint, resolved.missingActivities},
                              static_cast<const IndirectDataAlternatives&>(literal));
  return resolved;
}

// Gives the caller a value of its own, copied from the pass when there is one. A literal that
// resolves to nothing gives nullopt.
std::optional<ActivityData> resolve_criteria_literal(const IndirectData& literal, const DataContext& context) {
  if (const std::optional<ActivityData>* kept = kept_criteria_literal(literal, context)) {
    return *kept;
  }
  ResolvedLiteral resolved = resolve_literal(literal, context.project, context.storepoint);
  log_missing(resolved.missingActivities);
  return std::move(resolved.value);
}

// There are two kinds of nothing here: a null pointer means there is no filter pass, while a
// pointer to an empty optional means the literal was resolved and found nothing. The value belongs
// to the result the pass hands out, so the pointer is good only as long as that is.
const std::optional<ActivityData>* kept_criteria_literal(const IndirectData& literal, const DataContext& context) {
  if (!context.filterPass) {
    return nullptr;
  }
  const ResolvedLiteral& resolved = context.filterPass->resolved(literal, context.project, context.storepoint);
  // Runs at each call, so a literal with a missing activity is logged each time it is asked for.
  log_missing(resolved.missingActivities);
  return &resolved.value;
}

} // namespace tvx
