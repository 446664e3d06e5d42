#include "tvx/core/storepoint/activity_arena.hpp"

#include "tvx/core/activity/activity.hpp"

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

std::size_t ActivityArena::roomsLeft() const {
  return freeCount_ + static_cast<std::size_t>(end_ - next_) / room_size;
}

void ActivityArena::reserve(std::size_t count) {
  const std::size_t left = roomsLeft();
  if (count <= held_ + left) {
    return;
  }
  const std::size_t blocks = (count - held_ - left + block_rooms - 1) / block_rooms;
  blocks_.reserve(blocks_.size() + blocks);
}

void ActivityArena::addBlock() {
  // Left uninitialised: a room is written when an activity takes it. The
  // rooms begin at the block's first address aligned for an activity (its
  // scheduling fields begin a cache line).
  constexpr std::size_t align = alignof(Activity);
  auto block = std::unique_ptr<std::byte[]>(new std::byte[block_rooms * room_size + align - 1]);
  const auto address = reinterpret_cast<std::uintptr_t>(block.get());
  next_ = block.get() + (align - address % align) % align;
  end_ = next_ + block_rooms * room_size;
  blocks_.push_back(std::move(block));
  poison(next_, block_rooms * room_size);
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
      addBlock();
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
