#pragma once

// The layouts of files before 5.1: one "layout" element describes a Gantt
// chart and a network diagram at once and carries the scheduling options of
// the storepoint it shows. Each element becomes a Gantt layout and, when it
// shows signs of network use, a network layout; the scheduling options move
// onto the storepoints.

#include "tvx/core/project/file_version.hpp"
#include "tvx/core/storepoint/scheduling_options.hpp"

#include <boost/uuid/uuid.hpp>

#include <unordered_map>
#include <vector>

#include <boost/functional/hash.hpp>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Project;
class Storepoint;

// The first storepoint named exactly "Planned" or "Baseline"; otherwise the
// one created first (the first of equal ones). Nil without storepoints.
boost::uuids::uuid legacy_baseline_storepoint(const Project& project);

// Converts the "layout" elements of one file, in order, then settles the
// names and scheduling options (finish). The project's layouts were cleared
// before. Numbers that do not convert throw attribute_conversion_error.
class LegacyLayoutConversion {
public:
  LegacyLayoutConversion(Project& project, FileFormatVersion version);

  void convert(const tinyxml2::XMLElement& element);
  void finish();

private:
  Project& project_;
  FileFormatVersion version_;
  Storepoint* newest_ = nullptr;
  Storepoint* baseline_ = nullptr;
  SchedulingOptions projectOptions_;
  std::unordered_map<const Storepoint*, std::vector<SchedulingOptions>> storepointOptions_;
};

} // namespace tvx
