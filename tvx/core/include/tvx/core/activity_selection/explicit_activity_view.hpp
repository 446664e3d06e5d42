#pragma once

#include "tvx/core/storepoint/activity_source.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

namespace tvx {

class Activity;
class Storepoint;

// An explicit set of activities of one storepoint that follows that
// storepoint (members it removes leave the set) and announces its own
// changes to its listeners, as a storepoint announces its activities.
//
// Members are plain pointers compared by address, iterated in the order
// they were added ("the first member" is the earliest still held). They are
// kept as a list in that order, where a removed member leaves a hole that a
// later compaction closes, with a flat index from member to its place: a
// Select All of a hundred thousand activities costs two arrays, not a node
// per member, and a membership test one probe. A
// storepoint destroyed before its view detaches the view, which empties and
// tells its reset listeners. Used on the GUI thread only; listeners run
// synchronously inside the operation.
class ExplicitActivityView : public ActivitySource {
public:
  // The members, in the order they were added (a forward range of
  // Activity*); invalidated by any change of the set.
  class Members {
  public:
    class Iterator {
    public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = Activity*;
      using difference_type = std::ptrdiff_t;
      using pointer = Activity* const*;
      using reference = Activity* const&;

      Iterator() = default;
      Iterator(const std::vector<Activity*>* order, std::size_t at) : order_(order), at_(at) { skipHoles(); }
      reference operator*() const { return (*order_)[at_]; }
      pointer operator->() const { return &(*order_)[at_]; }
      Iterator& operator++() {
        ++at_;
        skipHoles();
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++*this;
        return before;
      }
      bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
      void skipHoles() {
        while (at_ < order_->size() && (*order_)[at_] == nullptr) {
          ++at_;
        }
      }

      const std::vector<Activity*>* order_ = nullptr;
      std::size_t at_ = 0;
    };
    using iterator = Iterator;
    using const_iterator = Iterator;

    Members(const std::vector<Activity*>& order, std::size_t first, std::size_t count)
        : order_(&order), first_(first), count_(count) {}
    Iterator begin() const { return Iterator(order_, first_); }
    Iterator end() const { return Iterator(order_, order_->size()); }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

  private:
    const std::vector<Activity*>* order_;
    std::size_t first_;
    std::size_t count_;
  };

  // Detached, with no members and no listeners.
  ExplicitActivityView() = default;
  // Tells the destroying slots; the connections to the storepoint end
  // themselves.
  ~ExplicitActivityView() override;
  ExplicitActivityView(const ExplicitActivityView&) = delete;
  ExplicitActivityView& operator=(const ExplicitActivityView&) = delete;

  // Adds an activity the storepoint holds (the very object its UUID index
  // names); the added listeners are told when it was not yet a member.
  // Nothing happens when detached or for any other activity.
  void add(Activity* activity);
  // Removes a member and tells the removed listeners; nothing for a
  // non-member or when detached.
  void remove(Activity* activity);
  // Removes every member, then tells the reset listeners.
  void clear();
  // Adds a non-member (true, even when the add is refused) or removes a
  // member (false).
  bool toggle(Activity* activity);
  // Adds the storepoint's own activities among them (members stay), then
  // tells the reset listeners once instead of each added listener.
  void addAll(std::span<Activity* const> activities);
  // Makes exactly the storepoint's own activities among them the members,
  // then tells the reset listeners once.
  void replaceAll(std::span<Activity* const> activities);

  // Re-attaches to a storepoint: members whose UUIDs the new storepoint
  // holds are replaced by its activities (each announced as added), the
  // others are dropped silently. Null detaches, empties the set and tells
  // the reset listeners.
  void setStorepoint(Storepoint* storepoint);
  const Storepoint* storepoint() const { return storepoint_; }
  Storepoint* storepoint() { return storepoint_; }

  bool contains(const Activity* activity) const;
  // Counts the changes of membership: two reads return the same number only
  // while no activity came or went in between (never 0).
  std::uint64_t membershipChanges() const { return membershipChanges_; }
  std::size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }
  Members members() const { return Members(order_, first_, places_.size()); }
  // The earliest added member still held, or null.
  const Activity* firstMember() const { return first_ < order_.size() ? order_[first_] : nullptr; }
  Activity* firstMember() { return first_ < order_.size() ? order_[first_] : nullptr; }
  // The members in the order they were added.
  std::vector<Activity*> orderedMembers() const;

  // What the view registers with its storepoint.
  // Drops members the storepoint no longer holds (silently), then tells the
  // reset listeners.
  virtual void onSourceReset();
  // A new activity of the storepoint is not a member: nothing.
  virtual void onActivityAdded(Activity* activity);
  // remove of that activity.
  virtual void onActivityRemoved(Activity* activity);

private:
  void detach();
  void sourceDestroying();
  bool insertMember(Activity* activity);
  void eraseMember(Activity* activity);
  void clearMembers();
  // Closes the holes of the list and renews the places.
  void compact();

  Storepoint* storepoint_ = nullptr;
  // The members in the order they were added; null where one was removed.
  std::vector<Activity*> order_;
  // Each member's index in order_.
  FlatHashMap<const Activity*, std::size_t> places_;
  // The index of the first member in order_ (its size when empty).
  std::size_t first_ = 0;
  std::uint64_t membershipChanges_ = 1;
  Connection resetConnection_;
  Connection addedConnection_;
  Connection removedConnection_;
  Connection destroyingConnection_;
};

} // namespace tvx
