#pragma once

// What the command benchmarks share: a host that records nothing, and the
// network of 250,000 links over 100,000 activities they edit.

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <vector>

namespace tvx::bench {

class BenchCommandHost : public app::CommandHost {
public:
  Project* project() override { return project_; }
  Layout* activeLayout() override { return layout_; }
  ActivitySelection* activeSelection() override { return selection_; }
  void modify() override {}
  void updateAllViews(const app::ProjectViewUpdateHints*) override {}
  int showMessage(const wxString&, const wxString&, long) override { return 0; }
  void enterUpdateModeMenus() override {}
  void leaveUpdateModeMenus() override {}
  void syncActivityCodes(bool) override {}
  void refitPanes() override {}
  void rebuildUserDefinedFields() override {}

  Project* project_ = nullptr;
  Layout* layout_ = nullptr;
  ActivitySelection* selection_ = nullptr;
};

// Activity i links finish to start to i+1 (a chain through all), to i+2
// and, for every second activity, to i+3: no loop.
inline void link_bench_network(Storepoint& storepoint, const std::vector<Activity*>& activities) {
  std::vector<Relationship> links;
  links.reserve(activities.size() * 5 / 2);
  for (std::size_t i = 0; i < activities.size(); ++i) {
    for (std::size_t step : {1u, 2u, 3u}) {
      if ((step != 3 || i % 2 == 0) && i + step < activities.size()) {
        links.emplace_back(activities[i], activities[i + step], RelationshipType::FinishToStart,
                           BaseSpan{0, BaseUnit::Days}, false);
      }
    }
  }
  storepoint.createRelationships(links);
}

} // namespace tvx::bench
