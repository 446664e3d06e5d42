#pragma once

#include "tvx/core/checker/explanation.hpp"
#include "tvx/core/checker/explanation_type.hpp"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <array>
#include <cstddef>
#include <span>
#include <unordered_map>
#include <utility>

namespace tvx {

// The schedule checker's state of one storepoint: the explanations that
// excuse activities from the checks, one map per rule (types 1 to 7) from
// activity UUID to explanation, so an activity has at most one explanation
// per rule. A new storepoint holds an empty one; it is not copied when a
// storepoint is duplicated. The system runs no check: explanations are
// entered by the user or read from files.
class CPMChecker {
public:
  using ExplanationMap = std::unordered_map<boost::uuids::uuid, Explanation, boost::hash<boost::uuids::uuid>>;
  using AllExplanations =
      std::unordered_multimap<boost::uuids::uuid, Explanation, boost::hash<boost::uuids::uuid>>;

  CPMChecker() = default;

  // Stores a copy in the map of its type, replacing the activity's earlier
  // one of that type; true. A type outside 1 to 7 is logged ("Unknown
  // explanation type in setExplanation") and refused: false, nothing stored.
  bool setExplanation(const boost::uuids::uuid& activity, const Explanation& explanation);

  // A copy of the stored explanation. Logs and throws std::runtime_error for
  // a nil activity UUID ("Attempt to get explanation for null activity"), a
  // type outside 1 to 7 ("invalid explanation type requested") and a missing
  // explanation ("no explanation for requested activity"), tested in that
  // order.
  Explanation getExplanation(const boost::uuids::uuid& activity, ExplanationType type) const;

  // Whether the map of the type holds the activity; true for a type outside
  // 1 to 7.
  bool hasExplanation(ExplanationType type, const boost::uuids::uuid& activity) const;

  // Empties every map, then sets each explanation in order.
  void setExplanations(std::span<const std::pair<boost::uuids::uuid, Explanation>> explanations);

  // The number of explanations over all maps.
  std::size_t explanationCount() const;

  // Marks every explanation as not in use.
  void resetInUse();

  // A copy of every explanation, several per activity when it has several
  // types.
  AllExplanations allExplanations() const;

  // The map of one rule (the project-file writer walks them in the order of
  // checker_file_explanation_order); an empty map for a type outside 1 to 7.
  const ExplanationMap& explanations(ExplanationType type) const;

private:
  static constexpr std::size_t rule_count = 7;
  std::array<ExplanationMap, rule_count> maps_;
};

} // namespace tvx
