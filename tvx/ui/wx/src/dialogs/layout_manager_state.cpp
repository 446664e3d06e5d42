/*
 * Collects layout changes without applying them to the project's own lists. Added layouts and
 * imported filters are owned here until the take methods hand them over, while project layouts
 * that are renamed or deleted are just noted by address. Listing and naming combine the project
 * with these notes, so a dialog sees the outcome in advance. The project must outlive the state,
 * as it is held by plain pointer.
 */
#include "tvx/ui/wx/dialogs/layout_manager_state.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dialogs/layout_name_rules.hpp"

#include <algorithm>

namespace tvx::ui::wx {

namespace {

// Upper-cases ASCII letters and compares bytes as signed. So a and A both give 65, while a UTF-8
// lead byte such as 0xC3 becomes -61 and sorts before plain ASCII text.
signed char layout_manager_fold(char c) {
  const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return static_cast<signed char>(upper);
}

// Filters match when name, uuid and criteria all agree. Missing criteria equal just missing
// criteria, and the null test must precede the dereference below.
bool same_import_filter(const Filter& a, const Filter& b) {
  if (a.getName() != b.getName() || a.getUuid() != b.getUuid()) {
    return false;
  }
  if (a.criteria() == nullptr || b.criteria() == nullptr) {
    return a.criteria() == nullptr && b.criteria() == nullptr;
  }
  return a.criteria()->equals(*b.criteria());
}

} // namespace

bool layout_manager_name_less(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return layout_manager_fold(x) < layout_manager_fold(y);
  });
}

LayoutManagerState::LayoutManagerState(Project& project) : project_(&project) {}
LayoutManagerState::~LayoutManagerState() = default;

// Returns the project's layouts without the deleted ones, followed by the new ones, sorted by the
// name shown. The sort is stable, so names differing just in ASCII case keep that order.
std::vector<Layout*> LayoutManagerState::listedLayouts() const {
  std::vector<Layout*> listed;
  for (const auto& layout : project_->layouts()) {
    if (std::find(deleted_.begin(), deleted_.end(), layout.get()) == deleted_.end()) {
      listed.push_back(layout.get());
    }
  }
  for (const auto& layout : newLayouts_) {
    listed.push_back(layout.get());
  }
  std::stable_sort(listed.begin(), listed.end(), [this](const Layout* a, const Layout* b) {
    return layout_manager_name_less(shownName(*a), shownName(*b));
  });
  return listed;
}

std::string LayoutManagerState::shownName(const Layout& layout) const {
  for (const PendingLayoutRename& rename : renames_) {
    if (rename.layout == &layout) {
      return rename.name;
    }
  }
  return layout.getName();
}

bool LayoutManagerState::isNew(const Layout& layout) const {
  return std::any_of(newLayouts_.begin(), newLayouts_.end(), [&](const auto& held) { return held.get() == &layout; });
}

// Searches the project's layouts whole, so a stored name stays taken even when its layout is
// marked deleted or has a pending rename.
bool LayoutManagerState::isNameTaken(std::string_view name) const {
  const auto named = [&](const auto& layout) { return layout->getName() == name; };
  return std::any_of(project_->layouts().begin(), project_->layouts().end(), named) ||
         std::any_of(newLayouts_.begin(), newLayouts_.end(), named) ||
         std::any_of(renames_.begin(), renames_.end(), [&](const auto& rename) { return rename.name == name; });
}

// Lists just the names that the project does not know about yet: those of new layouts and those of
// pending renames.
std::vector<std::string> LayoutManagerState::reservedNames() const {
  std::vector<std::string> names;
  for (const auto& layout : newLayouts_) {
    names.push_back(layout->getName());
  }
  for (const PendingLayoutRename& rename : renames_) {
    names.push_back(rename.name);
  }
  return names;
}

// Compares names exactly, so Plan and plan may coexist. A clash is looked for among stored names,
// new layouts and other layouts' pending names before anything is changed.
LayoutRenameResult LayoutManagerState::rename(Layout& layout, std::string_view name) {
  if (name.empty()) {
    return LayoutRenameResult::Refused;
  }
  for (const auto& existing : project_->layouts()) {
    if (existing->getName() == name) {
      return existing.get() == &layout ? LayoutRenameResult::Unchanged : LayoutRenameResult::Taken;
    }
  }
  for (const auto& existing : newLayouts_) {
    if (existing->getName() == name) {
      return existing.get() == &layout ? LayoutRenameResult::Unchanged : LayoutRenameResult::Taken;
    }
  }
  for (const PendingLayoutRename& rename : renames_) {
    if (rename.layout != &layout && rename.name == name) {
      return LayoutRenameResult::Taken;
    }
  }
  // A new layout belongs to this state and can take the name directly. A project layout is left
  // untouched and gets an entry in renames_, one per layout, as a further rename overwrites the
  // entry.
  if (isNew(layout)) {
    layout.setName(std::string(name));
    return LayoutRenameResult::Renamed;
  }
  for (PendingLayoutRename& rename : renames_) {
    if (rename.layout == &layout) {
      rename.name = std::string(name);
      return LayoutRenameResult::Renamed;
    }
  }
  renames_.push_back({std::string(name), &layout});
  return LayoutRenameResult::Renamed;
}

// A new layout is destroyed here, so the reference is dead once this returns. A project layout
// stays alive and is recorded once in deleted_; its pending rename is dropped, which also releases
// that name.
void LayoutManagerState::remove(Layout& layout) {
  const auto held =
      std::find_if(newLayouts_.begin(), newLayouts_.end(), [&](const auto& item) { return item.get() == &layout; });
  if (held != newLayouts_.end()) {
    newLayouts_.erase(held);
    return;
  }
  std::erase_if(renames_, [&](const PendingLayoutRename& rename) { return rename.layout == &layout; });
  if (std::find(deleted_.begin(), deleted_.end(), &layout) == deleted_.end()) {
    deleted_.push_back(&layout);
  }
}

// The returned pointer stays valid while the vector grows, because the vector moves the owning
// pointers and not the layouts.
Layout* LayoutManagerState::addNew(std::unique_ptr<Layout> layout) {
  newLayouts_.push_back(std::move(layout));
  return newLayouts_.back().get();
}

// Finds a lasting counterpart for a filter from another project: an equal one in this project,
// then an equal one imported earlier, and otherwise a new copy. A project filter with the same
// uuid but other content is not used.
const Filter* LayoutManagerState::resolveFilter(const Filter* source) {
  if (source == nullptr) {
    return nullptr;
  }
  for (const auto& filter : project_->filters()) {
    if (filter->getUuid() == source->getUuid()) {
      if (same_import_filter(*filter, *source)) {
        return filter.get();
      }
      break;
    }
  }
  for (const auto& filter : newFilters_) {
    if (same_import_filter(*filter, *source)) {
      return filter.get();
    }
  }
  newFilters_.push_back(std::make_unique<Filter>(*source));
  return newFilters_.back().get();
}

// Makes a copy that fits the open project: its storepoints, activity codes and filters replace
// those of the source, and the name is made free. The copy is returned without being registered;
// addNew does that.
std::unique_ptr<Layout> LayoutManagerState::importCopy(Layout& source) {
  std::unique_ptr<Layout> copy = source.clone(source.getName());
  Storepoint* current = project_->currentStorepoint();
  copy->setStorepoint(current);
  copy->setBaseline(project_->firstStorepoint());
  if (auto* gantt = dynamic_cast<GanttLayout*>(copy.get())) {
    gantt->pruneComparisons();
  }
  // The options as the source formats them: the copy's own would already
  // be fitted to the open project's codes.
  if (CodeOptions* sourceOptions = get_code_options(&source)) {
    const Storepoint* sourceStorepoint = source.getStorepoint();
    std::vector<CodeOption> kept;
    for (CodeOption option : sourceOptions->options()) {
      // A code known here by uuid is kept as it is. Otherwise it is looked up by name: if the
      // source calls it Area and this project has an Area under another uuid, the option takes
      // that uuid. With no match, or no current storepoint, the option is dropped.
      if (current != nullptr && current->getActivityCode(option.code) != nullptr) {
        kept.push_back(option);
        continue;
      }
      const ActivityCode* code =
          sourceStorepoint != nullptr ? sourceStorepoint->getActivityCode(option.code) : nullptr;
      const ActivityCode* byName = code != nullptr && current != nullptr ? current->getActivityCodeByName(code->name())
                                                                         : nullptr;
      if (byName != nullptr) {
        option.code = byName->uuid();
        kept.push_back(option);
      }
    }
    if (CodeOptions* options = get_code_options(copy.get())) {
      options->setOptions(std::move(kept));
    }
  }
  if (Timescaling* timescaling = get_timescaling(*copy)) {
    for (Bar& bar : timescaling->mutableBars()) {
      // Leaves the copy with no filter pointer into the source project, which importFrom releases
      // when it ends.
      bar.filter = resolveFilter(bar.filter);
    }
  }
  for (ActiveFilter& entry : copy->mutableActiveFilters()) {
    entry.filter = resolveFilter(entry.filter);
  }
  copy->setName(free_imported_layout_name(copy->getName(), [this](std::string_view name) { return isNameTaken(name); }));
  return copy;
}

// Moves the layouts out and leaves the list empty. They may point at filters held in newFilters_,
// so whoever takes them must take those filters too and keep them alive.
std::vector<std::unique_ptr<Layout>> LayoutManagerState::takeNewLayouts() { return std::move(newLayouts_); }
std::vector<std::unique_ptr<Filter>> LayoutManagerState::takeNewFilters() { return std::move(newFilters_); }

} // namespace tvx::ui::wx
