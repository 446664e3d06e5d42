#include "tvx/core/utilities/pages_ahead.hpp"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace tvx {
namespace pages_ahead_test {

constexpr std::size_t mapped_bytes = std::size_t{8} << 20;

// Fresh address room of its own, unmapped when the test ends.
class FreshMemory {
public:
  FreshMemory()
      : data_(static_cast<unsigned char*>(
            ::mmap(nullptr, mapped_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {}
  ~FreshMemory() { ::munmap(data_, mapped_bytes); }
  FreshMemory(const FreshMemory&) = delete;
  FreshMemory& operator=(const FreshMemory&) = delete;
  unsigned char* data() const { return data_; }

  std::size_t residentPages() const {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident(mapped_bytes / page);
    ::mincore(data_, mapped_bytes, resident.data());
    std::size_t count = 0;
    for (const unsigned char r : resident) {
      count += r & 1;
    }
    return count;
  }

private:
  unsigned char* data_;
};

bool comes_in_within_a_while(const FreshMemory& memory, std::size_t pages) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (memory.residentPages() < pages) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(ProcessorCount, FollowsTheAffinity) {
  cpu_set_t set;
  CPU_ZERO(&set);
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  EXPECT_EQ(processor_count(), CPU_COUNT(&set));
  EXPECT_EQ(several_processors(), CPU_COUNT(&set) > 1);
}

// Whatever the buffer holds, written before its pages are faulted in or
// after, stays as it was; odd ends and empty or absent buffers are taken.
TEST(FaultInAhead, NeverChangesWhatTheBufferHolds) {
  FreshMemory memory;
  unsigned char* const data = memory.data();
  struct Case {
    std::size_t offset;
    std::size_t size;
  };
  for (const Case c : {Case{0, 0}, Case{3, 100}, Case{4095, 2}, Case{7, mapped_bytes / 2}, Case{0, mapped_bytes}}) {
    data[c.offset] = 0x5A;
    fault_in_ahead(data + c.offset, c.size);
  }
  fault_in_ahead(nullptr, 0);
  fault_in_ahead(nullptr, mapped_bytes);
  // Only the first page was written so far: the rest comes in by the faulting.
  if (several_processors()) {
    ASSERT_TRUE(comes_in_within_a_while(memory, mapped_bytes / static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))));
  }
  for (std::size_t i = 0; i < mapped_bytes; i += 997) {
    data[i] = static_cast<unsigned char>(i % 251);
  }
  for (std::size_t i = 0; i < mapped_bytes; ++i) {
    const unsigned char expected = i % 997 == 0 ? static_cast<unsigned char>(i % 251)
                                   : i == 3 || i == 4095 || i == 7 ? 0x5A
                                                                   : 0;
    ASSERT_EQ(data[i], expected) << i;
  }
}

// A buffer freed before its pages come in costs nothing.
TEST(FaultInAhead, TakesABufferFreedBeforeItsTurn) {
  void* data = ::mmap(nullptr, mapped_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(data, MAP_FAILED);
  fault_in_ahead(data, mapped_bytes);
  ::munmap(data, mapped_bytes);
  FreshMemory after;
  fault_in_ahead(after.data(), mapped_bytes);
  if (several_processors()) {
    EXPECT_TRUE(comes_in_within_a_while(after, mapped_bytes / static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))));
  }
}

// A child forked while the thread works has a thread of its own.
TEST(FaultInAhead, AForkedChildFaultsItsOwn) {
  FreshMemory before;
  fault_in_ahead(before.data(), mapped_bytes);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    FreshMemory memory;
    fault_in_ahead(memory.data(), mapped_bytes);
    const bool came =
        !several_processors() ||
        comes_in_within_a_while(memory, mapped_bytes / static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)));
    _exit(came ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace pages_ahead_test
} // namespace tvx
