#pragma once

#include "tvx/convert/project_file/code_libraries_reader.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/shared_load_maps.hpp"
#include "tvx/convert/project_file/version_text.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/storepoint/activity_arena.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class RepeatedCodeRun;
class ScannedElement;
class Storepoint;

// The UUIDs given to activity IDs in files that store none (before 4.5), so
// that one ID keeps one UUID within a storepoint.
using ActivityIdUuids = std::unordered_map<std::string, boost::uuids::uuid>;

// Today's date for the activities of one load that need it (a constraint
// without a date, an activity without current dates): the clock is asked
// once, by the first of them, and all of them get the same day.
class LoadToday {
public:
  boost::gregorian::date date();

private:
  std::optional<boost::gregorian::date> date_;
};

// Replaces the storepoint's activities by those of the storepoint element.
// False ("<activities> not loaded") only for files before 0.25. Activities
// the storepoint refuses (a repeated ID or UUID) are dropped (logged). A date,
// number or constraint date in the wrong form throws (the file is damaged).
// Code values come from the storepoint's codes, renumbered values through
// `repairs`.
bool load_activities(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version, Storepoint& storepoint,
                     const FileProgress& progress, const SharedLoadMaps& maps,
                     const CodeValueRepairs& repairs);

// One activity element, not yet added to the storepoint; `calendar_name`
// receives the name of its own calendar as written, `codes` its code values
// (one per code, the later winning).
Activity load_activity(const tinyxml2::XMLElement& element, FileFormatVersion version, Storepoint& storepoint,
                       const SharedLoadMaps& maps, ActivityIdUuids& id_uuids, std::string& calendar_name,
                       const CodeValueRepairs& repairs, CodeAssignmentMap& codes);
// The same of a scanned element, its code values appended to `pairs` as
// one block, ordered by code with one pair a code (the later winning).
// With `repeated`, an activity whose code assignments repeat the text of
// the last one stored appends none: the caller takes that block again
// (repeated_code_run.hpp) and tells `repeated` whether it stored this one.
// The activity is built in a room of the storepoint's own, not yet admitted
// (Storepoint::createActivity admits it), so that it is never moved there.
ArenaActivityPtr load_scanned_activity(const ScannedElement& element, FileFormatVersion version,
                                       Storepoint& storepoint, const SharedLoadMaps& maps, ActivityIdUuids& id_uuids,
                                       std::string& calendar_name, const CodeValueRepairs& repairs,
                                       std::vector<CodeValuePair>& pairs, LoadToday& today,
                                       RepeatedCodeRun* repeated = nullptr);

} // namespace tvx
