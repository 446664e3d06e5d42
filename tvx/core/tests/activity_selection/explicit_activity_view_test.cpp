/*
 * Checks a view that holds a hand-picked, ordered set of a storepoint's activities and announces
 * changes to its listeners. The view registers with the storepoint's signals, through which
 * deletions, resets and destruction reach it and take members out. Single changes are announced
 * one by one, while bulk changes give one reset. The last part runs sequences of steps against a
 * simple model of the same set and compares the two after each step.
 */
#include "tvx/core/activity_selection/explicit_activity_view.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Records what a view announces.
struct Announcements {
  std::vector<std::string> heard;

  // Listeners are plain functions that get back the pointer they were registered with, so the cast
  // holds only if that pointer was to an Announcements.
  static void reset(void* object) { static_cast<Announcements*>(object)->heard.push_back("reset"); }
  static void added(void* object, Activity* activity) {
    static_cast<Announcements*>(object)->heard.push_back("+" + activity->getId());
  }
  // Reads the ID, so a removal has to be announced while the activity still exists, also when the
  // storepoint is deleting it.
  static void removed(void* object, Activity* activity) {
    static_cast<Announcements*>(object)->heard.push_back("-" + activity->getId());
  }

  // Registers this object by its address, so it must not be moved while the source can still
  // announce.
  void listenTo(ActivitySource& source) {
    source.addResetListener(this, &Announcements::reset);
    source.addAddedListener(this, &Announcements::added);
    source.addRemovedListener(this, &Announcements::removed);
  }
};

class ExplicitActivityViewTest : public ::testing::Test {
protected:
  // Listening starts after the view is attached, so the tests begin with nothing heard.
  ExplicitActivityViewTest() : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Planned", BaseUnit::Days, nullptr) {
    a = storepoint.createActivity(Activity("A", &storepoint));
    b = storepoint.createActivity(Activity("B", &storepoint));
    view.setStorepoint(&storepoint);
    announcements.listenTo(view);
  }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  Activity* a = nullptr;
  Activity* b = nullptr;
  ExplicitActivityView view;
  Announcements announcements;
};

TEST_F(ExplicitActivityViewTest, AddingAnnouncesNewMembersOnce) {
  view.add(a);
  view.add(a);
  EXPECT_TRUE(view.contains(a));
  EXPECT_EQ(view.size(), 1u);
  EXPECT_EQ(announcements.heard, std::vector<std::string>{"+A"});
}

TEST_F(ExplicitActivityViewTest, AddingRefusesWhatTheStorepointDoesNotHold) {
  // Built with a pointer to the storepoint but never created in it, so it is not one of its
  // activities.
  Activity stranger("S", &storepoint);
  view.add(&stranger);
  // Same UUID, another object: only the storepoint's own one is a member.
  Activity lookalike = *a;
  view.add(&lookalike);
  view.add(nullptr);
  ExplicitActivityView detached;
  detached.add(a);
  EXPECT_TRUE(view.empty());
  EXPECT_TRUE(detached.empty());
  EXPECT_TRUE(announcements.heard.empty());
}

TEST_F(ExplicitActivityViewTest, RemovingClearingAndToggling) {
  view.remove(a);
  EXPECT_TRUE(announcements.heard.empty());
  // The result is the membership after the call: true when the activity has just been added, false
  // when it has just left.
  EXPECT_TRUE(view.toggle(a));
  EXPECT_FALSE(view.toggle(a));
  // The second toggle left the view empty, yet clearing it still announces a reset.
  view.clear();
  EXPECT_EQ(announcements.heard, (std::vector<std::string>{"+A", "-A", "reset"}));
}

TEST_F(ExplicitActivityViewTest, MembersKeepTheOrderOfAdding) {
  Activity* c = storepoint.createActivity(Activity("C", &storepoint));
  view.add(c);
  view.add(a);
  view.add(b);
  EXPECT_EQ(view.orderedMembers(), (std::vector<Activity*>{c, a, b}));
  // Leaving and coming back puts a member last.
  view.remove(c);
  view.add(c);
  EXPECT_EQ(view.orderedMembers(), (std::vector<Activity*>{a, b, c}));
  storepoint.deleteActivity("A");
  EXPECT_EQ(view.orderedMembers(), (std::vector<Activity*>{b, c}));
}

TEST_F(ExplicitActivityViewTest, BulkChangesAnnounceOneReset) {
  Activity stranger("S", &storepoint);
  view.add(b);
  announcements.heard.clear();
  // Mixes one new activity, a stranger, an existing member and null. Only a is appended, after b,
  // which keeps its place, and the whole call is heard as one reset.
  const std::vector<Activity*> wanted{a, &stranger, b, nullptr};
  view.addAll(wanted);
  EXPECT_EQ(view.orderedMembers(), (std::vector<Activity*>{b, a}));
  EXPECT_EQ(announcements.heard, std::vector<std::string>{"reset"});
  const std::vector<Activity*> only_b{b};
  // Dropping a is not announced as a removal, so a listener has to read the members afresh after a
  // reset.
  view.replaceAll(only_b);
  EXPECT_EQ(view.orderedMembers(), (std::vector<Activity*>{b}));
  EXPECT_EQ(announcements.heard, (std::vector<std::string>{"reset", "reset"}));
  ExplicitActivityView detached;
  // Two of the wanted activities belong to a storepoint, but this view is attached to none, so it
  // takes nothing.
  detached.addAll(wanted);
  EXPECT_TRUE(detached.empty());
}

TEST_F(ExplicitActivityViewTest, ManyAddedAtOnceKeepOnlyTheStorepointsOwnActivities) {
  // Enough for the check against what the storepoint holds: look-alikes
  // (a copy of a held activity, one of another storepoint, one of none)
  // and null are left out, repeats count once, in the order given.
  Storepoint other("Other", BaseUnit::Days, nullptr);
  Activity* foreign = other.createActivity(Activity("F", &other));
  const Activity copyOfA = *a;
  Activity stranger("S", &storepoint);
  std::vector<Activity*> held{a, b};
  // With a and b this makes 82 held activities. Each is followed by a null below, which gives 164
  // entries, and the five inserted ones make 169.
  for (int i = 0; i < 80; ++i) {
    held.push_back(storepoint.createActivity(Activity("N" + std::to_string(i), &storepoint)));
  }
  std::vector<Activity*> wanted;
  for (auto it = held.rbegin(); it != held.rend(); ++it) {
    wanted.push_back(*it);
    wanted.push_back(nullptr);
  }
  // Goes in after the first five activities, which are held[81] down to held[77]. So held[5] and
  // held[70] become the sixth and seventh members, and their later entries are skipped: the first
  // occurrence sets the place.
  wanted.insert(wanted.begin() + 10, {const_cast<Activity*>(&copyOfA), foreign, &stranger, held[5], held[70]});
  // Keeps the list from falling below this size if the loop above is shortened.
  ASSERT_GE(wanted.size(), 64u);
  // Serves as the reference: adding in bulk has to give the same members in the same order as
  // adding one at a time.
  ExplicitActivityView oneByOne;
  oneByOne.setStorepoint(&storepoint);
  for (Activity* activity : wanted) oneByOne.add(activity);
  view.addAll(wanted);
  EXPECT_EQ(view.orderedMembers(), oneByOne.orderedMembers());
  EXPECT_EQ(view.size(), held.size());
  EXPECT_FALSE(view.contains(&copyOfA));
  EXPECT_FALSE(view.contains(foreign));
  EXPECT_FALSE(view.contains(&stranger));
}

// The count of membership changes moves with every activity that comes or
// goes, however it does, and stays while nothing does.
TEST_F(ExplicitActivityViewTest, TheMembershipChangesCountMovesWhenMembersComeOrGo) {
  struct Step {
    const char* name;
    std::function<void()> apply;
    bool changes;
  };
  // Lives outside the steps because the view stays attached to the copy after the step that makes
  // it.
  std::unique_ptr<Storepoint> copy;
  const std::vector<Activity*> both{a, b};
  // The steps share one view and depend on their order. The members go from A, to A and B, back to
  // A, to none, then to B, to the copy's B, and to none. Once the storepoint has deleted A, later
  // steps must use only b.
  const Step steps[] = {
      {"adding", [&] { view.add(a); }, true},
      {"adding a member again", [&] { view.add(a); }, false},
      {"removing a non-member", [&] { view.remove(b); }, false},
      {"toggling in", [&] { view.toggle(b); }, true},
      {"adding members all again", [&] { view.addAll(both); }, false},
      {"removing", [&] { view.remove(b); }, true},
      {"the storepoint deleting a member", [&] { storepoint.deleteActivity("A"); }, true},
      {"clearing an empty view", [&] { view.clear(); }, false},
      {"replacing", [&] { view.replaceAll(std::vector<Activity*>{b}); }, true},
      {"re-attaching to a copy", [&] {
         // There is one member before and one after, but it is a different object, so the count
         // has to move.
         copy = storepoint.duplicate("Copy");
         view.setStorepoint(copy.get());
       }, true},
      {"clearing", [&] { view.clear(); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const std::uint64_t before = view.membershipChanges();
    // The count is nonzero even before the first member is added.
    EXPECT_NE(before, 0u);
    step.apply();
    // Only a difference is checked, not its size, so one call may move the count by more than one.
    EXPECT_EQ(view.membershipChanges() != before, step.changes);
  }
}

TEST_F(ExplicitActivityViewTest, MembersLeaveWhenTheStorepointDeletesThem) {
  view.add(a);
  view.add(b);
  storepoint.deleteActivity("A");
  EXPECT_FALSE(view.contains(a));
  EXPECT_TRUE(view.contains(b));
  EXPECT_EQ(announcements.heard, (std::vector<std::string>{"+A", "+B", "-A"}));
  // New activities of the storepoint are not members.
  storepoint.createActivity(Activity("C", &storepoint));
  EXPECT_EQ(view.size(), 1u);
}

TEST_F(ExplicitActivityViewTest, AResetOfTheStorepointDropsWhatItNoLongerHolds) {
  view.add(a);
  view.add(b);
  announcements.heard.clear();
  // The activities go without an announcement, as when a file is reloaded.
  storepoint.clearActivities();
  // Between the clearing and this call the view has not been told that its members are gone, so
  // nothing may read them until the reset has been sent.
  storepoint.notifyReset();
  EXPECT_TRUE(view.empty());
  EXPECT_EQ(announcements.heard, std::vector<std::string>{"reset"});
  // Has the same ID as the activity that was cleared, but is a new object and has to be added
  // anew. The next reset keeps it because the storepoint holds it.
  Activity* fresh = storepoint.createActivity(Activity("A", &storepoint));
  view.add(fresh);
  storepoint.notifyReset();
  EXPECT_TRUE(view.contains(fresh));
}

TEST_F(ExplicitActivityViewTest, ReattachingFollowsTheUuids) {
  view.add(a);
  view.add(b);
  std::unique_ptr<Storepoint> copy = storepoint.duplicate("Copy");
  // Deleted before the view moves over, so B has no counterpart in the copy and drops out.
  copy->deleteActivity("B");
  announcements.heard.clear();
  view.setStorepoint(copy.get());
  EXPECT_EQ(view.size(), 1u);
  EXPECT_TRUE(view.contains(copy->findActivityById("A")));
  // Only the member found in the copy is announced; the loss of B is not heard as a removal, nor
  // is a reset.
  EXPECT_EQ(announcements.heard, std::vector<std::string>{"+A"});
  // Registered with the new storepoint only.
  EXPECT_EQ(storepoint.removedSignal().size(), 0u);
  EXPECT_EQ(copy->removedSignal().size(), 1u);

  view.setStorepoint(nullptr);
  EXPECT_TRUE(view.empty());
  // Detaching drops the remaining member with a reset instead of a removal.
  EXPECT_EQ(announcements.heard, (std::vector<std::string>{"+A", "reset"}));
  EXPECT_TRUE(copy->removedSignal().empty());
}

TEST_F(ExplicitActivityViewTest, DestroyingAViewUnregistersIt) {
  {
    ExplicitActivityView other;
    other.setStorepoint(&storepoint);
    // One slot for the fixture's view and one for this view.
    EXPECT_EQ(storepoint.addedSignal().size(), 2u);
  }
  EXPECT_EQ(storepoint.addedSignal().size(), 1u);
  EXPECT_EQ(storepoint.resetSignal().size(), 1u);
  EXPECT_EQ(storepoint.removedSignal().size(), 1u);
}

TEST_F(ExplicitActivityViewTest, AStorepointDestroyedFirstDetachesItsViews) {
  ExplicitActivityView other;
  Announcements heard;
  heard.listenTo(other);
  {
    auto copy = storepoint.duplicate("Copy");
    other.setStorepoint(copy.get());
    // The activity has to be looked up in the copy: a belongs to the original and would be
    // refused.
    other.add(copy->findActivityById("A"));
    // Only this view is counted, so duplicating a storepoint does not take over the listeners of
    // the original.
    EXPECT_EQ(copy->removedSignal().size(), 1u);
  }
  EXPECT_EQ(other.storepoint(), nullptr);
  EXPECT_TRUE(other.empty());
  // When the storepoint goes, the members leave together in one reset, with no removal for each.
  EXPECT_EQ(heard.heard, (std::vector<std::string>{"+A", "reset"}));
  // Detached: nothing is added, and re-attaching works as ever.
  other.add(a);
  EXPECT_TRUE(other.empty());
  other.setStorepoint(&storepoint);
  other.add(a);
  EXPECT_TRUE(other.contains(a));
}

TEST_F(ExplicitActivityViewTest, AViewDestroyedFirstLeavesNoSlotBehind) {
  auto other = std::make_unique<ExplicitActivityView>();
  other->setStorepoint(&storepoint);
  other->add(a);
  other.reset();
  // The remaining slot of each signal is that of the fixture's view.
  EXPECT_EQ(storepoint.resetSignal().size(), 1u);
  EXPECT_EQ(storepoint.removedSignal().size(), 1u);
  EXPECT_EQ(storepoint.destroyingSignal().size(), 1u);
  // Sends the removal after the other view is gone; a slot left behind would be called on a
  // destroyed object.
  EXPECT_TRUE(storepoint.deleteActivity(*a));
}

// Selection steps over a range of activities, as the charts make them.
enum class Step { Add, Remove, Toggle, Clear, AddAll, ReplaceAll, Delete };

// Chooses positions from up to but not including to, in jumps of stride: 0, 300, 3 gives 0, 3 and
// so on up to 297, which is 100 activities. The defaults choose none, which suits Clear.
struct RangeStep {
  Step step;
  std::size_t from = 0;
  std::size_t to = 0;
  std::size_t stride = 1;
};

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct StepsCase {
  const char* name;
  std::vector<RangeStep> steps;
};

// What the view must hold after each step, kept the plain way: the members
// in the order they were added, a member added again going last.
struct ExpectedMembers {
  std::vector<Activity*> order;

  bool holds(const Activity* activity) const { return std::find(order.begin(), order.end(), activity) != order.end(); }
  void add(Activity* activity) {
    // An activity already held keeps its place; only one that has left and returns goes to the
    // end.
    if (!holds(activity)) order.push_back(activity);
  }
  void remove(const Activity* activity) { std::erase(order, activity); }
};

class ExplicitActivityViewStepsTest : public ::testing::TestWithParam<StepsCase> {
protected:
  ExplicitActivityViewStepsTest() : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Planned", BaseUnit::Days, nullptr) {
    for (int n = 0; n < 300; ++n) {
      activities.push_back(storepoint.createActivity(Activity("A" + std::to_string(n), &storepoint)));
    }
    view.setStorepoint(&storepoint);
  }

  // Positions refer to the activities still present, so after a Delete step the same numbers mean
  // other activities. The end must not pass the size of the list, and a stride of zero would never
  // finish.
  std::vector<Activity*> range(const RangeStep& step) const {
    std::vector<Activity*> chosen;
    for (std::size_t n = step.from; n < step.to; n += step.stride) chosen.push_back(activities[n]);
    return chosen;
  }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  std::vector<Activity*> activities;
  ExplicitActivityView view;
};

TEST_P(ExplicitActivityViewStepsTest, HoldsWhatThePlainSetHolds) {
  ExpectedMembers expected;
  std::size_t done = 0;
  for (const RangeStep& step : GetParam().steps) {
    // Chosen before the step changes anything, so a Delete step goes on working from the list it
    // started with.
    const std::vector<Activity*> chosen = range(step);
    switch (step.step) {
    case Step::Add:
      for (Activity* activity : chosen) {
        view.add(activity);
        expected.add(activity);
      }
      break;
    case Step::Remove:
      for (Activity* activity : chosen) {
        view.remove(activity);
        expected.remove(activity);
      }
      break;
    case Step::Toggle:
      for (Activity* activity : chosen) {
        // Read before either side changes, since the toggle's expected result is the opposite of
        // it.
        const bool wasMember = expected.holds(activity);
        EXPECT_EQ(view.toggle(activity), !wasMember);
        wasMember ? expected.remove(activity) : expected.add(activity);
      }
      break;
    case Step::Clear:
      view.clear();
      expected.order.clear();
      break;
    case Step::ReplaceAll:
      expected.order.clear();
      view.replaceAll(chosen);
      for (Activity* activity : chosen) expected.add(activity);
      break;
    case Step::AddAll:
      view.addAll(chosen);
      for (Activity* activity : chosen) expected.add(activity);
      break;
    case Step::Delete:
      for (Activity* activity : chosen) {
        expected.remove(activity);
        ASSERT_TRUE(storepoint.deleteActivity(*activity));
      }
      // Deleted activities have to leave the list, because the checks below pass each entry to the
      // view and may read its ID. The pointers are only compared here, not followed.
      std::erase_if(activities, [&](Activity* activity) {
        return std::find(chosen.begin(), chosen.end(), activity) != chosen.end();
      });
      break;
    }
    ++done;
    // Adds the step's number, counted from 1, to a failure below. It does not cover the checks
    // inside the switch.
    SCOPED_TRACE("after step " + std::to_string(done));
    EXPECT_EQ(view.size(), expected.order.size());
    EXPECT_EQ(view.empty(), expected.order.empty());
    EXPECT_EQ(view.orderedMembers(), expected.order);
    // The same members are read a second way, by iterating the range, which must give no gaps
    // where members have left.
    const ExplicitActivityView::Members members = view.members();
    EXPECT_EQ(std::vector<Activity*>(members.begin(), members.end()), expected.order);
    EXPECT_EQ(members.size(), expected.order.size());
    EXPECT_EQ(view.firstMember(), expected.order.empty() ? nullptr : expected.order.front());
    // Asks about non-members as well, so an activity that was removed but is still reported as
    // contained is caught.
    for (const Activity* activity : activities) {
      EXPECT_EQ(view.contains(activity), expected.holds(activity)) << activity->getId();
    }
  }
}

// In EveryOtherOffAndBack the first toggle leaves the 150 odd positions. The second takes out the
// 50 odd multiples of three and puts the 50 even ones at the end, and the last step appends the
// 150 still missing. In StorepointDeletesMembers the first deletion leaves A1, A3 up to A199 and
// then A200 to A299. The second takes A1 to A99 from these, so the final Add meets A101 to A119,
// which are members already, and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Steps, ExplicitActivityViewStepsTest,
    ::testing::Values(
        StepsCase{"SelectAllThenOneRow", {{Step::ReplaceAll, 0, 300}, {Step::ReplaceAll, 150, 151}}},
        StepsCase{"ExtendTwiceOverlapping", {{Step::Add, 10, 40}, {Step::AddAll, 30, 80}, {Step::Add, 0, 20}}},
        // Removing from the front leaves holes before the first member,
        // past the point where they are closed.
        StepsCase{"ToggleOffFromTheFront", {{Step::AddAll, 0, 300}, {Step::Toggle, 0, 250}, {Step::Toggle, 0, 10}}},
        StepsCase{"ToggleOffFromTheBack", {{Step::AddAll, 0, 300}, {Step::Remove, 100, 300}, {Step::Add, 250, 260}}},
        StepsCase{"EveryOtherOffAndBack",
                  {{Step::AddAll, 0, 300}, {Step::Toggle, 0, 300, 2}, {Step::Toggle, 0, 300, 3}, {Step::Add, 0, 300}}},
        StepsCase{"RemoveAllOneByOneThenAdd", {{Step::Add, 0, 100}, {Step::Remove, 0, 100}, {Step::Add, 50, 60}}},
        StepsCase{"ClearAndStartAgain", {{Step::AddAll, 0, 300}, {Step::Clear}, {Step::Toggle, 5, 8}, {Step::Clear}}},
        StepsCase{"StorepointDeletesMembers",
                  {{Step::AddAll, 0, 300}, {Step::Delete, 0, 200, 2}, {Step::Delete, 0, 50}, {Step::Add, 0, 10}}}),
    [](const ::testing::TestParamInfo<StepsCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tvx
