/*
 * Runs the grab handle at one end of a Gantt bar: hovering highlights it, pressing makes it the
 * active item, and dragging either moves the end's dates or pulls a relationship towards another
 * activity. bar_end_handle builds a BarEnd for a single call and returns its result. What has to
 * outlast the frame, such as the pressed id, its pane and the drag payload, lives in pack.active.
 * Handles of other bars read that shared payload to light up and to snap, so source and
 * destination cooperate without calling each other. Changes leave as actions, with date edits made
 * on a copy of the activity.
 */
#include "tvx/render/diagram/bar_end_handle.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_setter.hpp"
#include "tvx/core/activity_data/data_texts.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/diagram/relationship_connector.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/render/platform/text_metrics.hpp"
#include "tvx/render/timescale/tier_label.hpp"
#include "tvx/render/widgets/tooltip.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace tvx::render {
namespace {

constexpr double end_handle_width = 15.0;
// Has to stay half of end_handle_width, or a handle around a lone symbol is no longer centred on
// it.
constexpr double half_handle = 7.5;
// Bars shorter than this share their length between the two handles.
constexpr double shared_length = 30.0;
constexpr double tooltip_growth = 4.0;
constexpr double hint_inset = 5.0;
constexpr double hint_halo_width = 4.0;
constexpr std::string_view press_group = "bar_handle";
constexpr std::string_view relate_hint = "Hold Shift to prevent switching to relate mode";
constexpr Color rubber_band_grey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color rubber_band_snapped{0.012f, 0.567f, 0.909f, 1.0f};
using colors::black;
using colors::white;

// The finish fields: a date dropped on a day boundary is written as the last
// instant of the day before it.
constexpr std::array finish_fields{ActivityDataTarget::CurrentFinish, ActivityDataTarget::ActualFinish,
                                   ActivityDataTarget::CompletedFinish, ActivityDataTarget::EarlyFinish,
                                   ActivityDataTarget::LateFinish};

bool is_finish_field(ActivityDataTarget target) {
  return std::find(finish_fields.begin(), finish_fields.end(), target) != finish_fields.end();
}

bool is_ordinary(const std::optional<DateTime>& date) { return date && !date->is_special(); }

// Each alternative of the variant must carry a target member of the same type, or this generic
// visit does not compile.
ActivityDataTarget target_field(const BarTarget& target) {
  return std::visit([](const auto& t) { return t.target; }, target);
}

// Null unless a relate drag is under way. The pointer leads into active.payload, so it dangles as
// soon as the active item is reassigned.
RelateDrag* relate_drag_of(Active& active) {
  return active.payload ? std::get_if<RelateDrag>(&*active.payload) : nullptr;
}

// The relationship type of a drop, by the end the drag started from and the
// end it was dropped on (0 start, 1 finish).
RelationshipType dropped_type(std::int32_t fromEnd, std::int32_t toEnd) {
  if (fromEnd == 0) {
    return toEnd == 0 ? RelationshipType::StartToStart : RelationshipType::StartToFinish;
  }
  return toEnd == 0 ? RelationshipType::FinishToStart : RelationshipType::FinishToFinish;
}

// One end of one bar in one frame.
class BarEnd {
public:
  // Keeps references to nearly all its arguments, so the object must not outlive the call that
  // made it. geometry.endX is dereferenced here without a test; has_handle has to have passed
  // first.
  BarEnd(const Bar& bar, const BarPoint& point, std::optional<DateTime> startDate, std::optional<DateTime> finishDate,
         const BarEndGeometry& geometry, const Activity& activity, const TimeScale& timeScale, const Pane& pane,
         UIActions& actions, const Storepoint& storepoint, const Layout& layout, RenderPack& pack)
      : bar_(bar), point_(point), startDate_(startDate), finishDate_(finishDate), geometry_(geometry),
        endX_(*geometry.endX), activity_(activity), timeScale_(timeScale), pane_(pane), actions_(actions),
        storepoint_(storepoint), layout_(layout), pack_(pack) {
    // The id comes from the activity's UUID and the bar's name, so a handle rebuilt in the next
    // frame still matches the id held in pack.active.
    const std::uint64_t barId = diagram_activity_id(activity.getUuid(), bar.name);
    id_ = geometry.end == 0 ? start_handle_id(barId) : finish_handle_id(barId);
    mid_ = geometry.barTop + (geometry.barBottom - geometry.barTop) * 0.5;
    if (pack.mouse.hasPosition) {
      mouse_ = pane.toContent(pack.mouse.position);
    }
  }

  // The order matters. hover comes first so that a press it accepts can be handled as a drag in
  // the same pass, and drag precedes drop_dates because the drop reads the draggedX set in this
  // very run.
  BarEndHandleResult run() {
    const rect_di handle = handle_rect(handle_left());
    const bool hot = hover(handle);
    if (pack_.active.id == id_) {
      drag();
      draw_rubber_band();
    }
    // During a relate drag every other end that can take a relationship is outlined as a
    // candidate. The hot one was already highlighted by hover.
    if (pack_.active.id != id_ && relate_drag_of(pack_.active) && !hot && relatable()) {
      result_.highlight = handle;
    }
    // A relate drag is left out because its release belongs to the handle under the mouse, which
    // deals with it in relate.
    if (!pack_.mouse.leftDown && pack_.active.id == id_ && !relate_drag_of(pack_.active)) {
      drop_dates();
    }
    if (relatable()) {
      if (RelateDrag* drag = relate_drag_of(pack_.active)) {
        relate(*drag, hot);
      }
    }
    // result_ is a member, so returning it without the move would copy it.
    return std::move(result_);
  }

private:
  bool hasTargets() const { return !point_.targets.empty(); }
  // ToOnly ends accept a relationship but cannot start one; drag asks for Yes.
  bool relatable() const { return point_.relatable == Relatable::Yes || point_.relatable == Relatable::ToOnly; }
  bool bothDates() const { return startDate_ && finishDate_; }

  // The handle's left edge when the end stands at x.
  double handle_left_at(double x) const {
    // With a date missing the handle is centred on x; otherwise it lies inside the bar. For x =
    // 100 that is 92.5 to 107.5 when centred, 100 to 115 for a start and 85 to 100 for a finish.
    if (!bothDates()) {
      return x - half_handle;
    }
    return geometry_.end == 0 ? x : x - end_handle_width;
  }

  // On a short bar the two handles meet at its middle and reach past its ends, so neither covers
  // the other. A bar from 100 to 110 has its start handle at 90 to 105 and its finish handle at
  // 105 to 120. At a length of exactly 30 the normal placement already makes them touch.
  double handle_left() const {
    if (bothDates()) {
      const double startX = timeScale_.toX(*startDate_);
      const double finishX = timeScale_.toX(*finishDate_);
      if (std::abs(finishX - startX) < shared_length) {
        const double middle = startX + (finishX - startX) * 0.5;
        return geometry_.end == 0 ? middle - end_handle_width : middle;
      }
    }
    return handle_left_at(endX_);
  }

  rect_di handle_rect(double left) const {
    const double h = bar_.height;
    return {left, mid_ - static_cast<double>(bar_.height / 2), end_handle_width, h};
  }

  // Hover and press; true when the handle is hot.
  bool hover(const rect_di& handle) {
    if (!relatable() && !hasTargets()) {
      return false;
    }
    // The hit area covers the whole slot from barTop to barBottom, while the drawn handle has only
    // the bar's height.
    const rect_di band{handle.x, geometry_.barTop, end_handle_width, geometry_.barBottom - geometry_.barTop};
    if (!hoveredInPane(id_, band, pane_, pack_)) {
      return false;
    }
    if (press(id_, pack_, {}, press_group)) {
      // Stores the pane as it stands at the press, so that press_point converts the press position
      // with that state and not with the pane of a later frame.
      pack_.active.pane = pane_;
      pack_.active.capture = pane_.name;
    }
    // While some item is active, only a relate drag still earns a highlight here; a date drag sets
    // its own in drag.
    if (pack_.active.id == 0) {
      result_.highlight = handle;
      if (hasTargets()) {
        actions_.emplace_back(MouseCursor::SizeWE);
      }
    } else if (relate_drag_of(pack_.active)) {
      result_.highlight = handle;
    }
    // True even while another item is active, which relate depends on to notice a drag arriving
    // from another bar.
    return true;
  }

  // The press in content coordinates, by the pane it was made in.
  point_di press_point() const {
    const Active& active = pack_.active;
    // Without a press position the grab offset in drag becomes zero, so the end follows the mouse
    // exactly.
    if (!active.hasPressPosition) {
      return {endX_, 0.0};
    }
    return active.pane.value_or(pane_).toContent(active.pressPosition);
  }

  // A date drag while the mouse stays in the row (or Shift is held), else
  // relate mode when the end may start relationships.
  void drag() {
    const bool inBand = mouse_ && geometry_.bandTop <= mouse_->y && mouse_->y <= geometry_.bandBottom;
    if (hasTargets() && mouse_ && (inBand || pack_.mouse.shiftDown)) {
      // Keeps the distance between the grabbed point and the end, then adds half a day so that
      // going to a day's start rounds to the nearest day. With 20 pixels a day, boundaries at
      // multiples of 20, the end at 100, the press at 104 and the mouse at 131, the end would
      // stand at 127; raw is 137, which lands on 120.
      const double raw = endX_ - press_point().x + mouse_->x + timeScale_.pixelsPerDay * 0.5;
      const double draggedX = timeScale_.toDayX(timeScale_.toDate(raw));
      result_.draggedX = draggedX;
      // Ends a relate drag when the mouse comes back to the row. The release is then treated as a
      // date drop, and leaving the row again can start a fresh relate drag.
      pack_.active.payload = ActivePayload{std::monostate{}};
      const std::string text = fmt::format("{}\n \n{}", bar_.name, target_lines(draggedX));
      const double slot = geometry_.barBottom - geometry_.barTop;
      tooltip(text, {draggedX, geometry_.barTop - tooltip_growth, 0.0, slot + 2 * tooltip_growth}, pane_, pack_,
              TooltipPlacement::Below);
      result_.highlight = handle_rect(handle_left_at(draggedX));
      actions_.emplace_back(MouseCursor::SizeWE);
      return;
    }
    // Only an absent or empty payload is replaced; otherwise each frame would overwrite the
    // running relate drag and lose its snapTarget.
    if (point_.relatable == Relatable::Yes &&
        (!pack_.active.payload || std::holds_alternative<std::monostate>(*pack_.active.payload))) {
      pack_.active.payload = ActivePayload{RelateDrag{activity_.getUuid(), geometry_.barTop, geometry_.end, {}}};
    }
  }

  void draw_rubber_band() {
    const RelateDrag* drag = relate_drag_of(pack_.active);
    if (!drag) {
      return;
    }
    if (mouse_) {
      point_di to = *mouse_;
      Color colour = rubber_band_grey;
      bool dashed = true;
      // The destination's handle writes snapTarget in relate, so if that handle runs after this
      // one, the band shows the snap one frame later.
      if (drag->snapTarget) {
        to = {drag->snapTarget->x, drag->snapTarget->y};
        colour = rubber_band_snapped;
        dashed = false;
      }
      point_di from{endX_, mid_};
      const double slot = geometry_.barBottom - geometry_.barTop;
      const std::int32_t fromStart = geometry_.end == 0 ? connector_from_start : connector_from_finish;
      relationship_connector(from, slot, fromStart, to, slot, dashed, true, pane_, colour, pack_);
    }
    // Adding the scroll offset keeps the hint in the visible part of the pane while the content
    // moves beneath it.
    const rect_di visible{pane_.scroll.x + hint_inset, pane_.scroll.y + hint_inset,
                          pane_.rect.width - 2 * hint_inset, pane_.rect.height - 2 * hint_inset};
    const NativeFont font = native_font(pack_.platform ? pack_.platform->systemFonts.defaultGui : Font{}, pack_);
    pack_.pushOnTop(DrawTextBox{visible, 2, 0, relate_hint, font, black, Pen{white, hint_halo_width, 0, 0}, false});
  }

  // The value a target takes when the end is dropped at x; empty for a
  // duration target while the other end has no date.
  std::optional<ActivityData> target_value(const BarTarget& target, double x) const {
    const DateTime dropped = timeScale_.toDate(x);
    const ActivityDataTarget field = target_field(target);
    if (std::holds_alternative<DateTarget>(target)) {
      return ActivityData{is_finish_field(field) ? one_tick_before(dropped) : dropped};
    }
    // A duration is measured against the opposite end, which stays where it is during the drag.
    const std::optional<DateTime>& other = geometry_.end == 0 ? finishDate_ : startDate_;
    if (!other) {
      return std::nullopt;
    }
    const BaseUnit unit = storepoint_.getBaseUnit();
    const DateTime from = geometry_.end == 0 ? dropped : *other;
    const DateTime to = geometry_.end == 0 ? *other : dropped;
    if (std::holds_alternative<WorkingDurationTarget>(target)) {
      const Calendar* calendar = activity_.getCalendar();
      // The activity's own calendar wins over the default one. With neither there is no value, and
      // both the tooltip and the drop skip this target.
      if (!calendar) {
        calendar = storepoint_.getDefaultCalendar();
      }
      if (!calendar) {
        return std::nullopt;
      }
      return ActivityData{calendar->workingDuration(Period(from, to, unit))};
    }
    // A dropped finish is the boundary after the last unit, so one is taken off. From day 3 to the
    // start of day 6, if ordinal_count includes both end units, it gives 4, and 3 remain: days 3,
    // 4 and 5.
    const std::int32_t count = ordinal_count(from, to, unit);
    return ActivityData{BaseSpan{geometry_.end == 0 ? count : count - 1, unit}};
  }

  // Uses the same target_value as drop_dates, so the tooltip shows the values that a release at x
  // would write.
  std::string target_lines(double x) const {
    std::string lines;
    for (const BarTarget& target : point_.targets) {
      const std::optional<ActivityData> value = target_value(target, x);
      if (!value) {
        continue;
      }
      if (!lines.empty()) {
        lines += '\n';
      }
      const ActivityDataTarget field = target_field(target);
      // std::get throws on the wrong alternative, so target_value has to yield a DateTime for date
      // targets and a BaseSpan for the others.
      const std::string valueText = std::holds_alternative<DateTarget>(target)
                                        ? date_text(std::get<DateTime>(*value), &layout_.dateFormat())
                                        : span_to_string(std::get<BaseSpan>(*value));
      lines += fmt::format("{} \u2192 {}", activity_data_target_name(field), valueText);
    }
    return lines;
  }

  // Release of a date drag: the targets' new values written into a copy of
  // the activity, sent as one edit when they changed it.
  void drop_dates() {
    // Cleared before the test so that the handle is let go even when no date was dragged, for
    // instance when the mouse had no position.
    pack_.active = Active{};
    if (!result_.draggedX) {
      return;
    }
    // The values are computed from activity_ and the undragged dates, not from this copy, so
    // writing one target cannot shift the value of the next.
    auto edited = std::make_shared<Activity>(activity_);
    for (const BarTarget& target : point_.targets) {
      const std::optional<ActivityData> value = target_value(target, *result_.draggedX);
      if (value) {
        activity_data_set_target(*edited, target_field(target), value, ActivityDataSetMode::Edit);
      }
    }
    // A drag that ends where it began sends no edit.
    if (!(*edited == activity_)) {
      actions_.emplace_back(EditActivity{activity_.getUuid(), std::move(edited)});
    }
  }

  // A relate drag over this end: snapping while the button is held, the new
  // relationship on release.
  void relate(RelateDrag& drag, bool hot) {
    // Only the handle that made the snap may clear it. Without the id check, any other handle not
    // under the mouse would wipe it in the same frame.
    if (!hot) {
      if (drag.snapTarget && drag.snapTarget->handleId == id_) {
        drag.snapTarget.reset();
      }
      return;
    }
    // An activity cannot be related to itself, so neither end of the source activity's own bars
    // snaps.
    if (drag.activity.is_nil() || drag.activity == activity_.getUuid()) {
      return;
    }
    const Activity* source = storepoint_.findActivity(drag.activity);
    const Activity* self = storepoint_.findActivity(activity_.getUuid());
    if (!source || !self) {
      return;
    }
    const RelationshipType type = dropped_type(drag.end, geometry_.end);
    if (!pack_.mouse.leftDown) {
      // The scene reads the storepoint: the ends are named by UUID and
      // resolved by the window that applies the action.
      actions_.emplace_back(CreateRelationship{Relationship(nullptr, nullptr, type, BaseSpan{0, BaseUnit::Days}, false),
                                               source->getUuid(), self->getUuid()});
      // drag refers into pack_.active and is dead after this assignment, hence the immediate
      // return. Clearing also keeps a handle that runs later from creating a second relationship.
      pack_.active = Active{};
      return;
    }
    // originY is the source slot's top. A band coming from above, or from the same height, gets
    // its tooltip below, out of its way.
    const bool fromAbove = drag.originY <= geometry_.barTop;
    drag.snapTarget = RelateSnapTarget{endX_, mid_, id_};
    tooltip(fmt::format("{}    {}    {}", source->getId(), relationship_type_name(type), activity_.getId()),
            {endX_, geometry_.barTop, 0.0, geometry_.barBottom - geometry_.barTop}, pane_, pack_,
            fromAbove ? TooltipPlacement::Below : TooltipPlacement::Above);
  }

  const Bar& bar_;
  const BarPoint& point_;
  std::optional<DateTime> startDate_;
  std::optional<DateTime> finishDate_;
  const BarEndGeometry& geometry_;
  double endX_;
  const Activity& activity_;
  const TimeScale& timeScale_;
  const Pane& pane_;
  UIActions& actions_;
  const Storepoint& storepoint_;
  const Layout& layout_;
  RenderPack& pack_;
  std::uint64_t id_ = 0;
  double mid_ = 0.0;
  std::optional<point_di> mouse_;
  BarEndHandleResult result_;
};

// Whether the end has a handle at all: a body between two ordinary dates,
// or a symbol of its own.
bool has_handle(const Bar& bar, const BarPoint* point, const std::optional<DateTime>& startDate,
                const std::optional<DateTime>& finishDate, const BarEndGeometry& geometry) {
  // Guards the two dereferences that follow in bar_end_handle and in the BarEnd constructor.
  if (!geometry.endX || !point) {
    return false;
  }
  const bool body = bar.style != BarStyle::None && is_ordinary(startDate) && is_ordinary(finishDate);
  return body || point->endpoint_style != EndpointStyle::None;
}

} // namespace

BarEndHandleResult bar_end_handle(const Bar& bar, const BarPoint* point, std::optional<DateTime> startDate,
                                  std::optional<DateTime> finishDate, const BarEndGeometry& geometry,
                                  const Activity& activity, const TimeScale& timeScale, const Pane& pane,
                                  std::vector<UIAction>& actions, const Storepoint& comparison, const Layout& layout,
                                  RenderPack& pack) {
  if (!has_handle(bar, point, startDate, finishDate, geometry)) {
    return {};
  }
  // The temporary lives until the end of this statement, long enough for run to move the result
  // out.
  return BarEnd(bar, *point, startDate, finishDate, geometry, activity, timeScale, pane, actions, comparison, layout,
                pack)
      .run();
}

} // namespace tvx::render
