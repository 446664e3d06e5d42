#pragma once

// Room for a storepoint's activities in blocks of many instead of one heap
// allocation each: a load of many activities costs a pointer bump per
// activity, and freeing them a block per hundred or so, not a heap free
// each.

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tvx {

class Activity;
class ActivityArena;
class Storepoint;

// Destroys an activity held in an arena and gives its room back.
struct ActivityArenaDelete {
  ActivityArena* arena = nullptr;
  void operator()(Activity* activity) const noexcept;
};

using ArenaActivityPtr = std::unique_ptr<Activity, ActivityArenaDelete>;

// Fixed-size rooms carved from blocks; a room given back is reused by the
// next activity. The arena must outlive the activities it holds. Not
// thread-safe (its storepoint is used on one thread).
class ActivityArena {
public:
  ActivityArena() = default;
  ~ActivityArena();
  ActivityArena(const ActivityArena&) = delete;
  ActivityArena& operator=(const ActivityArena&) = delete;

  // The activity moved into a room of the arena. Throws std::bad_alloc.
  ArenaActivityPtr hold(Activity&& activity);
  // A new activity made in a room of the arena, as
  // Activity(id, uuid, storepoint, creationTime) makes one: a loader fills
  // it in place rather than moving a finished one in. Throws what the
  // constructor throws (the room given back) and std::bad_alloc.
  ArenaActivityPtr make(std::string id, const boost::uuids::uuid& uuid, Storepoint* storepoint,
                        boost::posix_time::ptime creationTime);

  // Room for count activities in all (held ones included): many at once in
  // one block of their own (of huge pages where the platform has them), a
  // few in the list of blocks, so that a loader that knows its count never
  // has it grown.
  void reserve(std::size_t count);

  // Frees every block when no activity is held (after the activities are
  // cleared); otherwise does nothing.
  void trim() noexcept;

  // Activities held now.
  std::size_t size() const { return held_; }

private:
  friend struct ActivityArenaDelete;

  struct FreeRoom {
    FreeRoom* next;
  };

  void* allocate();
  void release(void* room) noexcept;
  // Starts a new block of that many rooms, the current one being used up.
  void addBlock(std::size_t rooms);
  std::size_t roomsLeft() const;

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  FreeRoom* free_ = nullptr;
  std::size_t freeCount_ = 0;
  std::size_t held_ = 0;
};

} // namespace tvx
