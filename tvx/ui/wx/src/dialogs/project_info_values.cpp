/*
 * Moves the editable project settings between the model and a plain ProjectInfoValues, with no
 * toolkit code involved. Reading copies the stored values, while applying writes them back but
 * leaves a date alone when its day has not changed.
 */
#include "tvx/ui/wx/dialogs/project_info_values.hpp"

#include "tvx/core/format/date_format.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx::ui::wx {
namespace {

// True when the picked day is another day than the stored value's (or the
// stored value is not a date).
bool project_info_day_changed(const DateTime& stored, const DateTime& picked) {
  if (picked.is_special()) {
    return false;
  }
  // Only the days are compared. A stored 4 March 08:00 against a picked 4 March 00:00 counts as
  // unchanged, so the 08:00 survives an OK.
  return stored.is_special() || stored.date() != picked.date();
}

} // namespace

ProjectInfoValues project_info_values_of(const Project& project, const Storepoint& storepoint) {
  ProjectInfoValues values;
  values.title = project.title();
  values.description = project.description();
  values.start = storepoint.getStartDate();
  values.dataDate = storepoint.getDataDate();
  values.idIncrement = storepoint.getIdIncrement();
  values.saveCompressed = project.saveCompressed();
  return values;
}

std::string project_info_finish_text(const Storepoint& storepoint, const DateFormat& format) {
  // A finish date set on the storepoint takes precedence; projectFinish() stands in only when that
  // one is special.
  DateTime finish = storepoint.getFinishDate();
  if (finish.is_special()) {
    finish = storepoint.projectFinish();
  }
  return std::string(format.formatDate(finish.date()));
}

void apply_project_info(Project& project, Storepoint& storepoint, const ProjectInfoValues& values) {
  project.setTitle(values.title);
  project.setDescription(values.description);
  if (project_info_day_changed(storepoint.getStartDate(), values.start)) {
    // A newly picked day is stored from midnight, dropping the old time of day. A start that was
    // not a date takes the picked day too.
    storepoint.setStartDate(DateTime(values.start.date()));
  }
  if (project_info_day_changed(storepoint.getDataDate(), values.dataDate)) {
    storepoint.setDataDate(DateTime(values.dataDate.date()));
  }
  storepoint.setIdIncrement(values.idIncrement);
  project.setSaveCompressed(values.saveCompressed);
}

} // namespace tvx::ui::wx
