/*
 * Converts activity data between a direct form, which points to live objects, and an indirect
 * form, which names them by UUID or, for calendars, by name. to_indirect() picks the indirect()
 * overload for the alternative held, and a compile-time check ties the two lists of alternatives
 * together index by index. to_direct() looks the references up in a project and a storepoint and
 * yields nothing where the value cannot be resolved. Equality goes by what identifies an object
 * and not by the name kept beside its UUID.
 */
#include "tvx/core/filter/indirect_data.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>

namespace tvx {

namespace {

// ---- Equality, alternative by alternative ----

constexpr double assignment_units_tolerance = 1e-7;

// Alternatives without references, and code values (whose own equality
// allows for the colour's tolerance).
template <class T>
bool same(const T& a, const T& b) {
  // The overloads below win for the types they name, so a new reference type without one would
  // land here and be compared by its own operator==.
  return a == b;
}

// The ID stored beside the UUID is left out, so references taken before and after a change of ID
// stay equal: {u, "A"} equals {u, "B"}.
bool same(const ActivityRef& a, const ActivityRef& b) { return a.uuid == b.uuid; }
bool same(const StorepointRef& a, const StorepointRef& b) { return a.uuid == b.uuid; }
bool same(const CalendarRef& a, const CalendarRef& b) { return a.name == b.name; }
bool same(const CostAccountRef& a, const CostAccountRef& b) { return a.uuid == b.uuid; }
bool same(const ResourceRef& a, const ResourceRef& b) { return a.uuid == b.uuid; }

template <class Link>
bool same(const LinkRef<Link>& a, const LinkRef<Link>& b) {
  return a.uuid == b.uuid && a.type == b.type && a.lag == b.lag;
}

bool same(const ResourceAssignmentRef& a, const ResourceAssignmentRef& b) {
  // The tolerance is absolute: units of 0.5 and 0.50000005 are equal, 0.5 and 0.500001 are not.
  // The resource's name is not compared.
  return a.activity == b.activity && a.resource == b.resource && a.fixedType == b.fixedType &&
         a.accrueAt == b.accrueAt && std::fabs(a.units - b.units) < assignment_units_tolerance;
}

template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Elements are compared by position, so [A, B] and [B, A] differ.
    if (!same(a[i], b[i])) {
      return false;
    }
  }
  return true;
}

// ---- Direct to indirect ----

template <class T>
T indirect(T value) {
  return value;
}

ActivityRef indirect(const Activity* activity) {
  // Null gives a default reference instead of no value, so the data keeps its alternative.
  if (!activity) {
    return {};
  }
  return ActivityRef{activity->getUuid(), activity->getId()};
}

StorepointRef indirect(const Storepoint* storepoint) {
  if (!storepoint) {
    return {};
  }
  return StorepointRef{storepoint->getUuid(), storepoint->getName()};
}

CalendarRef indirect(const Calendar* calendar) {
  if (!calendar) {
    return {};
  }
  return CalendarRef{calendar->name()};
}

CostAccountRef indirect(const CostAccount* account) {
  if (!account) {
    return {};
  }
  return CostAccountRef{account->uuid(), account->name()};
}

ResourceAssignmentRef indirect(const ResourceAssignment& assignment) {
  ResourceAssignmentRef ref;
  ref.activity = assignment.activity;
  // Without a resource, the reference's resource fields keep their defaults and the other fields
  // are still carried over.
  if (assignment.resource) {
    ref.resource = assignment.resource->uuid();
    ref.resourceName = assignment.resource->name();
  }
  ref.fixedType = assignment.fixedType;
  ref.units = assignment.allocation;
  ref.accrueAt = assignment.accrueAt;
  return ref;
}

ResourceRef indirect(const std::shared_ptr<Resource>& resource) {
  if (!resource) {
    return {};
  }
  return ResourceRef{resource->uuid(), resource->name()};
}

PredecessorRef indirect(const Predecessor& link) { return PredecessorRef::from(link); }
SuccessorRef indirect(const Successor& link) { return SuccessorRef::from(link); }

// Whether a list element names an object; the others are left out.
template <class T>
bool names_object(const T& element) {
  if constexpr (std::is_pointer_v<T>) {
    return element != nullptr;
  } else if constexpr (std::is_same_v<T, Predecessor> || std::is_same_v<T, Successor>) {
    return element.activity != nullptr;
  } else if constexpr (std::is_same_v<T, std::shared_ptr<Resource>>) {
    return element != nullptr;
  } else {
    // Assignments end up here, so they stay in the list even when they have no resource.
    return true;
  }
}

template <class T>
auto indirect(const std::vector<T>& list) {
  // front() is named inside decltype and never runs, so an empty list is fine.
  std::vector<decltype(indirect(list.front()))> refs;
  refs.reserve(list.size());
  for (const T& element : list) {
    // Null elements are dropped, so the result can be shorter than the list: [A, null, B] gives
    // two references.
    if (names_object(element)) {
      refs.push_back(indirect(element));
    }
  }
  return refs;
}

// Every alternative maps to the one of the same index.
template <std::size_t... I>
constexpr bool alternatives_correspond(std::index_sequence<I...>) {
  // For each index the converted direct alternative has to be exactly the indirect one at that
  // index. If the two lists get out of step there, the build stops.
  return (std::is_same_v<decltype(indirect(std::declval<std::variant_alternative_t<I, ActivityData>>())),
                         std::variant_alternative_t<I, IndirectDataAlternatives>> &&
          ...);
}
static_assert(alternatives_correspond(std::make_index_sequence<activity_data_kind_count>{}));

// ---- Indirect to direct ----

// Where references resolve.
struct ReferenceResolver {
  // Both are held by reference; the resolver is a local of to_direct() and does not outlast its
  // arguments.
  const Project& project;
  const Storepoint& storepoint;

  // Plain values resolve to a copy of themselves and cannot fail; the overloads below take the
  // reference types.
  template <class T>
  std::optional<T> operator()(const T& value) const {
    return value;
  }

  std::optional<const Activity*> operator()(const ActivityRef& ref) const {
    if (ref.uuid.is_nil()) {
      return std::nullopt;
    }
    const Activity* activity = storepoint.getActivity(ref.uuid);
    // Returned unchecked, a null pointer would sit in a filled optional and count as resolved. The
    // lookups below test for null for the same reason.
    if (!activity) {
      return std::nullopt;
    }
    return activity;
  }

  std::optional<const Storepoint*> operator()(const StorepointRef& ref) const {
    // Storepoints are looked up in the project, the other kinds in the one storepoint given.
    const Storepoint* found = ref.uuid.is_nil() ? nullptr : project.getStorepoint(ref.uuid);
    if (!found) {
      return std::nullopt;
    }
    return found;
  }

  std::optional<const Calendar*> operator()(const CalendarRef& ref) const {
    // A calendar reference carries no UUID, so the name is the key and a renamed calendar is no
    // longer found under its old one.
    const Calendar* found = ref.name.empty() ? nullptr : storepoint.getCalendar(ref.name);
    if (!found) {
      return std::nullopt;
    }
    return found;
  }

  std::optional<const CostAccount*> operator()(const CostAccountRef& ref) const {
    const CostAccount* found = ref.uuid.is_nil() ? nullptr : storepoint.costAccounts().find(ref.uuid);
    if (!found) {
      return std::nullopt;
    }
    return found;
  }

  std::optional<std::shared_ptr<Resource>> operator()(const ResourceRef& ref) const {
    std::shared_ptr<Resource> found = ref.uuid.is_nil() ? nullptr : storepoint.resources().getResource(ref.uuid);
    if (!found) {
      return std::nullopt;
    }
    return found;
  }

  std::optional<ResourceAssignment> operator()(const ResourceAssignmentRef& ref) const {
    // The resource alone decides whether an assignment resolves. Its activity is carried over
    // without a lookup, so the result does not prove that this storepoint has that activity.
    std::optional<std::shared_ptr<Resource>> resource = (*this)(ResourceRef{ref.resource, ref.resourceName});
    if (!resource) {
      return std::nullopt;
    }
    ResourceAssignment assignment;
    assignment.activity = ref.activity;
    assignment.resource = std::move(*resource);
    assignment.fixedType = ref.fixedType;
    assignment.allocation = ref.units;
    assignment.accrueAt = ref.accrueAt;
    return assignment;
  }

  template <class Link>
  std::optional<Link> operator()(const LinkRef<Link>& ref) const {
    return ref.toDirect(storepoint);
  }

  // Lists of assignments and of resources leave out what does not resolve;
  // the other lists stop at the first element that does not.
  template <class T>
  auto operator()(const std::vector<T>& refs) const {
    using Direct = typename decltype((*this)(std::declval<const T&>()))::value_type;
    using Result = std::optional<std::vector<Direct>>;
    constexpr bool leaves_out = std::is_same_v<T, ResourceAssignmentRef> || std::is_same_v<T, ResourceRef>;
    std::vector<Direct> list;
    list.reserve(refs.size());
    for (const T& ref : refs) {
      std::optional<Direct> element = (*this)(ref);
      if (element) {
        list.push_back(std::move(*element));
      } else if (!leaves_out) {
        return Result{};
      }
    }
    // A list that had references but lost all of them fails as a whole, while one that was empty
    // from the start resolves to an empty list. With three resources of which one is gone, the
    // result holds the other two.
    if (leaves_out && list.empty() && !refs.empty()) {
      return Result{};
    }
    return Result{std::move(list)};
  }
};

} // namespace

bool IndirectData::equal(const IndirectData& a, const IndirectData& b) {
  if (a.index() != b.index()) {
    return false;
  }
  return std::visit(
      [&b](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // The indexes are equal, so b holds a T as well and the pointer is not null.
        return same(value, *std::get_if<T>(&b));
      },
      static_cast<const IndirectDataAlternatives&>(a));
}

IndirectData to_indirect(ActivityData data) {
  return std::visit(
      [](auto& value) -> IndirectData {
        // The data is this function's own copy, so its value may be moved from. Naming the exact
        // type keeps the variant from choosing among convertible alternatives itself.
        auto converted = indirect(std::move(value));
        return IndirectData{std::in_place_type<decltype(converted)>, std::move(converted)};
      },
      data);
}

std::optional<IndirectData> to_indirect(std::optional<ActivityData> data) {
  if (!data) {
    return std::nullopt;
  }
  return to_indirect(std::move(*data));
}

std::optional<ActivityData> to_direct(const std::optional<IndirectData>& data, const Project& project,
                                      const Storepoint& storepoint) {
  if (!data) {
    return std::nullopt;
  }
  const ReferenceResolver resolve{project, storepoint};
  return std::visit(
      [&resolve](const auto& value) -> std::optional<ActivityData> {
        auto resolved = resolve(value);
        // An unresolved reference ends as no value, just as absent data does, so the caller cannot
        // tell the two apart.
        if (!resolved) {
          return std::nullopt;
        }
        using Direct = typename decltype(resolved)::value_type;
        return ActivityData{std::in_place_type<Direct>, std::move(*resolved)};
      },
      static_cast<const IndirectDataAlternatives&>(*data));
}

} // namespace tvx
