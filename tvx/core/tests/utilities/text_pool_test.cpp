/*
 * Checks that equal texts interned in one TextPool yield the same stored copy, within one thread
 * and across four. Identity is judged by data pointer, not by content.
 */
#include "tvx/core/utilities/text_pool.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace tvx {
namespace {

TEST(TextPoolTest, EqualTextsShareOneCopy) {
  TextPool pool;
  std::string text = "Segoe UI";
  const std::string_view first = pool.intern(text);
  // Overwriting the source shows that the view does not refer to the caller's string.
  text = "changed";
  EXPECT_EQ(first, "Segoe UI");
  EXPECT_EQ(pool.intern(std::string("Segoe") + " UI").data(), first.data());
  EXPECT_NE(pool.intern("Arial").data(), first.data());
  EXPECT_EQ(pool.intern(""), "");
}

TEST(TextPoolTest, ThreadsInterningTheSameTextsAgree) {
  TextPool pool;
  std::vector<std::vector<const char*>> seen(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([&pool, &seen, t] {
      for (int i = 0; i < 1000; ++i) {
        // Each thread appends only to its own inner vector, so the pool is the only object they
        // contend for.
        seen[t].push_back(pool.intern("text " + std::to_string(i)).data());
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (std::size_t t = 1; t < seen.size(); ++t) {
    EXPECT_EQ(seen[t], seen[0]);
  }
}

} // namespace
} // namespace tvx
