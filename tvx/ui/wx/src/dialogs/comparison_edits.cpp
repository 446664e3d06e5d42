/*
 * Keeps a working copy of a Gantt layout's comparisons, so that a dialog can edit them without
 * touching the layout. Every change to which storepoints are compared also rebuilds the
 * candidates, the project's storepoints that are not yet in the list. Rows and candidates are
 * addressed by index, and an index out of range is ignored or gives an empty result.
 * apply_comparison_edits finally writes the copy to a layout.
 */
#include "tvx/ui/wx/dialogs/comparison_edits.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/storepoint/storepoint_order.hpp"
#include "tvx/ui/wx/dialogs/storepoint_dialog_rules.hpp"

#include <algorithm>
#include <utility>

namespace tvx::ui::wx {

// Any match setting other than 1 becomes 0. The project and layout are kept as pointers and must
// outlive this object and its copies.
ComparisonEdits::ComparisonEdits(const Project& project, const GanttLayout& layout)
    : matchBy(layout.matchBy() == 1 ? 1 : 0), rowFormatting(layout.row_formatting), project_(&project),
      layout_(&layout), comparisons_(layout.comparisons()),
      colorPool_(material_palette.begin(), material_palette.end()) {
  // Two pairs are passed over, so the first addition takes the pool's third.
  pick_color_pair(colorPool_);
  pick_color_pair(colorPool_);
  refreshCandidates();
}

// Collects the storepoints without a comparison, ordered by creation time; the stable sort keeps
// project order for equal times. The entries are plain pointers to storepoints the project owns.
void ComparisonEdits::refreshCandidates() {
  candidates_.clear();
  for (const auto& storepoint : project_->storepoints()) {
    const bool compared = std::any_of(comparisons_.begin(), comparisons_.end(), [&](const Comparison& comparison) {
      return comparison.storepoint == storepoint->getUuid();
    });
    if (!compared) {
      candidates_.push_back(storepoint.get());
    }
  }
  std::stable_sort(candidates_.begin(), candidates_.end(), [](const Storepoint* a, const Storepoint* b) {
    return tvx::storepoint_creation_time_less(a, b);
  });
}

// The active comparison is the one for the layout's own storepoint. If the layout has none, no row
// is active and every row can be removed.
bool ComparisonEdits::isActive(std::size_t index) const {
  const Storepoint* own = layout_->getStorepoint();
  return index < comparisons_.size() && own != nullptr && comparisons_[index].storepoint == own->getUuid();
}

std::string ComparisonEdits::storepointName(std::size_t index) const {
  if (index >= comparisons_.size()) {
    return {};
  }
  const Storepoint* storepoint = project_->getStorepoint(comparisons_[index].storepoint);
  return storepoint != nullptr ? storepoint->getName() : std::string();
}

std::string ComparisonEdits::storepointLabel(std::size_t index) const {
  if (index >= comparisons_.size()) {
    return {};
  }
  const Storepoint* storepoint = project_->getStorepoint(comparisons_[index].storepoint);
  return storepoint != nullptr ? storepoint_list_label(*storepoint, *layout_) : std::string();
}

std::string ComparisonEdits::candidateLabel(std::size_t candidate) const {
  return candidate < candidates_.size() ? storepoint_list_label(*candidates_[candidate], *layout_) : std::string();
}

ComparisonButtonStates ComparisonEdits::buttonStates(std::optional<std::size_t> selected) const {
  ComparisonButtonStates states;
  // Clearing does not depend on the selection, so it is decided before the early return.
  states.clear = comparisons_.size() > 1;
  if (!selected || *selected >= comparisons_.size()) {
    return states;
  }
  states.moveUp = *selected > 0;
  states.moveDown = *selected + 1 < comparisons_.size();
  states.remove = !isActive(*selected);
  return states;
}

// Appends the candidate with the next pool color and returns the new row's index. The candidates
// are rebuilt, so indexes taken before the call no longer hold.
std::optional<std::size_t> ComparisonEdits::add(std::size_t candidate) {
  if (candidate >= candidates_.size()) {
    return std::nullopt;
  }
  const Storepoint& storepoint = *candidates_[candidate];
  comparisons_.push_back(Comparison{storepoint.getUuid(), pick_color_pair(colorPool_).fill, storepoint.getName()});
  refreshCandidates();
  return comparisons_.size() - 1;
}

// Returns where the row ends up, so the caller can follow it: index 2 swaps with 1 and gives 1. At
// the top, or out of range, nothing moves and the same index comes back.
std::size_t ComparisonEdits::moveUp(std::size_t index) {
  if (index == 0 || index >= comparisons_.size()) {
    return index;
  }
  std::swap(comparisons_[index], comparisons_[index - 1]);
  return index - 1;
}

std::size_t ComparisonEdits::moveDown(std::size_t index) {
  if (index + 1 >= comparisons_.size()) {
    return index;
  }
  std::swap(comparisons_[index], comparisons_[index + 1]);
  return index + 1;
}

// Refuses the active comparison and reports false, so the caller knows to leave its own rows
// alone. The storepoint becomes a candidate again, but its color does not return to the pool.
bool ComparisonEdits::remove(std::size_t index) {
  if (index >= comparisons_.size() || isActive(index)) {
    return false;
  }
  comparisons_.erase(comparisons_.begin() + static_cast<std::ptrdiff_t>(index));
  refreshCandidates();
  return true;
}

// Keeps the first active comparison with its color and name and drops the rest. The list ends up
// empty only if the layout has no storepoint.
void ComparisonEdits::clear() {
  std::vector<Comparison> kept;
  for (std::size_t index = 0; index < comparisons_.size(); ++index) {
    if (isActive(index)) {
      kept.push_back(comparisons_[index]);
      break;
    }
  }
  // The layout needs its key comparison: without one it is made anew.
  if (kept.empty() && layout_->getStorepoint() != nullptr) {
    kept.push_back(Comparison{layout_->getStorepoint()->getUuid(), comparison_active_color, std::string()});
  }
  comparisons_ = std::move(kept);
  refreshCandidates();
}

void ComparisonEdits::setColor(std::size_t index, const Color& color) {
  if (index < comparisons_.size()) {
    comparisons_[index].color = color;
  }
}

void ComparisonEdits::setListName(std::size_t index, std::string name) {
  if (index < comparisons_.size()) {
    comparisons_[index].list_name = std::move(name);
  }
}

// Only reads the edits. The new list is set before the comparison bars are pruned and added, so
// both steps work from the edited comparisons.
void apply_comparison_edits(GanttLayout& layout, const ComparisonEdits& edits) {
  layout.pruneComparisons();
  layout.setComparisons(edits.comparisons());
  layout.pruneComparisonBars();
  layout.countRevision();
  layout.row_formatting = edits.rowFormatting;
  layout.addComparisonBars();
  layout.setMatchBy(edits.matchBy);
  layout.countRevision();
}

} // namespace tvx::ui::wx
