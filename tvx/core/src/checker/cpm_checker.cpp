/*
 * Keeps the explanations given for activities, in one map per explained rule, keyed by the
 * activity's UUID. The methods that take a type check it with is_explained_rule before map_index
 * picks the map. Writing replaces what was there, while the strict getter logs and throws when it
 * finds nothing.
 */
#include "tvx/core/checker/cpm_checker.hpp"

#include "tvx/core/utilities/log.hpp"

#include <stdexcept>

namespace tvx {

namespace {

// Type value 1 uses map 0. Value 0 would wrap round to a huge index, so callers must check the
// type first.
std::size_t map_index(ExplanationType type) { return static_cast<std::size_t>(type) - 1; }

} // namespace

bool CPMChecker::setExplanation(const boost::uuids::uuid& activity, const Explanation& explanation) {
  if (!is_explained_rule(explanation.type)) {
    TVX_LOG_ERROR("Unknown explanation type in setExplanation");
    return false;
  }
  maps_[map_index(explanation.type)].insert_or_assign(activity, explanation);
  return true;
}

Explanation CPMChecker::getExplanation(const boost::uuids::uuid& activity, ExplanationType type) const {
  if (activity.is_nil()) {
    TVX_LOG_ERROR("Attempt to get explanation for null activity");
    throw std::runtime_error("Attempt to get explanation for null activity");
  }
  if (!is_explained_rule(type)) {
    TVX_LOG_ERROR("Invalid explanation type requested");
    throw std::runtime_error("invalid explanation type requested");
  }
  const ExplanationMap& map = maps_[map_index(type)];
  const auto found = map.find(activity);
  if (found == map.end()) {
    TVX_LOG_ERROR("No explanation for requested activity");
    throw std::runtime_error("no explanation for requested activity");
  }
  return found->second;
}

// A type that takes no explanation answers true, so true alone does not mean that getExplanation
// will succeed.
bool CPMChecker::hasExplanation(ExplanationType type, const boost::uuids::uuid& activity) const {
  if (!is_explained_rule(type)) {
    return true;
  }
  return maps_[map_index(type)].contains(activity);
}

// Replaces the whole content. If an activity occurs twice for one type the later entry wins, and
// entries with an unexplained type are logged and dropped while the rest still load.
void CPMChecker::setExplanations(std::span<const std::pair<boost::uuids::uuid, Explanation>> explanations) {
  for (ExplanationMap& map : maps_) {
    map.clear();
  }
  for (const auto& [activity, explanation] : explanations) {
    setExplanation(activity, explanation);
  }
}

std::size_t CPMChecker::explanationCount() const {
  std::size_t count = 0;
  for (const ExplanationMap& map : maps_) {
    count += map.size();
  }
  return count;
}

void CPMChecker::resetInUse() {
  for (ExplanationMap& map : maps_) {
    for (auto& entry : map) {
      entry.second.resetInUse();
    }
  }
}

CPMChecker::AllExplanations CPMChecker::allExplanations() const {
  AllExplanations all;
  all.reserve(explanationCount());
  for (const ExplanationMap& map : maps_) {
    all.insert(map.begin(), map.end());
  }
  return all;
}

const CPMChecker::ExplanationMap& CPMChecker::explanations(ExplanationType type) const {
  // Static because the method returns a reference, which must stay valid after the call.
  static const ExplanationMap none;
  return is_explained_rule(type) ? maps_[map_index(type)] : none;
}

} // namespace tvx
