// Every sample schedule imported, exported as MPX or Microsoft Project XML
// and imported again: the second import holds the activity IDs, dates,
// durations, relationship types and milestone kinds of the first, as far as
// the format carries them.

#include "tvx/convert/mpxml/mpxml_export.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpx/mpx_writer.hpp"
#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/convert/mpxml_export/mpp_export.hpp"
#include "tvx/convert/msxml/msxml_writer.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace tvx {
namespace {

std::unique_ptr<Project> mpp_round_import(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const FileProgress ignore;
  if (path.extension() == ".xer") {
    return import_xer(
        in, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{0, XerMultipleProjectAction::None}; },
        [](double, std::string_view) {});
  }
  return path.extension() == ".mpx" ? import_mpx(in, "Imported", ignore) : import_msxml(in, "Imported", ignore);
}

GanttLayout* mpp_round_layout(Project& project) {
  for (const auto& layout : project.layouts()) {
    if (auto* gantt = dynamic_cast<GanttLayout*>(layout.get())) {
      return gantt;
    }
  }
  return nullptr;
}

const UserDefinedField* mpp_round_field(const Storepoint& storepoint, const std::string& name) {
  for (const auto& [uuid, field] : storepoint.userDefinedFields()) {
    if (field.name() == name) {
      return &field;
    }
  }
  return nullptr;
}

std::string mpp_round_time(DateTime time) {
  return time.is_special() ? std::string("-") : boost::posix_time::to_iso_extended_string(time);
}

// What the two imports must agree on for one activity.
std::string mpp_round_text(const Activity& a) {
  std::ostringstream out;
  // The kinds the formats have: tasks (what else takes time, hammocks
  // among them, comes back as a task), start and finish milestones.
  const ActivityType type = a.getType();
  out << (!is_zero_duration_type(type) ? "task" : is_start_only_type(type) ? "start milestone" : "finish milestone")
      << " current " << mpp_round_time(a.currentStart()) << ".."
      << mpp_round_time(a.currentNext()) << " actual " << mpp_round_time(a.actualStart()) << ".."
      << mpp_round_time(a.actualNext()) << " remaining " << a.getRemainingDuration().count << " at completion "
      << a.getAtCompletionDuration().count;
  // The formats carry one duration: what a started task takes in all, the
  // planned one of a task not started.
  if (!a.isStarted()) {
    out << " duration " << a.getOriginalDuration().count;
  }
  out << " calendar " << (a.getCalendar() ? a.getCalendar()->name() : std::string());
  return out.str();
}

void expect_samples_round_trip(MpxmlFormat format) {
  TVX_REQUIRE_TEST_DATA();
  testing::LogCapture log;
  std::size_t compared = 0;
  for (const char* folder : {"mpx", "mspdi", "xer"}) {
    for (const auto& path : testing::test_data_files(folder, std::string(".") + (folder == std::string("mspdi") ? "xml" : folder))) {
      SCOPED_TRACE(path.filename().string());
      std::unique_ptr<Project> first;
      try {
        first = mpp_round_import(path);
      } catch (const std::exception& error) {
        continue; // a sample the import refuses
      }
      ASSERT_NE(first, nullptr);
      GanttLayout* layout = mpp_round_layout(*first);
      ASSERT_NE(layout, nullptr);
      mpp::project_file model;
      setMppDefaults(model);
      ASSERT_TRUE(exportProjectFile(*first, *layout, model, format));
      std::map<std::int32_t, std::string> idOfUid;
      // A task written with no duration is what both formats call a
      // milestone: it comes back as a finish milestone, with its links made
      // valid for one.
      std::set<std::string> milestonesNow;
      for (const auto& [uid, task] : model.tasks) {
        if (!task->summary && !task->extended_attributes.empty()) {
          idOfUid.emplace(uid, task->extended_attributes.front().value);
          if (task->duration.seconds == 0 && !task->milestone) {
            milestonesNow.insert(task->extended_attributes.front().value);
          }
        }
      }
      std::stringstream text;
      format == MpxmlFormat::Mpx ? mpp::write_mpx(text, model) : mpp::write_msxml(text, model);
      const FileProgress ignore;
      const auto second =
          format == MpxmlFormat::Mpx ? import_mpx(text, "Again", ignore) : import_msxml(text, "Again", ignore);
      const Storepoint& before = *first->currentStorepoint();
      const Storepoint& after = *second->currentStorepoint();
      const UserDefinedField* uniqueId = mpp_round_field(after, "Unique ID (Imported)");
      ASSERT_NE(uniqueId, nullptr);
      // The activities of the second import by the activity IDs of the first.
      std::map<std::string, const Activity*> again;
      for (const auto& held : after.activities()) {
        const auto value = held->getUserDefinedValue(uniqueId->uuid());
        const auto id = value ? idOfUid.find(static_cast<std::int32_t>(std::get<double>(*value))) : idOfUid.end();
        if (id != idOfUid.end()) {
          // Both formats carry the activity ID: XML in the "Tarvena ID"
          // attribute, MPX in the text field the export names for it.
          EXPECT_EQ(held->getId(), id->second);
          again.emplace(id->second, held.get());
        } else {
          ADD_FAILURE() << "an activity the export did not write: " << held->getDescription();
        }
      }
      EXPECT_EQ(again.size(), before.activityCount());
      for (const auto& held : before.activities()) {
        if (!is_zero_duration_type(held->getType()) && milestonesNow.contains(held->getId())) {
          continue;
        }
        const auto found = again.find(held->getId());
        if (found == again.end()) {
          ADD_FAILURE() << "lost: " << held->getId();
          continue;
        }
        EXPECT_EQ(mpp_round_text(*found->second), mpp_round_text(*held)) << held->getId();
        ++compared;
      }
      const auto kept = [&](const std::string& predecessor, const std::string& successor) {
        const auto task = [&](const std::string& id) {
          const Activity* activity = before.findActivityById(id);
          return milestonesNow.contains(id) && activity && !is_zero_duration_type(activity->getType());
        };
        return !task(predecessor) && !task(successor);
      };
      std::set<std::tuple<std::string, std::string, int, int>> linksBefore;
      for (const Relationship& link : before.getRelationships()) {
        if (!kept(link.predecessor()->getId(), link.successor()->getId())) {
          continue;
        }
        linksBefore.emplace(link.predecessor()->getId(), link.successor()->getId(), static_cast<int>(link.type()),
                            link.lag().count);
      }
      std::map<const Activity*, std::string> idOf;
      for (const auto& [id, activity] : again) {
        idOf.emplace(activity, id);
      }
      std::set<std::tuple<std::string, std::string, int, int>> linksAfter;
      for (const Relationship& link : after.getRelationships()) {
        if (!kept(idOf[link.predecessor()], idOf[link.successor()])) {
          continue;
        }
        linksAfter.emplace(idOf[link.predecessor()], idOf[link.successor()], static_cast<int>(link.type()),
                           link.lag().count);
      }
      EXPECT_EQ(linksAfter, linksBefore);
    }
  }
  EXPECT_GT(compared, 4000u);
}

TEST(MpxmlSampleRoundTripTest, Mpx) { expect_samples_round_trip(MpxmlFormat::Mpx); }

TEST(MpxmlSampleRoundTripTest, MicrosoftProjectXml) { expect_samples_round_trip(MpxmlFormat::MsXml); }

} // namespace
} // namespace tvx
