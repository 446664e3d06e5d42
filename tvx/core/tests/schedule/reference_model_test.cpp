// The scheduler against a small reference model on random networks: day
// units, weekday calendars, tasks and milestones, the four relationship types
// with lags on every lag-calendar option, no progress and no constraints. The
// reference counts working days one at a time on plain day numbers and
// follows the passes' rules literally, so it shares no code with the
// scheduler or the calendars.

#include "tvx/core/schedule/schedule_cpm.hpp"

#include "schedule/schedule_network.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace tvx::schedule_testing {
namespace {

// Lies beyond the day numbers these networks reach, so it is a neutral start for a least, and its
// negative for a greatest. It always meets a real date in min or max before days are counted;
// working_between would otherwise walk a million days.
constexpr int infinity_day = 1'000'000;

// Day 0 is Monday 2024-01-01. Calendar 0 works Monday to Friday, 1 Monday to
// Saturday, 2 every day.
bool works(int calendar, int day) {
  // The % operator keeps the sign of its left side, so 7 is added before the second one: day -1
  // gives 6, a Sunday. Negative days do occur, when a zero duration or a negative lag steps back
  // from day 0.
  const int weekday = ((day % 7) + 7) % 7;
  return calendar == 2 || weekday < 5 + calendar;
}

// A nonworking day first moves forward, whatever the sign of n, and the steps count from there. On
// calendar 0, Saturday 5 gives 7 for n = 0, 8 for n = 1 and 4 for n = -1.
int add_working(int calendar, int day, int n) {
  while (!works(calendar, day)) {
    ++day;
  }
  for (; n > 0; --n) {
    do {
      ++day;
    } while (!works(calendar, day));
  }
  for (; n < 0; ++n) {
    do {
      --day;
    } while (!works(calendar, day));
  }
  return day;
}

// Ends are exclusive, the day after the last one worked: three days from day 0 end at 3. With n =
// 0 this is the last working end not after the day, so on calendar 0 Monday 7 gives 5, the end of
// Friday.
int finish_from_start(int calendar, int day, int n) { return add_working(calendar, day, n - 1) + 1; }
int next_start(int calendar, int day) { return add_working(calendar, day, 0); }
// Takes the day whose end is wanted, so a caller holding an exclusive end passes that end minus 1.
// On calendar 0 end 5 stays 5, while end 6, a Saturday's, becomes 8.
int next_end(int calendar, int day) { return add_working(calendar, day, 0) + 1; }
int previous_end(int calendar, int day) {
  while (!works(calendar, day - 1)) {
    --day;
  }
  return day;
}
// Counts over a half-open range, negative when to lies before from, so a late date before the
// early one gives negative float.
int working_between(int calendar, int from, int to) {
  int count = 0;
  for (int day = std::min(from, to); day < std::max(from, to); ++day) {
    count += works(calendar, day) ? 1 : 0;
  }
  return to < from ? -count : count;
}

struct RefActivity {
  int calendar = 0;
  int duration = 0;
  int kind = 0; // 0 task, 1 start milestone, 2 finish milestone
  // Starts are the first day worked and finishes are exclusive ends: a three-day task from day 0
  // has es = 0 and ef = 3. A milestone has the same day in both.
  int es = 0, ef = 0, ls = 0, lf = 0, total = 0, free = 0;
};

struct RefLink {
  int predecessor = 0;
  int successor = 0;
  RelationshipType type = FS;
  int lag = 0;
  bool driving = false;
};

struct RefNetwork {
  int option = 0; // LagCalendar
  int defaultCalendar = 0;
  std::vector<RefActivity> activities;
  std::vector<RefLink> links; // in relationship order

  int lagCalendar(const RefLink& link) const {
    switch (option) {
    case 0:
      return activities[static_cast<std::size_t>(link.successor)].calendar;
    case 1:
      return activities[static_cast<std::size_t>(link.predecessor)].calendar;
    case 2:
      return defaultCalendar;
    }
    return -1; // calendar days
  }
  int applyStart(int day, const RefLink& link) const {
    const int calendar = lagCalendar(link);
    if (calendar < 0) {
      return day + link.lag;
    }
    // A zero lag must leave a start alone, since finish_from_start would pull Monday 7 back to 5.
    // With lag 2 on calendar 0, Thursday 3 gives 5, which next_start later moves to Monday 7.
    return link.lag == 0 ? day : finish_from_start(calendar, day, link.lag);
  }
  int applyFinish(int day, const RefLink& link) const {
    const int calendar = lagCalendar(link);
    // Zero gets no exception here, so the result can be a working end before day; schedule()
    // corrects that case.
    return calendar < 0 ? day + link.lag : finish_from_start(calendar, day, link.lag);
  }
  int removeLag(int day, const RefLink& link) const {
    const int calendar = lagCalendar(link);
    if (calendar < 0) {
      return day - link.lag;
    }
    // With a zero lag add_working would move a Saturday 5 on to Monday 7 on calendar 0, so the day
    // is returned as it is.
    return link.lag == 0 ? day : add_working(calendar, day, -link.lag);
  }

  // Needs links without a loop, since activities on one would not enter order. The forward pass
  // must be complete before the backward one, which reads project_end and the successors' early
  // dates as well as their late ones. Driving marks are only ever set, so a network is meant for
  // one run.
  void schedule() {
    const std::size_t n = activities.size();
    // Any order with predecessors first (the dates do not depend on it).
    std::vector<int> order;
    std::vector<int> waiting(n, 0);
    for (const RefLink& link : links) {
      ++waiting[static_cast<std::size_t>(link.successor)];
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (waiting[i] == 0) {
        order.push_back(static_cast<int>(i));
      }
    }
    // The vector grows while it is read, hence the index and the fresh size() on each turn. Two
    // links of different types between one pair are counted twice in waiting and taken off twice
    // here.
    for (std::size_t k = 0; k < order.size(); ++k) {
      for (const RefLink& link : links) {
        if (link.predecessor == order[k] && --waiting[static_cast<std::size_t>(link.successor)] == 0) {
          order.push_back(link.successor);
        }
      }
    }
    int project_end = -infinity_day;
    for (const int i : order) {
      RefActivity& a = activities[static_cast<std::size_t>(i)];
      // The dates without predecessors. For a duration of 0 on calendar 0, f0 is -2, the end of
      // the Friday before day 0, and an unlinked finish milestone takes that as both its dates.
      const int s0 = next_start(a.calendar, 0);
      const int f0 = finish_from_start(a.calendar, s0, a.duration);
      // Candidates stay paired with their link, because which link drives is known only once the
      // latest date is found. The pointers hold since links does not grow during the run.
      std::vector<std::pair<int, RefLink*>> starts;
      std::vector<std::pair<int, RefLink*>> finishes;
      for (RefLink& link : links) {
        if (link.successor != i) {
          continue;
        }
        const RefActivity& p = activities[static_cast<std::size_t>(link.predecessor)];
        const bool from_start = link.type == SS || link.type == SF;
        const int from = from_start ? p.es : p.ef;
        if (link.type == SS || link.type == FS) {
          const int start = next_start(a.calendar, applyStart(from, link));
          starts.emplace_back(start, &link);
          finishes.emplace_back(finish_from_start(a.calendar, start, a.duration), &link);
        } else {
          int finish = next_end(a.calendar, applyFinish(from, link) - 1);
          // The lag calendar can pull a zero lag back before the predecessor's date. From
          // Saturday's end 6, with both calendars 0, applyFinish gives 5; the activity's own
          // calendar is then asked from 6 itself and gives 8.
          if (link.lag == 0 && finish < from) {
            finish = next_end(a.calendar, from - 1);
          }
          finishes.emplace_back(finish, &link);
          // Counting back may begin at a nonworking day: finish 5 with duration 2 goes to 7, then
          // to 4 and 3, so Thursday and Friday are worked.
          starts.emplace_back(add_working(a.calendar, finish, -a.duration), &link);
        }
      }
      // With no duration the two candidates can still differ, such as start 7 with finish 5 over a
      // weekend. The kind decides which side counts, before the latest dates and the driving links
      // are found.
      if (a.kind == 2) {
        starts = finishes;
      } else if (a.kind == 1) {
        finishes = starts;
      }
      int rs = -infinity_day;
      int rf = -infinity_day;
      for (const auto& [day, link] : starts) {
        rs = std::max(rs, day);
      }
      for (const auto& [day, link] : finishes) {
        rf = std::max(rf, day);
      }
      a.es = std::max(s0, rs);
      a.ef = std::max(f0, rf);
      if (a.kind == 2) {
        a.es = a.ef;
      } else if (a.kind == 1) {
        a.ef = a.es;
      }
      // Matching either date is enough, so several links can drive one activity, and so does a
      // link that merely ties with s0 or f0.
      for (const auto& [day, link] : starts) {
        link->driving = link->driving || day == a.es;
      }
      for (const auto& [day, link] : finishes) {
        link->driving = link->driving || day == a.ef;
      }
      project_end = std::max(project_end, a.ef);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      RefActivity& a = activities[static_cast<std::size_t>(*it)];
      const int c = a.calendar;
      // The project end may not be a working end here. If it is 6, a two-day activity on calendar
      // 0 gets lf0 = 5 and ls0 = 3.
      const int lf0 = finish_from_start(c, project_end, 0);
      const int ls0 = add_working(c, project_end, -a.duration);
      // Limits set by the successors: t0 and t1 on the late start and finish, t2 and t3 on the
      // early start and finish for free float. Those no link touches stay infinite and give way to
      // ls0 and lf0.
      int t0 = infinity_day, t1 = infinity_day, t2 = infinity_day, t3 = infinity_day;
      const auto least = [](int x, int y) { return std::min(x, y); };
      for (const RefLink& link : links) {
        if (link.predecessor != *it) {
          continue;
        }
        // A copy, so that the shift for a finish milestone below does not reach its stored dates.
        RefActivity s = activities[static_cast<std::size_t>(link.successor)];
        if (s.kind == 2 && (link.type == SS || link.type == FS)) {
          // A finish milestone allows a start up to the next working start.
          s.ls = next_start(s.calendar, s.ls);
          s.es = next_start(s.calendar, s.es);
        }
        switch (link.type) {
        case RelationshipType::StartToStart:
          t0 = least(t0, removeLag(s.ls, link));
          t1 = least(t1, finish_from_start(c, t0, a.duration));
          t2 = least(t2, removeLag(s.es, link));
          break;
        case RelationshipType::StartToFinish:
          t0 = least(t0, removeLag(s.lf, link));
          t1 = least(t1, finish_from_start(c, t0, a.duration));
          t2 = least(t2, removeLag(s.ef, link));
          break;
        case RelationshipType::FinishToStart:
          // The successor's start may follow a weekend. For a late start of 7, no lag and calendar
          // 0, t1 becomes 5, and a two-day predecessor must start by 3.
          t1 = least(t1, previous_end(c, removeLag(s.ls, link)));
          t0 = least(t0, add_working(c, t1, -a.duration));
          t3 = least(t3, removeLag(s.es, link));
          break;
        case RelationshipType::FinishToFinish: {
          t1 = least(t1, previous_end(c, removeLag(s.lf, link)));
          t0 = least(t0, add_working(c, t1, -a.duration));
          const int calendar = lagCalendar(link);
          // An early finish less its lag must again be an end. For s.ef = 1 and lag 1 on calendar
          // 0 this gives -2, the end of Friday, where removeLag would give 0.
          t3 = least(t3, calendar < 0 ? s.ef - link.lag : finish_from_start(calendar, s.ef, -link.lag));
          break;
        }
        }
      }
      if (a.kind == 2) {
        t0 = t1;
      } else if (a.kind == 1) {
        t1 = t0;
      }
      a.ls = std::min(ls0, t0);
      a.lf = std::min(lf0, t1);
      if (a.kind == 2) {
        a.ls = a.lf;
      } else if (a.kind == 1) {
        a.lf = a.ls;
      }
      // Start links limit the first count and finish links the second, and the smaller one holds.
      // Without successors both run to the project end.
      a.free = std::max(0, std::min(working_between(c, a.es, std::min(t2, ls0)),
                                    working_between(c, a.ef, std::min(t3, lf0))));
      a.total = std::min({working_between(c, a.es, a.ls), working_between(c, a.ef, a.lf),
                          working_between(c, a.ef, project_end)});
    }
  }
};

ptime day_time(int day) { return jan(1) + boost::gregorian::days(day); }

TEST(ReferenceModel, RandomNetworksInDays) {
  // A fixed seed makes failures repeatable with one standard library; std::shuffle may use the
  // numbers differently in another. An added or removed draw changes the networks that follow it.
  std::mt19937 random(20240101);
  const RelationshipType types[] = {FS, FS, FS, SS, FF, SF};
  int negative_float = 0;
  for (int round = 0; round < 300; ++round) {
    RefNetwork ref;
    ref.option = static_cast<int>(random() % 4);
    ref.defaultCalendar = static_cast<int>(random() % 3);
    const int count = 2 + static_cast<int>(random() % 20);
    for (int i = 0; i < count; ++i) {
      RefActivity a;
      a.calendar = static_cast<int>(random() % 3);
      const unsigned kind = random() % 10;
      a.kind = kind == 0 ? 1 : kind == 1 ? 2 : 0;
      a.duration = a.kind == 0 ? 1 + static_cast<int>(random() % 6) : 0;
      ref.activities.push_back(a);
    }
    // Links from lower to higher numbers (so no loop), at most one per pair
    // and type; the activities are then stored in a shuffled order.
    for (int j = 1; j < count; ++j) {
      const int links = static_cast<int>(random() % 3);
      for (int k = 0; k < links; ++k) {
        RefLink link;
        link.predecessor = static_cast<int>(random() % static_cast<unsigned>(j));
        link.successor = j;
        link.type = types[random() % 6];
        // About one link in three draws a lag from -2 to 3, which can still be 0. The cast comes
        // before the subtraction, which would wrap in unsigned arithmetic.
        link.lag = random() % 3 == 0 ? static_cast<int>(random() % 6) - 2 : 0;
        // The driving check at the end finds a link by its pair and type, so a second one alike
        // could not be told apart.
        const bool duplicate = std::any_of(ref.links.begin(), ref.links.end(), [&](const RefLink& other) {
          return other.predecessor == link.predecessor && other.successor == link.successor &&
                 other.type == link.type;
        });
        if (!duplicate) {
          ref.links.push_back(link);
        }
      }
    }
    std::vector<int> storage(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      storage[static_cast<std::size_t>(i)] = i;
    }
    std::shuffle(storage.begin(), storage.end(), random);
    // The storepoint's relationship order: predecessors in storage order.
    std::stable_sort(ref.links.begin(), ref.links.end(), [&](const RefLink& x, const RefLink& y) {
      return std::find(storage.begin(), storage.end(), x.predecessor) <
             std::find(storage.begin(), storage.end(), y.predecessor);
    });

    Network net;
    net.options().lagCalendar = static_cast<LagCalendar>(ref.option);
    Calendar* const calendars[] = {net.fiveDay, net.sixDay, net.sevenDay};
    net.storepoint().setDefaultCalendar(calendars[ref.defaultCalendar]);
    // Indexed by the reference's number although filled in storage order, so both sides can be
    // compared by i.
    std::vector<Activity*> activities(static_cast<std::size_t>(count));
    for (const int i : storage) {
      const RefActivity& a = ref.activities[static_cast<std::size_t>(i)];
      const ActivityType type = a.kind == 1   ? ActivityType::StartMilestone
                                : a.kind == 2 ? ActivityType::FinishMilestone
                                              : ActivityType::Task;
      activities[static_cast<std::size_t>(i)] =
          &net.add("A" + std::to_string(i), a.duration, type, calendars[a.calendar]);
    }
    for (const RefLink& link : ref.links) {
      net.link(*activities[static_cast<std::size_t>(link.predecessor)],
               *activities[static_cast<std::size_t>(link.successor)], link.type, days(link.lag));
    }
    net.schedule();
    ref.schedule();

    for (int i = 0; i < count; ++i) {
      const RefActivity& expected = ref.activities[static_cast<std::size_t>(i)];
      const Activity& actual = *activities[static_cast<std::size_t>(i)];
      SCOPED_TRACE(::testing::Message() << "round " << round << " activity " << i << " option " << ref.option);
      ASSERT_EQ(actual.earlyStart(), day_time(expected.es));
      ASSERT_EQ(actual.earlyNext(), day_time(expected.ef));
      ASSERT_EQ(actual.lateStart(), day_time(expected.ls));
      ASSERT_EQ(actual.lateNext(), day_time(expected.lf));
      ASSERT_EQ(actual.getTotalFloat(), days(expected.total));
      ASSERT_EQ(actual.getFreeFloat(), days(expected.free));
      // Without constraints path dates are the early and late dates.
      ASSERT_EQ(actual.getPathFloat(), actual.getTotalFloat());
      // The assertion on total float has passed by now, so this counts for the scheduler as well
      // as for the reference.
      negative_float += expected.total < 0 ? 1 : 0;
    }
    for (const RefLink& link : ref.links) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " link " << link.predecessor << " to "
                                        << link.successor);
      ASSERT_EQ(driving(*activities[static_cast<std::size_t>(link.predecessor)],
                        *activities[static_cast<std::size_t>(link.successor)], link.type),
                link.driving);
    }
  }
  // An unconstrained network has no negative float, whatever the lag
  // calendar.
  EXPECT_EQ(negative_float, 0);
}

} // namespace
} // namespace tvx::schedule_testing
