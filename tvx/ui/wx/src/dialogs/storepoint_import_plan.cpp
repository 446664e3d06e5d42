/*
 * Picks the loader for a file and moves chosen storepoints from a loaded source project into a
 * target project. Each storepoint leaves the source for good: it gets a new uuid, a parent link
 * that fits the target, the target as its project and a free creation time, and only then is it
 * handed over. These steps come before the hand-over because the target takes ownership with it.
 */
#include "tvx/ui/wx/dialogs/storepoint_import_plan.hpp"

#include "tvx/convert/import/import_formats.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/uuid/uuid_hash.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace tvx::ui::wx {

namespace {

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has. std::toupper is undefined for negative values, hence the casts to unsigned char.
bool storepoint_import_same_text(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Moves the creation time earlier until no storepoint of the project has
// it. The taken times are sorted once; special values never count as
// equal, since subtracting from them changes nothing.
void storepoint_import_shift_creation_time(const Project& target, Storepoint& imported) {
  boost::posix_time::ptime time = imported.getCreationTime();
  if (time.is_special()) {
    return;
  }
  // Several storepoints of the target may already share a time, so the key need not be unique.
  std::multimap<boost::posix_time::ptime, const Storepoint*> taken;
  for (const auto& storepoint : target.storepoints()) {
    if (!storepoint->getCreationTime().is_special()) {
      taken.emplace(storepoint->getCreationTime(), storepoint.get());
    }
  }
  // Each step can land on another taken time, so the search repeats: with 10:00:00.000005 and
  // 10:00:00.000004 taken, a storepoint of the former time ends at 10:00:00.000003.
  for (auto found = taken.find(time); found != taken.end(); found = taken.find(time)) {
    TVX_LOG_ERROR("Storepoint '{}' has identical creation time to '{}': {}. Shifting down a microsecond.",
                  imported.getName(), found->second->getName(), cached_ptime_to_string(time));
    time -= boost::posix_time::microseconds(1);
  }
  imported.setCreationTime(time);
}

} // namespace

StorepointImportLoader storepoint_import_loader(const std::filesystem::path& path) {
  // The case is ignored, so "plan.TQD" counts as a project file too.
  if (storepoint_import_same_text(path.filename().extension().string(), ".tqd")) {
    return {true, nullptr};
  }
  return {false, import_format_for_path(path)};
}

std::vector<Storepoint*> add_imported_storepoints(Project& target, Project& source,
                                                  const std::vector<const Storepoint*>& chosen) {
  // Source order, whatever order the choice came in.
  std::vector<boost::uuids::uuid> order;
  for (const auto& storepoint : source.storepoints()) {
    if (std::find(chosen.begin(), chosen.end(), storepoint.get()) != chosen.end()) {
      order.push_back(storepoint->getUuid());
    }
  }
  std::unordered_map<boost::uuids::uuid, boost::uuids::uuid, boost::hash<boost::uuids::uuid>> renewed;
  // All new uuids exist before the first storepoint moves, so a child that precedes its parent in
  // the source still finds the parent's new uuid.
  for (const boost::uuids::uuid& old : order) {
    renewed.emplace(old, generate_uuid());
  }
  std::vector<Storepoint*> added;
  for (const boost::uuids::uuid& old : order) {
    std::unique_ptr<Storepoint> storepoint = source.releaseStorepoint(old);
    if (storepoint == nullptr) {
      continue;
    }
    const boost::uuids::uuid uuid = renewed.at(old);
    storepoint->setUuid(uuid);
    const auto parent = renewed.find(storepoint->getParentUuid());
    // A parent that was not chosen has no entry here; the link is then reset instead of naming a
    // storepoint of the source.
    storepoint->setParentUuid(parent != renewed.end() ? parent->second : boost::uuids::uuid{});
    storepoint->setProject(&target);
    // Done before the storepoint joins the target, or it would clash with itself. Storepoints
    // added earlier in this loop do count as taken.
    storepoint_import_shift_creation_time(target, *storepoint);
    if (storepoint->getBaseUnit() != target.baseUnit()) {
      TVX_LOG_WARN("Imported storepoint '{}' uses another base unit than the project", storepoint->getName());
    }
    if (target.addStorepoint(std::move(storepoint))) {
      // The local pointer was moved away, so the storepoint is looked up again by its new uuid.
      added.push_back(target.getStorepoint(uuid));
    }
  }
  return added;
}

} // namespace tvx::ui::wx
