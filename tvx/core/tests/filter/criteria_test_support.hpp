/*
 * Supplies leaf criteria whose result is chosen up front, so that code combining criteria can be
 * tested without depending on activity data. An optional counter shows how often a leaf was
 * evaluated, for instance whether a container stopped early.
 */
#pragma once

#include "tvx/core/filter/criteria.hpp"

#include <memory>
#include <string>

namespace tvx::testing {

// A leaf that answers a fixed result and counts how often it was asked.
class FixedCriteria final : public Criteria {
public:
  explicit FixedCriteria(CriteriaResult result, int* calls = nullptr) : result_(result), calls_(calls) {}

  // The copy keeps the same counter pointer, so calls on a clone add to the same total.
  std::unique_ptr<Criteria> clone() const override { return std::make_unique<FixedCriteria>(*this); }
  CriteriaResult passes(const Activity&, const DataContext&) const override {
    if (calls_ != nullptr) {
      ++*calls_;
    }
    // An error that names no criterion gets this leaf's address at call time, so a clone reports
    // itself and not its source.
    if (auto* error = std::get_if<CriteriaError>(&result_); error != nullptr && error->criteria == nullptr) {
      return CriteriaError{error->message, this};
    }
    return result_;
  }
  bool equals(const Criteria& other) const override {
    const auto* fixed = dynamic_cast<const FixedCriteria*>(&other);
    return fixed != nullptr && fixed->result_.index() == result_.index();
  }
  std::string humanReadableString(const Layout&, const Storepoint&, const Project&) const override { return "fixed"; }

private:
  CriteriaResult result_;
  // Not owned: the counter must outlive the leaf and its clones. Null turns counting off.
  int* calls_;
};

inline std::unique_ptr<Criteria> passing(int* calls = nullptr) { return std::make_unique<FixedCriteria>(true, calls); }
inline std::unique_ptr<Criteria> failing(int* calls = nullptr) { return std::make_unique<FixedCriteria>(false, calls); }
inline std::unique_ptr<Criteria> erring(int* calls = nullptr) {
  return std::make_unique<FixedCriteria>(CriteriaError{"leaf error", nullptr}, calls);
}

} // namespace tvx::testing
