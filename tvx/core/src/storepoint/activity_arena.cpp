#include "tvx/core/storepoint/activity_arena.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/utilities/huge_pages.hpp"
#include "tvx/core/utilities/pages_ahead.hpp"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define TVX_ARENA_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVX_ARENA_POISONS 1
#endif
#endif

#ifdef TVX_ARENA_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace tvx {

namespace {

constexpr std::size_t room_size = sizeof(Activity);
static_assert(room_size % alignof(Activity) == 0);
static_assert(room_size >= sizeof(void*));

// Rooms per block: a block stays under the heap's threshold for mapping
// fresh pages, so that it reuses memory the program has freed (fresh pages
// cost a fault each on first touch), while a load of 100,000 activities
// still takes under a thousand allocations.
constexpr std::size_t block_rooms = std::max<std::size_t>(1, (std::size_t{64} << 10) / room_size);

// Rooms not in use are poisoned under the address sanitizer, so that an
// activity used after its deletion is still caught.
void poison(void* begin, std::size_t bytes) {
#ifdef TVX_ARENA_POISONS
  ASAN_POISON_MEMORY_REGION(begin, bytes);
#else
  (void)begin;
  (void)bytes;
#endif
}

void unpoison(void* begin, std::size_t bytes) {
#ifdef TVX_ARENA_POISONS
  ASAN_UNPOISON_MEMORY_REGION(begin, bytes);
#else
  (void)begin;
  (void)bytes;
#endif
}

} // namespace

void ActivityArenaDelete::operator()(Activity* activity) const noexcept {
  activity->~Activity();
  arena->release(activity);
}

// The storepoint destroys its activities before its arena.
ActivityArena::~ActivityArena() = default;

ArenaActivityPtr ActivityArena::hold(Activity&& activity) {
  void* room = allocate();
  // Moving an activity does not throw.
  return ArenaActivityPtr(new (room) Activity(std::move(activity)), ActivityArenaDelete{this});
}

ArenaActivityPtr ActivityArena::make(std::string id, const boost::uuids::uuid& uuid, Storepoint* storepoint,
                                     boost::posix_time::ptime creationTime) {
  void* room = allocate();
  try {
    return ArenaActivityPtr(new (room) Activity(std::move(id), uuid, storepoint, creationTime),
                            ActivityArenaDelete{this});
  } catch (...) {
    release(room);
    throw;
  }
}

std::size_t ActivityArena::roomsLeft() const {
  return freeCount_ + static_cast<std::size_t>(end_ - next_) / room_size;
}

void ActivityArena::reserve(std::size_t count) {
  const std::size_t left = roomsLeft();
  if (count <= held_ + left) {
    return;
  }
  const std::size_t wanted = count - held_ - left;
  // Rooms reserved at once worth huge pages come in one block of their own:
  // a loader's tens of thousands of activities would otherwise fault in
  // their tens of megabytes one 4 KiB page at a time.
  if (wanted * room_size >= huge_page_buffer_bytes) {
    // The rooms left in the current block are taken first: they join the
    // free rooms, and the new block holds what is wanted beyond them.
    while (next_ != end_) {
      unpoison(next_, room_size);
      free_ = new (next_) FreeRoom{free_};
      poison(next_, room_size);
      ++freeCount_;
      next_ += room_size;
    }
    addBlock(wanted);
    advise_huge_pages(next_, wanted * room_size);
    // The loader fills every room it reserved, one activity at a time.
    fault_in_ahead(next_, wanted * room_size);
    return;
  }
  const std::size_t blocks = (wanted + block_rooms - 1) / block_rooms;
  blocks_.reserve(blocks_.size() + blocks);
}

void ActivityArena::addBlock(std::size_t rooms) {
  // Left uninitialised: a room is written when an activity takes it. The
  // rooms begin at the block's first address aligned for an activity (its
  // scheduling fields begin a cache line).
  constexpr std::size_t align = alignof(Activity);
  auto block = std::unique_ptr<std::byte[]>(new std::byte[rooms * room_size + align - 1]);
  const auto address = reinterpret_cast<std::uintptr_t>(block.get());
  next_ = block.get() + (align - address % align) % align;
  end_ = next_ + rooms * room_size;
  blocks_.push_back(std::move(block));
  poison(next_, rooms * room_size);
}

void* ActivityArena::allocate() {
  void* room = nullptr;
  if (free_) {
    FreeRoom* taken = free_;
    unpoison(taken, room_size);
    free_ = taken->next;
    --freeCount_;
    room = taken;
  } else {
    if (next_ == end_) {
      addBlock(block_rooms);
    }
    room = next_;
    next_ += room_size;
    unpoison(room, room_size);
  }
  ++held_;
  return room;
}

void ActivityArena::release(void* room) noexcept {
  free_ = new (room) FreeRoom{free_};
  poison(room, room_size);
  ++freeCount_;
  --held_;
}

void ActivityArena::trim() noexcept {
  if (held_ != 0 || blocks_.empty()) {
    return;
  }
  blocks_.clear();
  next_ = end_ = nullptr;
  free_ = nullptr;
  freeCount_ = 0;
}

} // namespace tvx
