#include "../../src/storepoint/activity_index.hpp"
#include "../../src/storepoint/loop_decision.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/network_loops.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

// The closure graph's answer, which names the loop when there is one.
bool closure_graph_has_loop(const Storepoint& storepoint) {
  ClosureGraph graph;
  graph.build(storepoint.activities());
  return NetworkLoops(graph.successorOffsets, graph.successors).hasLoop();
}

std::vector<std::string> ids_of(const std::vector<const Activity*>& activities) {
  std::vector<std::string> ids;
  for (const Activity* activity : activities) {
    ids.push_back(activity->getId());
  }
  return ids;
}

// The decision and the loop named, asked with the closure graph unbuilt
// (the decision alone, when it finds no loop) and built: the same answers.
void expect_decided_as_the_closure_graph(Storepoint& storepoint, bool loop) {
  EXPECT_EQ(links_form_loop(storepoint.activities()), loop);
  EXPECT_EQ(closure_graph_has_loop(storepoint), loop);
  const std::vector<std::string> unbuilt = ids_of(std::as_const(storepoint).findLoop());
  EXPECT_EQ(unbuilt.empty(), !loop);
  // A closure builds the graph; the loop search then reads it.
  static_cast<void>(storepoint.allSuccessors(storepoint.activities().front()->getUuid()));
  EXPECT_EQ(ids_of(std::as_const(storepoint).findLoop()), unbuilt);
}

// Networks by activity names; a name in lower case is an activity of
// another storepoint, linked to straight from a stored one.
struct LoopDecisionCase {
  const char* name;
  std::vector<std::string> stored;
  std::vector<std::pair<std::string, std::string>> links;
  bool loop;
};

TEST(LoopDecision, DecidesAsTheClosureGraph) {
  const std::vector<LoopDecisionCase> cases = {
      {"no links", {"A", "B"}, {}, false},
      {"a chain", {"A", "B", "C"}, {{"A", "B"}, {"B", "C"}}, false},
      {"a diamond", {"A", "B", "C", "D"}, {{"A", "B"}, {"A", "C"}, {"B", "D"}, {"C", "D"}}, false},
      {"links back to an earlier place", {"A", "B", "C"}, {{"C", "B"}, {"B", "A"}, {"C", "A"}}, false},
      {"two activities", {"A", "B"}, {{"A", "B"}, {"B", "A"}}, true},
      {"entered midway", {"A", "B", "C", "D"}, {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "B"}}, true},
      {"several loops", {"A", "B", "C", "D", "E"}, {{"A", "B"}, {"B", "A"}, {"C", "D"}, {"D", "E"}, {"E", "C"}},
       true},
      {"stored after the loop", {"D", "C", "B", "A"}, {{"A", "B"}, {"B", "C"}, {"C", "A"}}, true},
      {"to another storepoint", {"A", "B"}, {{"A", "x"}, {"B", "x"}, {"A", "B"}}, false},
      {"through another storepoint", {"A", "B"}, {{"A", "x"}, {"x", "A"}, {"B", "y"}, {"y", "B"}}, false},
      {"beside a link to another storepoint", {"A", "B", "C"}, {{"A", "x"}, {"B", "C"}, {"C", "x"}, {"C", "B"}},
       true},
  };
  for (const LoopDecisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Storepoint network("Loops", BaseUnit::Days, nullptr);
    Storepoint other("Other", BaseUnit::Days, nullptr);
    std::map<std::string, Activity*> named;
    const auto activity = [&](const std::string& id) {
      if (!named.contains(id)) {
        Storepoint& home = std::islower(static_cast<unsigned char>(id[0])) ? other : network;
        named[id] = home.createActivity(Activity(id, &home));
      }
      return named[id];
    };
    for (const std::string& id : c.stored) {
      activity(id);
    }
    for (const auto& [from, to] : c.links) {
      activity(from)->addSuccessor(Successor{activity(to)}, 0);
    }
    expect_decided_as_the_closure_graph(network, c.loop);
  }
}

// Long networks, their activities stored out of address order (rooms freed
// by deletions are taken again by later activities), with and without a
// loop closed from the last activity or through the middle.
TEST(LoopDecision, DecidesLongNetworksStoredOutOfAddressOrder) {
  constexpr std::size_t count = 3'000;
  enum class Closing { None, LastToFirst, MiddleBack };
  for (const Closing closing : {Closing::None, Closing::LastToFirst, Closing::MiddleBack}) {
    SCOPED_TRACE(static_cast<int>(closing));
    Storepoint network("Long", BaseUnit::Days, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
      network.createActivity(Activity("A" + std::to_string(i), &network));
    }
    for (std::size_t i = 0; i < count; i += 2) {
      network.deleteActivity("A" + std::to_string(i));
    }
    for (std::size_t i = 0; i < count / 2; ++i) {
      network.createActivity(Activity("B" + std::to_string(i), &network));
    }
    std::vector<Activity*> stored;
    for (const auto& held : network.activities()) {
      stored.push_back(held.get());
    }
    ASSERT_FALSE(std::is_sorted(stored.begin(), stored.end(), std::less<const Activity*>{}));
    // A chain in storage order with links skipping ahead.
    for (std::size_t i = 0; i + 1 < stored.size(); ++i) {
      stored[i]->addSuccessor(Successor{stored[i + 1]}, 0);
      if (i + 7 < stored.size() && i % 3 == 0) {
        stored[i]->addSuccessor(Successor{stored[i + 7]}, 0);
      }
    }
    if (closing == Closing::LastToFirst) {
      stored.back()->addSuccessor(Successor{stored.front()}, 0);
    } else if (closing == Closing::MiddleBack) {
      stored[stored.size() / 2 + 5]->addSuccessor(Successor{stored[stored.size() / 2]}, 0);
    }
    expect_decided_as_the_closure_graph(network, closing != Closing::None);
  }
}

TEST(LoopDecision, AnEmptyListHasNoLoop) {
  const Storepoint network("Empty", BaseUnit::Days, nullptr);
  EXPECT_FALSE(links_form_loop(network.activities()));
  EXPECT_TRUE(network.findLoop().empty());
}

} // namespace
} // namespace tvx
