/*
 * Keeps task dates in two parallel vectors, row ids and rows, that share an index, and finds a row
 * by binary search over the ids. Adding only notes whether the ids arrive strictly ascending; once
 * one does not, both lookups return null until clear().
 */
#include "tvx/convert/xer/xer_task_dates.hpp"

#include "tvx/core/utilities/huge_pages.hpp"

#include <algorithm>

namespace tvx {

std::optional<XerTaskDate> xer_task_date_of_column(std::string_view column) {
  const auto found = std::find(xer_task_date_columns.begin(), xer_task_date_columns.end(), column);
  if (found == xer_task_date_columns.end()) {
    return std::nullopt;
  }
  return static_cast<XerTaskDate>(found - xer_task_date_columns.begin());
}

void XerTaskDates::add(std::int64_t rowid, const Row& dates) {
  // An equal id breaks the order too: after 5 and 7, a second 7 turns lookups off.
  if (!rowids_.empty() && rowid <= rowids_.back()) {
    ordered_ = false;
  }
  rowids_.push_back(rowid);
  rows_.push_back(dates);
}

void XerTaskDates::reserve(std::size_t rows) {
  rowids_.reserve(rows);
  rows_.reserve(rows);
  advise_huge_pages(rows_.data(), rows_.capacity() * sizeof(Row));
}

const XerTaskDates::Row* XerTaskDates::find(std::int64_t rowid) const {
  if (!ordered_) {
    return nullptr;
  }
  const auto found = std::lower_bound(rowids_.begin(), rowids_.end(), rowid);
  if (found == rowids_.end() || *found != rowid) {
    return nullptr;
  }
  return &rows_[static_cast<std::size_t>(found - rowids_.begin())];
}

const XerTaskDates::Row* XerTaskDates::findNext(std::int64_t rowid, std::size_t& place) const {
  if (!ordered_) {
    return nullptr;
  }
  // Ids asked for in stored order need no search: a hit leaves place one past itself, where the
  // next id is tried first.
  if (place >= rowids_.size() || rowids_[place] != rowid) {
    place = static_cast<std::size_t>(std::lower_bound(rowids_.begin(), rowids_.end(), rowid) - rowids_.begin());
    if (place == rowids_.size() || rowids_[place] != rowid) {
      return nullptr;
    }
  }
  return &rows_[place++];
}

void XerTaskDates::clear() {
  // Swapping with an empty vector gives the memory back, which vector::clear() would keep.
  std::vector<std::int64_t>().swap(rowids_);
  std::vector<Row>().swap(rows_);
  ordered_ = true;
  soleProject_.reset();
}

} // namespace tvx
