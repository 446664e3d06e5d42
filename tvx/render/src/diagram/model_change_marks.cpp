/*
 * Records change counts when a chart model is built and later compares them with the current ones.
 * The constructor fixes which objects are watched, and retake renews the counts alone. Each
 * question checks the identity of its sources before their counts, as counts of different objects
 * mean nothing to each other.
 */
#include "model_change_marks.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"

namespace tvx::render {

ModelChangeMarks::ModelChangeMarks(const PlatformSpecifics* platform, const Project& project, const Layout& layout)
    : platform_(platform), project_(&project), layout_(&layout), layoutUuid_(layout.getUuid()),
      storepoint_(layout.getStorepoint()) {
  retake();
}

// Reads through the kept pointers, so the project, layout and storepoint must still exist. The
// storepoint itself isn't renewed: after the layout switches to another, sameSources stays false.
void ModelChangeMarks::retake() {
  projectChanges_ = project_->changeCount();
  layoutChanges_ = layout_->changeCountBesidesView();
  mark_ = storepoint_ != nullptr ? storepoint_->changeMark() : Storepoint::ChangeMark{};
  others_.clear();
  for (const auto& held : project_->storepoints()) {
    if (held.get() != storepoint_) {
      others_.emplace_back(held.get(), held->changeCount());
    }
  }
}

bool ModelChangeMarks::sameSources(const PlatformSpecifics* platform, const Project& project,
                                   const Layout& layout) const {
  // The uuid is compared too, since a new layout can lie at an old one's address. Refusing a null
  // storepoint lets onlyActivitiesChanged dereference it.
  return platform == platform_ && &project == project_ && &layout == layout_ && layout.getUuid() == layoutUuid_ &&
         layout.getStorepoint() == storepoint_ && storepoint_ != nullptr;
}

bool ModelChangeMarks::onlyActivitiesChanged(const PlatformSpecifics* platform, const Project& project,
                                             const Layout& layout) const {
  if (!sameSources(platform, project, layout)) {
    return false;
  }
  if (project.changeCount() != projectChanges_ || layout.changeCountBesidesView() != layoutChanges_ ||
      !storepoint_->onlyActivitiesChangedSince(mark_)) {
    return false;
  }
  return othersUnchanged(project);
}

bool ModelChangeMarks::unchangedButLayoutChanges(const PlatformSpecifics* platform, const Project& project,
                                                 const Layout& layout, std::uint32_t layoutChanges) const {
  // With 7 recorded and 2 changes expected, a count of 9 passes and 10 doesn't.
  if (!sameSources(platform, project, layout) || layout.changeCountBesidesView() - layoutChanges != layoutChanges_) {
    return false;
  }
  return storepointsUnchanged(project);
}

bool ModelChangeMarks::storepointsUnchanged(const Project& project) const {
  if (&project != project_ || project.changeCount() != projectChanges_ ||
      (storepoint_ != nullptr && storepoint_->changeMark() != mark_)) {
    return false;
  }
  return othersUnchanged(project);
}

bool ModelChangeMarks::othersUnchanged(const Project& project) const {
  std::size_t other = 0;
  for (const auto& held : project.storepoints()) {
    if (held.get() == storepoint_) {
      continue;
    }
    // Both lists are walked in step, so a reordered storepoint counts as a change.
    if (other >= others_.size() || others_[other].first != held.get() ||
        others_[other].second != held->changeCount()) {
      return false;
    }
    ++other;
  }
  return other == others_.size();
}

} // namespace tvx::render
