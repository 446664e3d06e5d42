/*
 * Checks how a file path leads to a loader and how storepoints of one project are added to
 * another. The fixture holds both projects, and the plan tests hand storepoints of the source to
 * add_imported_storepoints and examine what it returns. New uuids, parent links and creation times
 * are what an import has to settle.
 */
#include "tvx/ui/wx/dialogs/storepoint_import_plan.hpp"

#include "tvx/convert/import/import_formats.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;
using boost::posix_time::microseconds;
using boost::posix_time::ptime;

// The letter case of the extension is ignored, and a dot in a directory name does not count:
// "dir.x/plan.XER" goes by "XER". An extension that fits nothing gives neither a project file nor
// a format.
TEST(StorepointImportLoaderTest, ProjectFilesAndTheImportFormatsByTheLastExtension) {
  // Any other file goes by the import table's extensions.
  const std::pair<const char*, std::optional<ImportKind>> formats[] = {
      {"dir.x/plan.XER", ImportKind::Xer},
      {"plan.xls", ImportKind::Excel},
      {"plan.docx", std::nullopt},
  };
  for (const auto& [path, kind] : formats) {
    const StorepointImportLoader loader = storepoint_import_loader(path);
    EXPECT_FALSE(loader.projectFile) << path;
    // A null format is turned into nullopt, so that "no loader" can stand in the same table as the
    // kinds.
    EXPECT_EQ(loader.format != nullptr ? std::optional<ImportKind>(loader.format->kind) : std::nullopt, kind) << path;
  }
  for (const char* path : {"plan.tqd", "dir/plan.TQD"}) {
    const StorepointImportLoader loader = storepoint_import_loader(path);
    EXPECT_TRUE(loader.projectFile) << path;
    EXPECT_EQ(loader.format, nullptr) << path;
  }
}

// The open project holds "Open" created at noon; the file holds a parent
// "A", its child "B" and "C" linked to the open project's storepoint.
class StorepointImportPlanTest : public ::testing::Test {
protected:
  StorepointImportPlanTest() {
    open = target.createStorepoint("Open", true);
    open->setCreationTime(noon);
    a = source.createStorepoint("A", true);
    a->setCreationTime(noon);
    b = source.createStorepoint("B", true);
    // One microsecond before A, so that A, once moved back from Open's noon, lands exactly on this
    // time.
    b->setCreationTime(noon - microseconds(1));
    b->setParentUuid(a->getUuid());
    c = source.createStorepoint("C", true);
    c->setCreationTime(ptime(date(2024, 1, 2)));
    // This parent is not among the imported storepoints, so the import is expected to leave the
    // new one without a parent.
    c->setParentUuid(open->getUuid());
  }
  const ptime noon{date(2024, 1, 1), boost::posix_time::hours(12)};
  Project target;
  Project source;
  Storepoint* open = nullptr;
  Storepoint* a = nullptr;
  Storepoint* b = nullptr;
  Storepoint* c = nullptr;
};

TEST_F(StorepointImportPlanTest, NewUuidsParentsWithinTheFileAndShiftedTimes) {
  // Kept before the call, so that the comparison does not rest on the state of the source objects
  // after the import.
  const boost::uuids::uuid oldA = a->getUuid();
  const boost::uuids::uuid oldB = b->getUuid();
  // Chosen in another order: added in the file's.
  const std::vector<Storepoint*> added = add_imported_storepoints(target, source, {c, b, a});
  ASSERT_EQ(added.size(), 3u);
  ASSERT_EQ(target.storepoints().size(), 4u);
  EXPECT_EQ(added[0]->getName(), "A");
  EXPECT_EQ(added[1]->getName(), "B");
  EXPECT_EQ(added[2]->getName(), "C");
  EXPECT_NE(added[0]->getUuid(), oldA);
  EXPECT_NE(added[1]->getUuid(), oldB);
  EXPECT_EQ(added[1]->getParentUuid(), added[0]->getUuid());
  EXPECT_TRUE(added[2]->getParentUuid().is_nil());
  EXPECT_EQ(added[0]->getProject(), &target);
  // A meets Open's noon, B then meets A's shifted time: both move on.
  EXPECT_EQ(added[0]->getCreationTime(), noon - microseconds(1));
  EXPECT_EQ(added[1]->getCreationTime(), noon - microseconds(2));
  EXPECT_EQ(added[2]->getCreationTime(), ptime(date(2024, 1, 2)));
}

// Two unset times compare equal, and an unset time less a microsecond is still unset. Stepping
// back until the time is free would therefore never end unless special values are left out.
TEST_F(StorepointImportPlanTest, SpecialCreationTimesNeverShiftAndTheWalkEnds) {
  open->setCreationTime(ptime());
  a->setCreationTime(ptime());
  const std::vector<Storepoint*> added = add_imported_storepoints(target, source, {a});
  ASSERT_EQ(added.size(), 1u);
  EXPECT_TRUE(added[0]->getCreationTime().is_not_a_date_time());
  EXPECT_TRUE(added[0]->getParentUuid().is_nil());
}

} // namespace
} // namespace tvx::ui::wx
