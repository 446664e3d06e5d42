/*
 * Exercises Timescaling, which keeps bars, graphs, sightlines, tiers, loose texts and loose images
 * behind one revision counter. The tests check the counter next to the contents, because a change
 * that should count and a call that changes nothing must be told apart. Gantt and network layouts
 * own a timescaling each, and its counter feeds into the layout's own revision. Loose items are
 * addressed by the id handed out when they are added, and calls with an unknown id are refused.
 */
#include "tvx/core/layout/timescaling.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {
namespace {

// The height serves as a marker: bars with equal names but different heights show which of them
// was kept.
Bar named(std::string name, std::int32_t height = 10) {
  Bar bar;
  bar.name = std::move(name);
  bar.height = height;
  return bar;
}

TEST(Timescaling, Defaults) {
  const Timescaling timescaling;
  EXPECT_EQ(timescaling.revision(), 0);
  EXPECT_TRUE(timescaling.bars().empty());
  EXPECT_TRUE(timescaling.graphs().empty());
  EXPECT_EQ(timescaling.critical_bars, 1);
  EXPECT_EQ(timescaling.critical_bar_outlines, Timescaling::CriticalBarOutlines::YesIfBarColorOverridden);
  EXPECT_TRUE(timescaling.show_retained_logic_relationships);
  EXPECT_FALSE(timescaling.color_bars_by_code);
  EXPECT_EQ(timescaling.sightlines(), default_sightlines());
}

TEST(Timescaling, SightlinesAreReplacedAsAWholeAndCounted) {
  Timescaling timescaling;
  const std::vector<Sightline> defaults = default_sightlines();
  // Takes the first two defaults, so the replacement differs from what a new timescaling already
  // holds.
  const std::vector<Sightline> kept(defaults.begin(), defaults.begin() + 2);
  timescaling.setSightlines(kept);
  EXPECT_EQ(timescaling.sightlines(), kept);
  EXPECT_EQ(timescaling.revision(), 1);
  // An empty list is stored as such: it does not bring the default sightlines back, and it counts
  // as a change.
  timescaling.setSightlines({});
  EXPECT_TRUE(timescaling.sightlines().empty());
  EXPECT_EQ(timescaling.revision(), 2);
}

TEST(Timescaling, AddMissingBarsAppendsNewNamesOnce) {
  Timescaling timescaling;
  // With nothing to add the counter stays at 0.
  timescaling.addMissingBars({});
  EXPECT_EQ(timescaling.revision(), 0);

  // The counter rises once for each bar appended, not once per call: of three bars the second
  // "Remaining" is dropped, which leaves two bars and revision 2.
  timescaling.addMissingBars(std::vector<Bar>{named("Remaining"), named("Float"), named("Remaining", 2)});
  ASSERT_EQ(timescaling.bars().size(), 2u);
  EXPECT_EQ(timescaling.bars()[0].height, 10) << "the first of two equal names wins";
  EXPECT_EQ(timescaling.revision(), 2);

  // "Float" is already held, so its new height 4 is ignored, and only "Flag" raises the counter,
  // from 2 to 3.
  timescaling.addMissingBars(std::vector<Bar>{named("Float", 4), named("Flag")});
  ASSERT_EQ(timescaling.bars().size(), 3u);
  EXPECT_EQ(timescaling.bars()[1].height, 10) << "existing bars are never changed";
  EXPECT_EQ(timescaling.bars()[2].name, "Flag");
  EXPECT_EQ(timescaling.revision(), 3);

  timescaling.addMissingBars(std::vector<Bar>{named("Flag")});
  EXPECT_EQ(timescaling.revision(), 3);
}

TEST(Timescaling, BarListOperationsCount) {
  Timescaling timescaling;
  timescaling.clearBars();
  EXPECT_EQ(timescaling.revision(), 1) << "clearing counts even when empty";
  // Replacing the list does not move the counter, and neither does adding a name already in it, so
  // the revision stays at 1 until "C" is appended.
  timescaling.setBars({named("A"), named("B")});
  EXPECT_EQ(timescaling.revision(), 1);
  timescaling.addBar(named("A"));
  EXPECT_EQ(timescaling.revision(), 1);
  timescaling.addBar(named("C"));
  EXPECT_EQ(timescaling.revision(), 2);
  EXPECT_TRUE(timescaling.hasBar("C"));
  // Bar names are compared with case.
  EXPECT_FALSE(timescaling.hasBar("c"));
}

TEST(Timescaling, GraphsShown) {
  Graph first("First");
  Graph second("Second");
  Timescaling timescaling;
  // The graphs are held as plain pointers, so they are declared before the timescaling and outlive
  // it.
  timescaling.setGraphs({&first, &second});
  EXPECT_EQ(timescaling.revision(), 1);
  // The replacement is made even though the second graph is already listed, so the same pointer
  // then stands in both places.
  timescaling.replaceGraph(&first, &second);
  EXPECT_EQ(timescaling.graphs(), (std::vector<Graph*>{&second, &second}));
  // One call removes both entries of the same graph and counts once, taking the revision from 2 to
  // 3.
  timescaling.forgetGraph(&second);
  EXPECT_TRUE(timescaling.graphs().empty());
  EXPECT_EQ(timescaling.revision(), 3);
  // The first graph was replaced earlier and is no longer listed, so forgetting it leaves the
  // counter alone.
  timescaling.forgetGraph(&first);
  EXPECT_EQ(timescaling.revision(), 3);
}

TEST(Timescaling, OfGanttAndNetworkLayouts) {
  GanttLayout gantt(generate_uuid(), "Gantt");
  NetworkLayout network(generate_uuid(), "Network");
  // The addresses are compared, which shows that the layout's own timescaling is returned and not
  // a copy.
  EXPECT_EQ(get_timescaling(gantt), &gantt.timescaling());
  EXPECT_EQ(get_timescaling(network), &network.timescaling());
  // The same lookup has to work through a const reference to the base class.
  const Layout& constant = gantt;
  EXPECT_EQ(get_timescaling(constant), &gantt.timescaling());

  gantt.timescaling().addBar(named("A"));
  EXPECT_EQ(gantt.revision(), 1) << "the timescaling's counter counts for the layout";
  network.timescaling().clearBars();
  EXPECT_EQ(network.revision(), 1);
}

TEST(Timescaling, DefaultTiersAreYearsMonthsAndDays) {
  Timescaling timescaling;
  // This refers to the timescaling's own tiers, so the changes below are made on a copy and handed
  // back through setTiers, which is what raises the counter.
  const Timescaling::Tiers& tiers = timescaling.tiers();
  const BaseUnit units[] = {BaseUnit::Years, BaseUnit::Months, BaseUnit::Days};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(tiers[i].show);
    // std::get throws if a default tier does not use a Gregorian scale.
    EXPECT_EQ(std::get<GregorianScale>(tiers[i].scale).unit, units[i]);
    EXPECT_EQ(tiers[i].background_color, (Color{0.935f, 0.935f, 0.935f, 1.0f}));
    EXPECT_EQ(tiers[i].font.face(), "Segoe UI");
    EXPECT_EQ(tiers[i].font.points(), 8);
  }
  Timescaling::Tiers changed = tiers;
  changed[2].scale = OrdinalScale{BaseUnit::Weeks, 1, 1};
  timescaling.setTiers(changed);
  EXPECT_EQ(timescaling.tiers(), changed);
  EXPECT_EQ(timescaling.revision(), 1);
  EXPECT_EQ(Timescaling::default_tiers(), Timescaling().tiers());
}

LooseText text_at(std::string text, boost::posix_time::ptime date) {
  LooseText loose;
  loose.text = std::move(text);
  loose.date = date;
  return loose;
}

// Texts a, b and c get the ids 0, 1 and 2. With 1 deleted the largest left is 2, so the next id is
// 3; with 2 deleted the largest left is 1, so id 2 is handed out again. An id kept after its text
// is deleted may therefore come to mean another text.
TEST(Timescaling, LooseTextIdsAreOneMoreThanTheLargest) {
  const boost::posix_time::ptime day(boost::gregorian::date(2024, 5, 6));
  struct Case {
    const char* what;
    std::int32_t deleted;
    std::int32_t next;
  };
  for (const Case& c : {Case{"a middle id is not reused", 1, 3}, Case{"the largest id is reused", 2, 2}}) {
    Timescaling timescaling;
    EXPECT_EQ(timescaling.addLooseText(text_at("a", day)), 0) << c.what;
    EXPECT_EQ(timescaling.addLooseText(text_at("b", day)), 1) << c.what;
    EXPECT_EQ(timescaling.addLooseText(text_at("c", day)), 2) << c.what;
    EXPECT_TRUE(timescaling.deleteLooseText(c.deleted)) << c.what;
    EXPECT_EQ(timescaling.addLooseText(text_at("d", day)), c.next) << c.what;
    // Four additions and one deletion make five changes.
    EXPECT_EQ(timescaling.revision(), 5) << c.what;
  }
}

TEST(Timescaling, LooseTextRefusals) {
  Timescaling timescaling;
  const boost::posix_time::ptime day(boost::gregorian::date(2024, 5, 6));
  // A default-constructed ptime is not-a-date-time. A text without a date gets no id: the call
  // returns -1 and leaves the counter at 0.
  EXPECT_EQ(timescaling.addLooseText(text_at("unplaced", boost::posix_time::ptime())), -1);
  EXPECT_EQ(timescaling.revision(), 0);
  const std::int32_t id = timescaling.addLooseText(text_at("a", day));

  // Capturing starts after the refused addition, so the expected messages below belong to the four
  // calls that follow, in their order.
  testing::LogCapture log;
  EXPECT_FALSE(timescaling.setLooseText(id, text_at("unplaced", boost::posix_time::ptime())));
  EXPECT_FALSE(timescaling.setLooseText(7, text_at("b", day)));
  EXPECT_FALSE(timescaling.deleteLooseText(7));
  // Reading an unknown id throws, whereas setting or deleting one returns false; each of the three
  // logs an error.
  EXPECT_THROW(timescaling.getLooseText(7), std::runtime_error);
  EXPECT_EQ(
      log.texts(LogLevel::error),
      (std::vector<std::string>{"Invalid datetime while setting loose text", "Could not find requested loose text: 7",
                                "Could not find requested loose text: 7", "Invalid loose text requested. Id: 7"}));
  // Only the one accepted addition has counted so far.
  EXPECT_EQ(timescaling.revision(), 1);

  EXPECT_TRUE(timescaling.setLooseText(id, text_at("b", day)));
  EXPECT_EQ(timescaling.getLooseText(id).text, "b");
  EXPECT_EQ(timescaling.revision(), 2);
}

TEST(Timescaling, LooseImages) {
  Timescaling timescaling;
  LooseImage image;
  image.filename = "logo.png";
  image.bytes = {1, 2, 3};
  EXPECT_EQ(timescaling.addLooseImage(image), 0);
  // Adding an equal image again is not treated as a duplicate: it gets its own id.
  EXPECT_EQ(timescaling.addLooseImage(image), 1);
  image.filename = "other.png";
  EXPECT_TRUE(timescaling.setLooseImage(1, image));
  // The result is dereferenced next, so an empty one must stop the test.
  ASSERT_TRUE(timescaling.findLooseImage(1));
  EXPECT_EQ((*timescaling.findLooseImage(1))->filename, "other.png");
  // Two additions and one replacement.
  EXPECT_EQ(timescaling.revision(), 3);

  testing::LogCapture log;
  EXPECT_FALSE(timescaling.setLooseImage(5, image));
  EXPECT_FALSE(timescaling.deleteLooseImage(5));
  // Looking up an unknown id gives an empty result without logging, so just two messages are
  // expected, one from the set and one from the delete.
  EXPECT_FALSE(timescaling.findLooseImage(5));
  EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>{"Could not find requested loose image: 5",
                                                                 "Could not find requested loose image: 5"}));
  EXPECT_TRUE(timescaling.deleteLooseImage(0));
  EXPECT_EQ(timescaling.looseImages().size(), 1u);
  EXPECT_EQ(timescaling.revision(), 4);
}

} // namespace
} // namespace tvx
