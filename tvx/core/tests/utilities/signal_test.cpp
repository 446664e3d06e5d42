/*
 * Checks the link between a Signal and the Connection that connect() returns: slots run in
 * connection order, and the link ends when either side is destroyed or the connection is assigned
 * over. Slots log their calls in locals captured by reference, and the tests compare these with
 * what size(), empty() and connected() report. A Connection must be kept in a variable, because
 * destroying it removes its slot.
 */
#include "tvx/core/utilities/signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx {
namespace {

TEST(Signal, CallsItsSlotsInConnectionOrder) {
  Signal<int> signal;
  std::vector<std::string> heard;
  Connection first = signal.connect([&heard](int value) { heard.push_back("first " + std::to_string(value)); });
  Connection second = signal.connect([&heard](int value) { heard.push_back("second " + std::to_string(value)); });
  signal.emit(7);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 7", "second 7"}));
  EXPECT_EQ(signal.size(), 2u);
  EXPECT_TRUE(first.connected());
}

TEST(Signal, AConnectionDestroyedFirstDisconnects) {
  Signal<> signal;
  int calls = 0;
  {
    Connection connection = signal.connect([&calls] { ++calls; });
    signal.emit();
  }
  signal.emit();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(signal.empty());
}

TEST(Signal, ASignalDestroyedFirstLeavesItsConnectionsDisconnected) {
  auto signal = std::make_unique<Signal<>>();
  Connection connection = signal->connect([] {});
  EXPECT_TRUE(connection.connected());
  signal.reset();
  EXPECT_FALSE(connection.connected());
  // Disconnecting once the signal is gone has to be a harmless no-op.
  connection.disconnect();
  EXPECT_FALSE(connection.connected());
}

TEST(Signal, MovedAndReassignedConnectionsKeepOneLink) {
  Signal<> signal;
  int calls = 0;
  Connection original = signal.connect([&calls] { ++calls; });
  Connection moved = std::move(original);
  // The moved-from connection is read on purpose: it has to report no link, since the slot now
  // belongs to moved alone.
  EXPECT_FALSE(original.connected());
  EXPECT_TRUE(moved.connected());
  signal.emit();
  // Assigning over a live connection ends it.
  moved = signal.connect([&calls] { calls += 10; });
  signal.emit();
  // One call from the first slot plus 10 from its replacement; 12 would mean the old slot was
  // still linked.
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(signal.size(), 1u);
}

TEST(Signal, ChangesDuringAnEmissionTakeEffectSafely) {
  Signal<> signal;
  std::vector<std::string> heard;
  Connection late;
  // Held by pointer so that the first slot can destroy it in mid-emission, before its own slot has
  // had its turn.
  auto second = std::make_unique<Connection>();
  Connection first = signal.connect([&] {
    heard.push_back("first");
    // A slot disconnected now is not called any more; one connected now
    // waits for the next emission.
    second.reset();
    // The slot runs in both emissions; this guard keeps the second from replacing the late
    // connection.
    if (!late.connected()) {
      late = signal.connect([&heard] { heard.push_back("late"); });
    }
  });
  *second = signal.connect([&heard] { heard.push_back("second"); });
  signal.emit();
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
  signal.emit();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Signal, ACopyStartsWithoutSlots) {
  Signal<> signal;
  int calls = 0;
  Connection connection = signal.connect([&calls] { ++calls; });
  const Signal<> copy = signal;
  copy.emit();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(signal.size(), 1u);
}

} // namespace
} // namespace tvx
