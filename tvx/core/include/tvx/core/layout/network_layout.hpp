#pragma once

#include "tvx/core/format/font.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"
#include "tvx/core/utilities/uuid_words_hash.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx {

class Activity;

// On which side of a node its date stands.
enum class NodeDateAlignment : std::int32_t {
  Top = 0,
  Right = 1,
  Bottom = 2,
  Left = 3,
};

// How the date at an activity's start or finish node is shown.
struct NodeDateOptions {
  bool shown = false;
  NodeDateAlignment alignment = NodeDateAlignment::Top;
  Font font{"Segoe UI", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  Color foreground_color{0.0f, 0.0f, 0.0f, 1.0f};

  friend bool operator==(const NodeDateOptions&, const NodeDateOptions&) = default;
};

// The options of a node without options of its own.
const NodeDateOptions& default_node_date_options();

// The layout of a network diagram: the layout base with the timescaling and
// its bars, the code options that group the diagram into bands, the line of
// each activity (counted from 1 at the top), the node dates shown per
// activity ID, and the look of the lines and group bands.
//
// Lines are kept by activity UUID and node dates by ID text, so both survive
// reloading and rescheduling; entries of deleted activities stay. The layout
// never renumbers lines by itself. The highest line is where new lines are
// handed out from: it is never below a stored line.
class NetworkLayout final : public Layout {
public:
  // Flat: a map of every activity of a large storepoint is built at once,
  // and a build asks it about every activity. Its order reaches nothing
  // kept: the file lists the lines in the storepoint's order, then by UUID.
  using LineMap = FlatHashMap<boost::uuids::uuid, std::int32_t, UuidWordsHash>;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
  };
  using NodeDateMap = std::unordered_map<std::string, NodeDateOptions, TextHash, std::equal_to<>>;

  NetworkLayout(const boost::uuids::uuid& uuid, std::string name);

  std::unique_ptr<Layout> clone(std::string name) const override;
  // The layout's, the timescaling's and the code options' counters.
  std::int32_t revision() const override;
  // The base's change; then the code options follow the new storepoint's
  // codes, +1 more.
  bool setStorepoint(Storepoint* storepoint) override;

  Timescaling& timescaling() { return timescaling_; }
  const Timescaling& timescaling() const { return timescaling_; }
  // Reading the options brings them in line with the storepoint's codes.
  CodeOptions& codeOptions() { return codeOptions_; }

  // ---- Lines ----
  const LineMap& activityLines() const { return lines_; }
  // A line below 1 is ignored (no revision); otherwise stored, the highest
  // line raised to it, +1.
  void setActivityLine(const boost::uuids::uuid& activity, std::int32_t line);
  // Each entry as setActivityLine; +1 more at the end, also when empty.
  void setActivityLines(const LineMap& lines);
  // The map taken over unchanged (the file reader); the highest line
  // becomes its greatest line, at least 1; +1.
  void replaceActivityLines(LineMap lines);
  // The stored line, or 0 for an activity without one.
  std::int32_t activityLine(const boost::uuids::uuid& activity) const;
  // The stored line; an activity without one is given the next free line
  // (drawing numbers activities as it goes). Handing out a line is no
  // revision, but it is a change of the layout (the line is saved with it).
  // The one operation through which building a diagram writes the layout.
  std::int32_t handOutActivityLine(const boost::uuids::uuid& activity);
  // handOutActivityLine of each, numbering the unnumbered in list order.
  LineMap handOutActivityLines(std::span<const Activity* const> activities);
  // Removes the lines of the listed activities; the highest line becomes
  // the greatest remaining one (0 when none); +1.
  bool removeActivityLines(std::span<const boost::uuids::uuid> activities);
  std::int32_t getHighestLine() const { return highestLine_; }
  // Puts recorded lines back exactly (an undo): each entry's line, an entry
  // of line 0 removing the activity's line, and the highest line as it was
  // recorded; +1.
  void restoreActivityLines(std::span<const std::pair<boost::uuids::uuid, std::int32_t>> entries,
                            std::int32_t highestLine);
  // Makes room for `count` empty lines below (or above) the line: lines
  // past it move down by count; above, lines before it move up by count and
  // everything shifts down again when a line fell below 1. +1.
  void insertLines(std::int32_t line, std::int32_t count, bool below);

  // ---- Node dates, by activity ID ----
  // Options not shown remove the entry; otherwise stored, +1.
  void setStartNodeDate(const std::string& id, const NodeDateOptions& options);
  // +1 whether or not there was an entry.
  void removeStartNodeDate(std::string_view id);
  // The stored options, or the default ones.
  NodeDateOptions getStartNodeDate(std::string_view id) const;
  void setFinishNodeDate(const std::string& id, const NodeDateOptions& options);
  void removeFinishNodeDate(std::string_view id);
  NodeDateOptions getFinishNodeDate(std::string_view id) const;
  // Every stored entry (all shown), in no particular order.
  const NodeDateMap& startNodeDates() const { return startNodeDates_; }
  const NodeDateMap& finishNodeDates() const { return finishNodeDates_; }

  bool network_labels_visible = true;
  bool network_outlines_visible = false;
  bool network_backgrounds_visible = false;
  // The least height of one line of the diagram.
  std::int32_t network_line_height = 40;
  // Space above and below the contents of a line.
  double line_padding = 5.0;

protected:
  // The start- and finish-node dates' fonts; the code options' fonts; the
  // timescale tiers', bar labels' and loose texts' fonts.
  void refreshKindFonts(const FontResolver& resolve) override;

private:
  NetworkLayout(const NetworkLayout&) = default;

  void setNodeDate(NodeDateMap& map, const std::string& id, const NodeDateOptions& options);
  void removeNodeDate(NodeDateMap& map, std::string_view id);
  static NodeDateOptions getNodeDate(const NodeDateMap& map, std::string_view id);
  void recomputeHighestLine();

  Timescaling timescaling_;
  CodeOptions codeOptions_{this};
  LineMap lines_;
  std::int32_t highestLine_ = 0;
  NodeDateMap startNodeDates_;
  NodeDateMap finishNodeDates_;
};

} // namespace tvx
