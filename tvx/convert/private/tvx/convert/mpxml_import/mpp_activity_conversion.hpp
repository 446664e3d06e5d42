#pragma once

// One task of a Microsoft Project file model becomes an activity.

#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/convert/mpxml_import/mpp_import_state.hpp"
#include "tvx/convert/mpxml_import/mpp_task_days.hpp"
#include "tvx/core/activity/activity.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mpp {
struct calendar;
struct duration;
struct project_file;
struct task;
} // namespace mpp

namespace tvx {

class Calendar;
class Project;
class Storepoint;

// The activity ID carried in a task's notes: a first line holding
// "Tarvena ID: " and the ID (up to the line's end), and at most one more
// line. The notes keep what surrounds the tag, the line break included.
struct MppNotesTag {
  std::string id;
  std::string notes;
};
std::optional<MppNotesTag> find_mpp_notes_tag(std::string_view notes);

// The free IDs after a clash: each ID found taken is linked to the next ID
// worth trying, so a later clash on the same series skips what an earlier
// one walked. Activities are only added while it is in use.
class MppIdBumps {
public:
  // The ID itself when free, else the first free ID of its series after it.
  std::string freeId(const Storepoint& storepoint, const std::string& id);

private:
  std::unordered_map<std::string, std::string> next_;
};

// The calendar of a task: the file's calendar it names (null for the
// project's) and the storepoint calendar it gets (null: the default).
struct MppTaskCalendar {
  const mpp::calendar* file = nullptr;
  Calendar* own = nullptr;
};

// The remaining duration of a task: the file's, or, when an MPX file has
// no Remaining Duration column, what the duration and percent complete
// leave: all of it before the actual start, none after the actual finish,
// the part not complete in between.
mpp::duration mpp_remaining_duration(const mpp::task& task, const mpp::project_file& file, MpxmlFormat format);

// What converting every task of one file needs, found once.
class MppActivityConversion {
public:
  MppActivityConversion(Project* project, const mpp::project_file& file, MpxmlFormat format);

  // The activity of the task, not yet in the storepoint: its ID (from the
  // "Tarvena ID" custom field, else the notes tag or the row number, moved
  // on while the storepoint holds it), texts, type, the days its dates
  // stand for, durations and floats in days, costs and constraint. For MPX
  // the first six text-field values are gathered into `textFields`. An ID
  // that cannot be split throws.
  Activity convert(const mpp::task& task, MppTextFieldValues& textFields);

  // The task's calendar: the one its CalendarUID names when the storepoint
  // has a calendar of that name (in an MPX file the export wrote: the
  // calendar its calendar text field names), else for an elapsed duration
  // "7 Day (Elapsed Duration Tasks)" when there is one, else none of its
  // own.
  MppTaskCalendar taskCalendar(const mpp::task& task) const;
  // Whether the task field of that position carries the task's calendar or
  // its activity ID (in an MPX file the export wrote), and so no text of its
  // own.
  bool carriesOwnValue(std::size_t field) const;

  Storepoint& storepoint() const { return storepoint_; }
  // How many activities got another ID than the task's, which another
  // activity had already (each is logged).
  std::size_t idsTaken() const { return idsTaken_; }

private:
  std::string activityId(const mpp::task& task, std::string& notes);
  void setType(const mpp::task& task, Activity& activity, const MppTaskCalendar& calendar);
  void setDates(const mpp::task& task, Activity& activity, const MppTaskCalendar& calendar);
  void setDurationCounts(const mpp::task& task, Activity& activity) const;
  void setDurations(Activity& activity) const;
  void setCosts(const mpp::task& task, Activity& activity) const;

  Storepoint& storepoint_;
  const mpp::project_file& file_;
  MpxmlFormat format_;
  // The field of the "Tarvena ID" definition; empty without one.
  std::optional<std::int32_t> idField_;
  Calendar* elapsedCalendar_;
  // The position of "CalendarUID" among the task field names, and of the
  // fields that name a task's calendar and hold its activity ID in the
  // export's MPX files.
  std::optional<std::size_t> calendarField_;
  std::optional<std::size_t> calendarNameField_;
  std::optional<std::size_t> idTextField_;
  MppTaskDays days_;
  MppIdBumps bumps_;
  std::size_t idsTaken_ = 0;
};

// One task converted on its own (MppActivityConversion for a single task).
Activity convertActivity(Project* project, const mpp::task& task, const mpp::project_file& file,
                         MpxmlFormat format, MppTextFieldValues& textFields);

} // namespace tvx
