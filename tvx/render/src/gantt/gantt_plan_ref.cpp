#include "tvx/render/gantt/gantt_model.hpp"

#include "gantt_row_content.hpp"

#include <utility>

namespace tvx::render {

namespace {

// What keeps the plan alive for a copy or a move: the other's share, or a
// new one when the other only pointed at its model's plan.
std::shared_ptr<const GanttBuildPlan> share_of(const GanttBuildPlan* plan,
                                               std::shared_ptr<const GanttBuildPlan> shared) {
  if (plan == nullptr || shared != nullptr) {
    return shared;
  }
  return plan->shared_from_this();
}

} // namespace

GanttPlanRef::GanttPlanRef(const GanttPlanRef& other) : plan_(other.plan_), shared_(share_of(plan_, other.shared_)) {}

GanttPlanRef::GanttPlanRef(GanttPlanRef&& other) noexcept
    : plan_(std::exchange(other.plan_, nullptr)), shared_(share_of(plan_, std::move(other.shared_))) {
  other.shared_.reset();
}

GanttPlanRef& GanttPlanRef::operator=(const GanttPlanRef& other) {
  if (this != &other) {
    shared_ = share_of(other.plan_, other.shared_);
    plan_ = other.plan_;
  }
  return *this;
}

GanttPlanRef& GanttPlanRef::operator=(GanttPlanRef&& other) noexcept {
  if (this != &other) {
    shared_ = share_of(other.plan_, std::move(other.shared_));
    other.shared_.reset();
    plan_ = std::exchange(other.plan_, nullptr);
  }
  return *this;
}

GanttPlanRef::~GanttPlanRef() = default;

void GanttPlanRef::borrow(const std::shared_ptr<const GanttBuildPlan>& plan) {
  plan_ = plan.get();
  shared_.reset();
}

std::pair<const GanttBuildPlan*, std::shared_ptr<const GanttBuildPlan>> GanttPlanRef::take() {
  return {std::exchange(plan_, nullptr), std::move(shared_)};
}

} // namespace tvx::render
