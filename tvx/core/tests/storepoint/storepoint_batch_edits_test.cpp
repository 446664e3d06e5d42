/*
 * Holds the batch edits of a storepoint to what the same edits give one at a time. The comparing
 * tests build two equal storepoints with make(), edit one step by step and the other in a single
 * call, then compare result codes and links in storage order, and often log texts. A Relationship
 * points at activities of one storepoint, so the link lists are made anew for each. Other tests
 * take activities or links out and put them back by place, change a link's type, or restore a
 * layout's lines.
 */
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using tvx::testing::days;
using tvx::testing::FF;
using tvx::testing::FS;
using tvx::testing::monday;
using tvx::testing::SF;
using tvx::testing::SS;

std::vector<std::string> batch_edit_ids(const Storepoint& storepoint) {
  std::vector<std::string> ids;
  for (const auto& activity : storepoint.activities()) {
    ids.push_back(activity->getId());
  }
  return ids;
}

// Every link as "pred type lag succ", in storage and link order.
std::vector<std::string> batch_edit_links(const Storepoint& storepoint) {
  std::vector<std::string> links;
  for (const Relationship& r : storepoint.getRelationships()) {
    links.push_back(r.predecessor()->getId() + " " + std::to_string(static_cast<int>(r.type())) + " " +
                    std::to_string(r.lag().count) + " " + r.successor()->getId());
  }
  return links;
}

class StorepointBatchEdits : public ::testing::Test {
protected:
  StorepointBatchEdits() : clock(monday) {}

  // A storepoint with activities A0..A(n-1); hammock H and finish flag F at the end.
  std::unique_ptr<Storepoint> make(int count) {
    auto storepoint = std::make_unique<Storepoint>("Planned", BaseUnit::Days, nullptr);
    // The uuids end in i + 1, so two storepoints made alike hold the same uuids, and count must
    // stay below 200 to keep clear of the endings of H and F.
    for (int i = 0; i < count; ++i) {
      storepoint->createActivity(
          Activity("A" + std::to_string(i), testing::uuid_ending(static_cast<unsigned char>(i + 1)), storepoint.get()));
    }
    // H and F follow the counted activities, at places count and count + 1. Tests that go by place
    // lean on this: F is at 7 after make(6), and place 30 is H after make(30).
    Activity* h = storepoint->createActivity(Activity("H", testing::uuid_ending(200), storepoint.get()));
    h->setType(ActivityType::Hammock);
    Activity* f = storepoint->createActivity(Activity("F", testing::uuid_ending(201), storepoint.get()));
    f->setType(ActivityType::FinishFlag);
    return storepoint;
  }

  // The same relationships by ID in the given storepoint.
  static std::vector<Relationship> batch(Storepoint& s) {
    auto at = [&s](const char* id) { return s.findActivityById(id); };
    return {
        Relationship(at("A0"), at("A1"), FS, days(1), false), Relationship(at("A1"), at("A2"), SS, days(0), false),
        Relationship(at("A0"), at("A1"), FS, days(3), false),  // duplicate
        Relationship(at("A2"), at("A0"), FF, days(0), false),  // loop
        Relationship(at("H"), at("A1"), FS, days(0), false),   // hammock predecessor
        Relationship(at("F"), at("A1"), FS, days(0), false),   // flag predecessor
        Relationship(at("A2"), at("A2"), FS, days(0), false),  // to itself
        Relationship(at("A3"), at("A2"), SF, days(2), false),
        Relationship(at("A2"), at("A4"), FS, days(0), false),
    };
  }

  testing::ScopedFixedClock clock;
};

TEST_F(StorepointBatchEdits, BatchRelationshipsMatchOneByOne) {
  auto one = make(5);
  auto many = make(5);
  std::vector<int> expected;
  std::vector<std::string> one_log;
  {
    // The inner block ends this capture before the next one starts, so each holds the messages of
    // one storepoint's run.
    testing::LogCapture log;
    for (const Relationship& r : batch(*one)) {
      expected.push_back(one->createRelationship(r, true));
    }
    one_log = log.texts();
  }
  testing::LogCapture log;
  EXPECT_EQ(many->createRelationships(batch(*many)), expected);
  EXPECT_EQ(log.texts(), one_log);
  EXPECT_EQ(batch_edit_links(*many), batch_edit_links(*one));
  EXPECT_EQ(many->revisionCount(), one->revisionCount());
  // Spelled out so that the two ways can't just agree on a wrong answer: 4 is created, 2 a
  // duplicate, 3 a loop or a link to itself, 5 a hammock or finish flag as predecessor. The third
  // link is a duplicate though its lag is 3 and not 1, as the lag doesn't tell links apart.
  EXPECT_EQ(expected, (std::vector<int>{4, 4, 2, 3, 5, 5, 3, 4, 4}));
}

TEST_F(StorepointBatchEdits, BatchWithoutLoopsSkipsTheSearchButAgrees) {
  // A chain built in reverse order: the batch network is free of loops.
  auto one = make(50);
  auto many = make(50);
  auto chain = [](Storepoint& s) {
    std::vector<Relationship> links;
    // A48 to A49 goes in first and A0 to A1 last, so each later link lands in front of the chain
    // built so far.
    for (int i = 48; i >= 0; --i) {
      links.emplace_back(s.findActivityById("A" + std::to_string(i)), s.findActivityById("A" + std::to_string(i + 1)),
                         FS, days(0), false);
    }
    return links;
  };
  std::vector<int> expected;
  for (const Relationship& r : chain(*one)) {
    expected.push_back(one->createRelationship(r, true));
  }
  EXPECT_EQ(many->createRelationships(chain(*many)), expected);
  EXPECT_EQ(batch_edit_links(*many), batch_edit_links(*one));
  // A link back to the head is a loop again.
  const Relationship back(many->findActivityById("A49"), many->findActivityById("A0"), FS, days(0), false);
  EXPECT_EQ(many->createRelationships(std::vector<Relationship>{back}), std::vector<int>{3});
}

// A batch into few predecessors is checked for loops through the activities
// leading to them; past a few of those, or a few passes, by the full order.
// Either way the batch gives what one by one gives.
TEST_F(StorepointBatchEdits, BatchesThroughFewPredecessorsMatchOneByOne) {
  using Links = std::vector<std::pair<int, int>>;
  // held is put in beforehand link by link, and each must be accepted, so it has to be free of
  // loops and duplicates; batch is what the two ways are compared on. The numbers are places in
  // the storepoint.
  struct Row {
    const char* name;
    Links held;
    Links batch;
  };
  // A chain of n links between A0..An, stored forwards or backwards.
  auto chain = [](int n, bool backwards) {
    // chain(3, false) gives 0-1, 1-2, 2-3 and chain(3, true) gives 2-3, 1-2, 0-1: the same links,
    // made in the other order.
    Links links;
    for (int i = 0; i < n; ++i) {
      links.emplace_back(backwards ? n - 1 - i : i, backwards ? n - i : i + 1);
    }
    return links;
  };
  // Goes target by target, with the sources in turn for each. Onto the held chain 0-1-2-3, fan({2,
  // 3}, 0, 5) starts with 2-0, 3-0, 2-1, 3-1, which close loops. Later come 2-2 and 3-3, links to
  // themselves, 2-3, a duplicate, and four links to 4 and 5 that can go in.
  auto fan = [](std::initializer_list<int> from, int first, int last) {
    Links links;
    for (int to = first; to <= last; ++to) {
      for (const int f : from) {
        links.emplace_back(f, to);
      }
    }
    return links;
  };
  // Neither link closes a loop with the held chain 0-1-2-3 alone. Once 3-20 is in, 20-0 closes
  // 0-1-2-3-20, so the check has to count links accepted earlier in the same batch.
  const Links back_to_start = {{3, 20}, {20, 0}};
  Links many_predecessors;
  for (int i = 0; i < 20; ++i) {
    many_predecessors.emplace_back(i, 25);
  }
  // The batch itself has linked 3 to 25 by now, so this last link closes a loop, after twenty
  // other predecessors.
  many_predecessors.emplace_back(25, 3);
  // Activity 21 gets 21 ancestors, 0 to 20, so the batch link 21-0 closes a loop at the far end of
  // them while 21-22 does not.
  Links long_ancestry = chain(20, false);
  long_ancestry.emplace_back(20, 21);
  const Row rows[] = {
      {"fan, no loop", chain(3, false), fan({0, 1}, 4, 28)},
      {"fan into an ancestor", chain(3, false), fan({2, 3}, 0, 5)},
      {"predecessors linked both ways", {}, {{5, 6}, {6, 5}, {5, 7}}},
      {"loop through a batch link", chain(3, false), back_to_start},
      {"ancestors stored backwards", chain(8, true), {{8, 0}, {8, 9}}},
      {"ancestors stored backwards, no loop", chain(8, true), {{8, 9}, {8, 10}}},
      {"many ancestors", long_ancestry, {{21, 0}, {21, 22}}},
      {"many predecessors", {}, many_predecessors},
      {"to itself and a hammock", {}, {{2, 2}, {30, 2}, {2, 30}}},
  };
  for (const Row& row : rows) {
    auto one = make(30);
    auto many = make(30);
    auto links = [](Storepoint& s, const Links& pairs) {
      const auto at = [&s](int i) { return s.activities()[static_cast<std::size_t>(i)].get(); };
      std::vector<Relationship> list;
      for (const auto& [from, to] : pairs) {
        list.emplace_back(at(from), at(to), FS, days(0), false);
      }
      return list;
    };
    for (Storepoint* s : {one.get(), many.get()}) {
      for (const Relationship& r : links(*s, row.held)) {
        ASSERT_EQ(s->createRelationship(r, true), 4) << row.name;
      }
    }
    std::vector<int> expected;
    std::vector<std::string> one_log;
    {
      testing::LogCapture log;
      for (const Relationship& r : links(*one, row.batch)) {
        expected.push_back(one->createRelationship(r, true));
      }
      one_log = log.texts();
    }
    testing::LogCapture log;
    EXPECT_EQ(many->createRelationships(links(*many, row.batch)), expected) << row.name;
    EXPECT_EQ(log.texts(), one_log) << row.name;
    EXPECT_EQ(batch_edit_links(*many), batch_edit_links(*one)) << row.name;
  }
}

// One activity with many successors: past a few dozen links the batch looks
// duplicates up in an index of its own, which must agree with the search.
std::vector<Relationship> batch_edit_hub_links(Storepoint& s) {
  auto at = [&s](int i) { return s.findActivityById("A" + std::to_string(i)); };
  std::vector<Relationship> links;
  // i / 2 is below i, so its link already stands: at i = 10 the link to A5 comes again with lag 7,
  // at i = 50 the one to A25. Of the 71 links 64 go in, 59 FS and 5 SS; the link to itself and six
  // duplicates are refused.
  for (int i = 1; i < 60; ++i) {
    links.emplace_back(at(0), at(i), FS, days(i % 3), false);
    if (i % 10 == 0) {
      links.emplace_back(at(0), at(i / 2), FS, days(7), false);  // duplicate, before and after indexing
      links.emplace_back(at(0), at(i), SS, days(0), false);      // another type: no duplicate
    }
  }
  links.emplace_back(at(0), at(0), FS, days(0), false);  // to itself
  links.emplace_back(at(0), at(59), FS, days(0), false); // duplicate of the last
  return links;
}

TEST_F(StorepointBatchEdits, BatchToOneHubMatchesOneByOne) {
  auto one = make(60);
  auto many = make(60);
  std::vector<int> expected;
  std::vector<std::string> one_log;
  {
    testing::LogCapture log;
    for (const Relationship& r : batch_edit_hub_links(*one)) {
      expected.push_back(one->createRelationship(r, true));
    }
    one_log = log.texts();
  }
  testing::LogCapture log;
  EXPECT_EQ(many->createRelationships(batch_edit_hub_links(*many)), expected);
  EXPECT_EQ(log.texts(), one_log);
  EXPECT_EQ(batch_edit_links(*many), batch_edit_links(*one));
  EXPECT_EQ(std::count(expected.begin(), expected.end(), 2), 6);
}

TEST_F(StorepointBatchEdits, BatchDeletionMatchesOneByOne) {
  auto one = make(60);
  auto many = make(60);
  one->createRelationships(batch_edit_hub_links(*one));
  many->createRelationships(batch_edit_hub_links(*many));
  auto doomed = [](Storepoint& s) {
    auto at = [&s](int i) { return s.findActivityById("A" + std::to_string(i)); };
    std::vector<Relationship> links;
    for (int i = 59; i > 0; i -= 2) {
      links.emplace_back(at(0), at(i), FS, days(99), false);  // whatever the lag
    }
    links.emplace_back(at(0), at(20), SS, days(0), false);
    links.emplace_back(at(0), at(59), FS, days(0), false);  // named twice
    links.emplace_back(at(3), at(4), FS, days(0), false);   // no such link
    links.emplace_back(nullptr, at(4), FS, days(0), false); // a null end
    return links;
  };
  std::vector<bool> expected;
  std::vector<std::string> one_log;
  {
    testing::LogCapture log;
    for (const Relationship& r : doomed(*one)) {
      expected.push_back(one->deleteRelationship(r));
    }
    one_log = log.texts();
  }
  testing::LogCapture log;
  EXPECT_EQ(many->deleteRelationships(doomed(*many)), expected);
  EXPECT_EQ(log.texts(), one_log);
  EXPECT_EQ(batch_edit_links(*many), batch_edit_links(*one));
  // The FS links to the thirty odd targets, found although the lag named is not theirs, and the SS
  // link to A20. The second A59, the absent link and the null end give false.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), true), 31);
  EXPECT_TRUE(many->deleteRelationships({}).empty());
}

TEST_F(StorepointBatchEdits, InsertAtPutsActivitiesBackAtTheirPlaces) {
  auto storepoint = make(6);
  const std::vector<std::string> before = batch_edit_ids(*storepoint);
  std::vector<const Activity*> doomed = {storepoint->findActivityById("A4"), storepoint->findActivityById("A0"),
                                         storepoint->findActivityById("F")};
  // Indexes come back in the order asked, not in storage order, and have to be read while the
  // activities are still stored.
  const std::vector<std::size_t> indexes = storepoint->activityIndexes(doomed);
  EXPECT_EQ(indexes, (std::vector<std::size_t>{4, 0, 7}));
  std::vector<Storepoint::PlacedActivity> entries;
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    // The activity is copied into its entry here, before the deletion, after which the pointers in
    // doomed must not be followed.
    entries.push_back({indexes[i], *doomed[i]});
  }
  // Indexes are places in the full list, so they fit once the lower places are filled. From A1 A2
  // A3 A5 H, A0 goes in at 0, then A4 at 4 and F at 7, each place being reached by then.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  storepoint->deleteActivities(doomed);
  EXPECT_EQ(storepoint->activityCount(), 5u);

  testing::LogCapture log;
  // A taken ID is refused as createActivity refuses it; the rest are placed.
  entries.insert(entries.begin() + 1, Storepoint::PlacedActivity{2, Activity("A1", storepoint.get())});
  // One result per entry, in entry order: A0, null for the refused A1, A4, F. The refused entry
  // takes up no place, so the later ones still land at 4 and 7.
  const std::vector<Activity*> stored = storepoint->insertActivitiesAt(std::move(entries));
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[1], nullptr);
  const std::vector<std::string> errors = log.texts(LogLevel::error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("not created. An activity with this ID already exists"), std::string::npos);
  EXPECT_EQ(batch_edit_ids(*storepoint), before);
  EXPECT_EQ(storepoint->findActivityById("A4"), stored[2]);
  EXPECT_EQ(storepoint->activityIndexes(std::vector<const Activity*>{stored[0], stored[3]}),
            (std::vector<std::size_t>{0, 7}));
}

// The links into A2 from lists where they stand between others, two of them
// from one activity; A3 back to A0 closes a loop (as a file may bring it).
TEST_F(StorepointBatchEdits, InsertRelationshipsAtPutsLinksBackAtTheirPlaces) {
  auto s = make(6);
  auto at = [&s](const char* id) { return s->findActivityById(id); };
  const struct {
    const char* from;
    const char* to;
    RelationshipType type;
  } links[] = {{"A0", "A1", FS}, {"A0", "A2", FS}, {"A0", "A2", SS}, {"A0", "A3", FF}, {"A1", "A2", FF},
               {"A1", "A4", FS}, {"A5", "A2", FS}, {"A2", "A3", FS}, {"A2", "A4", SS}};
  for (const auto& link : links) {
    ASSERT_EQ(s->createRelationship(Relationship(at(link.from), at(link.to), link.type, days(1), false), true), 4);
  }
  // The last argument is false, which leaves out the loop check: with true this link would be
  // refused with 3, since A0 leads to A3.
  ASSERT_EQ(s->createRelationship(Relationship(at("A3"), at("A0"), FS, days(0), false), false), 4);
  auto predecessor_texts = [&s](const Activity& activity) {
    std::vector<std::string> texts;
    for (const Relationship& r : s->getPredecessors(activity)) {
      texts.push_back(r.predecessor()->getId() + " " + std::to_string(static_cast<int>(r.type())));
    }
    return texts;
  };
  const std::vector<std::string> before = batch_edit_links(*s);
  const std::vector<std::string> into_a3 = predecessor_texts(*at("A3"));

  const Activity* const doomed[] = {at("A2")};
  // Gives the links into and out of A2, in storage order of their predecessors, with each link's
  // place in its predecessor's list: 1 and 2 in A0's, 0 in A1's, 0 and 1 in A2's own, 0 in A5's.
  std::vector<Storepoint::PlacedRelationship> placed = s->placedRelationshipsOf(doomed);
  std::vector<Relationship> relationships;
  std::vector<std::size_t> places;
  for (const auto& entry : placed) {
    relationships.push_back(entry.relationship);
    places.push_back(entry.index);
  }
  EXPECT_EQ(places, (std::vector<std::size_t>{1, 2, 0, 0, 1, 0}));
  EXPECT_EQ(s->linkIndexes(relationships), places);
  // No such link: the list's size; no predecessor: 0.
  EXPECT_EQ(s->linkIndexes(std::vector<Relationship>{Relationship(at("A1"), at("A0")), Relationship(nullptr, at("A0"))}),
            (std::vector<std::size_t>{2, 0}));
  s->deleteRelationships(relationships);
  // Any order: they go in by place. The index of the links into A3, built
  // after the removal, is stale once a link goes in front of others.
  std::reverse(placed.begin(), placed.end());
  // Asking here is what gets the index built in between. At this point A0's link to A3 stands at
  // place 1 and later goes back to 3, so an index left as it was would point at another link.
  ASSERT_EQ(predecessor_texts(*at("A3")).size(), 1u);
  EXPECT_EQ(s->insertRelationshipsAt(placed), std::vector<int>(placed.size(), 4));
  EXPECT_EQ(batch_edit_links(*s), before);
  EXPECT_EQ(predecessor_texts(*at("A3")), into_a3);

  // Refused as an unchecked creation refuses: a duplicate, a null end, a
  // hammock predecessor; a place past the end appends.
  testing::LogCapture log;
  // placed was reversed, so its front is the link A5 to A2, which is back in by now and thus a
  // duplicate.
  const std::vector<Storepoint::PlacedRelationship> refused = {
      {0, placed.front().relationship},
      {0, Relationship(nullptr, at("A1"))},
      {0, Relationship(at("H"), at("A1"))},
      {99, Relationship(at("A0"), at("A4"), FS, days(3), false)}};
  EXPECT_EQ(s->insertRelationshipsAt(refused), (std::vector<int>{2, 3, 5, 4}));
  ASSERT_EQ(at("A0")->successorLinks().size(), 5u);
  EXPECT_EQ(at("A0")->successorLinks().back(), (Successor{at("A4"), FS, days(3), false}));
}

// A long list is looked up through an index: the same places.
TEST_F(StorepointBatchEdits, LinkIndexesOfALongList) {
  auto s = make(50);
  Activity* hub = s->findActivityById("A0");
  std::vector<Relationship> named;
  // Made from A49 down, so the link to Ai stands at 49 - i: A1 at 48, A49 at 0. The SS link to A1
  // named below doesn't exist and gives the list's size, 49.
  for (int i = 49; i >= 1; --i) {
    ASSERT_EQ(s->createRelationship(Relationship(hub, s->findActivityById("A" + std::to_string(i))), true), 4);
  }
  named.emplace_back(hub, s->findActivityById("A1"));
  named.emplace_back(hub, s->findActivityById("A49"));
  named.emplace_back(hub, s->findActivityById("A1"), SS, days(0), false);
  EXPECT_EQ(s->linkIndexes(named), (std::vector<std::size_t>{48, 0, 49}));
}

TEST_F(StorepointBatchEdits, ChangeRelationshipTypeInPlace) {
  auto s = make(4);
  auto at = [&s](const char* id) { return s->findActivityById(id); };
  ASSERT_EQ(s->createRelationship(Relationship(at("A0"), at("A1"), FS, days(2), false), true), 4);
  ASSERT_EQ(s->createRelationship(Relationship(at("A0"), at("A2"), FS, days(0), false), true), 4);
  ASSERT_EQ(s->createRelationship(Relationship(at("A0"), at("A2"), SS, days(0), false), true), 4);
  ASSERT_EQ(s->createRelationship(Relationship(at("A1"), at("H"), FS, days(0), false), true), 4);
  const std::uint32_t before = s->revisionCount();
  testing::LogCapture log;
  EXPECT_EQ(s->changeRelationshipType(Relationship(at("A0"), at("A1"), FS, days(2), false), FF), 4);
  EXPECT_EQ(s->revisionCount(), before + 1);
  EXPECT_EQ(batch_edit_links(*s).front(), "A0 3 2 A1");  // lag and place kept
  // The link to A1 is FF by now, so naming it as FS finds nothing, which gives 1.
  EXPECT_EQ(s->changeRelationshipType(Relationship(at("A0"), at("A1"), FS, days(0), false), SS), 1);
  // A0 already has an SS link to A2, so the change would make a duplicate and is refused with 2.
  EXPECT_EQ(s->changeRelationshipType(Relationship(at("A0"), at("A2"), FS, days(0), false), SS), 2);
  Activity* f = at("F");
  EXPECT_EQ(s->changeRelationshipType(Relationship(at("A1"), at("H"), FS, days(0), false), SF), 4);
  ASSERT_EQ(s->createRelationship(Relationship(at("A3"), f, FF, days(0), false), true), 4);
  // The new type has to suit the ends as well: F takes an FF link but not an FS one, while H above
  // takes SF as well as FS.
  EXPECT_EQ(s->changeRelationshipType(Relationship(at("A3"), f, FF, days(0), false), FS), 5);
  EXPECT_EQ(s->changeRelationshipType(Relationship(nullptr, f, FF, days(0), false), FS), 3);
}

TEST(NetworkLayoutRestoreLines, PutsEntriesAndHighestLineBack) {
  NetworkLayout layout(uuid_from_string("00000000-0000-0000-0000-000000000001").value(), "Network");
  const auto a = uuid_from_string("00000000-0000-0000-0000-00000000000a").value();
  const auto b = uuid_from_string("00000000-0000-0000-0000-00000000000b").value();
  layout.setActivityLine(a, 3);
  layout.setActivityLine(b, 9);
  const std::pair<boost::uuids::uuid, std::int32_t> entries[] = {{a, 2}, {b, 0}};
  layout.restoreActivityLines(entries, 4);
  EXPECT_EQ(layout.activityLine(a), 2);
  EXPECT_EQ(layout.activityLine(b), 0);
  EXPECT_EQ(layout.activityLines().size(), 1u);
  EXPECT_EQ(layout.getHighestLine(), 4);
}

} // namespace
} // namespace tvx
