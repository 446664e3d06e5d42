#pragma once

// The pending state of the "Manage Layouts" dialog, window-free: layouts
// to delete, renames, new layouts and the filters imported layouts need.
// The project is never changed; the caller applies the state after OK.

#include <boost/uuid/uuid.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class Filter;
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

struct PendingLayoutRename {
  std::string name;
  const Layout* layout = nullptr;
};

enum class LayoutRenameResult : std::uint8_t {
  Refused,   // empty name: the bell
  Unchanged, // the layout's own name
  Taken,     // another layout has it
  Renamed,
};

class LayoutManagerState {
public:
  explicit LayoutManagerState(Project& project);
  ~LayoutManagerState();
  LayoutManagerState(const LayoutManagerState&) = delete;
  LayoutManagerState& operator=(const LayoutManagerState&) = delete;

  Project& project() const { return *project_; }

  // The project's layouts not deleted, then the new ones, sorted by shown
  // name: stable, ASCII letters compared without case, bytes as signed
  // (the bytes of non-ASCII characters before all ASCII), a prefix first.
  std::vector<Layout*> listedLayouts() const;
  // The pending name, else the layout's own.
  std::string shownName(const Layout& layout) const;
  bool isNew(const Layout& layout) const;

  // Taken names for a layout made in the dialog: the project's layout
  // names (those deleted or renamed included), the new layouts' names and
  // the pending names.
  bool isNameTaken(std::string_view name) const;
  // The new layouts' names followed by the pending names.
  std::vector<std::string> reservedNames() const;

  LayoutRenameResult rename(Layout& layout, std::string_view name);
  // A new layout is destroyed; a project layout loses its pending rename
  // and is listed for deletion.
  void remove(Layout& layout);
  // Takes the layout as a new one; returns it.
  Layout* addNew(std::unique_ptr<Layout> layout);

  // The filter of the open project or of the new filters that is the same
  // filter (same name, UUID and criteria), else a copy appended to the new
  // filters; null stays null.
  const Filter* resolveFilter(const Filter* source);
  // A copy of a layout of another project, rebound to the open project:
  // its current storepoint (the first as baseline), comparisons with its
  // own storepoint dropped, code options moved to the codes of the same
  // UUID or name, filters resolved, and a free name. The source project
  // may be destroyed afterwards.
  std::unique_ptr<Layout> importCopy(Layout& source);

  const std::vector<const Layout*>& deletedLayouts() const { return deleted_; }
  const std::vector<PendingLayoutRename>& pendingRenames() const { return renames_; }
  const std::vector<std::unique_ptr<Layout>>& newLayouts() const { return newLayouts_; }
  const std::vector<std::unique_ptr<Filter>>& newFilters() const { return newFilters_; }
  // Moved out by the caller after OK.
  std::vector<std::unique_ptr<Layout>> takeNewLayouts();
  std::vector<std::unique_ptr<Filter>> takeNewFilters();

private:
  Project* project_;
  std::vector<const Layout*> deleted_;
  std::vector<PendingLayoutRename> renames_;
  std::vector<std::unique_ptr<Layout>> newLayouts_;
  std::vector<std::unique_ptr<Filter>> newFilters_;
};

// Whether a shown name sorts before another in the manager's list.
bool layout_manager_name_less(std::string_view a, std::string_view b);

} // namespace tvx::ui::wx
