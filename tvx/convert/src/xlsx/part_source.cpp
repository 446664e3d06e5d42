#include "tvx/convert/xlsx/part_source.hpp"

#include "tvx/convert/platform/processors.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tvx::xl {

namespace {

// A part smaller than this is inflated inline: a thread would cost more
// than it takes off the scan.
constexpr std::uint64_t ahead_least_size = std::uint64_t{4} << 20;
// The blocks the worker inflates into, and how many it keeps ready: a
// short queue bounds the memory held ahead of the scan. A full queue
// wakes the worker again only once half of it is read, so that it runs
// in long stretches, not a block per wake-up; on a busy machine each
// wake-up may wait for a processor.
constexpr std::size_t ahead_block_size = std::size_t{1} << 20;
constexpr std::size_t ahead_blocks_ready = 16;
constexpr std::size_t ahead_blocks_resume = ahead_blocks_ready / 2;

class PartInline final : public PartSource {
public:
  explicit PartInline(ZipPartReader& part) : part_(part) {}
  std::size_t more(char* into, std::size_t room) override { return part_.read(into, room); }
  const std::string& error() const override { return part_.error(); }

private:
  ZipPartReader& part_;
};

class PartAhead final : public PartSource {
public:
  explicit PartAhead(ZipPartReader& part) : part_(part) { worker_ = std::thread([this] { work(); }); }

  ~PartAhead() override {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    taken_.notify_all();
    worker_.join();
  }

  PartAhead(const PartAhead&) = delete;
  PartAhead& operator=(const PartAhead&) = delete;

  std::size_t more(char* into, std::size_t room) override {
    if (currentAt_ == current_.size && !nextBlock()) {
      return 0;
    }
    const std::size_t made = std::min(room, current_.size - currentAt_);
    std::memcpy(into, current_.bytes.get() + currentAt_, made);
    currentAt_ += made;
    return made;
  }

  const std::string& error() const override { return error_; }

private:
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };

  // The worker's next block in place of the one read through; false at the
  // part's end, with the error taken over.
  bool nextBlock() {
    std::exception_ptr thrown;
    bool resume = false;
    {
      std::unique_lock lock(mutex_);
      if (current_.bytes) {
        spare_.push_back(std::move(current_.bytes));
      }
      current_ = Block();
      currentAt_ = 0;
      filled_.wait(lock, [&] { return !ready_.empty() || ended_; });
      if (ready_.empty()) {
        // The worker has ended: what it left in the reader is read after
        // this, as its own thread would have read it.
        error_ = part_.error();
        thrown = std::exchange(thrown_, nullptr);
      } else {
        current_ = std::move(ready_.front());
        ready_.pop_front();
        resume = ready_.size() == ahead_blocks_resume;
      }
    }
    if (resume) {
      taken_.notify_all();
    }
    if (thrown) {
      std::rethrow_exception(thrown);
    }
    return current_.bytes != nullptr;
  }

  void work() {
    try {
      while (true) {
        Block block;
        {
          std::unique_lock lock(mutex_);
          if (ready_.size() >= ahead_blocks_ready) {
            taken_.wait(lock, [&] { return ready_.size() <= ahead_blocks_resume || stopping_; });
          }
          if (stopping_) {
            break;
          }
          if (!spare_.empty()) {
            block.bytes = std::move(spare_.back());
            spare_.pop_back();
          }
        }
        if (!block.bytes) {
          block.bytes = std::make_unique_for_overwrite<char[]>(ahead_block_size);
        }
        block.size = part_.read(block.bytes.get(), ahead_block_size);
        if (block.size == 0) {
          break;
        }
        {
          const std::lock_guard lock(mutex_);
          ready_.push_back(std::move(block));
        }
        filled_.notify_all();
      }
    } catch (...) {
      const std::lock_guard lock(mutex_);
      thrown_ = std::current_exception();
    }
    {
      const std::lock_guard lock(mutex_);
      ended_ = true;
    }
    filled_.notify_all();
  }

  ZipPartReader& part_;
  std::mutex mutex_;
  std::condition_variable filled_;
  std::condition_variable taken_;
  std::deque<Block> ready_;
  std::vector<std::unique_ptr<char[]>> spare_;
  bool ended_ = false;
  bool stopping_ = false;
  std::exception_ptr thrown_;
  // Read by the scanning thread alone.
  Block current_;
  std::size_t currentAt_ = 0;
  std::string error_;
  std::thread worker_;
};

} // namespace

std::unique_ptr<PartSource> make_part_source(ZipPartReader& part, PartInflation inflation) {
  const bool ahead = inflation == PartInflation::Ahead ||
                     (inflation == PartInflation::AheadOnSeveralProcessors &&
                      part.recordedSize() >= ahead_least_size && platform::several_processors());
  if (ahead) {
    return std::make_unique<PartAhead>(part);
  }
  return std::make_unique<PartInline>(part);
}

} // namespace tvx::xl
