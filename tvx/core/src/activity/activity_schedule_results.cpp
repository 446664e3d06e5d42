// The scheduler's write-back into an activity.

#include "tvx/core/activity/activity.hpp"

namespace tvx {

namespace {

// Writes the value only when it differs: a field that keeps its value leaves
// its memory clean.
template <class Field>
void store_changed(Field& field, const Field& value, bool& written) {
  if (!(field == value)) {
    field = value;
    written = true;
  }
}

} // namespace

void Activity::storeScheduleResults(const ActivityScheduleResults& results) {
  // One change for each setter the results stand for.
  constexpr std::uint32_t setters = 12;
  countChanges(setters);
  const bool instant = is_zero_duration_type(type_);
  const auto period = [instant](const DatePeriod& value) {
    return instant ? make_date_period(value.begin(), value.begin()) : value;
  };
  // The base unit is read once; a span already in it needs no conversion.
  const BaseUnit unit = baseUnit();
  bool written = false;
  const auto in_unit = [this, unit](BaseSpan span, boost::posix_time::ptime reference) {
    return span.unit == unit ? span : toBaseUnit(span, reference);
  };
  store_changed(topologicalIndex_, results.topologicalIndex, written);
  store_changed(early_, period(results.early), written);
  store_changed(earlyPath_, period(results.earlyPath), written);
  store_changed(late_, period(results.late), written);
  store_changed(latePath_, period(results.latePath), written);
  // The floats convert from the current finish before the current dates
  // change, the durations from the new current start.
  store_changed(freeFloat_, in_unit(results.freeFloat, currentFinish()), written);
  store_changed(totalFloat_, in_unit(results.totalFloat, currentFinish()), written);
  store_changed(pathFloat_, results.pathFloat, written);
  store_changed(pathFloatInvalid_, false, written);
  const DatePeriod current = period(results.current);
  if (!(current_ == current)) {
    current_ = current;
    datesIndexed_.set(false);
    written = true;
  }
  store_changed(atCompletionDuration_, in_unit(results.atCompletionDuration, currentStart()), written);
  store_changed(actualDuration_, in_unit(results.actualDuration, isStarted() ? actualStart() : currentStart()), written);
  if (written) {
    stampWritten();
  }
}

} // namespace tvx
