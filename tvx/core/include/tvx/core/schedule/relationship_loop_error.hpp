#pragma once

#include <boost/graph/exception.hpp>

#include <string>
#include <vector>

namespace tvx {

class Activity;

// A scheduling run refused because the relationships form a loop: the
// graph library's not_a_dag, its text followed by the IDs of the activities
// of one loop (at most a few dozen of them), so that the planner can find it.
class RelationshipLoopError : public boost::not_a_dag {
public:
  // The activities of the loop in order, each a predecessor of the next and
  // the last of the first; may be empty when no loop could be named.
  explicit RelationshipLoopError(const std::vector<Activity*>& loop);

  const char* what() const noexcept override { return message_.c_str(); }

  static constexpr std::size_t listed_ids = 30;

private:
  std::string message_;
};

} // namespace tvx
