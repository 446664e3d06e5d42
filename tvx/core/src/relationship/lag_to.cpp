/*
 * Works out the lag that puts a relationship's successor on a picked date. One function supplies
 * the date to begin picking from, one the predecessor's instant the lag counts from, and the last
 * turns the picked date into a span. Both activities must be set, as they are dereferenced
 * unchecked.
 */
#include "tvx/core/relationship/lag_to.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>

namespace tvx {
namespace {

bool lag_to_measures_finish(RelationshipType type) {
  return type == RelationshipType::FinishToFinish || type == RelationshipType::StartToFinish;
}

} // namespace

DateTime lag_to_initial_date(const Relationship& relationship) {
  const Activity& successor = *relationship.successor();
  if (lag_to_measures_finish(relationship.type())) {
    const DateTime finish = successor.currentFinish();
    // Drops the time of day; a special value has no calendar date to take, so it passes through.
    return finish.is_special() ? finish : DateTime(finish.date());
  }
  return successor.currentStart();
}

DateTime lag_to_anchor(const Relationship& relationship) {
  const Activity& predecessor = *relationship.predecessor();
  const RelationshipType type = relationship.type();
  return type == RelationshipType::FinishToStart || type == RelationshipType::FinishToFinish
             ? predecessor.currentNext()
             : predecessor.currentStart();
}

BaseSpan lag_to_lag(const Relationship& relationship, DateTime picked, const Storepoint& storepoint) {
  const DateTime anchor = lag_to_anchor(relationship);
  // A picked finish date includes its whole day: picking 10 June at 00:00 measures to 11 June at
  // 00:00.
  const DateTime chosen =
      lag_to_measures_finish(relationship.type()) ? picked + boost::gregorian::days(1) : picked;
  const Calendar* calendar = relationship.successor()->getCalendar();
  if (calendar == nullptr) {
    calendar = storepoint.getDefaultCalendar();
  }
  // Working time needs a calendar and two real instants; failing either, the span between the two
  // is taken without a calendar.
  if (calendar == nullptr || anchor.is_special() || chosen.is_special()) {
    return span_between(anchor, chosen, storepoint.getBaseUnit());
  }
  return calendar->workingDuration(Period(anchor, chosen, storepoint.getBaseUnit()));
}

} // namespace tvx
