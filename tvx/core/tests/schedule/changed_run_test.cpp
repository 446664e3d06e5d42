// A kept scheduler brought up to date after edits gives every date, float,
// duration and driving flag a whole run of the same storepoint gives: random
// networks under random options take random edits (durations, constraints,
// lags, relationships added and removed, progress, a name), and after each
// the storepoint scheduled by a kept scheduler is compared with a twin
// built and edited alike and scheduled by a fresh one.

#include "schedule_network.hpp"

#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"

#include "tvx/testing/schedule_results.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tvx::schedule_testing {
namespace {

const RelationshipType link_types[] = {FS, SS, FF, SF};

// One random network, built alike into each of the two networks from the
// same seed; its edits are drawn once and made on both.
class Twins {
public:
  explicit Twins(unsigned seed) : random_(seed) {
    const unsigned settings = draw(1 << 12);
    for (Network* net : {&kept_, &fresh_}) {
      SchedulingOptions& options = net->options();
      options.statusOn = (settings & 1) != 0 ? StatusOn::Master : StatusOn::Current;
      options.outOfSequenceLogic =
          (settings & 2) != 0 ? OutOfSequenceLogic::ProgressOverride : OutOfSequenceLogic::RetainedLogic;
      options.progressContinuity =
          (settings & 4) != 0 ? ProgressContinuity::Interruptible : ProgressContinuity::Contiguous;
      options.lagCalendar = static_cast<LagCalendar>((settings >> 3) % 4);
      options.useActuals = (settings & 32) == 0;
      options.useDataDate = (settings & 64) != 0;
      options.useConstraints = (settings & 128) == 0;
    }
    const std::size_t count = 2 + draw(40);
    for (std::size_t i = 0; i < count; ++i) {
      const unsigned kind = draw(20);
      const ActivityType type = kind == 0   ? ActivityType::Hammock
                                : kind == 1 ? ActivityType::StartMilestone
                                : kind == 2 ? ActivityType::FinishMilestone
                                            : ActivityType::Task;
      const auto duration = static_cast<std::int32_t>(1 + draw(6));
      const unsigned calendar = draw(3);
      const unsigned progress = draw(6);
      const unsigned constraint = draw(4);
      const Constraint drawn = drawConstraint();
      for (Network* net : {&kept_, &fresh_}) {
        Calendar* calendars[] = {net->fiveDay, net->sixDay, net->sevenDay};
        Activity& activity = net->add("A" + std::to_string(i), duration, type, calendars[calendar]);
        if (type != ActivityType::Hammock && progress == 0) {
          net->finished(activity, jan(1), jan(3));
        } else if (type == ActivityType::Task && progress == 1) {
          net->started(activity, jan(2), duration);
        }
        if (constraint == 0 && type != ActivityType::Hammock) {
          activity.setConstraint(drawn);
        }
      }
    }
    const std::size_t links = draw(static_cast<unsigned>(3 * count));
    for (std::size_t k = 0; k < links; ++k) {
      addLink();
    }
  }

  // Schedules both: the kept one with the kept scheduler.
  void schedule() {
    scheduler_.schedule(kept_.storepoint(), kept_.storepoint().getDataDate());
    schedule_cpm(fresh_.storepoint(), fresh_.storepoint().getDataDate());
  }

  std::string difference() {
    return testing::first_schedule_difference(testing::schedule_results(kept_.storepoint()),
                                              testing::schedule_results(fresh_.storepoint()));
  }

  std::size_t changedRuns() const { return scheduler_.changedRuns(); }

  // One random edit on both, described.
  std::string edit() {
    const std::size_t count = kept_.storepoint().activities().size();
    const auto at = static_cast<std::size_t>(draw(static_cast<unsigned>(count)));
    const unsigned kind = draw(16);
    if (kind < 8) {
      // Set on the activity, or on a copy that replaces its data (as the
      // program's edit commands do).
      const auto duration = static_cast<std::int32_t>(draw(8));
      const bool replaced = kind % 2 == 0;
      for (Network* net : {&kept_, &fresh_}) {
        Activity& held = *net->storepoint().activities()[at];
        Activity copy = held;
        Activity& activity = replaced ? copy : held;
        if (!activity.isStarted()) {
          activity.setOriginalDurationValue(days(duration));
        }
        activity.setRemainingDuration(days(duration), 0);
        if (replaced) {
          net->storepoint().setActivity(copy, Storepoint::ByUuid);
        }
      }
      return "duration of " + std::to_string(at);
    }
    if (kind < 11) {
      const Constraint drawn = drawConstraint();
      for (Network* net : {&kept_, &fresh_}) {
        Activity& activity = *net->storepoint().activities()[at];
        if (activity.getType() != ActivityType::Hammock) {
          activity.setConstraint(drawn);
        }
      }
      return "constraint of " + std::to_string(at);
    }
    if (kind == 11) {
      addLink();
      return "relationship added";
    }
    if (kind == 12 || kind == 13) {
      // A link removed, or given another lag.
      const bool relag = kind == 13;
      const auto lag = static_cast<std::int32_t>(draw(5)) - 1;
      for (Network* net : {&kept_, &fresh_}) {
        Activity& activity = *net->storepoint().activities()[at];
        if (activity.successorLinks().empty()) {
          continue;
        }
        const Successor link = activity.successorLinks().front();
        net->storepoint().deleteRelationship(Relationship(&activity, link.activity, link.type, link.lag, false));
        if (relag) {
          net->link(activity, const_cast<Activity&>(*link.activity), link.type, days(lag));
        }
      }
      return relag ? "lag changed" : "relationship removed";
    }
    if (kind == 14) {
      for (Network* net : {&kept_, &fresh_}) {
        Activity& activity = *net->storepoint().activities()[at];
        if (activity.getType() == ActivityType::Hammock) {
          continue;
        }
        if (!activity.isStarted()) {
          activity.setActualStart(jan(2));
        } else if (!activity.isFinished()) {
          activity.setActualNextDate(jan(4));
        }
      }
      return "progress of " + std::to_string(at);
    }
    for (Network* net : {&kept_, &fresh_}) {
      net->storepoint().activities()[at]->setDescription("edited");
    }
    return "description of " + std::to_string(at);
  }

private:
  unsigned draw(unsigned below) { return below == 0 ? 0 : static_cast<unsigned>(random_() % below); }

  Constraint drawConstraint() {
    const ptime start = jan(1 + static_cast<int>(draw(20)));
    const ptime finish = start + boost::posix_time::hours(24) - boost::posix_time::microseconds(1);
    switch (draw(8)) {
    case 0:
      return constraints::AsSoonAsPossible{};
    case 1:
    case 2:
      return constraints::AsLateAsPossible{};
    case 3:
      return constraints::StartNoEarlier{start};
    case 4:
      return constraints::FinishNoEarlier{finish};
    case 5:
      return constraints::StartNoLater{start};
    case 6:
      return constraints::FinishNoLater{finish};
    default:
      return draw(2) == 0 ? Constraint{constraints::MustStartOn{start}} : Constraint{constraints::MustFinishOn{finish}};
    }
  }

  // A link from an activity to a later one in the list (so no loop), not
  // from a hammock.
  void addLink() {
    const std::size_t count = kept_.storepoint().activities().size();
    const auto from = static_cast<std::size_t>(draw(static_cast<unsigned>(count)));
    const auto to = static_cast<std::size_t>(draw(static_cast<unsigned>(count)));
    const RelationshipType type = link_types[draw(4)];
    const auto lag = static_cast<std::int32_t>(draw(4)) - 1;
    if (from == to) {
      return;
    }
    for (Network* net : {&kept_, &fresh_}) {
      const auto& activities = net->storepoint().activities();
      Activity& predecessor = *activities[std::min(from, to)];
      if (predecessor.getType() != ActivityType::Hammock) {
        net->link(predecessor, *activities[std::max(from, to)], type, days(lag));
      }
    }
  }

  std::mt19937 random_;
  Network kept_;
  Network fresh_;
  CpmScheduler scheduler_;
};

TEST(ChangedRun, EditedRandomNetworksGetTheResultsOfAWholeRun) {
  std::size_t changed_runs = 0;
  for (unsigned seed = 0; seed < 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Twins twins(seed);
    twins.schedule();
    ASSERT_EQ(twins.difference(), "");
    for (int step = 0; step < 25; ++step) {
      const std::string edit = twins.edit();
      twins.schedule();
      ASSERT_EQ(twins.difference(), "") << "after step " << step << ", " << edit;
    }
    changed_runs += twins.changedRuns();
  }
  // Most edits are of durations and constraints: most runs bring the kept
  // run up to date.
  EXPECT_GT(changed_runs, 2000u);
}

// A duration edit that leaves the project's finish in place is rescheduled
// from the kept run; one that moves the finish, and a new relationship, are
// scheduled whole.
TEST(ChangedRun, OnlyChangesThatKeepTheFinishAndTheNetworkAreRerun) {
  Network net;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 1);
  Activity& c = net.add("C", 5);
  net.link(a, b);
  CpmScheduler scheduler;
  scheduler.schedule(net.storepoint(), jan(1));
  EXPECT_EQ(scheduler.changedRuns(), 0u);

  b.setOriginalDurationValue(days(2));
  b.setRemainingDuration(days(2), 0);
  scheduler.schedule(net.storepoint(), jan(1));
  EXPECT_EQ(scheduler.changedRuns(), 1u);
  EXPECT_EQ(b.earlyStart(), jan(3));
  EXPECT_EQ(b.getTotalFloat(), days(1));

  // B now ends after C: the finish moves.
  b.setOriginalDurationValue(days(6));
  b.setRemainingDuration(days(6), 0);
  scheduler.schedule(net.storepoint(), jan(1));
  EXPECT_EQ(scheduler.changedRuns(), 1u);
  EXPECT_EQ(c.getTotalFloat(), days(3));

  net.link(c, b, SS);
  scheduler.schedule(net.storepoint(), jan(1));
  EXPECT_EQ(scheduler.changedRuns(), 1u);

  // Another data date runs whole too.
  scheduler.schedule(net.storepoint(), jan(2));
  EXPECT_EQ(scheduler.changedRuns(), 1u);
}

} // namespace
} // namespace tvx::schedule_testing
