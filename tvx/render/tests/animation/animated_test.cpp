/*
 * Checks the timing of animated values against a hand-moved clock: easing, delayed starts,
 * retargeting, settling and the global duration scale, as well as how RenderPack drops finished
 * animations. Each test sets a target, advances the clock and compares the value with one worked
 * out by hand. Reading a value can change its state, so the order of the reads and checks within a
 * test matters.
 */
#include "tvx/render/animation/animated.hpp"
#include "tvx/render/animation/steady_clock.hpp"
#include "tvx/render/display_list/render_pack.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

namespace tvx {
namespace {

// Clock and durations are in nanoseconds, so this is one millisecond.
constexpr std::int64_t ms = 1'000'000;

// Animations read a clock the test moves by hand.
class AnimatedTest : public ::testing::Test {
protected:
  // The installed clock reads a member of this fixture, so the destructor must put the old one
  // back before the fixture is gone.
  AnimatedTest() { previous_ = set_animation_time_source([this] { return now_; }); }
  ~AnimatedTest() override { set_animation_time_source(previous_); }

  void advance(std::int64_t nanoseconds) { now_ += nanoseconds; }

private:
  std::int64_t now_ = 1'000 * ms;
  std::function<std::int64_t()> previous_;
};

TEST_F(AnimatedTest, EasesToTheTargetAndSettles) {
  Animated<double> value(0.0);
  EXPECT_TRUE(value.isFinished());
  value.animateTo(100.0, 500 * ms, EasingType::CubicInOut);
  EXPECT_FALSE(value.isFinished());
  EXPECT_DOUBLE_EQ(value.finalValue(), 100.0);
  advance(125 * ms);
  // A quarter of the way, cubic easing gives 4 * 0.25^3 = 0.0625, hence 6.25 of 100.
  EXPECT_DOUBLE_EQ(value.value(), 6.25);
  advance(125 * ms);
  EXPECT_DOUBLE_EQ(value.value(), 50.0);
  advance(250 * ms);
  // Finished follows from the clock alone, but the animation stays active until a read has
  // delivered the final value. The read between the two isActive checks makes the difference.
  EXPECT_TRUE(value.isFinished());
  EXPECT_TRUE(value.isActive());
  EXPECT_DOUBLE_EQ(value.value(), 100.0);
  EXPECT_FALSE(value.isActive());
}

TEST_F(AnimatedTest, StartOnFirstReadStartsTheClockAtThatRead) {
  Animated<double> value(10.0);
  value.animateTo(20.0, 100 * ms, EasingType::Linear, StartOnFirstRead{});
  // This wait does not count, as nothing has read the value yet. The first read returns 10 and
  // starts the 100 ms, and 50 ms later the value is 15.
  advance(1000 * ms);
  EXPECT_FALSE(value.isFinished());
  EXPECT_DOUBLE_EQ(value.value(), 10.0);
  advance(50 * ms);
  EXPECT_DOUBLE_EQ(value.value(), 15.0);
}

TEST_F(AnimatedTest, StartAfterHoldsTheStartValueDuringTheDelay) {
  Animated<double> value(0.0);
  value.animateTo(10.0, 100 * ms, EasingType::Linear, StartAfter{200 * ms});
  advance(199 * ms);
  EXPECT_DOUBLE_EQ(value.value(), 0.0);
  EXPECT_FALSE(value.isFinished());
  // 250 ms in total, less the 200 ms delay, is half of the run.
  advance(51 * ms);
  EXPECT_DOUBLE_EQ(value.value(), 5.0);
}

TEST_F(AnimatedTest, RetargetingStartsFromTheShownValue) {
  Animated<double> value(0.0);
  value.animateTo(100.0, 100 * ms, EasingType::Linear);
  advance(50 * ms);
  value.animateTo(0.0, 100 * ms, EasingType::Linear);
  advance(50 * ms);
  // The second run starts at 50, the value shown when it was set, and is half done. Starting from
  // the old target would give 50 here.
  EXPECT_DOUBLE_EQ(value.value(), 25.0);
}

TEST_F(AnimatedTest, AnAnimationToTheShownValueIsSettledAtOnce) {
  struct Case {
    const char* name;
    AnimationStart start;
    bool retargeted;
  };
  const Case cases[] = {
      {"now", StartNow{}, false},
      {"after a delay", StartAfter{50 * ms}, false},
      {"on first read", StartOnFirstRead{}, false},
      {"back to the shown value mid-way", StartNow{}, true},
  };
  for (const Case& c : cases) {
    Animated<double> value(30.0);
    double shown = 30.0;
    // Here the value is stopped on its way from 30 to 130, at 80. Animating to 80 must settle at
    // once, and the next run, to 90, shows 85 half-way.
    if (c.retargeted) {
      value.animateTo(130.0, 100 * ms, EasingType::Linear);
      advance(50 * ms);
      shown = value.value();
    }
    value.animateTo(shown, 400 * ms, EasingType::QuintOut, c.start);
    EXPECT_TRUE(value.isFinished()) << c.name;
    EXPECT_FALSE(value.isActive()) << c.name;
    EXPECT_DOUBLE_EQ(value.value(), shown) << c.name;
    EXPECT_DOUBLE_EQ(value.finalValue(), shown) << c.name;
    // A later animation starts from there as usual.
    value.animateTo(shown + 10.0, 100 * ms, EasingType::Linear);
    EXPECT_FALSE(value.isFinished()) << c.name;
    advance(50 * ms);
    EXPECT_DOUBLE_EQ(value.value(), shown + 5.0) << c.name;
  }
  const DateTime start(boost::gregorian::date(2024, 3, 1));
  Animated<DateTime> date(start);
  date.animateTo(start, 100 * ms, EasingType::Linear);
  EXPECT_TRUE(date.isFinished());
  EXPECT_EQ(date.value(), start);
}

TEST_F(AnimatedTest, ZeroDurationSettlesAtTheFirstLaterRead) {
  Animated<double> value(1.0);
  value.animateTo(2.0, 0, EasingType::Linear);
  // At the very instant of the call the old value still shows; one nanosecond later the target
  // does.
  EXPECT_DOUBLE_EQ(value.value(), 1.0);
  advance(1);
  EXPECT_DOUBLE_EQ(value.value(), 2.0);
}

TEST_F(AnimatedTest, UnknownEasingRunsAtZeroAndStillSettles) {
  Animated<DateTime> value(boost::posix_time::time_from_string("2024-01-01 00:00:00"));
  const DateTime target = boost::posix_time::time_from_string("2024-02-01 00:00:00");
  value.animateTo(target, 100 * ms, static_cast<EasingType>(99));
  advance(50 * ms);
  // While running, an easing number without a curve yields this date whatever the start and target
  // are; only the end of the duration brings the target.
  EXPECT_EQ(value.value(), boost::posix_time::time_from_string("1900-01-01 00:00:00"));
  advance(50 * ms);
  EXPECT_EQ(value.value(), target);
}

TEST_F(AnimatedTest, DateTimesEaseInMicroseconds) {
  const DateTime start = boost::posix_time::time_from_string("2024-01-01 00:00:00");
  Animated<DateTime> value(start);
  value.animateTo(start + boost::posix_time::hours(10), 100 * ms, EasingType::Linear);
  advance(25 * ms);
  // A quarter of ten hours is 150 minutes.
  EXPECT_EQ(value.value(), start + boost::posix_time::minutes(150));
}

TEST_F(AnimatedTest, ThePackForgetsFinishedAnimations) {
  render::RenderPack pack;
  Animated<double> moving(0.0);
  moving.animateTo(1.0, 100 * ms, EasingType::Linear);
  pack.animations.emplace(1, moving);
  pack.animations.emplace(2, Animated<DateTime>(boost::posix_time::time_from_string("2024-01-01 00:00:00")));
  // The result tells whether animations are left. The date was never given a target, so it counts
  // as finished and goes first.
  EXPECT_TRUE(pack.dropFinishedAnimations());
  EXPECT_EQ(pack.animations.size(), 1u);
  advance(100 * ms);
  EXPECT_FALSE(pack.dropFinishedAnimations());
  EXPECT_TRUE(pack.animations.empty());
}

// Window tests switch animations off: every animation, delayed ones too,
// shows its target at the next later read (the next paint).
TEST_F(AnimatedTest, DurationScaleZeroEndsAtTheNextRead) {
  // The scale outlives the test, so the earlier value is kept and restored at the end.
  const double previous = set_animation_duration_scale(0.0);
  Animated<double> now(0.0);
  now.animateTo(40.0, 500 * ms, EasingType::CubicInOut);
  Animated<double> delayed(0.0);
  delayed.animateTo(8.0, 500 * ms, EasingType::Linear, StartAfter{200 * ms});
  EXPECT_TRUE(now.isFinished());
  advance(1);
  EXPECT_DOUBLE_EQ(now.value(), 40.0);
  EXPECT_DOUBLE_EQ(delayed.value(), 8.0);
  EXPECT_FALSE(now.isActive());
  set_animation_duration_scale(previous);
}

TEST_F(AnimatedTest, DurationScaleStretchesAndIgnoresUnusableFactors) {
  const double previous = set_animation_duration_scale(2.0);
  Animated<double> value(0.0);
  value.animateTo(10.0, 100 * ms, EasingType::Linear);
  advance(100 * ms);
  // Doubled, the 100 ms run takes 200 ms and is half done.
  EXPECT_DOUBLE_EQ(value.value(), 5.0);
  set_animation_duration_scale(-1.0);
  // A negative factor is replaced by 1 and does not keep the earlier 2.
  EXPECT_DOUBLE_EQ(animation_duration_scale(), 1.0);
  set_animation_duration_scale(previous);
}

} // namespace
} // namespace tvx
