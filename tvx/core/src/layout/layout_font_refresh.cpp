// Making the fonts a layout stores match the fonts the platform provides
// (run after a project file was read, with the window toolkit's resolver).

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"

#include <string>
#include <vector>

namespace tvx {
namespace {

void refresh_code_option_fonts(CodeOptions& options, const FontResolver& resolve) {
  // Works on a copy and hands it back through setOptions, so the options object itself takes in
  // the change.
  std::vector<CodeOption> refreshed = options.options();
  for (CodeOption& option : refreshed) {
    option.font = resolve(option.font);
  }
  options.setOptions(std::move(refreshed));
}

void refresh_timescaling_fonts(Timescaling& timescaling, const FontResolver& resolve) {
  Timescaling::Tiers tiers = timescaling.tiers();
  for (Tier& tier : tiers) {
    tier.font = resolve(tier.font);
  }
  timescaling.setTiers(tiers);
  // Bar labels are changed in place, while tiers and loose texts go back through their setters.
  for (Bar& bar : timescaling.mutableBars()) {
    for (BarLabel& label : bar.labels) {
      label.font = resolve(label.font);
    }
  }
  // The ids are gathered first so that no loop over the loose texts is running while setLooseText
  // writes to them.
  std::vector<std::int32_t> ids;
  for (const auto& entry : timescaling.looseTexts()) {
    ids.push_back(entry.first);
  }
  for (const std::int32_t id : ids) {
    LooseText text = timescaling.getLooseText(id);
    text.font = resolve(text.font);
    timescaling.setLooseText(id, text);
  }
}

} // namespace

void Layout::refreshFonts(const FontResolver& resolve) {
  // An empty resolver leaves every font and the revision untouched.
  if (!resolve) {
    return;
  }
  refreshKindFonts(resolve);
  PageSettings settings = pageSettings();
  settings.description_font = resolve(settings.description_font);
  setPageSettings(std::move(settings));
}

void GanttLayout::refreshKindFonts(const FontResolver& resolve) {
  row_font = resolve(row_font);
  // The row font is assigned directly, with no setter to count the change, so it is counted here.
  countRevision();
  GanttColumns columns = columns_;
  columns.font = resolve(columns.font);
  setColumns(columns);
  refresh_code_option_fonts(codeOptions_, resolve);
  refresh_timescaling_fonts(timescaling_, resolve);
}

void NetworkLayout::refreshKindFonts(const FontResolver& resolve) {
  for (const bool start : {true, false}) {
    NodeDateMap& map = start ? startNodeDates_ : finishNodeDates_;
    // setNodeDate writes to this same map and erases an entry whose options are not shown, which
    // would invalidate a running iterator. The ids are therefore copied out before anything is
    // written.
    std::vector<std::string> ids;
    ids.reserve(map.size());
    for (const auto& entry : map) {
      ids.push_back(entry.first);
    }
    for (const std::string& id : ids) {
      NodeDateOptions options = getNodeDate(map, id);
      options.font = resolve(options.font);
      setNodeDate(map, id, options);
    }
  }
  refresh_code_option_fonts(codeOptions_, resolve);
  refresh_timescaling_fonts(timescaling_, resolve);
}

void Project::refreshLayoutFonts(const FontResolver& resolve) {
  for (const auto& layout : layouts()) {
    layout->refreshFonts(resolve);
  }
}

} // namespace tvx
