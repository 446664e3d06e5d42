/*
 * Checks the set of bars that default_gantt_bars builds for a project: their order, visibility,
 * filters, end points, labels and brushes. Each test starts with a new Project and passes it to
 * the function, which looks up the filters it needs by name and adds the missing ones to that
 * project. The bars hold pointers to the project's filters, so the project has to outlive them.
 * Single bars are then found by name and compared field by field.
 */
#include "tvx/core/layout/default_gantt_bars.hpp"

#include "tvx/core/project/project.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {
namespace {

// The order matters: the first test compares the names index by index and expects the first three
// bars to be hidden.
const std::vector<std::string> gantt_bar_names{"Finish Slippage", "Start Slippage", "Float", "Negative Float",
                                         "Open Finish Task", "Open Start Task", "Hammock", "Remaining",
                                         "Remaining (unscheduled)", "In-Progress", "Completed", "Milestone",
                                         "Flag", "Constraint Date"};

// Returns a reference into the given vector, so the caller must keep that vector alive. An unknown
// name throws, which fails the test with the name in the message.
const Bar& bar_named(const std::vector<Bar>& bars, const std::string& name) {
  for (const Bar& bar : bars) {
    if (bar.name == name) {
      return bar;
    }
  }
  throw std::runtime_error("no bar " + name);
}

TEST(DefaultGanttBars, FourteenBarsOnTheProjectsFilters) {
  Project project;
  const std::vector<Bar> bars = default_gantt_bars(project);
  // Has to end the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(bars.size(), gantt_bar_names.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    EXPECT_EQ(bars[i].name, gantt_bar_names[i]);
    EXPECT_EQ(bars[i].visible, i < 3 ? 0 : 1) << bars[i].name;
    ASSERT_NE(bars[i].filter, nullptr);
    // Looking up the uuid must lead back to the same address, which shows that the bar points at
    // the project's own filter and not at a copy.
    EXPECT_EQ(project.getFilter(bars[i].filter->getUuid()), bars[i].filter) << bars[i].name;
  }
  // Only the filters the bars need were copied in, each once.
  EXPECT_EQ(project.filters().size(), 12u);
  // Two bars share the one filter "All", which is part of why twelve filters are enough for
  // fourteen bars.
  EXPECT_EQ(bar_named(bars, "Finish Slippage").filter, project.getFilterByName("All"));
  EXPECT_EQ(bar_named(bars, "Constraint Date").filter, project.getFilterByName("All"));
}

TEST(DefaultGanttBars, UsesTheProjectsOwnFilterByName) {
  Project project;
  // Added before the bars are built, so that the name is already taken when they look for it.
  project.addFilter(std::make_unique<Filter>("Spans"));
  const Filter* spans = project.getFilterByName("Spans");
  const std::vector<Bar> bars = default_gantt_bars(project);
  EXPECT_EQ(bar_named(bars, "Completed").filter, spans);
  // The new filter has no criteria. It would have some if the default of the same name had been
  // written over it.
  EXPECT_EQ(spans->criteria(), nullptr) << "the project's filter is used as it is";
  EXPECT_NE(project.getFilterByName("Flags"), nullptr) << "a missing filter is copied from the defaults";
}

TEST(DefaultGanttBars, RemainingBar) {
  Project project;
  const std::vector<Bar> bars = default_gantt_bars(project);
  const Bar& remaining = bar_named(bars, "Remaining");
  EXPECT_EQ(remaining.comparison_template, 1);
  EXPECT_EQ(remaining.height, 10);
  EXPECT_EQ(remaining.style, BarStyle::Bar);
  // Brushes compare by kind and by exact colour, so the components must be the same float literals
  // as in the defaults.
  EXPECT_EQ(remaining.brush, (Brush{SolidBrush{Color{0.404f, 1.0f, 0.0f, 1.0f}}}));
  EXPECT_EQ(remaining.color_overrides, ColorOverrides::CriticalAndCode);
  ASSERT_EQ(remaining.labels.size(), 1u);
  EXPECT_EQ(remaining.labels[0].expression.source(), "[Description]");
  EXPECT_EQ(remaining.labels[0].position, BarLabelPosition::MiddleRight);
  EXPECT_EQ(remaining.labels[0].draw_condition, 1);
  EXPECT_EQ(remaining.labels[0].font, Font("Segoe UI", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false));
  // Both ends are optional, and the lines below dereference them.
  ASSERT_TRUE(remaining.start && remaining.finish);
  EXPECT_EQ(remaining.start->expression.source(), "[Remaining Early Start]");
  // Compared as a list, so the order of the targets counts: the duration comes first, then the
  // date.
  EXPECT_EQ(remaining.start->targets,
            (std::vector<BarTarget>{WorkingDurationTarget{ActivityDataTarget::RemainingDuration},
                                    DateTarget{ActivityDataTarget::RemainingCurrentStart}}));
  EXPECT_EQ(remaining.start->relatable, Relatable::Yes);
  // The finish reads the plain early finish, while the start has a field of its own for the
  // remaining part.
  EXPECT_EQ(remaining.finish->expression.source(), "[Early Finish]");
  EXPECT_EQ(remaining.finish->targets,
            (std::vector<BarTarget>{WorkingDurationTarget{ActivityDataTarget::RemainingDuration},
                                    DateTarget{ActivityDataTarget::CurrentFinish}}));
}

TEST(DefaultGanttBars, PointOnlyBars) {
  Project project;
  const std::vector<Bar> bars = default_gantt_bars(project);
  const Bar& openFinish = bar_named(bars, "Open Finish Task");
  // A bar may have one end only; here the start is absent, and for the constraint date below it is
  // the finish.
  EXPECT_FALSE(openFinish.start);
  EXPECT_EQ(openFinish.finish->endpoint_style, EndpointStyle::RightHalfCircle);
  const Bar& milestone = bar_named(bars, "Milestone");
  EXPECT_EQ(milestone.style, BarStyle::None);
  EXPECT_EQ(milestone.start->endpoint_style, EndpointStyle::TriangleUp);
  EXPECT_EQ(milestone.finish->endpoint_style, EndpointStyle::TriangleDown);
  // With the bar style None, the colour is checked on the end point. Brush and overrides equal
  // those of the Remaining bar.
  EXPECT_EQ(milestone.start->brush, (Brush{SolidBrush{Color{0.404f, 1.0f, 0.0f, 1.0f}}}));
  EXPECT_EQ(milestone.start->color_overrides, ColorOverrides::CriticalAndCode);
  const Bar& constraint = bar_named(bars, "Constraint Date");
  EXPECT_FALSE(constraint.finish);
  EXPECT_EQ(constraint.start->brush, (Brush{SolidBrush{Color{0.0f, 0.0f, 0.0f, 1.0f}}}));
  EXPECT_EQ(bar_named(bars, "In-Progress").finish->expression.source(), "[Data Date]");
  // The prefix makes the expression read the finish from the baseline instead of the current
  // storepoint.
  EXPECT_EQ(bar_named(bars, "Finish Slippage").start->expression.source(), "Baseline.[Current Finish]");
  EXPECT_EQ(bar_named(bars, "Finish Slippage").brush,
            (Brush{HatchBrush{26, Color{1.0f, 1.0f, 1.0f, 1.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}}}));
}

} // namespace
} // namespace tvx
