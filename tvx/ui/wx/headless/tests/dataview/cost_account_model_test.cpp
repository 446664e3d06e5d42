/*
 * Checks a tree model of cost accounts against the roll-ups computed by the accounts themselves.
 * The fixture stores a four-account tree and five activities in a storepoint, builds the model
 * from both, and attaches a notifier that logs changes as text. Tests find accounts by uuid, turn
 * them into items, then read cells, rename, add or remove, and compare the results with the log.
 * Edits stay in the model's tree, while the amounts come from the storepoint's activities.
 */
#include "tvx/ui/wx/dataview/cost_account_model.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// Records the model's notifications as texts, in order.
class CostAccountNotifications final : public wxDataViewModelNotifier {
public:
  // The log is borrowed, so the vector has to outlive the notifier.
  explicit CostAccountNotifications(std::vector<std::string>* log) : log_(log) {}
  bool ItemAdded(const wxDataViewItem& parent, const wxDataViewItem& item) override {
    log_->push_back("added " + name(item) + " under " + name(parent));
    return true;
  }
  // Only the parent is named, because the deleted item's account may already be gone from the
  // tree.
  bool ItemDeleted(const wxDataViewItem& parent, const wxDataViewItem&) override {
    log_->push_back("deleted under " + name(parent));
    return true;
  }
  bool ItemChanged(const wxDataViewItem& item) override {
    log_->push_back("changed " + name(item));
    return true;
  }
  // Batch notifications leave no entry, so a model that sent these instead of the single ones
  // would fail the log comparisons.
  bool ItemsAdded(const wxDataViewItem&, const wxDataViewItemArray&) override { return true; }
  bool ItemsDeleted(const wxDataViewItem&, const wxDataViewItemArray&) override { return true; }
  bool ItemsChanged(const wxDataViewItemArray&) override { return true; }
  bool ValueChanged(const wxDataViewItem&, unsigned) override { return true; }
  bool Cleared() override { return true; }
  void Resort() override {}

private:
  // Gives "(null)" for an item without an account, such as the invisible top, instead of
  // dereferencing a null pointer.
  static std::string name(const wxDataViewItem& item) {
    const CostAccount* account = CostAccountModel::accountOf(item);
    return account != nullptr ? account->name() : std::string("(null)");
  }
  std::vector<std::string>* log_;
};

// Total > (Labour > Site, Plant); activities with budgets in Labour, Site
// and Plant, one with a cost-to-date override, one in no account.
class CostAccountModelTest : public ::testing::Test {
protected:
  CostAccountModelTest() {
    storepoint = project.createStorepoint("Current", true);
    CostAccount root("Total", uuid_of_account(1));
    CostAccount labour("Labour", uuid_of_account(2));
    // Site has to be attached before Labour is moved into the root; afterwards the local labour is
    // a moved-from object.
    labour.addChild(CostAccount("Site", uuid_of_account(3)));
    root.addChild(std::move(labour));
    root.addChild(CostAccount("Plant", uuid_of_account(4)));
    storepoint->setCostAccounts(root);
    // Amounts are thousandths of the displayed unit: 100000 reads as $100.00.
    add("A1", 2, 100000, 30000);
    add("A2", 3, 50000, 0);
    add("A3", 3, 25000, 5000);
    add("A4", 4, 7000, 0);
    // No account 9 exists in the tree, so this large budget would stand out in any total that
    // wrongly included it.
    add("A5", 9, 999000, 0);
    model = new CostAccountModel(storepoint->costAccounts(), storepoint,
                                 CostToDateCalculation::AtCompletionPercentComplete);
    // The model takes ownership of the notifier and deletes it with itself.
    model->AddNotifier(new CostAccountNotifications(&notifications));
  }
  // The model is reference counted, so it is released with DecRef rather than deleted. This body
  // runs before the members are destroyed, so the storepoint and the log still exist while the
  // model goes.
  ~CostAccountModelTest() override { model->DecRef(); }
  static boost::uuids::uuid uuid_of_account(unsigned char n) { return tvx::testing::uuid_ending(n); }
  // A costToDate of 0 means that no cost is set explicitly on the activity, not that a cost of
  // zero is stored.
  void add(const char* id, unsigned char account, std::int64_t budget, std::int64_t costToDate) {
    Activity* activity = storepoint->createActivity(Activity(id, storepoint));
    activity->setCostAccount(uuid_of_account(account));
    activity->setBudgetedCost(currency_t{budget});
    if (costToDate != 0) {
      activity->setCostToDate(currency_t{costToDate}, true);
    }
  }
  // Looks the account up again on each call, so no item is kept across edits. Column 0 holds an
  // icon with text and has to be unpacked; the other columns hold plain strings. The account must
  // exist in the model.
  wxString text(const boost::uuids::uuid& account, unsigned column) const {
    wxVariant value;
    model->GetValue(value, CostAccountModel::itemOf(model->find(account)), column);
    return column == 0 ? [&] {
      wxDataViewIconText iconText;
      iconText << value;
      return iconText.GetText();
    }()
                       : value.GetString();
  }

  Project project;
  Storepoint* storepoint = nullptr;
  CostAccountModel* model = nullptr;
  std::vector<std::string> notifications;
};

TEST_F(CostAccountModelTest, MoneyColumnsMatchTheTreeRollUps) {
  const auto mode = CostToDateCalculation::AtCompletionPercentComplete;
  for (const unsigned char n : {1, 2, 3, 4}) {
    const CostAccount& account = *storepoint->costAccounts().find(uuid_of_account(n));
    SCOPED_TRACE(account.name());
    // The order matters: entry column - 1 is the expected value of that column, so a new money
    // column needs its entry at the matching place.
    const currency_t expected[] = {
        account.directBudget(*storepoint),
        account.budgetedCost(*storepoint),
        account.directCostToDate(*storepoint, mode),
        account.costToDate(*storepoint, mode),
        account.directCostToComplete(*storepoint, mode),
        account.costToComplete(*storepoint, mode),
        account.directBudget(*storepoint) - account.directCostToDate(*storepoint, mode),
        account.remainingBudget(*storepoint, mode),
    };
    for (unsigned column = 1; column <= 8; ++column) {
      EXPECT_EQ(text(account.uuid(), column), wxString::FromUTF8(currency_to_str(expected[column - 1]))) << column;
    }
  }
  // Labour's own 100000 plus Site's 50000 and 25000 make 175000.
  EXPECT_EQ(text(uuid_of_account(2), 2), "$175.00") << "Labour with Site";
  // 175000 plus Plant's 7000 makes 182000; A5's 999000 is left out.
  EXPECT_EQ(text(uuid_of_account(1), 2), "$182.00") << "the activity outside the tree counts nowhere";
  // 30000 on A1 plus 5000 on A3, which sits one level down in Site.
  EXPECT_EQ(text(uuid_of_account(2), 4), "$35.00");
  EXPECT_EQ(text(uuid_of_account(1), 0), "Total");
}

TEST_F(CostAccountModelTest, TreeShapeAndParents) {
  wxDataViewItemArray top;
  // The null item stands for the invisible top, whose one child is the root account.
  EXPECT_EQ(model->GetChildren(wxDataViewItem(), top), 1u);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(CostAccountModel::accountOf(top[0])->name(), "Total");
  EXPECT_TRUE(model->IsContainer(wxDataViewItem()));
  EXPECT_TRUE(model->IsContainer(top[0]));
  const wxDataViewItem site = CostAccountModel::itemOf(model->find(uuid_of_account(3)));
  EXPECT_FALSE(model->IsContainer(site));
  // Without this, wxWidgets shows a container's value in the first column only, and parent
  // accounts would lose their money cells.
  EXPECT_TRUE(model->HasContainerColumns(top[0]));
  EXPECT_EQ(CostAccountModel::accountOf(model->GetParent(site))->name(), "Labour");
  EXPECT_FALSE(model->GetParent(top[0]).IsOk());
  EXPECT_EQ(model->GetColumnCount(), 9u);
  EXPECT_EQ(model->GetColumnType(0), "wxDataViewIconText");
  EXPECT_EQ(model->GetColumnType(8), "string");
  // Columns run from 0 to 8. Both reads of column 9 below log one error each, hence the two equal
  // texts.
  tvx::testing::LogCapture log;
  EXPECT_EQ(model->GetColumnType(9), "string");
  EXPECT_EQ(text(uuid_of_account(1), 9), "");
  EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>(2, "Invalid column requested in cost account wxDataViewModel")));
}

TEST_F(CostAccountModelTest, RenameRefusesAnEmptyName) {
  const wxDataViewItem plant = CostAccountModel::itemOf(model->find(uuid_of_account(4)));
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {{"Machines", "Machines"}, {"", "Machines"}, {"   ", "Machines"}, {"Labour", "Labour"}};
  // The cases build on each other: a refused text leaves the name set by the case before it. A
  // name already used by another account is accepted.
  for (const auto& c : cases) {
    wxVariant value;
    value << wxDataViewIconText(c.typed);
    // SetValue returns false even when the rename succeeds, so the name and the notification are
    // what show the outcome.
    EXPECT_FALSE(model->SetValue(value, plant, 0));
    EXPECT_EQ(model->find(uuid_of_account(4))->name(), c.name) << c.typed;
  }
  wxVariant money("$1.00");
  EXPECT_FALSE(model->SetValue(money, plant, 1));
  // Each of the four edits of column 0 notifies, including the two refused ones; the attempt on
  // the money column does not.
  EXPECT_EQ(notifications, (std::vector<std::string>{"changed Machines", "changed Machines", "changed Machines",
                                                     "changed Labour"}));
  EXPECT_EQ(storepoint->costAccounts().find(uuid_of_account(4))->name(), "Plant") << "the storepoint keeps its tree";
}

TEST_F(CostAccountModelTest, AddAndRemoveRollUpAgain) {
  const wxDataViewItem added = model->addCostAccount(uuid_of_account(3), CostAccount("Deep", uuid_of_account(5)));
  ASSERT_TRUE(added.IsOk());
  EXPECT_TRUE(model->IsContainer(CostAccountModel::itemOf(model->find(uuid_of_account(3)))));
  EXPECT_EQ(CostAccountModel::accountOf(model->GetParent(added))->name(), "Site");
  // An unknown parent gives a null item and adds no notification.
  EXPECT_FALSE(model->addCostAccount(uuid_of_account(77), CostAccount("Lost")).IsOk());
  EXPECT_TRUE(model->addCostAccount(uuid_of_account(2), CostAccount("Yard", uuid_of_account(6))).IsOk());
  // The list starts with the account itself and goes depth first: Deep, below Site, comes before
  // Yard, Site's sibling.
  EXPECT_EQ(model->descendantUuids(uuid_of_account(2)),
            (std::vector<boost::uuids::uuid>{uuid_of_account(2), uuid_of_account(3), uuid_of_account(5),
                                             uuid_of_account(6)}));
  // Removal returns the same uuids in the same order, although the accounts are gone from the tree
  // by then.
  EXPECT_EQ(model->removeCostAccount(uuid_of_account(2)),
            (std::vector<boost::uuids::uuid>{uuid_of_account(2), uuid_of_account(3), uuid_of_account(5),
                                             uuid_of_account(6)}));
  EXPECT_EQ(model->find(uuid_of_account(3)), nullptr);
  // Only A4's 7000 is left; A1, A2 and A3 still exist in the storepoint but their accounts are out
  // of the tree.
  EXPECT_EQ(text(uuid_of_account(1), 2), "$7.00") << "Labour's subtree no longer counts";
  EXPECT_TRUE(model->removeCostAccount(uuid_of_account(1)).empty()) << "the root stays";
  // Site was a leaf: it goes and comes back as a container before its
  // child is added; Labour takes a child plainly.
  EXPECT_EQ(notifications,
            (std::vector<std::string>{"deleted under Labour", "added Site under Labour", "added Deep under Site",
                                      "added Yard under Labour", "deleted under Total"}));
  // Comes last because it takes the tree out of the model.
  const CostAccount taken = model->takeRoot();
  EXPECT_EQ(taken.children().size(), 1u);
  EXPECT_EQ(taken.children().front().name(), "Plant");
}

} // namespace
} // namespace tvx::ui::wx
