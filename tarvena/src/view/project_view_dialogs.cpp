#include "tvx/app/view/project_view_dialogs.hpp"

#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/project_info.hpp"

#include <wx/defs.h>

#include <charconv>
#include <limits>
#include <string_view>

namespace tvx::app {
namespace {

void log_missing_dialog(std::string_view name) { TVX_LOG_WARN("The {} dialog is not available", name); }

// Until the format dialogs arrive: remembers the page and answers cancel.
class LeastFormatWindow final : public FormatWindow {
public:
  void synchronize() override {}
  void selectPage(FormatPage page) override { page_ = page; }
  int showModal() override {
    log_missing_dialog("Format");
    return wxID_CANCEL;
  }

private:
  FormatPage page_ = FormatPage::Timescale;
};

} // namespace

ProjectViewDialogs default_project_view_dialogs() {
  ProjectViewDialogs dialogs;
  dialogs.paste = [](wxWindow*) -> std::optional<PasteSettings> {
    log_missing_dialog("Paste");
    return std::nullopt;
  };
  dialogs.renumber = [](wxWindow*, const Storepoint&, const std::vector<boost::uuids::uuid>&,
                        const std::string&) -> std::optional<RenumberSettings> {
    log_missing_dialog("Renumber Activities");
    return std::nullopt;
  };
  dialogs.findActivity = [](wxWindow*, Storepoint&) -> Activity* {
    log_missing_dialog("Find Activity");
    return nullptr;
  };
  dialogs.projectInfo = [](wxWindow* parent, Project& project, Layout& layout) -> std::optional<ProjectInfoValues> {
    ui::wx::ProjectInfo dialog(&project, &layout, parent, ui::wx::ProjectInfo::dialogId, "Project Info",
                               wxDefaultPosition, wxSize(233, 123));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return dialog.values();
  };
  dialogs.pageLayout = [](wxWindow*, Layout&, PageSettings&) {
    log_missing_dialog("Page Layout");
    return false;
  };
  dialogs.calendars = [](wxWindow*, Storepoint&) {
    log_missing_dialog("Calendar Creator");
    return false;
  };
  dialogs.costAccounts = [](wxWindow*, Project&, Layout&) -> std::optional<CostAccountEdit> {
    log_missing_dialog("Cost Accounts");
    return std::nullopt;
  };
  dialogs.codeLibrary = [](wxWindow*, Layout&, Timescaling*, SpellCheckHooks) -> std::optional<CodeLibraryEdit> {
    log_missing_dialog("Code Library");
    return std::nullopt;
  };
  dialogs.resourceLibrary = [](wxWindow*, Layout&) -> std::optional<ResourceLibraryEdit> {
    log_missing_dialog("Resource Library");
    return std::nullopt;
  };
  dialogs.userDefinedFields = [](wxWindow*, const Storepoint&) -> std::optional<UserDefinedFieldLibrary> {
    log_missing_dialog("User Defined Fields");
    return std::nullopt;
  };
  dialogs.formatWindow = [](wxWindow*) -> std::unique_ptr<FormatWindow> {
    return std::make_unique<LeastFormatWindow>();
  };
  dialogs.findReplace = [](wxWindow*) { log_missing_dialog("Find/Replace"); };
  return dialogs;
}

ActivityIdRemap renumber_id_map(const std::vector<boost::uuids::uuid>& order, const RenumberSettings& settings) {
  ActivityIdRemap map;
  if (settings.increment < 1) {
    return map;
  }
  const std::string_view base = settings.baseId;
  std::size_t digits_at = base.size();
  while (digits_at > 0 && base[digits_at - 1] >= '0' && base[digits_at - 1] <= '9') {
    --digits_at;
  }
  const std::string prefix(base.substr(0, digits_at));
  const std::string_view digits = base.substr(digits_at);
  std::uint64_t first = static_cast<std::uint64_t>(settings.increment);
  if (!digits.empty()) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), first);
    if (error != std::errc() || end != digits.data() + digits.size()) {
      return map;
    }
  }
  const auto step = static_cast<std::uint64_t>(settings.increment);
  constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
  if (!order.empty() && (first > largest || (order.size() - 1) > (largest - first) / step)) {
    return map;
  }
  std::uint64_t number = first;
  for (const boost::uuids::uuid& uuid : order) {
    std::string text = std::to_string(number);
    if (text.size() < digits.size()) {
      text.insert(0, digits.size() - text.size(), '0');
    }
    map.emplace(uuid, prefix + text);
    number += step;
  }
  return map;
}

} // namespace tvx::app
