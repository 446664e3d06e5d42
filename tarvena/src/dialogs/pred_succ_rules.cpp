#include "tvx/app/dialogs/pred_succ_rules.hpp"

#include "tvx/app/chart/chart_relating.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <charconv>

namespace tvx::app {

bool pred_succ_panel_lists(const Activity& current, bool predecessors) {
  return predecessors ||
         (current.getType() != ActivityType::StartFlag && current.getType() != ActivityType::FinishFlag);
}

namespace {

const Activity* pred_succ_related(const Relationship& relationship, bool predecessors) {
  return predecessors ? relationship.predecessor() : relationship.successor();
}

// Natural ID order of the related activities; ties keep their order.
void sort_by_related_id(std::vector<Relationship>& relationships, bool predecessors) {
  std::stable_sort(relationships.begin(), relationships.end(),
                   [predecessors](const Relationship& a, const Relationship& b) {
                     return activity_id_less(*pred_succ_related(a, predecessors),
                                             *pred_succ_related(b, predecessors));
                   });
}

bool links_by_type(const Activity& predecessor, const Activity& successor, RelationshipType type) {
  const auto& links = predecessor.successorLinks();
  return std::any_of(links.begin(), links.end(),
                     [&](const Successor& link) { return link.activity == &successor && link.type == type; });
}

} // namespace

std::vector<PredSuccRow> pred_succ_rows(const Storepoint& storepoint, const Activity& current, bool predecessors) {
  std::vector<Relationship> relationships =
      predecessors ? storepoint.getPredecessors(current) : current.getSuccessors();
  std::erase_if(relationships, [](const Relationship& relationship) {
    return relationship.predecessor() == nullptr || relationship.successor() == nullptr;
  });
  sort_by_related_id(relationships, predecessors);
  std::vector<PredSuccRow> rows;
  rows.reserve(relationships.size() + 1);
  const bool any_implied = storepoint.retainedLogicCount() > 0;
  for (const Relationship& relationship : relationships) {
    rows.push_back({relationship, pred_succ_related(relationship, predecessors), false, false});
    if (!any_implied) {
      continue;
    }
    const std::vector<Relationship> derived = storepoint.retainedLogicDerivedFrom(relationship);
    if (derived.empty()) {
      continue;
    }
    rows.back().implies = true;
    std::vector<Relationship> implied;
    for (const Relationship& candidate : derived) {
      const Activity* end = predecessors ? candidate.successor() : candidate.predecessor();
      if (end == &current && candidate.predecessor() != nullptr && candidate.successor() != nullptr) {
        implied.push_back(candidate);
      }
    }
    sort_by_related_id(implied, predecessors);
    for (const Relationship& relationship_implied : implied) {
      rows.push_back({relationship_implied, pred_succ_related(relationship_implied, predecessors), true, false});
    }
  }
  return rows;
}

std::string pred_succ_start_text(const Activity& activity, const DateFormat& format) {
  const ActivityType type = activity.getType();
  const DateTime start = activity.currentStart();
  if (type == ActivityType::FinishMilestone || type == ActivityType::FinishFlag || start.is_special()) {
    return std::string();
  }
  std::string text(format.formatDate(start.date()));
  if (activity.actualStart() == start) {
    text += 'A';
  }
  return text;
}

std::string pred_succ_finish_text(const Activity& activity, const DateFormat& format) {
  const ActivityType type = activity.getType();
  const DateTime finish = activity.currentFinish();
  if (type == ActivityType::StartMilestone || type == ActivityType::StartFlag || finish.is_special()) {
    return std::string();
  }
  std::string text(format.formatDate(finish.date()));
  if (activity.isFinished() && activity.actualFinish() == finish) {
    text += 'A';
  }
  return text;
}

std::array<std::string, 10> pred_succ_row_texts(const PredSuccRow& row, const DateFormat& format) {
  const Activity& related = *row.related;
  const Relationship& relationship = row.relationship;
  return {(row.implied ? "  " : "") + related.getId(),
          related.getDescription(),
          std::to_string(relationship.lag().count),
          std::string(relationship_type_name(relationship.type())),
          relationship.isDriving() ? "1" : "0",
          pred_succ_start_text(related, format),
          pred_succ_finish_text(related, format),
          std::to_string(related.getTotalFloat().count),
          std::to_string(related.getFreeFloat().count),
          std::to_string(related.getPathFloat().count)};
}

std::vector<RelationshipType> pred_succ_type_choices(const Relationship& relationship) {
  std::vector<RelationshipType> choices;
  const Activity* predecessor = relationship.predecessor();
  const Activity* successor = relationship.successor();
  if (predecessor == nullptr || successor == nullptr) {
    return choices;
  }
  const RelationshipTypeSet valid = valid_relationship_types(predecessor->getType(), successor->getType());
  for (int value = 0; value < relationship_type_count; ++value) {
    const auto type = static_cast<RelationshipType>(value);
    if (contains(valid, type) && (type == relationship.type() || !links_by_type(*predecessor, *successor, type))) {
      choices.push_back(type);
    }
  }
  return choices;
}

std::optional<RelationshipType> relationship_type_of_name(std::string_view name) {
  for (int value = 0; value < relationship_type_count; ++value) {
    const auto type = static_cast<RelationshipType>(value);
    if (relationship_type_name(type) == name) {
      return type;
    }
  }
  return std::nullopt;
}

std::optional<std::int32_t> pred_succ_lag_count(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  std::string_view digits = text;
  bool negative = false;
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || value > pred_succ_lag_limit) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

TypedIdCheck check_typed_id(Storepoint& storepoint, Activity& current, std::string_view typed, bool predecessors) {
  TypedIdCheck check;
  Activity* other = storepoint.findActivityById(typed);
  if (other == nullptr) {
    check.outcome = TypedIdOutcome::NoActivity;
    return check;
  }
  if (typed == current.getId() || other == &current) {
    check.outcome = TypedIdOutcome::Self;
    return check;
  }
  return predecessors ? check_relationship_pair(*other, current) : check_relationship_pair(current, *other);
}

TypedIdCheck check_relationship_pair(Activity& predecessor, Activity& successor) {
  TypedIdCheck check;
  check.predecessor = &predecessor;
  check.successor = &successor;
  if (reaches_through_successors(predecessor, successor)) {
    check.outcome = TypedIdOutcome::Loop;
    return check;
  }
  if (predecessor.getType() == ActivityType::Hammock) {
    check.outcome = successor.getType() == ActivityType::Hammock ? TypedIdOutcome::BothHammocks
                                                                 : TypedIdOutcome::HammockPredecessor;
    return check;
  }
  RelationshipTypeSet allowed = valid_relationship_types(predecessor.getType(), successor.getType());
  for (int value = 0; value < relationship_type_count; ++value) {
    const auto type = static_cast<RelationshipType>(value);
    if (links_by_type(predecessor, successor, type)) {
      allowed &= ~relationship_type_bit(type);
    }
  }
  constexpr RelationshipType preference[] = {RelationshipType::FinishToStart, RelationshipType::StartToStart,
                                             RelationshipType::FinishToFinish, RelationshipType::StartToFinish};
  for (const RelationshipType type : preference) {
    if (contains(allowed, type)) {
      check.outcome = TypedIdOutcome::Create;
      check.type = type;
      return check;
    }
  }
  check.outcome = TypedIdOutcome::AllTaken;
  return check;
}

TypedIdMessage typed_id_message(const TypedIdCheck& check) {
  switch (check.outcome) {
  case TypedIdOutcome::NoActivity:
    return {"There are no activities with that ID.", "Invalid Value"};
  case TypedIdOutcome::Self:
    return {"An activity can not relate to itself.", "Invalid Value"};
  case TypedIdOutcome::Loop:
    return {chart_loop_message(*check.predecessor, *check.successor).utf8_string(),
            chart_loop_caption().utf8_string()};
  case TypedIdOutcome::BothHammocks:
    return {"You may not relate two hammock activities.", "Invalid Value"};
  case TypedIdOutcome::HammockPredecessor:
    return {"Activity " + check.predecessor->getId() +
                " is a Hammock and cannot be the predecessor in a relationship.  Would you like to reverse the "
                "relationship?",
            "Invalid Relationship"};
  case TypedIdOutcome::AllTaken:
    return {"All possible relationships between these two activities already exist.", "Cannot create relationship"};
  case TypedIdOutcome::Create:
    break;
  }
  return {};
}

} // namespace tvx::app
