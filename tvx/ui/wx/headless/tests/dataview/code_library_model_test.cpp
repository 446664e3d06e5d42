/*
 * Drives the tree model of activity codes and their values through lookups, renames, structural
 * edits and merges. A notifier writes the model's calls into log as text, so the tests can check
 * which edits were announced and in what order. Each test starts from a new model with the codes
 * Phase (Design, Build) and Area (North) and reaches its items by uuid through codeItem and
 * valueItem. Entries pile up in log during a test until it clears them.
 */
#include "tvx/ui/wx/dataview/code_library_model.hpp"

#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// Records the model's notifications with the names of their items.
class CodeLibraryNotifications final : public wxDataViewModelNotifier {
public:
  // Both pointers are borrowed. The model owns the notifier once it is added, and log has to stay
  // alive as long as the model can still send notifications.
  CodeLibraryNotifications(const CodeLibraryModel* model, std::vector<std::string>* log) : model_(model), log_(log) {}
  bool ItemAdded(const wxDataViewItem& parent, const wxDataViewItem& item) override {
    log_->push_back("added " + name(item) + " under " + name(parent));
    return true;
  }
  bool ItemDeleted(const wxDataViewItem& parent, const wxDataViewItem& item) override {
    log_->push_back("deleted " + name(item) + " under " + name(parent));
    return true;
  }
  bool ItemChanged(const wxDataViewItem& item) override {
    log_->push_back("changed " + name(item));
    return true;
  }
  // Writes one line for the whole batch, such as "added One Two under Stage", so a batch can be
  // told from several single additions.
  bool ItemsAdded(const wxDataViewItem& parent, const wxDataViewItemArray& items) override {
    std::string text = "added";
    for (const auto& item : items) {
      text += " " + name(item);
    }
    log_->push_back(text + " under " + name(parent));
    return true;
  }
  // This call and the next two leave no trace in log, so a test can't tell from it whether they
  // happened.
  bool ItemsDeleted(const wxDataViewItem&, const wxDataViewItemArray&) override { return true; }
  bool ItemsChanged(const wxDataViewItemArray&) override { return true; }
  bool ValueChanged(const wxDataViewItem&, unsigned) override { return true; }
  bool Cleared() override {
    log_->push_back("cleared");
    return true;
  }
  void Resort() override {}

private:
  // Looks the item up in the model when the notification arrives, trying codes before values. An
  // item the model no longer holds becomes "?", which lets a test see whether a deletion was
  // announced before or after the removal; an invalid item stands for the root.
  std::string name(const wxDataViewItem& item) const {
    if (!item.IsOk()) {
      return "root";
    }
    if (const ActivityCode* code = model_->findCode(item)) {
      return code->name();
    }
    const ActivityCodeValue* value = model_->findValue(item);
    return value != nullptr ? value->name() : std::string("?");
  }
  const CodeLibraryModel* model_;
  std::vector<std::string>* log_;
};

class CodeLibraryModelTest : public ::testing::Test {
protected:
  CodeLibraryModelTest() {
    ActivityCode phase("Phase", generate_uuid());
    design = generate_uuid();
    build = generate_uuid();
    phase.addValue(ActivityCodeValue("Design", design));
    phase.addValue(ActivityCodeValue("Build", build, Color{1.0f, 0.0f, 0.0f, 1.0f}));
    ActivityCode area("Area", generate_uuid());
    north = generate_uuid();
    area.addValue(ActivityCodeValue("North", north));
    phaseUuid = phase.uuid();
    areaUuid = area.uuid();
    // Counts are keyed by the pair of code and value uuid. Only Phase's two values get one, with 1
    // and 3 chosen to cover the singular and the plural wording.
    CodeValueUsageCounts usage;
    usage[{phaseUuid, design}] = 1;
    usage[{phaseUuid, build}] = 3;
    model = new CodeLibraryModel({phase, area}, usage, nullptr);
    // Added after construction, so filling the model with its first codes is not logged. The model
    // takes ownership of the notifier.
    model->AddNotifier(new CodeLibraryNotifications(model, &log));
  }
  // Gives up the fixture's reference. This runs before the member log is destroyed, so the
  // notifier never outlives the list it writes to.
  ~CodeLibraryModelTest() override { model->DecRef(); }
  std::string cell(const wxDataViewItem& item, unsigned column) const {
    wxVariant value;
    model->GetValue(value, item, column);
    // Column 0 holds an icon with text and must be unpacked with that type; the other columns are
    // read as strings.
    if (column == 0) {
      wxDataViewIconText text;
      text << value;
      return text.GetText().utf8_string();
    }
    return value.GetString().utf8_string();
  }
  // Judges success by the notification and not by the result of SetValue. The logged name is read
  // back from the model, so a match also proves that the new name was stored. Clear log first: an
  // old entry with the same name would count as success.
  bool rename(const wxDataViewItem& item, const char* name) {
    wxVariant value;
    value << wxDataViewIconText(wxString::FromUTF8(name));
    model->SetValue(value, item, 0);
    return !log.empty() && log.back() == "changed " + std::string(name);
  }
  std::vector<std::string> names(const wxDataViewItem& parent) const {
    wxDataViewItemArray children;
    model->GetChildren(parent, children);
    std::vector<std::string> shown;
    for (const auto& child : children) {
      shown.push_back(cell(child, 0));
    }
    return shown;
  }

  CodeLibraryModel* model = nullptr;
  std::vector<std::string> log;
  boost::uuids::uuid phaseUuid{}, areaUuid{}, design{}, build{}, north{};
};

TEST_F(CodeLibraryModelTest, TreeColumnsAndUsage) {
  // Codes come in the order they were given, not alphabetically.
  EXPECT_EQ(names(wxDataViewItem()), (std::vector<std::string>{"Phase", "Area"}));
  const auto phase = model->codeItem(phaseUuid);
  EXPECT_EQ(names(phase), (std::vector<std::string>{"Design", "Build"})) << "no <none> row";
  EXPECT_TRUE(model->IsContainer(phase));
  EXPECT_FALSE(model->IsContainer(model->valueItem(phaseUuid, design)));
  EXPECT_EQ(model->GetParent(model->valueItem(phaseUuid, build)), phase);
  EXPECT_EQ(cell(phase, 1), "");
  EXPECT_EQ(cell(phase, 2), "");
  EXPECT_EQ(cell(model->valueItem(phaseUuid, design), 2), "1 activity");
  EXPECT_EQ(cell(model->valueItem(phaseUuid, build), 2), "3 activities");
  EXPECT_EQ(cell(model->valueItem(areaUuid, north), 2), "");
  EXPECT_EQ(cell(model->valueItem(phaseUuid, build), 1), color_to_str(Color{1.0f, 0.0f, 0.0f, 1.0f}));
  tvx::testing::LogCapture capture;
  // Column 3 is out of range; asking for its type and reading its cell account for the two
  // expected errors.
  EXPECT_EQ(model->GetColumnType(3), "string");
  EXPECT_EQ(cell(phase, 3), "");
  EXPECT_EQ(capture.texts(LogLevel::error),
            (std::vector<std::string>(2, "Invalid column requested in code library wxDataViewModel")));
}

TEST_F(CodeLibraryModelTest, RenamesAndColours) {
  const auto phase = model->codeItem(phaseUuid);
  const auto designItem = model->valueItem(phaseUuid, design);
  const struct {
    // The cases run in order on the same model, so an accepted rename holds for the later ones. A
    // code can't take its present name or another code's name. A value can't take a sibling's name
    // or the two bracketed names, but Design may become North although Area has a value of that
    // name: value names need to be unique only within their code.
    wxDataViewItem item;
    const char* name;
    bool accepted;
  } cases[] = {
      {phase, "Phase", false}, {phase, "Area", false}, {phase, "", false},         {phase, "Stage", true},
      {designItem, "Build", false}, {designItem, "", false}, {designItem, "<none>", false},
      {designItem, "<unassigned>", false}, {designItem, "North", true},
  };
  for (const auto& c : cases) {
    log.clear();
    EXPECT_EQ(rename(c.item, c.name), c.accepted) << c.name;
    // A refused rename must stay silent, and an accepted one must be announced.
    EXPECT_EQ(log.empty(), !c.accepted) << c.name;
  }
  EXPECT_EQ(cell(phase, 0), "Stage");
  wxVariant red(wxString("rgb(255, 0, 0)"));
  EXPECT_TRUE(model->SetValue(red, designItem, 1));
  EXPECT_EQ(model->findValue(designItem)->color(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  wxVariant bad(wxString("reddish"));
  // Text that can't be read as a colour is refused, and the red set before stays in place.
  EXPECT_FALSE(model->SetValue(bad, designItem, 1));
  EXPECT_TRUE(model->findValue(designItem)->color().has_value());
  wxVariant none(wxString(""));
  EXPECT_TRUE(model->SetValue(none, designItem, 1));
  EXPECT_FALSE(model->findValue(designItem)->color().has_value());
  // The same text that was accepted for a value is refused for a code, since codes take no colour.
  EXPECT_FALSE(model->SetValue(red, phase, 1));
}

TEST_F(CodeLibraryModelTest, StructuralEditsNotifyInOrder) {
  const ActivityCodeValue south("South", generate_uuid());
  EXPECT_TRUE(model->appendValue(areaUuid, south).IsOk());
  EXPECT_FALSE(model->appendValue(areaUuid, ActivityCodeValue("South", generate_uuid())).IsOk());
  EXPECT_FALSE(model->insertValueAfter(areaUuid, north, ActivityCodeValue("<none>", generate_uuid())).IsOk());
  EXPECT_FALSE(model->insertValueAfter(areaUuid, north, ActivityCodeValue("North", generate_uuid())).IsOk());
  const ActivityCodeValue east("East", generate_uuid());
  EXPECT_TRUE(model->insertValueAfter(areaUuid, north, east).IsOk());
  EXPECT_EQ(names(model->codeItem(areaUuid)), (std::vector<std::string>{"North", "East", "South"}));
  // Drops the entries of the insertions, so the long comparison below covers only the moves and
  // what follows them.
  log.clear();
  model->moveValueUp(areaUuid, north);
  model->moveValueDown(areaUuid, south.uuid());
  EXPECT_TRUE(log.empty()) << "first up and last down change nothing";
  // Swaps North and East, announced as two deletions and two additions in the new order. The names
  // can still be resolved at that point, so the values are in the model while their deletion is
  // being reported.
  model->moveValueDown(areaUuid, north);
  EXPECT_EQ(names(model->codeItem(areaUuid)), (std::vector<std::string>{"East", "North", "South"}));
  model->moveCodeDown(phaseUuid);
  EXPECT_EQ(names(wxDataViewItem()), (std::vector<std::string>{"Area", "Phase"}));
  ActivityCode stage("Stage", generate_uuid());
  stage.addValue(ActivityCodeValue("One", generate_uuid()));
  stage.addValue(ActivityCodeValue("Two", generate_uuid()));
  // Stage goes between Area and Phase. The code is announced first, then its two values in one
  // batch, so the parent is known before its children.
  model->insertCodeAfter(areaUuid, stage);
  model->deleteValue(areaUuid, east.uuid());
  model->deleteCode(phaseUuid);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "deleted East under Area", "deleted North under Area", "added East under Area",
                     "added North under Area", "deleted Area under root", "deleted Phase under root",
                     "added Area under root", "added Phase under root", "added Stage under root",
                     "added One Two under Stage", "deleted ? under Area", "deleted ? under root"}))
      << "a deletion is reported once the model no longer holds the code or value";
  EXPECT_EQ(names(wxDataViewItem()), (std::vector<std::string>{"Area", "Stage"}));
  EXPECT_EQ(model->codes().size(), 2u);
}

TEST_F(CodeLibraryModelTest, MergeGivesNewUuidsAndSkipsKnownNames) {
  // The copy has the uuid and name of the model's own Phase. Design is known there and is skipped,
  // while Test is added at the end.
  ActivityCode phaseCopy("Phase", phaseUuid);
  phaseCopy.addValue(ActivityCodeValue("Design", design));
  phaseCopy.addValue(ActivityCodeValue("Test", generate_uuid()));
  ActivityCode colour("Color", generate_uuid());
  const auto red = generate_uuid();
  colour.addValue(ActivityCodeValue("Red", red, Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // Color matches no code in the model, so it is appended as a new code, and both it and its value
  // get new uuids. The colour of the value is kept.
  model->mergeCodes({phaseCopy, colour});
  EXPECT_EQ(names(wxDataViewItem()), (std::vector<std::string>{"Phase", "Area", "Color"}));
  EXPECT_EQ(names(model->codeItem(phaseUuid)), (std::vector<std::string>{"Design", "Build", "Test"}));
  const ActivityCode& merged = model->codes().back();
  EXPECT_NE(merged.uuid(), colour.uuid());
  ASSERT_EQ(merged.values().size(), 1u);
  EXPECT_NE(merged.values().front().uuid(), red) << "a merged value never keeps its uuid";
  EXPECT_EQ(merged.values().front().color(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // Merging the same project's codes again puts no value uuid in two codes.
  model->mergeCodes({phaseCopy});
  std::vector<boost::uuids::uuid> all;
  for (const auto& code : model->codes()) {
    for (const auto& value : code.values()) {
      all.push_back(value.uuid());
    }
  }
  // adjacent_find compares neighbours only, so equal uuids have to be brought together by sorting
  // first.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

} // namespace
} // namespace tvx::ui::wx
