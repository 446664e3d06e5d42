// The program's menu: a pop-up over the start page's margin.

#include "tvx/app/main_tarvena_frame.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/developer_menu_blocks.hpp"
#include "tvx/app/menu/menu_rows.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

// Rows are appended in the order written here, so moving one moves its menu entry.
constexpr MenuRow main_file_rows[] = {
    menu_item(cmd::FileNew),
    menu_item(cmd::FileOpen),
    menu_separator,
    menu_item(cmd::FileExit),
};

constexpr MenuRow main_help_rows[] = {
    menu_item(cmd::HelpContents),
    menu_item(cmd::HelpShowSamples),
    menu_item(cmd::HelpCheckForUpdates),
    menu_item(cmd::HelpChangelog),
    menu_item(cmd::HelpContactSupport),
    menu_item(cmd::HelpSendFeedback),
    menu_item(cmd::HelpShowAutoSaves),
    menu_item(cmd::HelpWebsite),
    menu_item(cmd::HelpAbout),
    menu_item(cmd::HelpAdditionalLicenses),
    menu_separator,
    menu_item(cmd::HelpRestoreDefaults),
};

constexpr MenuRow main_developer_head_rows[] = {
    menu_item(cmd::DevShowLog),
    menu_separator,
};

// SubmenuBegin and menu_submenu_end must stay paired: the renderer items between them belong to
// the nested menu. MainSubmenu is also the id of the Import entry, so it cannot tell the two
// submenus apart.
constexpr MenuRow main_developer_tail_rows[] = {
    menu_item(cmd::DevMassExportToXer),
    MenuRow{cmd::MainSubmenu, MenuRowKind::SubmenuBegin, "&Renderer"},
    menu_item(cmd::DevRendererLegacy),
    menu_item(cmd::DevRendererImmediateCairo),
    menu_item(cmd::DevRendererImmediateNanovg),
    menu_submenu_end,
};

// Joins three row tables into one menu and then sets the check marks from the settings.
std::unique_ptr<wxMenu> build_developer_menu(const MainTarvenaFrame::MainMenuSettings& settings) {
  auto developer = std::make_unique<wxMenu>();
  append_menu_rows(developer.get(), main_developer_head_rows);
  append_menu_rows(developer.get(), developer_crash_rows);
  append_menu_rows(developer.get(), main_developer_tail_rows);
  // Check needs an item that already exists, so it has to follow the appending. This item is in
  // neither table above and must come from developer_crash_rows.
  developer->Check(cmd::DevBtrieveAvailable, settings.btrieveAvailable);
  const std::string& type = settings.rendererType;
  const std::string& rasterizer = settings.rasterizer;
  // The legacy renderer is chosen by type alone, while the immediate one also needs its
  // rasterizer: "immediate" with "cairo" marks the Cairo item. A pair that matches none of the
  // three tests sets no mark here.
  if (type == "legacy") {
    developer->Check(cmd::DevRendererLegacy, true);
  }
  if (type == "immediate" && rasterizer == "cairo") {
    developer->Check(cmd::DevRendererImmediateCairo, true);
  }
  if (type == "immediate" && rasterizer == "nanovg") {
    developer->Check(cmd::DevRendererImmediateNanovg, true);
  }
  return developer;
}

} // namespace

// Takes a snapshot with its own copies of the strings, so a menu can be built from it without
// reading the configuration again.
MainTarvenaFrame::MainMenuSettings MainTarvenaFrame::mainMenuSettingsNow() {
  MainMenuSettings settings;
  settings.developerTools = get_config_or(config_keys::ui_developer_tools_enable);
  settings.btrieveAvailable = get_config_or(config_keys::btrieve_available);
  settings.rendererType = std::string(get_config_or(config_keys::renderer_type));
  settings.rasterizer = std::string(get_config_or(config_keys::renderer_immediate_rasterizer));
  return settings;
}

// Builds from the given settings alone, which lets a caller get a menu for chosen values. The
// submenus are raw pointers because wxWidgets menus own what is appended to them: AppendSubMenu
// passes each to root, which deletes it along with itself.
std::unique_ptr<wxMenu> MainTarvenaFrame::buildMainMenu(const MainMenuSettings& settings) {
  auto root = std::make_unique<wxMenu>();

  auto* file = append_menu_rows(new wxMenu, main_file_rows);

  auto* tools = new wxMenu;
  // release gives the import menu to tools; keeping the unique_ptr as owner would delete it twice.
  tools->Append(cmd::MainSubmenu, "&Import", buildImportMenu().release());

  auto* help = append_menu_rows(new wxMenu, main_help_rows);

  root->AppendSubMenu(file, "&File");
  root->AppendSubMenu(tools, "&Tools");
  // With developer tools off the whole submenu is left out, not greyed.
  if (settings.developerTools) {
    root->AppendSubMenu(build_developer_menu(settings).release(), "&DEVELOPER TOOLS");
  }
  root->AppendSubMenu(help, "&Help");
  return root;
}

std::unique_ptr<wxMenu> MainTarvenaFrame::buildMainMenu() { return buildMainMenu(mainMenuSettingsNow()); }

// Builds the menu on first use from the stored mainMenuSettings_, not from a fresh snapshot, and
// keeps it. The frame remains the owner, so callers must not delete the pointer.
wxMenu* MainTarvenaFrame::mainMenu() {
  if (mainMenu_ == nullptr) {
    mainMenu_ = buildMainMenu(mainMenuSettings_);
  }
  return mainMenu_.get();
}

} // namespace tvx::app
