// Arbitrary bytes as an expression: the parser must give a tree or an error
// text, never a crash, a hang, a leak or an exception. A text that parses is
// then compiled in the activity context (parse and check) and evaluated for
// an activity of a small schedule shown in a Gantt layout with a baseline:
// evaluation gives a value or a non-blank error text and never throws.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/expression_parser.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// A project of two storepoints, the second updated from the first, with an
// activity in both and a Gantt layout comparing them.
struct Fixture {
  tvx::Project project;
  tvx::GanttLayout layout{tvx::generate_uuid(), "Gantt"};
  const tvx::Activity* activity = nullptr;

  Fixture() {
    tvx::Storepoint* baseline = project.createStorepoint("Baseline", true);
    tvx::Storepoint* current = project.createStorepoint("Update", true);
    current->setParentUuid(baseline->getUuid());
    tvx::Activity* own = current->createActivity(tvx::Activity("A100", current));
    own->setEarlyStart(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 4)));
    own->setOriginalDurationValue(tvx::BaseSpan{5, tvx::BaseUnit::Days});
    tvx::Activity counterpart = *own;
    counterpart.setStorepoint(baseline);
    baseline->createActivity(std::move(counterpart));
    layout.setStorepoint(current);
    layout.setBaseline(baseline);
    activity = own;
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  static Fixture fixture;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tvx::ExpressionParseResult result = tvx::parse_expression(text);
  // A tree has a root; an error is never a blank text.
  if (const auto* root = std::get_if<std::unique_ptr<tvx::AstNode>>(&result)) {
    if (!*root) {
      std::abort();
    }
  } else if (std::get<std::string>(result).empty()) {
    std::abort();
  }
  if (result.index() != 0) {
    return 0;
  }

  const tvx::ActivityExpressionResult compiled = tvx::compile_activity_expression(text);
  if (const auto* expression = std::get_if<tvx::ActivityExpression>(&compiled)) {
    const tvx::EvaluationResult value = expression->evaluate(*fixture.activity, &fixture.layout);
    if (const auto* error = std::get_if<tvx::EvaluationError>(&value); error && error->message.empty()) {
      std::abort();
    }
  }
  return 0;
}
