#pragma once

// The window-free rules of the XER export dialog: the preset of its link
// check box and the options its controls give.

#include "tvx/convert/xer/xer_export.hpp"

#include <cstdint>
#include <string>

namespace tvx {
class Storepoint;
}

namespace tvx::ui::wx {

// True unless an unstarted activity's remaining and original durations
// differ (count or unit); one pass, stopping at the first difference.
bool xer_link_durations_preset(const Storepoint& storepoint);

// The choices of the dialog, as its controls hold them.
struct XerExportChoices {
  std::string projectName; // UTF-8
  std::string shortName;   // UTF-8
  int wbsChoice = 0;       // 0 "WBS Level" codes, 1 displayed codes, 2 no WBS
  bool lumpSumCostAccounts = false;
  bool physicalPercentComplete = false;
  bool linkDurations = true;
};

XerExportOptions xer_export_options(const XerExportChoices& choices);

} // namespace tvx::ui::wx
