#pragma once

// The window-free working copy behind the comparison window: a Gantt
// layout's compared storepoints with their colours and list names, how
// activities are matched and how compared rows are formatted, and the
// order in which OK writes them into the layout.

#include "tvx/core/layout/color_gen.hpp"
#include "tvx/core/layout/gantt_layout.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
class Project;
}

namespace tvx::ui::wx {

// The colour of the row of the layout's own storepoint.
inline constexpr Color comparison_active_color{0.404f, 1.0f, 0.0f, 1.0f};

struct ComparisonButtonStates {
  bool moveUp = false;
  bool moveDown = false;
  bool remove = false;
  bool clear = false;
};

class ComparisonEdits {
public:
  // Copies the layout's values; both must outlive the edits.
  ComparisonEdits(const Project& project, const GanttLayout& layout);

  const std::vector<Comparison>& comparisons() const { return comparisons_; }
  // The project's storepoints not compared, oldest first: the choice's items.
  const std::vector<const Storepoint*>& candidates() const { return candidates_; }
  // Whether comparison i is the one of the layout's own storepoint.
  bool isActive(std::size_t index) const;
  // The name of comparison i's storepoint; "" when it is gone.
  std::string storepointName(std::size_t index) const;
  // Its name and creation time (storepoint_list_label); "" when gone.
  std::string storepointLabel(std::size_t index) const;
  // The name and creation time of candidate i.
  std::string candidateLabel(std::size_t candidate) const;
  // Buttons for a selected row (none for std::nullopt).
  ComparisonButtonStates buttonStates(std::optional<std::size_t> selected) const;

  // Appends candidate i with the next pool colour and the storepoint's name
  // as list name; its index, or nothing for an index outside the choice.
  std::optional<std::size_t> add(std::size_t candidate);
  // The index the moved comparison has afterwards; unchanged at the edges.
  std::size_t moveUp(std::size_t index);
  std::size_t moveDown(std::size_t index);
  // False for the active comparison and indexes outside the list.
  bool remove(std::size_t index);
  // Keeps only the comparison of the layout's own storepoint, made anew
  // (active colour, empty list name) when the list had none.
  void clear();
  void setColor(std::size_t index, const Color& color);
  void setListName(std::size_t index, std::string name);

  std::int32_t matchBy = 0;
  ComparisonRowFormatting rowFormatting;

private:
  void refreshCandidates();

  const Project* project_;
  const GanttLayout* layout_;
  std::vector<Comparison> comparisons_;
  std::vector<const Storepoint*> candidates_;
  std::vector<MaterialSwatch> colorPool_;
};

// Writes the edits into the layout as OK does: the other comparisons and
// their bars go, the edited list comes in, stale bars go, the row
// formatting is set, comparison bars are made from the templates, then
// match by; the revision counts as well. Marking the document modified and
// updating the views is the caller's.
void apply_comparison_edits(GanttLayout& layout, const ComparisonEdits& edits);

} // namespace tvx::ui::wx
