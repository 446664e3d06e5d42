/*
 * Loads the storepoints of a project from its XML, across several generations of the format, and
 * adds them to the project one by one. load_storepoints picks the container by version, and
 * load_storepoint builds a single storepoint: identity, start date, calendars, contents, and then
 * the dates that depend on those. Small defects are repaired and logged, while a storepoint that
 * cannot be repaired comes back as null and is skipped, which makes the overall result false. Some
 * malformed values throw instead and end the whole load. For files from 0.52 on, a separator
 * shared by the whole loop keeps the creation times distinct.
 */
#include "tvx/convert/project_file/storepoints_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/calendars_reader.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/file_date_time.hpp"
#include "tvx/convert/project_file/legacy_date_text.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/storepoint_contents_reader.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <fmt/format.h>
#include <tinyxml2.h>

#include <map>
#include <random>
#include <set>

namespace tvx {
namespace {

using boost::posix_time::ptime;

// From 0.52 on a storepoint carries its own UUID and parent UUID, and the storepoints sit in their
// own container instead of among the datasets.
constexpr FileFormatVersion identity_version{0, 52};
constexpr FileFormatVersion current_dates_version{0, 53};
// Scheduling options are read from 5.1 on; a storepoint from an older file keeps the defaults it
// was constructed with.
constexpr FileFormatVersion options_version{5, 1};

// "true" or "yes" set the first two options; absence does not.
bool option_is_set(const tinyxml2::XMLElement& element, const char* name) {
  const auto text = attribute_text(element, name);
  return text && (*text == "true" || *text == "yes");
}

void read_scheduling_options(const tinyxml2::XMLElement& element, SchedulingOptions& options) {
  // Current wins when both flags are set and is also the fallback when neither is, so Master needs
  // its own flag set and the other one not set.
  if (option_is_set(element, tqd::status_on_current)) {
    options.statusOn = StatusOn::Current;
  } else if (option_is_set(element, tqd::status_on_master)) {
    options.statusOn = StatusOn::Master;
  } else {
    options.statusOn = StatusOn::Current;
  }
  // The retained_logic attribute is not consulted: whatever does not set progress_override counts
  // as retained logic.
  options.outOfSequenceLogic = option_is_set(element, tqd::progress_override) ? OutOfSequenceLogic::ProgressOverride
                                                                          : OutOfSequenceLogic::RetainedLogic;
  // A missing attribute leaves the default alone. When it is present, only the exact text "false"
  // turns the use of actuals on, and other text, even an empty one, turns it off. The next two
  // options follow the same rule.
  if (const auto text = attribute_text(element, tqd::ignore_actuals)) {
    options.useActuals = *text == "false";
  }
  if (const auto text = attribute_text(element, tqd::ignore_data_date)) {
    options.useDataDate = *text == "false";
  }
  if (const auto text = attribute_text(element, tqd::ignore_constraints)) {
    options.useConstraints = *text == "false";
  }
  // Only an explicit "false" selects Interruptible, so a missing attribute means Contiguous.
  const auto contiguous = attribute_text(element, tqd::contiguous);
  options.progressContinuity = contiguous && *contiguous == "false" ? ProgressContinuity::Interruptible
                                                                   : ProgressContinuity::Contiguous;
  options.lagCalendar = LagCalendar::Successor;
  if (const auto text = attribute_text(element, tqd::lag_calendar)) {
    options.lagCalendar = lag_calendar_from_text(*text).value_or(LagCalendar::Successor);
  }
}

// A date-time attribute of the storepoint: the old text form before 0.53,
// the file form after; none when missing or unreadable in the old form.
std::optional<ptime> storepoint_date(const tinyxml2::XMLElement& element, FileFormatVersion version,
                                     const char* current, const char* legacy) {
  if (version < current_dates_version) {
    const auto text = attribute_text(element, legacy);
    return text ? date_time_from_text(*text) : std::nullopt;
  }
  // No exception is caught here, so one thrown for a malformed date ends the load. lenient_date is
  // the variant that repairs.
  const auto text = attribute_or_legacy(element, current, legacy);
  return text ? std::optional<ptime>(file_date_time(*text)) : std::nullopt;
}

// The same where a text that is no date-time is a repair, not the end of
// the load: none for it.
std::optional<ptime> lenient_date(std::optional<std::string_view> text) {
  if (!text) {
    return std::nullopt;
  }
  try {
    return file_date_time(*text);
  } catch (const std::exception&) {
    // Unreadable text yields not_a_date_time, and nullopt is left to mean a missing attribute.
    // Callers therefore have to test is_special() as well as whether there is a value.
    return ptime(boost::posix_time::not_a_date_time);
  }
}

void add_calendars(Storepoint& storepoint, LoadedCalendars loaded, const tinyxml2::XMLElement& element) {
  for (auto& calendar : loaded.calendars) {
    storepoint.addCalendar(std::move(calendar));
  }
  // The flagged calendar by name, after adding: a refused duplicate is gone.
  if (loaded.defaultName) {
    if (Calendar* calendar = storepoint.getCalendar(*loaded.defaultName)) {
      storepoint.setDefaultCalendar(calendar);
    }
  }
  // The storepoint's own attribute comes second and so overrides the flag. A name that matches no
  // calendar changes nothing, and the flagged default stays.
  if (const auto name = attribute_or_legacy(element, tqd::default_calendar, tqd::defaultcalendar)) {
    if (Calendar* calendar = storepoint.getCalendar(*name)) {
      storepoint.setDefaultCalendar(calendar);
    }
  }
}

void read_data_date(const tinyxml2::XMLElement& element, Storepoint& storepoint, ptime start) {
  std::optional<ptime> data_date = lenient_date(attribute_or_legacy(element, tqd::data_date, tqd::datadate));
  // Missing, unreadable and special dates are treated alike: the start date, which load_storepoint
  // has already checked to be real, takes their place.
  if (!data_date || data_date->is_special()) {
    TVX_LOG_INFO("Bad data date, repairing with start date ({})", cached_ptime_to_string(start));
    TVX_LOG_ERROR("Bad data date, repairing with start date");
    data_date = start;
  }
  storepoint.setDataDate(*data_date);
}

// A creation time one to 999 seconds after the data date, for files that
// did not store one.
ptime invented_creation_time(ptime data_date) {
  // Each thread has its own generator, seeded on first use, so loads on different threads share no
  // random state.
  static thread_local std::minstd_rand generator{std::random_device{}()};
  std::uniform_int_distribution<int> seconds(1, 999);
  // With a data date of 08:00:00, a draw of 90 gives 08:01:30.
  return data_date + boost::posix_time::seconds(seconds(generator));
}

// Applies the proposed data date that files before 5.7 may hold. A missing one is fine and returns
// true; false is returned only for text in the old form that cannot be read. The real data date
// must already be set, since it serves as the comparison value and the fallback.
bool read_proposed_data_date(const tinyxml2::XMLElement& element, FileFormatVersion version, Storepoint& storepoint,
                             const Project& project) {
  if (version < current_dates_version) {
    const auto text = attribute_text(element, tqd::proposeddatadate);
    if (!text) {
      return true;
    }
    const auto proposed = date_time_from_text(*text);
    if (!proposed) {
      return false;
    }
    if (*proposed != storepoint.getDataDate() || project.updateStorepoint()) {
      storepoint.setDataDate(*proposed);
    }
    return true;
  }
  const auto text = attribute_or_legacy(element, tqd::proposed_data_date, tqd::proposeddatadate);
  if (!text) {
    return true;
  }
  // lenient_date returns a value whenever it is given text, so the dereference is valid after the
  // check above.
  ptime proposed = *lenient_date(text);
  // The literal "not-a-date-time" is a legitimate stored value; other text that parses to nothing
  // is a defect and is replaced by the current data date.
  if (proposed.is_not_a_date_time() && *text != "not-a-date-time") {
    TVX_LOG_INFO("Bad proposed data date, repairing with current data date ({})",
                 cached_ptime_to_string(storepoint.getDataDate()));
    TVX_LOG_ERROR("Bad proposed data date, repairing with current data date");
    proposed = storepoint.getDataDate();
  }
  // The project's update storepoint takes the proposed date unless that date is special, in which
  // case it keeps its data date. From 5.1 on, other storepoints ignore the proposal.
  if (project.updateStorepoint() == storepoint.getUuid()) {
    storepoint.setDataDate(proposed.is_special() ? storepoint.getDataDate() : proposed);
  } else if (version < options_version) {
    storepoint.setDataDate(proposed);
  }
  return true;
}

// Gives each storepoint of the project a creation time of its own (the newest
// storepoint must be unique): a time another storepoint holds moves one
// microsecond earlier until it is free. The times already taken are kept in
// order, and for each time the earliest one a shift reached, so that many
// storepoints of one time cost one step each.
class CreationTimeSeparator {
public:
  // Changes the storepoint's time if needed but records nothing as taken; the caller reports that
  // through taken() once the project has accepted the storepoint. Special times are left alone.
  void separate(Storepoint& storepoint) {
    const ptime wanted = storepoint.getCreationTime();
    if (wanted.is_special() || !taken_.contains(wanted)) {
      return;
    }
    const auto reached = reached_.find(wanted);
    // Suppose three storepoints want time T. The first keeps it, the second moves to T minus 1
    // microsecond, and the third starts its search there and ends at T minus 2.
    ptime time = reached != reached_.end() ? reached->second : wanted;
    while (taken_.contains(time)) {
      time -= boost::posix_time::microseconds(1);
    }
    // Only the first shift is described, before its time is overwritten, so that the summary can
    // name one example.
    if (shifted_++ == 0) {
      first_ = fmt::format("'{}' from {}", storepoint.getName(), cached_ptime_to_string(wanted));
    }
    storepoint.setCreationTime(time);
  }

  // The storepoint was added with the time `separate` gave it, shifted from `wanted`.
  void taken(ptime wanted, ptime time) {
    if (time.is_special()) {
      return;
    }
    taken_.insert(time);
    // Only a shifted time is worth remembering; an unshifted one is already found through taken_.
    if (time != wanted) {
      reached_[wanted] = time;
    }
  }

  // One line for the whole load.
  void logSummary() const {
    if (shifted_ > 0) {
      TVX_LOG_ERROR("{} storepoints had a creation time identical to another storepoint's and were moved earlier by "
                    "the fewest microseconds that make it unique (the first: {})",
                    shifted_, first_);
    }
  }

private:
  // Times of storepoints that the project has accepted, without special values.
  std::set<ptime> taken_;
  std::map<ptime, ptime> reached_;
  std::size_t shifted_ = 0;
  std::string first_;
};

} // namespace

// Returns null when the storepoint cannot be loaded; it is not added to the project here. The
// order matters: calendars precede the contents, and the finish and creation times need the
// activities and the data date.
std::unique_ptr<Storepoint> load_storepoint(const tinyxml2::XMLElement& element, Project& project,
                                            FileFormatVersion version, SharedLoadMaps& maps,
                                            const FileProgress& progress) {
  std::string name(attribute_text(element, tqd::name).value_or(""));
  // In files before 0.52 these two names are replaced by a neutral one.
  if (version < identity_version && (name == "HEAD" || name == "<current>")) {
    name = "Unnamed Storepoint";
  }
  auto storepoint = std::make_unique<Storepoint>(name, project.baseUnit(), &project);
  if (version >= options_version) {
    read_scheduling_options(element, storepoint->options());
  }
  if (version >= identity_version) {
    // A storepoint whose UUID is missing or damaged keeps the fresh UUID it
    // was made with: a nil UUID would collide with the next such storepoint
    // (which the project refuses) and with an unset update storepoint.
    const auto uuid_text = attribute_text(element, tqd::uuid);
    if (const auto uuid = uuid_text ? uuid_from_string(*uuid_text) : std::nullopt) {
      storepoint->setUuid(*uuid);
    } else {
      TVX_LOG_WARN("Storepoint '{}' has no readable uuid; given {}", name,
                   cached_uuid_to_string(storepoint->getUuid()));
    }
    const auto parent_text = attribute_or_legacy(element, tqd::parent_uuid, tqd::parentuuid);
    // An absent or unreadable parent becomes the nil UUID, which stands for no parent.
    storepoint->setParentUuid(parent_text ? uuid_from_string(*parent_text).value_or(boost::uuids::uuid{})
                                          : boost::uuids::uuid{});
  }

  std::optional<ptime> start = storepoint_date(element, version, "start", "start");
  if (start && start->is_special() && version >= current_dates_version) {
    // An empty start would leave the storepoint without dates: the data
    // date, when it is real, stands in for it.
    const auto data_date = lenient_date(attribute_or_legacy(element, tqd::data_date, tqd::datadate));
    if (data_date && !data_date->is_special()) {
      TVX_LOG_WARN("Storepoint '{}' has no start date; repairing with its data date", name);
      start = data_date;
    }
  }
  // Without a start date there is nothing to repair the data date with later, so the load of this
  // storepoint ends here.
  if (!start || start->is_special()) {
    TVX_LOG_ERROR("Storepoint '{}' has no readable start date", name);
    return nullptr;
  }
  storepoint->setStartDate(*start);

  LoadedCalendars calendars;
  bool loaded = load_calendars(element, version, calendars);
  add_calendars(*storepoint, std::move(calendars), element);
  if (const auto increment = attribute_text(element, tqd::id_increment)) {
    storepoint->setIdIncrement(int32_or_throw(*increment));
  }
  // The contents are read even if the calendars failed, and both results are judged together
  // below.
  loaded &= load_storepoint_contents(element, version, *storepoint, maps, progress);
  if (!loaded) {
    TVX_LOG_ERROR("Storepoint '{}' not loaded", name);
    return nullptr;
  }

  if (version < current_dates_version) {
    const auto data_date = storepoint_date(element, version, "datadate", "datadate");
    if (!data_date) {
      TVX_LOG_ERROR("Storepoint '{}' has no readable data date", name);
      return nullptr;
    }
    storepoint->setDataDate(*data_date);
  } else {
    read_data_date(element, *storepoint, *start);
  }

  // A stored finish wins over a computed one. projectFinish() is asked only when there are
  // activities, which is why this follows the contents.
  if (const auto finish = attribute_text(element, tqd::finish)) {
    storepoint->setFinishDate(file_date_time(*finish));
  } else if (storepoint->activityCount() > 0) {
    storepoint->setFinishDate(storepoint->projectFinish());
  }

  // Presence is tested first so that a file without a creation time gets an invented one, while an
  // old-form time that cannot be read fails the storepoint.
  if (element.Attribute(tqd::creation_time) || element.Attribute(tqd::creationtime)) {
    const auto creation = storepoint_date(element, version, "creation_time", "creationtime");
    if (!creation) {
      TVX_LOG_ERROR("Storepoint '{}' has no readable creation time", name);
      return nullptr;
    }
    storepoint->setCreationTime(*creation);
  } else {
    // This uses the data date as stored, before the proposed date below may move it.
    storepoint->setCreationTime(invented_creation_time(storepoint->getDataDate()));
  }

  if (version < FileFormatVersion{5, 7} && !read_proposed_data_date(element, version, *storepoint, project)) {
    TVX_LOG_ERROR("Storepoint '{}' has no readable proposed data date", name);
    return nullptr;
  }
  return storepoint;
}

bool load_storepoints(const tinyxml2::XMLElement& project_element, Project& project, FileFormatVersion version,
                      SharedLoadMaps& maps, const FileProgress& progress) {
  if (version < FileFormatVersion{0, 25}) {
    TVX_LOG_ERROR("<storepoints> not loaded");
    return false;
  }
  bool all_loaded = true;
  if (version < identity_version) {
    const tinyxml2::XMLElement* datasets = project_element.FirstChildElement(tqd::datasets);
    for (const tinyxml2::XMLElement* element = datasets ? datasets->FirstChildElement(tqd::dataset) : nullptr; element;
         element = element->NextSiblingElement()) {
      // The empty progress callback means that these older files report no progress per
      // storepoint.
      auto storepoint = load_storepoint(*element, project, version, maps, {});
      all_loaded &= storepoint != nullptr;
      if (storepoint) {
        project.addStorepoint(std::move(storepoint));
      }
    }
    return all_loaded;
  }
  const tinyxml2::XMLElement* container = project_element.FirstChildElement(tqd::storepoints);
  const tinyxml2::XMLElement* first = container ? container->FirstChildElement(tqd::storepoint) : nullptr;
  std::size_t count = 0;
  // The elements are counted in advance because both the message and the fraction need the total.
  for (const tinyxml2::XMLElement* element = first; element; element = element->NextSiblingElement()) {
    ++count;
  }
  std::size_t index = 0;
  CreationTimeSeparator separator;
  // Storepoints already in the project reserve their times first, so that loaded ones move and
  // existing ones do not.
  for (const auto& existing : project.storepoints()) {
    separator.taken(existing->getCreationTime(), existing->getCreationTime());
  }
  for (const tinyxml2::XMLElement* element = first; element; element = element->NextSiblingElement(), ++index) {
    const std::string text = "Loading Storepoints (" + std::to_string(index + 1) + " of " + std::to_string(count) + ")";
    const double n = static_cast<double>(count);
    const double k = static_cast<double>(index);
    if (progress) {
      progress(k / n, text);
    }
    // Maps the progress within one storepoint onto the whole load. With four storepoints, an inner
    // 0.5 in the second one gives (1 + 0.5) / 4 = 0.375. The total cannot be zero inside the loop.
    auto storepoint = load_storepoint(*element, project, version, maps, [&](double x, std::string_view) {
      if (progress) {
        progress((k + x) / n, text);
      }
    });
    if (!storepoint) {
      all_loaded = false;
      continue;
    }
    // Both times are copied out now because the storepoint is moved into the project before they
    // are recorded.
    const ptime wanted = storepoint->getCreationTime();
    separator.separate(*storepoint);
    const ptime time = storepoint->getCreationTime();
    // A refused storepoint does not reserve its time, which stays free for the next one.
    if (project.addStorepoint(std::move(storepoint))) {
      separator.taken(wanted, time);
    } else {
      all_loaded = false;
    }
  }
  separator.logSummary();
  return all_loaded;
}

} // namespace tvx
