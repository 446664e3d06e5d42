/*
 * Exercises an editable tree of filter criteria shown as a one-column data view. Each test hands a
 * root criteria to build, which creates the model and attaches a log of its announcements; items
 * then serve as handles for adding, inserting, deleting and changing nodes. The tests compare
 * returned items, cell texts and announcements, and count the errors logged for refused requests.
 * A last test checks the width rule of the choice renderer without any model.
 */
#include "tvx/ui/wx/dataview/criteria_tree_model.hpp"

#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/ui/wx/dataview/full_width_choice_renderer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// Records the model's announcements in order.
class CriteriaNotificationLog : public wxDataViewModelNotifier {
public:
  std::vector<std::string> events;
  bool ItemAdded(const wxDataViewItem& parent, const wxDataViewItem& item) override {
    events.push_back("added " + name(parent) + " " + name(item));
    return true;
  }
  // The deleted item is named too, so the model must still be able to give that node's text when
  // it announces the deletion.
  bool ItemDeleted(const wxDataViewItem& parent, const wxDataViewItem& item) override {
    events.push_back("deleted " + name(parent) + " " + name(item));
    return true;
  }
  bool ItemChanged(const wxDataViewItem& item) override {
    events.push_back("changed " + name(item));
    return true;
  }
  bool ItemsAdded(const wxDataViewItem&, const wxDataViewItemArray&) override { return true; }
  bool ItemsDeleted(const wxDataViewItem&, const wxDataViewItemArray&) override { return true; }
  bool ItemsChanged(const wxDataViewItemArray&) override { return true; }
  bool ValueChanged(const wxDataViewItem&, unsigned int) override { return true; }
  bool Cleared() override { return true; }
  void Resort() override {}
  // Has to be set before the first logged announcement, since calling an empty std::function
  // throws.
  std::function<std::string(const wxDataViewItem&)> name;
};

std::unique_ptr<Criteria> model_leaf(ActivityDataTarget target) {
  return std::make_unique<UnaryCriteria>(CriteriaDataTag(ActivityDataTag(target)), UnaryCriteriaOperator::IsTrue);
}

class CriteriaTreeModelTest : public ::testing::Test {
protected:
  CriteriaTreeModelTest() : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
  }
  // The model is null until build has run, so a test that never calls it must not reach DecRef.
  ~CriteriaTreeModelTest() override {
    if (model != nullptr) {
      model->DecRef();
    }
  }
  // Takes over the root and creates the model. Call it once per test: the destructor releases only
  // the model that the pointer holds last.
  void build(std::unique_ptr<Criteria> root) {
    model = new CriteriaTreeModel(std::move(root), &layout, storepoint, &project);
    notifications = new CriteriaNotificationLog;
    // The naming function reads the model through this, so it follows the member pointer. It is
    // set before AddNotifier, so no announcement can arrive without it.
    notifications->name = [this](const wxDataViewItem& item) {
      return item.IsOk() ? model->nodeText(item) : std::string("top");
    };
    model->AddNotifier(notifications);
  }
  // Returns a null item when the index is past the last child, so a missing node shows up as a
  // failed comparison and not as a read out of range.
  wxDataViewItem child(const wxDataViewItem& item, unsigned int index) {
    wxDataViewItemArray children;
    model->GetChildren(item, children);
    return index < children.size() ? children[index] : wxDataViewItem();
  }
  std::string text(const wxDataViewItem& item) {
    wxVariant value;
    model->GetValue(value, item, 0);
    return value.GetString().utf8_string();
  }
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  CriteriaTreeModel* model = nullptr;
  CriteriaNotificationLog* notifications = nullptr;
};

TEST_F(CriteriaTreeModelTest, EmptyGroupIsOneRowUnderTheTop) {
  build(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
  wxDataViewItemArray top;
  EXPECT_EQ(model->GetChildren(wxDataViewItem(), top), 1u);
  // The root group is a visible row of its own, below the null item, and not the invisible top
  // itself.
  EXPECT_EQ(top[0], model->rootItem());
  EXPECT_EQ(text(model->rootItem()), "All of");
  EXPECT_EQ(model->GetParent(model->rootItem()), wxDataViewItem());
  EXPECT_TRUE(model->IsContainer(wxDataViewItem()));
  EXPECT_TRUE(model->IsContainer(model->rootItem()));
  wxDataViewItemArray none;
  // A group without children still counts as a container, as checked above.
  EXPECT_EQ(model->GetChildren(model->rootItem(), none), 0u);
  EXPECT_EQ(model->GetColumnCount(), 1u);
  testing::LogCapture log;
  // Column 0 is the only one; any other index logs an error and falls back to "string".
  EXPECT_EQ(model->GetColumnType(3), "string");
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
}

TEST_F(CriteriaTreeModelTest, KeepsItsOwnCopy) {
  auto root = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf);
  root->addChild(model_leaf(ActivityDataTarget::Completed));
  // Kept only to compare addresses. It must not be dereferenced after build, when the object may
  // be gone.
  const Criteria* given = root.get();
  // Cloned before the move, because root is null afterwards.
  const std::unique_ptr<Criteria> original = root->clone();
  build(std::move(root));
  EXPECT_NE(&model->root(), given);
  EXPECT_TRUE(model->root().equals(*original));
  EXPECT_EQ(text(model->rootItem()), "Any of");
}

TEST_F(CriteriaTreeModelTest, AddInsertAndDeleteAnnounceAndChooseTheNextSelection) {
  build(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
  const wxDataViewItem root = model->rootItem();
  const wxDataViewItem a = model->addCriteria(root, model_leaf(ActivityDataTarget::Completed));
  const wxDataViewItem c = model->addCriteria(root, model_leaf(ActivityDataTarget::Scheduled));
  // Inserted last but placed between the other two, so the row order a, b, c differs from the
  // order of creation.
  const wxDataViewItem b = model->insertCriteriaAfter(root, a, model_leaf(ActivityDataTarget::InProgress));
  EXPECT_EQ(child(root, 0), a);
  EXPECT_EQ(child(root, 1), b);
  EXPECT_EQ(child(root, 2), c);
  EXPECT_EQ(model->GetParent(b), root);
  ASSERT_EQ(notifications->events.size(), 3u);
  // rfind with position 0 tests for a prefix, so the leaf's own wording is not pinned here.
  EXPECT_EQ(notifications->events[0].rfind("added All of ", 0), 0u);
  EXPECT_FALSE(model->IsContainer(a));

  {
    testing::LogCapture log;
    // The root is not a child of itself, so it cannot serve as the sibling to insert after. The
    // result is a null item and one error, and the group keeps its three children.
    EXPECT_FALSE(model->insertCriteriaAfter(root, root, model_leaf(ActivityDataTarget::Completed)).IsOk())
        << "a sibling that is not a child inserts nothing";
    EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
    EXPECT_EQ(model->root().equals(model->root()), true);
    wxDataViewItemArray children;
    EXPECT_EQ(model->GetChildren(root, children), 3u);
  }

  // Drops the three additions so that the next count covers the deletion alone.
  notifications->events.clear();
  // The returned item is the next selection. From a, b, c, deleting b gives c; from a, c, deleting
  // the last gives a; from a alone it gives the group.
  EXPECT_EQ(model->deleteCriteria(b), c) << "the middle of three: the former third";
  EXPECT_EQ(notifications->events.size(), 1u);
  EXPECT_EQ(notifications->events[0].rfind("deleted All of ", 0), 0u);
  EXPECT_EQ(model->deleteCriteria(c), a) << "the last: the one before";
  EXPECT_EQ(model->deleteCriteria(a), root) << "the only child: the group";
  EXPECT_FALSE(model->contains(a));
}

TEST_F(CriteriaTreeModelTest, DeletingTheRootEmptiesIt) {
  auto root = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  root->addChild(model_leaf(ActivityDataTarget::Completed));
  root->addChild(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf));
  build(std::move(root));
  // The root cannot be removed. Its children go instead, and it stays as the next selection.
  EXPECT_EQ(model->deleteCriteria(model->rootItem()), model->rootItem());
  wxDataViewItemArray children;
  EXPECT_EQ(model->GetChildren(model->rootItem(), children), 0u);
  // One event for each direct child, none for the root.
  EXPECT_EQ(notifications->events.size(), 2u);
}

TEST_F(CriteriaTreeModelTest, NegationsNestAndTheirChildIsNotDeleted) {
  auto root = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  // The tree is a group holding Not, which holds Not, which holds the leaf.
  root->addChild(std::make_unique<NotCriteria>(std::make_unique<NotCriteria>(model_leaf(ActivityDataTarget::Completed))));
  build(std::move(root));
  const wxDataViewItem outer = child(model->rootItem(), 0);
  const wxDataViewItem inner = child(outer, 0);
  const wxDataViewItem leaf = child(inner, 0);
  EXPECT_TRUE(model->IsContainer(outer));
  EXPECT_EQ(text(outer), "Not");
  EXPECT_EQ(model->GetParent(leaf), inner);
  EXPECT_EQ(model->GetParent(inner), outer);
  // The first argument is the inner node and the second the possible ancestor.
  EXPECT_TRUE(model->isWithin(leaf, outer));
  EXPECT_FALSE(model->isWithin(outer, leaf));
  testing::LogCapture log;
  // A negation's child is not deletable on its own: the call returns a null item, logs one error
  // and leaves the tree as it was.
  EXPECT_FALSE(model->deleteCriteria(leaf).IsOk());
  EXPECT_TRUE(model->contains(leaf));
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
  // The address belongs to no node, so the model has to look an item up among its own nodes before
  // using it as a pointer.
  EXPECT_FALSE(model->deleteCriteria(wxDataViewItem(reinterpret_cast<void*>(0x10))).IsOk())
      << "an item that is not in the tree";
}

TEST_F(CriteriaTreeModelTest, AnAddedSubtreeIsAnnouncedNodeByNode) {
  build(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
  const wxDataViewItem negation = model->addCriteria(
      model->rootItem(), std::make_unique<NotCriteria>(model_leaf(ActivityDataTarget::Completed)));
  // One event per node, the parent first, so that a view knows the negation before it hears of its
  // child.
  ASSERT_EQ(notifications->events.size(), 2u);
  EXPECT_EQ(notifications->events[0], "added All of Not");
  EXPECT_EQ(notifications->events[1].rfind("added Not ", 0), 0u);
  EXPECT_TRUE(model->contains(child(negation, 0)));
}

TEST_F(CriteriaTreeModelTest, SetValueChangesOnlyGroupsToKnownOperators) {
  auto root = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  root->addChild(model_leaf(ActivityDataTarget::Completed));
  build(std::move(root));
  // The result is false although the operator changes; the new text and the single event are the
  // evidence.
  EXPECT_FALSE(model->SetValue(wxVariant(wxString("Any of")), model->rootItem(), 0));
  EXPECT_EQ(text(model->rootItem()), "Any of");
  ASSERT_EQ(notifications->events.size(), 1u);
  EXPECT_EQ(notifications->events[0], "changed Any of");
  testing::LogCapture log;
  // Operator texts match by exact case, so "any of" is unknown: it logs an error and keeps the old
  // operator.
  EXPECT_FALSE(model->SetValue(wxVariant(wxString("any of")), model->rootItem(), 0));
  EXPECT_EQ(text(model->rootItem()), "Any of");
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
  const wxDataViewItem leaf = child(model->rootItem(), 0);
  const std::string before = text(leaf);
  EXPECT_FALSE(model->SetValue(wxVariant(wxString("All of")), leaf, 0));
  EXPECT_EQ(text(leaf), before);
  EXPECT_FALSE(model->SetValue(wxVariant(wxString("All of")), model->rootItem(), 1));
  // Still one event: the unknown text, the leaf and the column that does not exist announce
  // nothing.
  EXPECT_EQ(notifications->events.size(), 1u);
}

TEST_F(CriteriaTreeModelTest, SerialsNameLiveNodesOnly) {
  build(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
  const wxDataViewItem a = model->addCriteria(model->rootItem(), model_leaf(ActivityDataTarget::Completed));
  const std::uint32_t serial = model->serialOf(a);
  // Serial 0 is never given to this node and resolves to a null item below, so it can mean "no
  // node".
  EXPECT_NE(serial, 0u);
  EXPECT_EQ(model->serialOf(a), serial);
  EXPECT_NE(model->serialOf(model->rootItem()), serial);
  EXPECT_EQ(model->itemOfSerial(serial), a);
  model->deleteCriteria(a);
  // A serial kept past the deletion resolves to a null item instead of a dangling one.
  EXPECT_FALSE(model->itemOfSerial(serial).IsOk());
  EXPECT_FALSE(model->itemOfSerial(0).IsOk());
}

TEST(DataViewFullWidthChoiceRenderer, SizeRule) {
  // The constructor copies both strings, so the temporary array may end with this statement.
  const wxArrayString choices(2, std::array<wxString, 2>{"All of", "Any of"}.data());
  // Texts measured as 10 pixels a character, 12 high; "M" 10 wide.
  const auto measure = [](const wxString& text) { return wxSize(static_cast<int>(text.length()) * 10, 12); };
  // The widest choice has 6 characters, so 60, plus the 15 passed in, plus 10 for an "M", makes
  // 85.
  EXPECT_EQ(DataViewFullWidthChoiceRenderer::fullWidthSize(choices, "All of", measure, 15), wxSize(60 + 15 + 10, 12));
  const wxString longer = "Completed is true and more";
  // At 26 characters the text needs 260, more than 85, and is taken without the extra 25.
  EXPECT_EQ(DataViewFullWidthChoiceRenderer::fullWidthSize(choices, longer, measure, 15),
            wxSize(static_cast<int>(longer.length()) * 10, 12));
  // "Not" needs only 30, so the width stays at the 85 set by the choices.
  EXPECT_EQ(DataViewFullWidthChoiceRenderer::fullWidthSize(choices, "Not", measure, 15), wxSize(85, 12));
}

} // namespace
} // namespace tvx::ui::wx
