#pragma once

// The candidates of the multiple relating dialog, window-free: every other
// activity of the storepoint in natural ID order (sorted once per dialog),
// those the chosen type may relate and that are not related by it yet, the
// ones the search text keeps, and the checked ones by UUID, so that a check
// survives filtering and a change of type for as long as the activity stays
// a candidate.

#include "tvx/ui/wx/dialogs/multi_relate_choice.hpp"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tvx {
class Activity;
class Relationship;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// The text upper-cased letter by letter (UTF-8 in, UTF-32 out), so that a
// search ignores case beyond ASCII ("müller" finds "MÜLLER").
std::u32string multi_relate_upper(std::string_view text);

class MultiRelateCandidates {
public:
  // The activity belongs to the storepoint; both outlive this object.
  MultiRelateCandidates(const Storepoint& storepoint, const Activity& activity, bool addSuccessors);

  bool addSuccessors() const { return addSuccessors_; }

  // The items of multi_relate_item_types that may be chosen: the type is
  // valid from the activity to a task (adding successors) or from a task to
  // the activity (adding predecessors).
  std::array<bool, 4> enabledItems() const;
  // The wanted type's item when enabled, else the first enabled item, else 0.
  int initialItem(RelationshipType wanted) const;

  // The candidates of the type: the type is valid for the pair and no link
  // of it joins the two yet. Checks of activities that are no longer
  // candidates are dropped. Adding successors to a hammock offers none.
  void setType(RelationshipType type);
  RelationshipType type() const { return type_; }
  // Keeps the candidates whose text holds the search text ignoring case,
  // and the checked ones.
  void setSearch(std::string_view search);

  // The listed rows.
  std::size_t rowCount() const { return listed_.size(); }
  // "ID - Description", or the ID alone without a description.
  const std::string& text(std::size_t row) const;
  const Activity* activity(std::size_t row) const;
  bool isChecked(std::size_t row) const;
  void setChecked(std::size_t row, bool checked);
  std::size_t checkedCount() const { return checked_.size(); }
  // The checked activities in list order.
  std::vector<const Activity*> checkedActivities() const;
  MultiRelateChoice choice() const;

private:
  // The texts are made when first needed: a list shows a few rows, and
  // only a search reads them all.
  struct Entry {
    const Activity* activity = nullptr;
    mutable std::string text;
    mutable std::u32string upper;
    mutable bool hasText = false;
  };
  const std::string& entryText(const Entry& entry) const;
  void refilter();

  const Activity* activity_;
  bool addSuccessors_;
  RelationshipType type_ = RelationshipType::FinishToStart;
  std::u32string search_;
  std::vector<Entry> entries_;
  // Indices into entries_ of the type's candidates, and of the listed ones.
  std::vector<std::size_t> candidates_;
  std::vector<std::size_t> listed_;
  std::unordered_set<boost::uuids::uuid, boost::hash<boost::uuids::uuid>> checked_;
};

// The relationships a choice makes: from each chosen activity to the
// activity (adding predecessors) or from the activity to each (adding
// successors), of the chosen type, lag 0 days, not driving. Left out, so
// that the one command that creates them cannot fail part-way: activities
// the storepoint does not hold, the activity itself, repeats, types not
// valid for the pair, links that exist already, and links that would close
// a loop.
std::vector<Relationship> multi_relate_relationships(const MultiRelateChoice& choice, Storepoint& storepoint,
                                                     const Activity& activity, bool addSuccessors);

} // namespace tvx::ui::wx
