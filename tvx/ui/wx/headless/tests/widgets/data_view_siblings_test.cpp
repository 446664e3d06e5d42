/*
 * Checks the lookup of an item's previous and next sibling in a wxDataViewModel. A small model
 * built from a map answers the parent and children queries, and a table of ids with the expected
 * neighbours is run against it. The null item stands both for the invisible root and for having no
 * neighbour.
 */
#include "tvx/ui/wx/widgets/data_view_siblings.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tvx::ui::wx {
namespace {

// A tree of small integer ids (0 is the invisible root); each id's children
// as listed, repeats allowed.
class SiblingTestModel final : public wxDataViewModel {
public:
  std::map<std::uintptr_t, std::vector<std::uintptr_t>> children;

  // The id itself is stored as the pointer value and must never be dereferenced. Id 0 becomes a
  // null pointer and so equals the null item.
  static wxDataViewItem item(std::uintptr_t id) { return wxDataViewItem(reinterpret_cast<void*>(id)); }

  unsigned GetColumnCount() const override { return 1; }
  wxString GetColumnType(unsigned) const override { return "string"; }
  void GetValue(wxVariant&, const wxDataViewItem&, unsigned) const override {}
  bool SetValue(const wxVariant&, const wxDataViewItem&, unsigned) override { return false; }
  wxDataViewItem GetParent(const wxDataViewItem& of) const override {
    const auto id = reinterpret_cast<std::uintptr_t>(of.GetID());
    for (const auto& [parent, list] : children) {
      if (std::find(list.begin(), list.end(), id) != list.end()) {
        return item(parent);
      }
    }
    // An id that is listed nowhere also gets the root as its parent. That is how 42 comes to be
    // looked up among 1, 2 and 3 and found missing.
    return wxDataViewItem();
  }
  bool IsContainer(const wxDataViewItem& of) const override {
    return children.count(reinterpret_cast<std::uintptr_t>(of.GetID())) != 0;
  }
  // The items are appended to out, and the fixed return value forces callers to go by the array's
  // size: the root yields three items.
  unsigned GetChildren(const wxDataViewItem& of, wxDataViewItemArray& out) const override {
    const auto found = children.find(reinterpret_cast<std::uintptr_t>(of.GetID()));
    if (found != children.end()) {
      for (const std::uintptr_t id : found->second) {
        out.push_back(item(id));
      }
    }
    return 99; // the count is not trusted
  }
};

struct SiblingCase {
  const char* name;
  std::uintptr_t itemId;
  std::uintptr_t previous; // 0: the null item
  std::uintptr_t next;
};

TEST(DataViewSiblings, FlatAndTreeNeighbours) {
  auto* model = new SiblingTestModel;
  // Root children 1, 2, 3; 2 has 4, 5, 6; 3 has 7 only; 8 appears twice under 9 (1 has 9).
  model->children = {{0, {1, 2, 3}}, {2, {4, 5, 6}}, {3, {7}}, {1, {9}}, {9, {10, 8, 11, 8}}};
  // For 8 the list under 9 is 10, 8, 11, 8. The first occurrence gives 10 and 11; the last one
  // would give 11 and no next item.
  const SiblingCase cases[] = {
      {"first of the root", 1, 0, 2},
      {"middle of the root", 2, 1, 3},
      {"last of the root", 3, 2, 0},
      {"first child", 4, 0, 5},
      {"middle child", 5, 4, 6},
      {"last child never crosses to the next parent", 6, 5, 0},
      {"only child", 7, 0, 0},
      {"a repeated id is judged by its first occurrence", 8, 10, 11},
      {"not among its parent's children", 42, 0, 0},
  };
  for (const SiblingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const wxDataViewItem item = SiblingTestModel::item(c.itemId);
    EXPECT_EQ(previous_sibling_item(model, item).GetID(), reinterpret_cast<void*>(c.previous));
    EXPECT_EQ(next_sibling_item(model, item).GetID(), reinterpret_cast<void*>(c.next));
  }
  EXPECT_FALSE(previous_sibling_item(nullptr, SiblingTestModel::item(1)).IsOk()) << "no model: the null item";
  EXPECT_FALSE(next_sibling_item(nullptr, SiblingTestModel::item(1)).IsOk());
  // The model is reference counted and starts with one reference, so it is released here instead
  // of deleted.
  model->DecRef();
}

} // namespace
} // namespace tvx::ui::wx
