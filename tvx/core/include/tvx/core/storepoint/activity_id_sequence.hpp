#pragma once

// IDs for new activities asked of a storepoint again and again, as an import
// numbers the rows that bring no ID of their own: each call gives what
// generate_activity_id gives for the same ID and step at that moment, but in
// logarithmic time. generate_activity_id sorts the whole series on every
// call, which makes numbering n rows cost n² log n.

#include "tvx/core/activity/id_fragments.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tvx {

class Storepoint;

class ActivityIdSequence {
public:
  // The sequence after `id` (the step itself when empty) in steps of `step`.
  // The storepoint must outlive the sequence and, while the sequence is used,
  // only gain activities: the activities added since the last call are read
  // on each call, whoever added them.
  ActivityIdSequence(const Storepoint& storepoint, std::string_view id, std::uint32_t step);
  ~ActivityIdSequence();
  ActivityIdSequence(const ActivityIdSequence&) = delete;
  ActivityIdSequence& operator=(const ActivityIdSequence&) = delete;

  // generate_activity_id(id, storepoint, step) as the storepoint is now.
  std::string next();

private:
  struct Series;
  const Storepoint& storepoint_;
  std::uint32_t step_;
  std::string id_;
  IdFragments fragments_;
  std::unique_ptr<Series> series_;
};

} // namespace tvx
