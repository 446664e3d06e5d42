#pragma once

// What the bars of one chart client would otherwise compute again in every
// frame although it changes only with the model: the label text of each
// activity's label expressions, and the runs of working and non-working
// units under the necked bodies. The memo belongs to the client's render
// pack (a client shows one project for its life) and forgets everything as
// soon as the project's revision hash or the layout differs from the one it
// was filled for. Both parts are bounded: a full part is emptied before it
// takes the next entry, so memory never grows with what a user scrolls
// through. Callers copy what they get before asking again.

#include "tvx/core/format/font.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/render/display_list/native_font.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tvx {
class Activity;
struct Bar;
class Calendar;
class Layout;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::render {

class RenderPack;

// The working units of a stretch of time as runs: the unit the stretch
// starts with, how many units it covers, whether the first is working and
// the indexes at which working and non-working alternate.
struct WorkRuns {
  DateTime start;
  std::size_t size = 0;
  bool firstWorking = false;
  std::vector<std::size_t> flips;

  friend bool operator==(const WorkRuns&, const WorkRuns&) = default;
};

// The runs of the calendar's work mask over the period, in the period's unit.
WorkRuns work_runs(Calendar& calendar, const Period& period);

class BarMemo {
public:
  // Some screens of labels and necked bodies, even at small zoom.
  explicit BarMemo(std::size_t labelCapacity = 200'000, std::size_t runsCapacity = 20'000)
      : labelCapacity_(labelCapacity), runsCapacity_(runsCapacity) {}
  // The index of the kept extents refers to their list.
  BarMemo(const BarMemo&) = delete;
  BarMemo& operator=(const BarMemo&) = delete;

  // Forgets everything unless the project (by identity and revision hash)
  // and the layout (by identity and revision) are those of the last call.
  void revise(const Project& project, const Layout* layout);

  // The text of a label expression for the activity of the storepoint, made
  // by make() when it is not known.
  const std::string& labelText(const boost::uuids::uuid& activity, const Storepoint* storepoint,
                               std::string_view expression, const std::function<std::string()>& make);

  // work_runs of the calendar over the period, computed once.
  const WorkRuns& workRuns(Calendar& calendar, const Period& period);

  // The native font of a label font, or of its bold form (which drops the
  // native descriptions) for a selected bar, on the pack's platform, made
  // by make() unless it is the one asked for last: the bars of a frame ask
  // for the same few fonts over and over, and making one interns its face
  // and hashes it each time.
  NativeFont labelFont(const Font& font, bool bold, const void* platform, const std::function<NativeFont()>& make);

  // Where a bar with labels reaches, as bar_extent works it out, by what
  // it is worked out from besides the project and the layout: the
  // activity, its storepoint, the bar definition, the bold labels of a
  // selected bar, where the body and the ends stand and the room the
  // labels may take.
  struct ExtentKey {
    boost::uuids::uuid activity;
    const Storepoint* storepoint = nullptr;
    const Bar* bar = nullptr;
    bool selected = false;
    std::optional<double> startX;
    std::optional<double> finishX;
    double slotTop = 0.0;
    double slotBottom = 0.0;
    std::optional<double> roomLeft;
    std::optional<double> roomRight;
    friend bool operator==(const ExtentKey&, const ExtentKey&) = default;
  };
  // The extent of the key, made by make() when not known. Besides what
  // revise() forgets on, the extents are forgotten when the layout's change
  // count differs (bar definitions and their label fonts change it without
  // a revision) or another platform measures the texts. After a Select All
  // the selected rows beyond the view are boxed in every frame, each by its
  // labels' texts.
  // (A template: a std::function of the caller's lambda would be made on
  // the heap for every bar.)
  template <typename Make>
  std::optional<rect_di> labelledExtent(const ExtentKey& key, const Layout& layout, const void* platform, Make&& make) {
    if (const std::optional<rect_di>* known = knownExtent(key, layout, platform)) {
      return *known;
    }
    const std::optional<rect_di> extent = std::forward<Make>(make)();
    keepExtent(key, extent);
    return extent;
  }

  // The same for a bar of the activity object, the key's activity and
  // storepoint left empty: they are read from the object only where the
  // extent after the last one asked for was not kept for that object with
  // the rest of the key. An object keeps both while the memo is current
  // (changing either counts a revision), and reading them is a cache miss
  // for every row boxed.
  template <typename Make>
  std::optional<rect_di> labelledExtent(const Activity& activity, const ExtentKey& rest, const Layout& layout,
                                        const void* platform, Make&& make) {
    ExtentKey key = rest;
    if (const std::optional<rect_di>* known = knownExtent(activity, key, layout, platform)) {
      return *known;
    }
    const std::optional<rect_di> extent = std::forward<Make>(make)();
    keepExtent(key, extent, &activity);
    return extent;
  }

  // What the selected rows on one side of a view leave of the selection
  // highlight, for the next frame drawn from the same inputs: after a
  // Select All, the frames of a click (the mouse moving, the press, the
  // release, all with the old selection still in place) would box every row
  // above the view again. The key holds everything those rows are boxed
  // from that the memo does not forget on by itself; the caller fills it,
  // and keeps nothing where it cannot name the state of its model or its
  // selection.
  struct HighlightKey {
    const void* model = nullptr;
    std::uint64_t modelState = 0;
    std::uint64_t selectionState = 0;
    const Storepoint* storepoint = nullptr;
    DateTime origin;
    double pixelsPerDay = 0.0;
    double scrollY = 0.0;
    double height = 0.0;
    std::size_t line = 0;
    friend bool operator==(const HighlightKey&, const HighlightKey&) = default;
  };
  struct KeptHighlight {
    HighlightKey key;
    // The highlight's rectangles after the rows kept, and where the rows
    // the highlight may cover reach.
    std::vector<rect_di> rects;
    double highlightTop = 0.0;
    double highlightBottom = 0.0;
    // The lines still to draw after those rows, in drawing order.
    std::vector<std::size_t> rest;
  };
  // The highlight kept for the key (null when none is), after forgetting it
  // if the layout's change count or the platform moved.
  const KeptHighlight* keptHighlight(const HighlightKey& key, const Layout& layout, const void* platform);
  void keepHighlight(KeptHighlight kept, const Layout& layout, const void* platform);

  std::size_t labelCount() const { return labels_.size(); }
  std::size_t extentCount() const { return keptExtents_.size(); }
  std::size_t runsCount() const { return runs_.size(); }

private:
  struct LabelKey {
    boost::uuids::uuid activity;
    const Storepoint* storepoint = nullptr;
    std::string expression;
  };
  struct LabelKeyView {
    const boost::uuids::uuid& activity;
    const Storepoint* storepoint;
    std::string_view expression;
  };
  struct LabelHash {
    using is_transparent = void;
    std::size_t operator()(const LabelKey& key) const;
    std::size_t operator()(const LabelKeyView& key) const;
  };
  struct LabelEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.activity == b.activity && a.storepoint == b.storepoint &&
             std::string_view(a.expression) == std::string_view(b.expression);
    }
  };
  struct RunsKey {
    const Calendar* calendar = nullptr;
    DateTime start;
    DateTime finish;
    BaseUnit unit = BaseUnit::Days;
    friend bool operator==(const RunsKey&, const RunsKey&) = default;
  };
  struct RunsHash {
    std::size_t operator()(const RunsKey& key) const;
  };

  struct ExtentHash {
    std::size_t operator()(const ExtentKey& key) const;
  };
  struct KeptExtent {
    ExtentKey key;
    std::optional<rect_di> extent;
    // The object it was kept for, if one was given.
    const Activity* object = nullptr;
  };
  // The index finds a kept extent's place in the list by its key.
  struct ExtentPlaceHash {
    using is_transparent = void;
    const std::vector<KeptExtent>* kept;
    std::size_t operator()(std::size_t place) const { return ExtentHash{}((*kept)[place].key); }
    std::size_t operator()(const ExtentKey& key) const { return ExtentHash{}(key); }
  };
  struct ExtentPlaceEqual {
    using is_transparent = void;
    const std::vector<KeptExtent>* kept;
    const ExtentKey& of(std::size_t place) const { return (*kept)[place].key; }
    const ExtentKey& of(const ExtentKey& key) const { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return of(a) == of(b);
    }
  };
  // The kept extent of the key, after forgetting them all if the layout's
  // change count or the platform moved; null when none is kept.
  const std::optional<rect_di>* knownExtent(const ExtentKey& key, const Layout& layout, const void* platform);
  // The same for the object's bar, filling in the key's activity and
  // storepoint unless the next kept extent is the object's.
  const std::optional<rect_di>* knownExtent(const Activity& activity, ExtentKey& key, const Layout& layout,
                                            const void* platform);
  void keepExtent(const ExtentKey& key, const std::optional<rect_di>& extent, const Activity* object = nullptr);
  void forgetExtents();

  std::size_t labelCapacity_;
  std::size_t runsCapacity_;
  const Project* project_ = nullptr;
  std::uint64_t revision_ = 0;
  const Layout* layout_ = nullptr;
  std::int32_t layoutRevision_ = 0;
  std::unordered_map<LabelKey, std::string, LabelHash, LabelEqual> labels_;
  std::unordered_map<RunsKey, WorkRuns, RunsHash> runs_;
  // The extents in the order they were kept, and their places by key. The
  // bars of a frame ask in the order of the frame before (after a Select
  // All, every selected row beyond the view), so the one after the last
  // asked for is tried first: a walk along the list in place of a hash
  // look-up, with a cache miss or more, for every bar.
  std::vector<KeptExtent> keptExtents_;
  std::unordered_set<std::size_t, ExtentPlaceHash, ExtentPlaceEqual> extentPlaces_{
      0, ExtentPlaceHash{&keptExtents_}, ExtentPlaceEqual{&keptExtents_}};
  std::size_t nextExtent_ = 0;
  std::uint32_t extentsLayoutChanges_ = 0;
  const void* extentsPlatform_ = nullptr;
  struct LastLabelFont {
    Font font;
    bool bold = false;
    const void* platform = nullptr;
    NativeFont native;
  };
  std::optional<LastLabelFont> lastLabelFont_;
  std::optional<KeptHighlight> keptHighlight_;
  std::uint32_t highlightLayoutChanges_ = 0;
  const void* highlightPlatform_ = nullptr;
};

// The pack's memo, made on first use.
BarMemo& bar_memo(RenderPack& pack);

} // namespace tvx::render
