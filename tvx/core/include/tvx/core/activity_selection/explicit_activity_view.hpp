#pragma once

#include "tvx/core/storepoint/activity_source.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tvx {

class Activity;
class Storepoint;

// An explicit set of activities of one storepoint that follows that
// storepoint (members it removes leave the set) and announces its own
// changes to its listeners, as a storepoint announces its activities.
//
// Members are plain pointers compared by address; the set guarantees no
// order ("the first member" is the first the iteration yields), while
// orderedMembers gives them in the order they were added. A
// storepoint destroyed before its view detaches the view, which empties and
// tells its reset listeners. Used on the GUI thread only; listeners run
// synchronously inside the operation.
class ExplicitActivityView : public ActivitySource {
public:
  using Members = std::unordered_set<Activity*>;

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
  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  const Members& members() const { return members_; }
  // The first member the iteration yields, or null.
  const Activity* firstMember() const { return members_.empty() ? nullptr : *members_.begin(); }
  Activity* firstMember() { return members_.empty() ? nullptr : *members_.begin(); }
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

  Storepoint* storepoint_ = nullptr;
  Members members_;
  // Each member's place in the order of adding.
  std::unordered_map<const Activity*, std::uint64_t> addedOrder_;
  std::uint64_t nextAddedOrder_ = 0;
  Connection resetConnection_;
  Connection addedConnection_;
  Connection removedConnection_;
  Connection destroyingConnection_;
};

} // namespace tvx
