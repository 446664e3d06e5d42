/*
 * Works out captions, widths, defaults and colors for table columns, without touching a window.
 * New captions are broken over lines and measured through shared helpers, and the description code
 * undoes those breaks to see whether a caption is still the default. The remaining functions stand
 * alone and keep no state between calls.
 */
#include "tvx/ui/wx/dialogs/format_columns_rules.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/values/color_models.hpp"

#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace tvx::ui::wx {

namespace {

// Breaks the line at the blank at the index; the longest part so far.
std::size_t format_column_break_at(std::string& label, std::size_t index, std::size_t longest) {
  // Overwriting the blank keeps the label's length, so the width can still be worked out from
  // positions. The second part is counted with its break: "Start Variance" has 14 characters, and
  // a break at 5 gives max(5, 9) = 9.
  label[index] = '\n';
  return std::max(index, longest - index);
}

// The order of the texts decides, not their place in the label; npos means that none occurs.
std::size_t format_column_find_first(const std::string& label, std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) {
    if (const std::size_t found = label.find(text); found != std::string::npos) {
      return found;
    }
  }
  return std::string::npos;
}

std::string format_column_one_line(std::string label) {
  std::replace(label.begin(), label.end(), '\n', ' ');
  return label;
}

void format_column_replace_first(std::string& text, std::string_view what, std::string_view with) {
  if (const std::size_t found = text.find(what); found != std::string::npos) {
    text.replace(found, what.size(), with);
  }
}

} // namespace

FormatColumnCaption format_new_column_caption(std::string label, FormatColumnOrigin origin,
                                              std::string_view plainLabel) {
  // Counted in characters: the labels are ASCII.
  std::size_t longest = label.size();
  if (origin == FormatColumnOrigin::Baseline) {
    if (!plainLabel.empty()) {
      const std::size_t prefixEnd = label.find(plainLabel);
      // At position 0 there is no prefix to split off, and subtracting 1 would wrap round.
      if (prefixEnd != std::string::npos && prefixEnd > 0) {
        longest = format_column_break_at(label, prefixEnd - 1, longest);
      }
    }
    const std::size_t ordinal = format_column_find_first(label, {" Calendar Ordinal", " Working Ordinal"});
    if (ordinal != std::string::npos) {
      longest = format_column_break_at(label, ordinal, longest);
    }
  } else {
    const std::size_t found =
        format_column_find_first(label, {" Variance", " Calendar Ordinal", " Working Ordinal"});
    if (found != std::string::npos) {
      longest = format_column_break_at(label, found, longest);
    }
  }
  // A label that starts with " Variance" gets its break at index 0, and trimming removes that
  // leading line break.
  if (origin == FormatColumnOrigin::Variance) {
    boost::algorithm::trim(label);
  }
  const double width = std::trunc(static_cast<double>(longest) * format_column_pixels_per_character);
  const int pixels = std::max(format_column_minimum_width, static_cast<int>(std::min(width, 65535.0)));
  return {std::move(label), static_cast<std::uint16_t>(pixels)};
}

std::string format_column_description(const Column& column, std::string_view defaultLabel,
                                      std::string_view plainDefaultLabel) {
  // Line breaks become blanks first, so a caption broken by format_new_column_caption can still
  // equal its one-line default.
  const std::string caption = format_column_one_line(column.label);
  const auto* variance = std::get_if<Variance>(&column.data);
  if (variance == nullptr) {
    return caption == defaultLabel ? std::string() : std::string(defaultLabel);
  }
  std::string description(defaultLabel);
  // Cuts by length what the caption already says, so the default label must start with the plain
  // one. "Start Variance" under the caption "Start" leaves " Variance", and source 2 turns that
  // into "Variance from previous storepoint".
  if (caption == plainDefaultLabel) {
    description.erase(0, std::min(description.size(), plainDefaultLabel.size()));
  }
  format_column_replace_first(description, "Ascending", "from above comparison");
  format_column_replace_first(description, "Descending", "from below comparison");
  // Indexed by the VarianceStorepoint value, so the order must follow that enum; a value outside 0
  // to 4 adds nothing.
  static constexpr std::array<std::string_view, 5> sources{
      " from above comparison", " from below comparison", " from previous storepoint", " from next storepoint",
      " from baseline storepoint"};
  const auto source = static_cast<std::size_t>(variance->storepoint);
  if (source < sources.size()) {
    description += sources[source];
  }
  boost::algorithm::trim(description);
  return description;
}

VarianceStorepoint format_columns_default_variance_from(const std::vector<Column>& columns,
                                                        const std::vector<Comparison>& comparisons,
                                                        const Project* project) {
  std::array<int, 5> counts{};
  bool anyVariance = false;
  for (const Column& column : columns) {
    if (const auto* variance = std::get_if<Variance>(&column.data)) {
      const auto source = static_cast<std::size_t>(variance->storepoint);
      if (source < counts.size()) {
        ++counts[source];
        anyVariance = true;
      }
    }
  }
  if (anyVariance) {
    // max_element keeps the first of equal counts: the lowest value.
    return static_cast<VarianceStorepoint>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  }
  int sum = 0;
  for (std::size_t i = 1; project != nullptr && i < comparisons.size(); ++i) {
    const Storepoint* earlier = project->getStorepoint(comparisons[i - 1].storepoint);
    const Storepoint* later = project->getStorepoint(comparisons[i].storepoint);
    if (earlier != nullptr && later != nullptr) {
      // Neighbouring comparisons vote, and equal dates count as +1. March, February, January sums
      // to 2 and gives BelowComparison; January, February sums to -1 and gives AboveComparison. A
      // tie, a null project or fewer than two comparisons leaves 0, which also gives
      // AboveComparison.
      sum += earlier->getDataDate() < later->getDataDate() ? -1 : 1;
    }
  }
  return sum > 0 ? VarianceStorepoint::BelowComparison : VarianceStorepoint::AboveComparison;
}

// Returns, in ascending order, the positions of labels that contain all the words, wherever they
// stand: "var st" finds "start variance". Case is not folded here, so both arguments must already
// be lower case. A blank text has no words and matches every label.
std::vector<std::size_t> format_columns_matching(const std::vector<std::string>& lowerLabels,
                                                 std::string_view lowerText) {
  std::vector<std::string_view> words;
  static constexpr std::string_view delimiters = " \t\r\n";
  std::size_t begin = lowerText.find_first_not_of(delimiters);
  while (begin != std::string_view::npos) {
    const std::size_t end = lowerText.find_first_of(delimiters, begin);
    words.push_back(lowerText.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    begin = end == std::string_view::npos ? end : lowerText.find_first_not_of(delimiters, end);
  }
  std::vector<std::size_t> positions;
  positions.reserve(lowerLabels.size());
  for (std::size_t i = 0; i < lowerLabels.size(); ++i) {
    const std::string& label = lowerLabels[i];
    if (std::all_of(words.begin(), words.end(),
                    [&](std::string_view word) { return label.find(word) != std::string::npos; })) {
      positions.push_back(i);
    }
  }
  return positions;
}

int format_columns_shown_row_height(std::int32_t stored) {
  return std::clamp(stored, 0, format_columns_row_height_limit);
}

// Keeps a stored height that the spin can't show until the number is changed: -1 shows as 0, a
// spin left at 0 returns -1, and a spin at 12 returns 12.
std::int32_t format_columns_row_height_to_store(std::int32_t stored, int spinValue) {
  return spinValue == format_columns_shown_row_height(stored) ? stored : spinValue;
}

Color format_columns_border_color(const Color& background) {
  HslColor hsl = rgb_to_hsl(background);
  // Dark colors go lighter because subtracting could take them below 0, and near-white ones take a
  // double step. Lightness 1.0 becomes 0.8, 0.5 becomes 0.4 and 0.1 becomes 0.3.
  if (hsl.lightness > 0.97f) {
    hsl.lightness -= 0.2f;
  } else if (hsl.lightness < 0.2f) {
    hsl.lightness += 0.2f;
  } else {
    hsl.lightness -= 0.1f;
  }
  Color border = hsl_to_rgb(hsl);
  border.alpha = 1.0f;
  return border;
}

} // namespace tvx::ui::wx
