#pragma once

// What a chart model was built from and the change points at the build:
// the platform, project and layout, the layout's storepoint by its change
// mark and every other storepoint and the project and layout by their
// change counts (the layout's without its revealed activities, as an update
// compares its rows with the tree it is given, which shows those, and
// without its zoom, which no model shows). A
// model's update asks whether only activities of the layout's storepoint
// changed since; when it did and brought the model up to date, the marks
// are taken again. Internal to the chart models.

#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::render {

class PlatformSpecifics;

class ModelChangeMarks {
public:
  ModelChangeMarks(const PlatformSpecifics* platform, const Project& project, const Layout& layout);

  // The marks taken again, once the model shows the project as it is now.
  void retake();
  // Whether the platform, project and layout are those of the build and
  // nothing but the activities of the layout's storepoint changed since.
  bool onlyActivitiesChanged(const PlatformSpecifics* platform, const Project& project, const Layout& layout) const;
  // Whether the project is that of the build and neither it (its settings
  // and lists) nor any of its storepoints changed since; the layout and
  // the platform may have.
  bool storepointsUnchanged(const Project& project) const;
  // Whether the platform, project and layout are those of the build and
  // nothing changed since but `layoutChanges` changes of the layout (among
  // those changeCountBesidesView counts).
  bool unchangedButLayoutChanges(const PlatformSpecifics* platform, const Project& project, const Layout& layout,
                                 std::uint32_t layoutChanges) const;

  // The layout's storepoint (null without one: then always a whole build).
  const Storepoint* storepoint() const { return storepoint_; }
  const Storepoint::ChangeMark& mark() const { return mark_; }

private:
  bool sameSources(const PlatformSpecifics* platform, const Project& project, const Layout& layout) const;
  // Whether the storepoints besides the layout's are those of the build
  // with the change counts they had.
  bool othersUnchanged(const Project& project) const;

  const PlatformSpecifics* platform_;
  const Project* project_;
  const Layout* layout_;
  boost::uuids::uuid layoutUuid_;
  const Storepoint* storepoint_;
  std::uint32_t projectChanges_ = 0;
  std::uint32_t layoutChanges_ = 0;
  Storepoint::ChangeMark mark_;
  std::vector<std::pair<const Storepoint*, std::uint32_t>> others_;
};

} // namespace tvx::render
