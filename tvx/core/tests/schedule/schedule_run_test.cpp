#include "tvx/core/schedule/schedule_run.hpp"

#include "tvx/core/schedule/relationship_loop_error.hpp"

#include "schedule/schedule_network.hpp"

#include "tvx/testing/log_capture.hpp"

#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/exception.hpp>
#include <boost/graph/topological_sort.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx::schedule_testing {
namespace {

std::vector<std::string> ids_in_order(const ScheduleRun& run) {
  std::vector<std::string> ids;
  for (std::size_t p = 0; p < run.size(); ++p) {
    ids.push_back(run.activity(p).activity->getId());
  }
  return ids;
}

TEST(ScheduleRunOrder, UnrelatedActivitiesComeInReverseStorepointOrder) {
  Network net;
  Activity& a = net.add("A", 1);
  Activity& b = net.add("B", 1);
  Activity& c = net.add("C", 1);
  const ScheduleRun run(net.storepoint(), jan(1));
  EXPECT_EQ(run.order(), (std::vector<std::uint32_t>{2, 1, 0}));
  EXPECT_EQ(ids_in_order(run), (std::vector<std::string>{"C", "B", "A"}));
  net.schedule();
  EXPECT_EQ(a.getTopologicalIndex(), 2);
  EXPECT_EQ(b.getTopologicalIndex(), 1);
  EXPECT_EQ(c.getTopologicalIndex(), 0);
}

TEST(ScheduleRunOrder, DepthFirstFromEachActivityInStorepointOrder) {
  // B is entered first: the search from B finishes B, the one from A
  // finishes A; reversed, A comes before B.
  {
    Network net;
    Activity& b = net.add("B", 1);
    Activity& a = net.add("A", 1);
    net.link(a, b);
    const ScheduleRun run(net.storepoint(), jan(1));
    EXPECT_EQ(ids_in_order(run), (std::vector<std::string>{"A", "B"}));
  }
  // A diamond with a loose activity: A -> C, A -> B (in that link order),
  // B -> D, C -> D, and E alone. From A: C, then D (finishes D, C), then B
  // (finishes B), then A; then E.
  {
    Network net;
    Activity& a = net.add("A", 1);
    Activity& b = net.add("B", 1);
    Activity& c = net.add("C", 1);
    Activity& d = net.add("D", 1);
    net.add("E", 1);
    net.link(a, c);
    net.link(a, b);
    net.link(b, d);
    net.link(c, d);
    const ScheduleRun run(net.storepoint(), jan(1));
    EXPECT_EQ(ids_in_order(run), (std::vector<std::string>{"E", "A", "B", "C", "D"}));
    // Incoming relationships in relationship order (storepoint order of the
    // predecessors, then link order).
    const auto into_d = run.incoming(4);
    ASSERT_EQ(into_d.size(), 2u);
    EXPECT_EQ(run.relationship(into_d[0]).predecessor(), &b);
    EXPECT_EQ(run.relationship(into_d[1]).predecessor(), &c);
    const auto out_of_a = run.outgoing(1);
    ASSERT_EQ(out_of_a.size(), 2u);
    EXPECT_EQ(run.relationship(out_of_a[0]).successor(), &c);
    EXPECT_EQ(run.relationship(out_of_a[1]).successor(), &b);
  }
}

TEST(ScheduleRunOrder, ALongLoopNamesItsFirstActivities) {
  Network net;
  std::vector<Activity*> chain;
  for (int i = 0; i < 100; ++i) {
    chain.push_back(&net.add("L" + std::to_string(i), 1));
    if (i > 0) {
      net.link(*chain[static_cast<std::size_t>(i - 1)], *chain.back());
    }
  }
  ASSERT_GT(net.storepoint().createRelationship(Relationship(chain.back(), chain.front()), false), 0);
  try {
    net.schedule();
    FAIL() << "a loop must not schedule";
  } catch (const RelationshipLoopError& error) {
    const std::string text = error.what();
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), static_cast<long>(RelationshipLoopError::listed_ids) - 1);
    EXPECT_NE(text.find(" and 70 more"), std::string::npos) << text;
  }
}

TEST(ScheduleRunOrder, ALoopIsRefusedAndNothingChanges) {
  Network net;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 2);
  Activity& c = net.add("C", 2);
  net.link(a, b);
  net.link(b, c);
  net.schedule();
  const Activity before_a = a;
  const ptime finish = net.storepoint().getFinishDate();
  ASSERT_TRUE(driving(a, b));
  // Unvalidated creation lets the loop in.
  ASSERT_EQ(net.storepoint().createRelationship(Relationship(&c, &a), false), 4);
  b.setOriginalDurationValue(days(5));
  b.setRemainingDuration(days(5), 0);
  const Activity edited_b = b;

  try {
    net.schedule();
    FAIL() << "a loop must not schedule";
  } catch (const boost::not_a_dag& error) {
    // The library's text, then the activities of the loop, each once.
    const std::string text = error.what();
    const std::string head = "The graph must be a DAG. Relationship loop: ";
    ASSERT_EQ(text.substr(0, head.size()), head);
    std::vector<std::string> ids;
    const std::regex separator(", ");
    const std::string list = text.substr(head.size());
    std::copy(std::sregex_token_iterator(list.begin(), list.end(), separator, -1), std::sregex_token_iterator(),
              std::back_inserter(ids));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B", "C"}));
  }
  EXPECT_TRUE(a == before_a);
  EXPECT_TRUE(b == edited_b);
  EXPECT_EQ(net.storepoint().getFinishDate(), finish);
  EXPECT_TRUE(driving(a, b));
  // The error is an invalid argument for callers that catch the standard
  // kinds, and the next run works once the loop is gone.
  EXPECT_THROW(net.schedule(), std::invalid_argument);
  ASSERT_TRUE(net.storepoint().deleteRelationship(Relationship(&c, &a)));
  net.schedule();
  EXPECT_EQ(b.earlyNext(), jan(10));
}

TEST(ScheduleRunOrder, AVeryLongChainNeedsNoDeepStack) {
  // 100,000 one-day activities on seven days, each after the one before:
  // the search from the first runs the whole chain.
  constexpr int count = 100'000;
  Network net;
  std::vector<Activity*> chain(count);
  for (int i = 0; i < count; ++i) {
    chain[static_cast<std::size_t>(i)] = &net.add("A" + std::to_string(i), 1, ActivityType::Task, net.sevenDay);
  }
  for (int i = 1; i < count; ++i) {
    net.link(*chain[static_cast<std::size_t>(i - 1)], *chain[static_cast<std::size_t>(i)]);
  }
  net.schedule();
  const Activity& last = *chain.back();
  EXPECT_EQ(last.earlyStart(), jan(count));
  EXPECT_EQ(last.getTopologicalIndex(), count - 1);
  EXPECT_EQ(chain.front()->getTotalFloat(), days(0));
  EXPECT_TRUE(driving(*chain[count - 2], last));
}

// The order the graph library's depth-first topological sort gives the
// storepoint's relationships (activities in storepoint order, links in
// order, links leaving the storepoint left out); empty after not_a_dag.
std::vector<std::uint32_t> graph_library_order(const Storepoint& storepoint, bool& loop) {
  std::map<const Activity*, std::uint32_t> vertex;
  for (const auto& activity : storepoint.activities()) {
    vertex.emplace(activity.get(), static_cast<std::uint32_t>(vertex.size()));
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
  for (const auto& activity : storepoint.activities()) {
    for (const Successor& link : activity->successorLinks()) {
      const auto to = vertex.find(link.activity);
      if (to != vertex.end()) {
        edges.emplace_back(vertex.at(activity.get()), to->second);
      }
    }
  }
  using Graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, boost::no_property,
                                                   boost::no_property, std::uint32_t, std::uint32_t>;
  const Graph graph(boost::edges_are_sorted, edges.begin(), edges.end(), static_cast<std::uint32_t>(vertex.size()));
  std::vector<std::uint32_t> order;
  loop = false;
  try {
    boost::topological_sort(graph, std::back_inserter(order));
  } catch (const boost::not_a_dag&) {
    loop = true;
    return {};
  }
  std::reverse(order.begin(), order.end());
  return order;
}

TEST(ScheduleRunOrder, RandomNetworksTakeTheGraphLibrarysOrder) {
  // Networks of up to 40 activities with links of every type (two between
  // one pair now and then), a few links to activities outside the
  // storepoint, and in a third of them links in any direction, which often
  // close a loop.
  std::mt19937 random(7);
  const RelationshipType types[] = {FS, SS, FF, SF};
  int loops = 0;
  for (int round = 0; round < 300; ++round) {
    Network net;
    std::vector<std::unique_ptr<Activity>> strays;
    const std::size_t count = 1 + random() % 40;
    std::vector<Activity*> activities;
    for (std::size_t i = 0; i < count; ++i) {
      activities.push_back(&net.add("A" + std::to_string(i), 1 + static_cast<std::int32_t>(random() % 5)));
    }
    // Activities are linked along a hidden rank, so that storepoint order
    // is not the schedule order; any direction when loops are allowed.
    std::vector<std::size_t> rank(count);
    std::iota(rank.begin(), rank.end(), std::size_t{0});
    std::shuffle(rank.begin(), rank.end(), random);
    const bool any_direction = round % 3 == 0;
    const std::size_t links = random() % (3 * count + 1);
    for (std::size_t k = 0; k < links; ++k) {
      std::size_t from = random() % count;
      std::size_t to = random() % count;
      if (!any_direction) {
        if (rank[from] == rank[to]) {
          continue;
        }
        if (rank[from] > rank[to]) {
          std::swap(from, to);
        }
      }
      net.link(*activities[from], *activities[to], types[random() % 4]);
      if (random() % 8 == 0) {
        net.link(*activities[from], *activities[to], types[random() % 4]);
      }
    }
    if (random() % 4 == 0) {
      strays.push_back(std::make_unique<Activity>("Z", &net.storepoint()));
      activities[random() % count]->addSuccessor(Successor{strays.back().get(), FS}, 0);
    }
    bool loop = false;
    const std::vector<std::uint32_t> expected = graph_library_order(net.storepoint(), loop);
    if (loop) {
      ++loops;
      EXPECT_THROW(ScheduleRun(net.storepoint(), jan(1)), RelationshipLoopError) << "round " << round;
    } else {
      const ScheduleRun run(net.storepoint(), jan(1));
      EXPECT_EQ(run.order(), expected) << "round " << round;
    }
  }
  EXPECT_GT(loops, 20);
}

TEST(ScheduleRunDates, ScheduleDate) {
  struct Case {
    const char* name;
    ptime dataDate;
    ptime scheduleDate;
  };
  const Case cases[] = {
      {"later data date", jan(10), jan(10)},
      {"earlier data date", jan(-3), jan(1)},
      {"not a date", ptime(), jan(1)},
      {"positive infinity", ptime(boost::posix_time::pos_infin), jan(1)},
      {"negative infinity", ptime(boost::posix_time::neg_infin), jan(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network net;
    Activity& a = net.add("A", 2);
    EXPECT_EQ(ScheduleRun(net.storepoint(), c.dataDate).scheduleDate(), c.scheduleDate);
    net.schedule(c.dataDate);
    EXPECT_EQ(a.earlyStart(), c.scheduleDate);
    EXPECT_FALSE(a.earlyNext().is_special());
  }
}

TEST(ScheduleRunDates, RelationshipsLeavingTheStorepointAreLeftOut) {
  testing::LogCapture log;
  Network net;
  Activity& a = net.add("A", 2);
  Activity stray("Z", &net.storepoint());
  ASSERT_EQ(a.addSuccessor(Successor{&stray, FS}, 0), AddSuccessorResult::Added);
  net.schedule();
  EXPECT_EQ(a.earlyNext(), jan(3));
  EXPECT_TRUE(log.contains(LogLevel::error,
                           "Relationships to activities outside the storepoint 'Schedule' are left out of scheduling"));
}

TEST(ScheduleRunLinks, SuccessorLinksAreTheOutgoingRelationshipsOtherThanToHammocks) {
  testing::LogCapture log;
  Network net;
  Activity& a = net.add("A", 5);
  Activity& milestone = net.add("M", 0, ActivityType::FinishMilestone, net.sixDay);
  Activity& c = net.add("C", 4, ActivityType::Task, net.sevenDay);
  Activity& hammock = net.add("H", 1, ActivityType::Hammock);
  Activity& d = net.add("D", 3);
  Activity& e = net.add("E", 2);
  net.started(a, jan(1), 3);
  net.finished(c, jan(1), jan(3));
  net.link(a, milestone, FS, days(2));
  net.link(a, hammock, SS);
  net.link(a, c, SS, days(4));
  Activity stray("Z", &net.storepoint());
  ASSERT_EQ(a.addSuccessor(Successor{&stray, FS}, 0), AddSuccessorResult::Added);
  net.link(a, d, FF, days(1));
  net.link(a, e, SF, days(-1));
  net.link(c, d, FS, days(3));
  net.link(hammock, e);
  const ScheduleRun run(net.storepoint(), jan(3));

  std::size_t listed = 0;
  for (std::size_t p = 0; p < run.size(); ++p) {
    std::vector<std::uint32_t> expected;
    for (const std::uint32_t index : run.outgoing(p)) {
      if (run.activity(run.link(index).successor).type != ActivityType::Hammock) {
        expected.push_back(index);
      }
    }
    const auto links = run.successorLinks(p);
    ASSERT_EQ(links.size(), expected.size()) << run.activity(p).activity->getId();
    for (std::size_t k = 0; k < links.size(); ++k) {
      const RunLink& link = run.link(expected[k]);
      const RunActivity& successor = run.activity(link.successor);
      const bool start_side = link.type == SS || link.type == SF;
      EXPECT_EQ(links[k].successor, link.successor);
      EXPECT_EQ(links[k].type, link.type);
      EXPECT_EQ(links[k].lag, link.lag);
      EXPECT_EQ(links[k].reduced, start_side ? link.reduced.startSide : link.reduced.finishSide);
      EXPECT_EQ(links[k].successorCalendar, successor.calendar);
      EXPECT_EQ(links[k].successorStarted, successor.started);
      EXPECT_EQ(links[k].successorFinished, successor.finished);
      EXPECT_EQ(links[k].successorFinishOnly, is_finish_only_type(successor.type));
      ++listed;
    }
  }
  EXPECT_EQ(listed, 5u);
  // A's links in relationship order: the milestone, C, D and E.
  // A is vertex 0.
  const auto a_at = static_cast<std::size_t>(std::find(run.order().begin(), run.order().end(), 0u) - run.order().begin());
  const auto of_a = run.successorLinks(a_at);
  ASSERT_EQ(of_a.size(), 4u);
  EXPECT_EQ(run.activity(of_a[0].successor).activity, &milestone);
  EXPECT_EQ(run.activity(of_a[1].successor).activity, &c);
  EXPECT_EQ(run.activity(of_a[2].successor).activity, &d);
  EXPECT_EQ(run.activity(of_a[3].successor).activity, &e);
  // A started on Jan 1 and the run is on Jan 3: its start-side lags are
  // reduced, its finish-side lags are not.
  EXPECT_EQ(of_a[1].reduced, days(2));
  EXPECT_EQ(of_a[2].reduced, days(1));
  EXPECT_EQ(of_a[3].reduced, days(0));
}

// A random network of up to 30 activities with finished, started and
// unstarted activities (a finished one now and then after an unfinished one:
// progress out of sequence), hammocks, links in every type going forward in
// storepoint order (so that there is no loop), and a link to a finished
// activity outside the storepoint now and then.
struct RandomProgressNetwork {
  Network net;
  std::vector<std::unique_ptr<Activity>> strays;
  std::vector<Activity*> activities;

  explicit RandomProgressNetwork(std::mt19937& random) {
    const RelationshipType types[] = {FS, SS, FF, SF};
    const std::size_t count = 1 + random() % 30;
    for (std::size_t i = 0; i < count; ++i) {
      const bool hammock = random() % 10 == 0;
      Activity& activity = net.add("A" + std::to_string(i), 1 + static_cast<std::int32_t>(random() % 5),
                                   hammock ? ActivityType::Hammock : ActivityType::Task);
      const unsigned progress = random() % 3;
      if (!hammock && progress == 1) {
        net.finished(activity, jan(1), jan(3));
      } else if (!hammock && progress == 2) {
        net.started(activity, jan(2), 2);
      }
      activities.push_back(&activity);
    }
    const std::size_t links = count < 2 ? 0 : random() % (3 * count);
    for (std::size_t k = 0; k < links; ++k) {
      std::size_t from = random() % count;
      std::size_t to = random() % count;
      if (from == to || activities[std::min(from, to)]->getType() == ActivityType::Hammock) {
        continue;
      }
      net.link(*activities[std::min(from, to)], *activities[std::max(from, to)], types[random() % 4]);
    }
    if (random() % 4 == 0) {
      strays.push_back(std::make_unique<Activity>("Z", &net.storepoint()));
      net.finished(*strays.back(), jan(1), jan(2));
      activities[random() % count]->addSuccessor(Successor{strays.back().get(), FS}, 0);
    }
  }
};

// Random networks, some links doubled by one of another type with a lag: the
// run's relationship list is the storepoint's relationships in relationship
// order, stably sorted by successor in schedule order with those leaving the
// storepoint last; each activity's incoming relationships are its stretch of
// that list, its outgoing ones and its links' indexes follow its links in
// order.
TEST(ScheduleRunLinks, TheRelationshipListIsTheStorepointsSortedBySuccessor) {
  std::mt19937 random(23);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    RandomProgressNetwork random_network(random);
    Network& net = random_network.net;
    const std::vector<Activity*>& activities = random_network.activities;
    const std::size_t count = activities.size();
    // A second link of another type, with a lag of -1 to 3 days, beside
    // some activities' first.
    const RelationshipType types[] = {FS, SS, FF, SF};
    for (Activity* activity : activities) {
      if (random() % 2 == 0 && !activity->successorLinks().empty()) {
        const Successor first = activity->successorLinks().front();
        const auto to = std::find(activities.begin(), activities.end(), first.activity);
        const auto at = static_cast<std::size_t>(std::find(std::begin(types), std::end(types), first.type) -
                                                 std::begin(types));
        const RelationshipType other = types[(at + 1 + random() % 3) % 4];
        if (to != activities.end()) {
          net.link(*activity, **to, other, days(static_cast<std::int32_t>(random() % 5) - 1));
        }
      }
    }
    const ScheduleRun run(net.storepoint(), jan(3));
    std::vector<std::uint32_t> position(count);
    for (std::size_t p = 0; p < count; ++p) {
      position[run.order()[p]] = static_cast<std::uint32_t>(p);
    }

    // The storepoint's relationships in relationship order, with the
    // storepoint link each comes from.
    struct Expected {
      std::uint32_t predecessor;
      std::uint32_t successor;
      RelationshipType type;
      BaseSpan lag;
      std::size_t vertex;
      std::size_t k;
    };
    std::vector<Expected> expected;
    for (std::size_t v = 0; v < count; ++v) {
      const SuccessorList& list = activities[v]->successorLinks();
      for (std::size_t k = 0; k < list.size(); ++k) {
        const auto at = std::find(activities.begin(), activities.end(), list[k].activity);
        const bool inside = at != activities.end();
        const std::uint32_t to = inside ? position[static_cast<std::size_t>(at - activities.begin())] : RunLink::none;
        expected.push_back(Expected{inside ? position[v] : RunLink::none, to, list[k].type, list[k].lag, v, k});
      }
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Expected& a, const Expected& b) { return a.successor < b.successor; });
    ASSERT_EQ(run.relationshipCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const RunLink& link = run.link(i);
      EXPECT_EQ(link.predecessor, expected[i].predecessor) << i;
      EXPECT_EQ(link.successor, expected[i].successor) << i;
      EXPECT_EQ(link.type, expected[i].type) << i;
      EXPECT_EQ(link.lag, expected[i].lag) << i;
      EXPECT_EQ(run.linksOfVertex(expected[i].vertex)[expected[i].k], i) << i;
    }
    for (std::size_t p = 0; p < count; ++p) {
      for (const std::uint32_t index : run.incoming(p)) {
        EXPECT_EQ(run.link(index).successor, p);
      }
      const std::size_t vertex = run.order()[p];
      std::vector<std::uint32_t> out;
      for (const std::uint32_t index : run.linksOfVertex(vertex)) {
        if (run.link(index).successor != RunLink::none) {
          out.push_back(index);
        }
      }
      const auto outgoing = run.outgoing(p);
      EXPECT_EQ(std::vector<std::uint32_t>(outgoing.begin(), outgoing.end()), out) << p;
    }
    std::size_t incoming = 0;
    for (std::size_t p = 0; p < count; ++p) {
      incoming += run.incoming(p).size();
    }
    EXPECT_EQ(incoming, static_cast<std::size_t>(std::count_if(expected.begin(), expected.end(), [](const Expected& e) {
                return e.successor != RunLink::none;
              })));
  }
}

TEST(ScheduleRunLog, StagesAreTimedInOrder) {
  testing::LogCapture log;
  Network net;
  net.add("A", 2);
  net.schedule();
  const std::vector<std::string> texts = log.texts(LogLevel::info);
  const std::vector<std::string> patterns = {
      "-------------------------------",
      "Scheduling",
      "-------------------------------",
      "Graph Creation      [ 0-9]{7}[0-9] ms",
      "Forward Pass        [ 0-9]{7}[0-9] ms",
      "Backward Pass       [ 0-9]{7}[0-9] ms",
      "Finalize Pass       [ 0-9]{7}[0-9] ms",
      "Mark Retained Logic [ 0-9]{7}[0-9] ms",
      "\\.{31}",
      "Total               [ 0-9]{7}[0-9] ms",
      "-------------------------------",
  };
  ASSERT_EQ(texts.size(), patterns.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_TRUE(std::regex_match(texts[i], std::regex(patterns[i]))) << texts[i];
  }
}

TEST(ScheduleRunLog, AnEmptyStorepointHasNoFinish) {
  testing::LogCapture log;
  Network net;
  net.storepoint().setFinishDate(jan(20));
  net.schedule();
  EXPECT_TRUE(net.storepoint().getFinishDate().is_not_a_date_time());
  EXPECT_EQ(log.texts(LogLevel::info).size(), 11u);
}

TEST(CpmSchedulerReuse, AKeptSchedulerGivesTheResultsOfFreshRuns) {
  Network first;
  Activity& a = first.add("A", 3);
  Activity& b = first.add("B", 2);
  first.link(a, b, SS, days(1));
  Network second;
  Activity& c = second.add("C", 4);
  Activity& d = second.add("D", 1, ActivityType::FinishMilestone);
  Activity& e = second.add("E", 1);
  second.link(c, d);
  second.link(e, d, FF, days(2));

  CpmScheduler scheduler;
  scheduler.schedule(first.storepoint(), jan(1));
  scheduler.schedule(second.storepoint(), jan(1));
  const Activity kept_c = c;
  const Activity kept_d = d;
  const Activity kept_e = e;
  scheduler.schedule(first.storepoint(), jan(3));
  const Activity kept_b = b;

  schedule_cpm(second.storepoint(), jan(1));
  schedule_cpm(first.storepoint(), jan(3));
  EXPECT_TRUE(c == kept_c);
  EXPECT_TRUE(d == kept_d);
  EXPECT_TRUE(e == kept_e);
  EXPECT_TRUE(b == kept_b);
  EXPECT_EQ(b.earlyStart(), jan(4));
}

// Random networks with finished, started and unstarted activities (a
// finished one now and then after an unfinished one: progress out of
// sequence), hammocks, links in every type and a link to an activity outside
// the storepoint now and then: the run names every activity a bridge can
// begin at, and the retained logic found from those alone is the one found
// by looking at every activity.
TEST(ScheduleRunRetainedLogic, TheStartsTheRunNamesGiveTheRetainedLogicOfEveryActivity) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    RandomProgressNetwork random_network(random);
    Network& net = random_network.net;
    const std::size_t count = random_network.activities.size();
    const std::vector<Activity*>& activities = random_network.activities;
    net.schedule(jan(5));
    const std::vector<Relationship> everywhere = net.storepoint().getRetainedLogicRelationships();

    const ScheduleRun run(net.storepoint(), jan(5));
    std::vector<std::uint8_t> starts;
    run.retainedLogicStarts(starts);
    ASSERT_EQ(starts.size(), count);
    for (std::size_t v = 0; v < count; ++v) {
      const Activity& activity = *activities[v];
      bool expected = false;
      for (const Successor& link : activity.successorLinks()) {
        const bool outside = link.activity->getStorepoint() != &net.storepoint() || link.activity->getId() == "Z";
        expected = expected || outside || link.activity->isFinished();
      }
      EXPECT_EQ(starts[v] != 0, !activity.isFinished() && expected) << activity.getId();
    }
    net.storepoint().clearRetainedLogic();
    net.storepoint().markRetainedLogic(run.scheduleDate(), starts);
    // The same relationships, in whatever order the set holds them.
    const std::vector<Relationship> from_starts = net.storepoint().getRetainedLogicRelationships();
    EXPECT_EQ(from_starts.size(), everywhere.size());
    for (const Relationship& bridge : everywhere) {
      EXPECT_NE(std::find(from_starts.begin(), from_starts.end(), bridge), from_starts.end());
    }
  }
}

} // namespace
} // namespace tvx::schedule_testing
