#pragma once

#include "tvx/core/activity_data/data_context.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace tvx {

class Activity;
class Criteria;
class Layout;
class Project;
class Storepoint;

// A criterion that could not decide: a fixed message of the program (not
// owned) and the criterion whose rule produced it (not owned).
struct CriteriaError {
  std::string_view message;
  const Criteria* criteria = nullptr;

  friend bool operator==(const CriteriaError&, const CriteriaError&) = default;
};

// The outcome of a criterion for one activity: the pass flag (0) or an
// error (1).
using CriteriaResult = std::variant<bool, CriteriaError>;

// A node of a filter's criteria tree. Nodes do not change once built (apart
// from a new container receiving its children); they copy themselves deeply
// and compare structurally. Errors are results, never exceptions.
class Criteria {
public:
  Criteria() = default;
  virtual ~Criteria();

  // A deep copy of the node and everything below it.
  virtual std::unique_ptr<Criteria> clone() const = 0;
  // The node's outcome for the activity. The context names the project,
  // storepoint and layout; the node sets its own copy's activity.
  virtual CriteriaResult passes(const Activity& activity, const DataContext& context) const = 0;
  // Same kind with equal contents.
  virtual bool equals(const Criteria& other) const = 0;
  // The node's one line in the filter dialogs (children are not included):
  // dates by the layout's date format, codes, user-defined fields and
  // resources named as the storepoint knows them.
  virtual std::string humanReadableString(const Layout& layout, const Storepoint& storepoint,
                                          const Project& project) const = 0;

protected:
  Criteria(const Criteria&) = default;
  Criteria& operator=(const Criteria&) = default;
};

} // namespace tvx
