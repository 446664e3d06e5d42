#pragma once

#include "tvx/core/expression/evaluation_result.hpp"
#include "tvx/core/time/span.hpp"

#include <memory>
#include <optional>

namespace tvx {

class Activity;
class ActivityExpression;
class Layout;

// One expression evaluated for many activities, as a filter, a bar or a
// column does on each pass over a layout: the context objects of the
// activities' storepoint and the layout are bound once (again when an
// activity of another storepoint comes), and the with-expressions that
// open their members are prepared once, so that an activity costs the
// evaluation of its text only. Each result is that of
// ActivityExpression::evaluate. Make one per pass over an unchanged model;
// it keeps the expression's tree, and the layout must outlive it. Not for
// use by two threads at once.
class ActivityExpressionPass {
public:
  ActivityExpressionPass(const ActivityExpression& expression, const Layout* layout);
  ~ActivityExpressionPass();
  ActivityExpressionPass(const ActivityExpressionPass&) = delete;
  ActivityExpressionPass& operator=(const ActivityExpressionPass&) = delete;

  EvaluationResult evaluate(const Activity& activity);
  // When the text names one date member of the activity alone (a bar's
  // "[Early Finish]"): what value_date gives of evaluate()'s value, set in
  // `date` without making the value, and true. False, `date` untouched, for
  // any other text and when reading fails: evaluate it then.
  bool readDate(const Activity& activity, std::optional<DateTime>& date);

private:
  struct State;
  std::unique_ptr<State> state_;
};

} // namespace tvx
