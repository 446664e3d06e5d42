/*
 * Checks how bar groups of older files become bars: the name of a group decides its filter, points
 * and colour overrides, while its parts decide height, style, endpoints and labels. The first
 * tests convert hand-built groups against a list of candidate filters, the middle ones check the
 * fixed sets of filters and network bars, and the last read XML through read_layout, where
 * parsing, conversion and the adding of filters to the project come together. Bars point at their
 * filters instead of holding them, so whatever owns the filters has to outlive the use of the
 * bars.
 */
#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/legacy_bar_conversion.hpp"
#include "tvx/convert/project_file/legacy_default_bars.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/layout/bar_expression.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"

#include "timescaling_xml.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <set>

namespace tvx {
namespace {

using testing::read_layout;

// A dash stands for a missing point, so the tables below can describe it with a plain string and
// tell it from a point with an empty expression.
std::string source_of(const std::optional<BarPoint>& point) { return point ? point->expression.source() : "-"; }

TEST(LegacyBarConversion, NameWordsChooseFilterPointsAndOverrides) {
  struct Case {
    const char* name;
    const char* filter;
    const char* start;
    const char* finish;
    ColorOverrides overrides;
    Relatable relatable;
  };
  // After a comparison prefix the same words give other results. "Bar Activity" then starts at
  // [Current Start] instead of [Remaining Current Start], loses its colour overrides and is no
  // longer relatable. "Completed Activity" has no points there on its own, but gets both once
  // "Hammock" follows, still with the filter "All".
  const Case cases[] = {
      {"Bar Activity", "Tasks", "[Remaining Current Start]", "[Current Finish]", ColorOverrides::CriticalAndCode,
       Relatable::Yes},
      {"Start Milestone", "Start Milestones", "[Current Start]", "-", ColorOverrides::CriticalAndCode, Relatable::Yes},
      {"Finish Milestone", "Finish Milestones", "-", "[Current Finish]", ColorOverrides::CriticalAndCode,
       Relatable::Yes},
      {"Completed Activity", "All", "[Actual Start]", "[Completed Finish]", ColorOverrides::None, Relatable::Yes},
      {"Start Flag", "Start Flags", "[Current Start]", "-", ColorOverrides::CriticalAndCode, Relatable::Yes},
      {"Finish Flag", "Finish Flags", "-", "[Current Finish]", ColorOverrides::CriticalAndCode, Relatable::Yes},
      {"Hammock", "Hammocks", "[Remaining Current Start]", "[Current Finish]", ColorOverrides::CriticalAndCode,
       Relatable::ToOnly},
      {"Something else", "All", "-", "-", ColorOverrides::None, Relatable::No},
      {"Baseline (comparison) Bar Activity", "Tasks", "[Current Start]", "[Current Finish]", ColorOverrides::None,
       Relatable::No},
      {"Baseline (comparison) Completed Activity Hammock", "All", "[Current Start]", "[Current Finish]",
       ColorOverrides::None, Relatable::No},
      {"Baseline (comparison) Completed Activity", "All", "-", "-", ColorOverrides::None, Relatable::No},
  };
  const std::vector<Filter> candidates = legacy_bar_candidate_filters();
  for (const Case& c : cases) {
    LegacyBarGroup group;
    group.name = c.name;
    // The list of comparisons is empty, so the prefix in the name is enough to change the points
    // and overrides, even when it matches no comparison.
    const auto [filter, bar] = legacy_bar_to_bar(group, {}, candidates);
    ASSERT_NE(filter, nullptr) << c.name;
    EXPECT_EQ(filter->getName(), c.filter) << c.name;
    EXPECT_EQ(bar.filter, filter);
    EXPECT_EQ(source_of(bar.start), c.start) << c.name;
    EXPECT_EQ(source_of(bar.finish), c.finish) << c.name;
    EXPECT_EQ(bar.color_overrides, c.overrides) << c.name;
    // Relatable belongs to a point, not to the bar. For rows with neither a start nor a finish
    // this column is therefore not compared.
    for (const auto& point : {bar.start, bar.finish}) {
      if (point) {
        EXPECT_EQ(point->relatable, c.relatable) << c.name;
      }
    }
    EXPECT_EQ(bar.visible, 1);
    EXPECT_EQ(bar.comparison_template, 1);
    EXPECT_EQ(bar.row, 1);
  }
}

TEST(LegacyBarConversion, ComparisonNamesPickTheComparedStorepoint) {
  const boost::uuids::uuid baseline = generate_uuid();
  const boost::uuids::uuid other = generate_uuid();
  const std::vector<Comparison> comparisons{{other, {}, "A (comparison) B"}, {baseline, {}, "Baseline"}};
  struct Case {
    const char* name;
    BarStorepointFilter expected;
  };
  // The name looked up is the text before the last marker, so "A (comparison) B (comparison) Start
  // Milestone" finds the comparison called "A (comparison) B". An unknown name such as "Target"
  // gives the nil UUID, not the active storepoint. Without a space before the marker, the name
  // does not count as a comparison at all.
  const Case cases[] = {
      {"Baseline (comparison) Bar Activity", baseline},
      {"A (comparison) B (comparison) Start Milestone", other},
      {"Target (comparison) Bar Activity", boost::uuids::nil_uuid()},
      {"Baseline(comparison) Bar Activity", ActiveStorepoint{}},
      {"Bar Activity", ActiveStorepoint{}},
  };
  const std::vector<Filter> candidates = legacy_bar_candidate_filters();
  for (const Case& c : cases) {
    LegacyBarGroup group;
    group.name = c.name;
    EXPECT_EQ(legacy_bar_to_bar(group, comparisons, candidates).second.storepoint_filter, c.expected) << c.name;
  }
}

TEST(LegacyBarConversion, HeightStyleEndsAndLabels) {
  LegacyBarGroup group;
  group.name = "Bar Activity";
  group.center.kind = 1;
  group.center.height = 10;
  group.center.non_work = 1;
  group.left.kind = 1;
  group.left.width = 11;
  group.left.height = 13;
  group.left.shape = 2;
  group.right.kind = 2;
  group.right.shape = 2;
  group.right.width = 12.5;
  // The texts are an array indexed by slot, hence the cast. Only two slots are filled, and the
  // unfilled ones produce no label.
  group.texts[static_cast<std::size_t>(LegacyBarTextSlot::TopCenter)].expression =
      activity_expression_if_valid(bar_expression_from_string("[Id]"));
  group.texts[static_cast<std::size_t>(LegacyBarTextSlot::BottomRight)].expression =
      activity_expression_if_valid(bar_expression_from_string("[Description]"));
  const std::vector<Filter> candidates = legacy_bar_candidate_filters();
  const Bar bar = legacy_bar_to_bar(group, {}, candidates).second;
  // The height is the largest of the parts that count: the centre has 10 and the left end 11 by
  // 13, so 13 wins.
  EXPECT_EQ(bar.height, 13);
  EXPECT_EQ(bar.style, BarStyle::NeckedBar);
  ASSERT_TRUE(bar.start && bar.finish);
  // Both ends have shape 2, but only the left one, of kind 1, shows it; kind 2 on the right leads
  // to no endpoint style.
  EXPECT_EQ(bar.start->endpoint_style, EndpointStyle::TriangleUp);
  EXPECT_EQ(bar.finish->endpoint_style, EndpointStyle::None);
  ASSERT_EQ(bar.labels.size(), 2U);
  EXPECT_EQ(bar.labels[0].position, BarLabelPosition::TopBarCenter);
  EXPECT_EQ(bar.labels[1].position, BarLabelPosition::BottomRight);
  EXPECT_EQ(bar.labels[1].draw_condition, 1);

  // The same group is changed step by step, so each later conversion sees the earlier changes as
  // well. With both ends at kind 0 their sizes no longer count and the height falls back to the
  // centre's 10; with non_work at 0 the neck goes too.
  group.left.kind = 0;
  group.right.kind = 0;
  group.center.non_work = 0;
  const Bar plain = legacy_bar_to_bar(group, {}, candidates).second;
  EXPECT_EQ(plain.height, 10);
  EXPECT_EQ(plain.style, BarStyle::Bar);
  group.right.kind = 1;
  EXPECT_EQ(legacy_bar_to_bar(group, {}, candidates).second.height, 13); // 12.5 rounds away from zero
  // The right end is still of kind 1 here, yet the style becomes None: the style follows the
  // centre part alone.
  group.center.kind = 0;
  EXPECT_EQ(legacy_bar_to_bar(group, {}, candidates).second.style, BarStyle::None);
}

TEST(LegacyFilters, SevenFiltersByActivityType) {
  const auto filters = legacy_filters();
  const std::vector<std::string> names{"Tasks", "Start Milestones", "Finish Milestones", "Start Flags",
                                       "Finish Flags", "Hammocks", "All"};
  ASSERT_EQ(filters.size(), names.size());
  std::set<boost::uuids::uuid> uuids;
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(filters[i]->getName(), names[i]);
    uuids.insert(filters[i]->getUuid());
    // Casting a null pointer gives null, so the assertion below catches a filter without criteria
    // as well as one whose root is not a container.
    const auto* root = dynamic_cast<const ContainerCriteria*>(filters[i]->criteria());
    ASSERT_NE(root, nullptr);
    // The first six filters have one condition under the root. The last, "All", has none.
    EXPECT_EQ(root->children().size(), i + 1 < names.size() ? 1U : 0U);
  }
  // A set drops duplicates, so equal sizes mean that no two filters share a UUID.
  EXPECT_EQ(uuids.size(), names.size());
  const std::vector<Filter> candidates = legacy_bar_candidate_filters();
  std::vector<std::string> added;
  // The first 18 candidates are passed over and the four after them are compared, so the list must
  // hold exactly 22. With fewer than 18 the loop would not run and the comparison below would fail
  // on an empty list.
  for (std::size_t i = 18; i < candidates.size(); ++i) {
    added.push_back(candidates[i].getName());
  }
  EXPECT_EQ(added, (std::vector<std::string>{"Start Milestones", "Finish Milestones", "Start Flags", "Finish Flags"}));
}

TEST(LegacyNetworkBars, EmptyProjectGetsItsOwnSharedFilters) {
  Project project;
  const LegacyNetworkBars set = legacy_network_bars(project);
  std::vector<std::string> created;
  for (const auto& filter : set.filters) {
    created.push_back(filter->getName());
  }
  // Eight filters serve nine bars: they appear in the order in which the bars first need them, and
  // "Constraint Date", the ninth, reuses the "All" already made for "Completed".
  EXPECT_EQ(created, (std::vector<std::string>{"Positive Float", "Negative Float", "Tasks", "Tasks (unscheduled)",
                                               "All", "Milestones", "Flags", "Hammocks"}));
  std::vector<std::string> bars;
  for (const Bar& bar : set.bars) {
    bars.push_back(bar.name);
    EXPECT_EQ(bar.visible, bar.name == "Float" ? 0 : 1) << bar.name;
    EXPECT_EQ(bar.finish.has_value(), bar.name != "Constraint Date") << bar.name;
    EXPECT_TRUE(bar.start.has_value()) << bar.name;
  }
  EXPECT_EQ(bars, (std::vector<std::string>{"Float", "Negative Float", "Remaining", "Remaining (unscheduled)",
                                            "Completed", "Milestone", "Flag", "Hammock", "Constraint Date"}));
  EXPECT_EQ(set.bars[4].filter, set.bars[8].filter);
  EXPECT_EQ(set.bars[4].filter->getName(), "All");
}

TEST(LegacyNetworkBars, ProjectFiltersAreSharedOrNamedApart) {
  Project project;
  project.addDefaultFilters();
  const Filter* tasks = project.getFilterByName("Tasks");
  LegacyNetworkBars set = legacy_network_bars(project);
  // The default filters cover the whole set, so nothing is created and the "Remaining" bar points
  // at the project's own "Tasks" object.
  EXPECT_TRUE(set.filters.empty());
  EXPECT_EQ(set.bars[2].filter, tasks);

  Project other;
  // This "Tasks" has a name and nothing else, so it is not taken for the filter the bar needs: an
  // equal name is not enough. The new filter needs a name of its own, and since "Tasks (network
  // bar)" is taken as well, it gets the number 1 at the end.
  other.addFilter(std::make_unique<Filter>("Tasks"));
  other.addFilter(std::make_unique<Filter>("Tasks (network bar)"));
  set = legacy_network_bars(other);
  const auto made = std::find_if(set.filters.begin(), set.filters.end(), [](const auto& filter) {
    return filter->getName().starts_with("Tasks (network");
  });
  ASSERT_NE(made, set.filters.end());
  EXPECT_EQ((*made)->getName(), "Tasks (network bar) 1");
  EXPECT_EQ(set.bars[2].filter, made->get());
}

// ---- Bar groups of older files ----

const char* const older_groups = R"x(<layout><bars>
<bar_group name="Bar Activity" description="Remaining work">
  <text name="top left" expression="current_start" color="rgb(255, 0, 0)" fontface="Tahoma" fontpoint="10"/>
  <text name="top center" expression="[Current Start]" color="red"/>
  <text name="side" expression="[Id]" color="rgb(0, 0, 255)"/>
  <textinfo name="bottom right" type="Early Start"/>
  <endpoint name="left" type="Vector" height="9" width="14" shape="Triangle" outline_style="solid" outline_color="rgb(255, 0, 0)" outline_width="2" body_style="solid" body_color="rgb(0, 255, 0)"/>
  <endpoint name="right" type="None" height="3" width="3" shape="Circle"/>
  <bar name="center" type="RECTANGLE" non_works="neck" height="8" body_style="hatch" body_hatch="Weave"/>
</bar_group>
<bar_group name="Bar Activity Neck" description=""/>
<bar_group name="Bar Activity Neck 2" description=""/>
<bar_group name="Completed Activity" description="" temporary="TRUE"><text name="top left" expression="[Id]" color="rgb(0, 0, 0)"/></bar_group>
<bar_group name="Baseline (comparison) Bar Activity" description="" comparison="false" temporary="true"/>
<bar_group name="Hammock" description=""><bar name="center" type="Rectangle" non_works="2" height="6"/></bar_group>
</bars></layout>)x";

TEST(LegacyBarGroups, GanttGroupsBecomeBarsWithAdoptedFilters) {
  Project project;
  project.addDefaultFilters();
  const std::size_t filters_before = project.filters().size();
  GanttLayout layout(generate_uuid(), "Older");
  // One bar is put in beforehand to show that reading replaces the bars instead of adding to them;
  // otherwise there would be five below.
  layout.timescaling().setBars({Bar{}});
  read_layout(older_groups, layout, project, {5, 0});
  const auto& bars = layout.timescaling().bars();
  // Six groups give four bars: the two "Bar Activity Neck" groups do not become bars, so index 1
  // is already "Completed Activity".
  ASSERT_EQ(bars.size(), 4U);
  EXPECT_EQ(bars[0].name, "Bar Activity");
  EXPECT_EQ(bars[0].filter, project.getFilterByName("Tasks"));
  // The width of the left end, 14, exceeds its height of 9 and the centre's 8, and so sets the
  // height of the bar.
  EXPECT_EQ(bars[0].height, 14);
  EXPECT_EQ(bars[0].style, BarStyle::NeckedBar);
  // The centre part names a hatch but no colours, so black and white are filled in.
  EXPECT_EQ(bars[0].brush, Brush(HatchBrush{40, Color{0.0f, 0.0f, 0.0f, 1.0f}, Color{1.0f, 1.0f, 1.0f, 1.0f}}));
  ASSERT_TRUE(bars[0].start.has_value());
  EXPECT_EQ(bars[0].start->endpoint_style, EndpointStyle::TriangleUp);
  EXPECT_EQ(bars[0].start->brush, Brush(SolidBrush{Color{0.0f, 1.0f, 0.0f, 1.0f}}));
  // The text named "side" fits no slot and is dropped. The third label comes from the textinfo
  // element.
  ASSERT_EQ(bars[0].labels.size(), 3U);
  // The old keyword current_start, without brackets, becomes [Early Start], while the bracketed
  // [Current Start] of the next label is kept as written.
  EXPECT_EQ(bars[0].labels[0].expression.source(), "[Early Start]");
  EXPECT_EQ(bars[0].labels[0].color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(bars[0].labels[0].font.face(), "Tahoma");
  EXPECT_EQ(bars[0].labels[1].expression.source(), "[Current Start]");
  // "red" is not in the rgb() form. The label turns black and the load goes on, unlike with a
  // number that cannot be read.
  EXPECT_EQ(bars[0].labels[1].color, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(bars[0].labels[2].position, BarLabelPosition::BottomRight);

  EXPECT_EQ(bars[1].name, "Completed Activity");
  // The labels are those of "Bar Activity"; the group's own "[Id]" text is not used.
  EXPECT_EQ(bars[1].labels, bars[0].labels);
  // The layout has no comparison called "Baseline", so the bar gets the nil UUID, as any unknown
  // comparison name does.
  EXPECT_EQ(bars[2].storepoint_filter, BarStorepointFilter(boost::uuids::nil_uuid()));
  EXPECT_EQ(bars[3].style, BarStyle::Bar);
  EXPECT_EQ(bars[3].filter, project.getFilterByName("Hammocks"));
  // The defaults serve every bar here; nothing was added.
  EXPECT_EQ(project.filters().size(), filters_before);
}

TEST(LegacyBarGroups, FiltersTheProjectLacksAreAddedOnceAndShared) {
  Project project;
  // This filter has only a name and does not fit what the bars need, so a new one is added as
  // "Start Milestones (bar)". The second bar finds it and shares it, which leaves two filters in
  // the project, not three.
  project.addFilter(std::make_unique<Filter>("Start Milestones"));
  GanttLayout layout(generate_uuid(), "Older");
  read_layout(R"x(<layout><bars><bar name="Start Milestone A" description=""/><bar name="Start Milestone B" description=""/></bars></layout>)x",
              layout, project, {4, 0});
  const auto& bars = layout.timescaling().bars();
  ASSERT_EQ(bars.size(), 2U);
  ASSERT_NE(bars[0].filter, nullptr);
  EXPECT_EQ(bars[0].filter->getName(), "Start Milestones (bar)");
  EXPECT_EQ(bars[1].filter, bars[0].filter);
  EXPECT_EQ(project.filters().size(), 2U);
}

TEST(LegacyBarGroups, FilesBeforeTextFontsKeepTheStartingFont) {
  Project project;
  GanttLayout layout(generate_uuid(), "Older");
  // The text asks for Tahoma at 10 points, but at version 0.28 these attributes are not applied;
  // the groups read above as version 5.0 do take the face from them.
  read_layout(R"x(<layout><bars><bar_group name="Bar Activity" description=""><text name="top left" expression="[Id]" color="rgb(0, 0, 0)" fontface="Tahoma" fontpoint="10"/></bar_group></bars></layout>)x",
              layout, project, {0, 28});
  ASSERT_EQ(layout.timescaling().bars().size(), 1U);
  ASSERT_EQ(layout.timescaling().bars()[0].labels.size(), 1U);
  EXPECT_EQ(layout.timescaling().bars()[0].labels[0].font,
            Font("Segoe UI", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false));
}

TEST(LegacyBarGroups, NumbersThatDoNotReadFailTheLoad) {
  // Three values that must be whole numbers and are not: a word as height, a word other than the
  // known ones for non_works, and a fraction as height.
  for (const char* group : {R"x(<bar_group name="A"><endpoint name="left" type="Vector" height="x" width="1"/></bar_group>)x",
                            R"x(<bar_group name="A"><bar name="center" type="Rectangle" non_works="sometimes" height="1"/></bar_group>)x",
                            R"x(<bar_group name="A"><bar name="center" type="Rectangle" height="1.5"/></bar_group>)x"}) {
    // Project and layout are made anew for each group, so a read that fails halfway leaves nothing
    // behind for the next.
    Project project;
    GanttLayout layout(generate_uuid(), "Older");
    EXPECT_THROW(read_layout(std::string("<layout><bars>") + group + "</bars></layout>", layout, project, {5, 0}),
                 attribute_conversion_error)
        << group;
  }
}

TEST(LegacyBarGroups, NetworkLayoutsGetTheFixedSet) {
  Project project;
  GanttLayout layout(generate_uuid(), "Network");
  std::vector<std::unique_ptr<Filter>> collected;
  // The kind passed here decides, not the class of the layout: the six groups in the text are
  // ignored in favour of the fixed nine bars. Because a list is passed in, the eight new filters
  // go there and the project stays empty. That list owns the filters the bars point at.
  read_layout(older_groups, layout, project, {5, 0}, TimescalingLayoutKind::Network, &collected);
  EXPECT_EQ(layout.timescaling().bars().size(), 9U);
  EXPECT_EQ(collected.size(), 8U);
  EXPECT_TRUE(project.filters().empty());

  GanttLayout kept(generate_uuid(), "Network kept");
  // Even without a bars element the fixed set is put in place. With no list given, the filters are
  // added to the project instead.
  read_layout("<layout/>", kept, project, {5, 0}, TimescalingLayoutKind::Network);
  EXPECT_EQ(kept.timescaling().bars().size(), 9U);
  EXPECT_EQ(project.filters().size(), 8U);
  for (const Bar& bar : kept.timescaling().bars()) {
    ASSERT_NE(bar.filter, nullptr);
    // Looking the filter up by UUID must return the very same pointer, which shows that each bar
    // points at the filter the project owns and not at a copy.
    EXPECT_EQ(project.getFilter(bar.filter->getUuid()), bar.filter) << bar.name;
  }
}

} // namespace
} // namespace tvx
