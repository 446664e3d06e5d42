// The program's menu: a pop-up over the start page's margin.

#include "tvx/app/main_tarvena_frame.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

wxMenuItem* append_main_menu_item(wxMenu* menu, int id, const wxString& label, const wxString& help = wxString(),
                                  const char* icon = nullptr) {
  auto* item = new wxMenuItem(menu, id, label, help);
  if (icon != nullptr) {
    item->SetBitmap(ui::wx::BitmapManager::getSvgBitmapBundle(icon, wxSize(16, 16)));
  }
  return menu->Append(item);
}

std::unique_ptr<wxMenu> build_developer_menu() {
  auto developer = std::make_unique<wxMenu>();
  developer->Append(main_frame_dev_show_log_id, "Show Log");
  developer->AppendSeparator();
  auto* crash = new wxMenu;
  crash->Append(main_frame_dev_access_violation_id, "Access violation");
  crash->Append(main_frame_dev_exceed_array_bounds_id, "Exceed array bounds");
  crash->Append(main_frame_dev_stack_overflow_id, "Stack overflow");
  crash->Append(main_frame_dev_divide_by_zero_id, "Divide by zero");
  crash->Append(main_frame_dev_throw_std_exception_id, "Throw std::exception");
  crash->Append(main_frame_dev_throw_exception_with_location_id, "Throw exception with location");
  crash->Append(main_frame_dev_throw_unknown_exception_id, "Throw unknown exception");
  crash->Append(main_frame_dev_throw_handled_std_exception_id, "Throw handled std::exception");
  crash->Append(main_frame_dev_logger_error_id, "Logger error");
  developer->AppendSubMenu(crash, "Halt and Catch Fire");
  developer->AppendSeparator();
  developer->Append(main_frame_dev_start_local_conversion_server_id, "Start local conversion server");
  developer->AppendCheckItem(main_frame_dev_btrieve_available_id, "Btrieve available");
  developer->AppendSeparator();
  developer->Append(main_frame_dev_decompress_project_id, "Decompress project...");
  developer->Append(main_frame_dev_xer_to_sqlite_id, "XER to Sqlite3 Database...");
  developer->Append(main_frame_dev_mass_export_to_xer_id, "Mass Export to XER...");
  developer->Check(main_frame_dev_btrieve_available_id, get_config_or(config_keys::btrieve_available));

  auto* renderer = new wxMenu;
  renderer->AppendRadioItem(main_frame_dev_renderer_legacy_id, "Legacy");
  renderer->AppendRadioItem(main_frame_dev_renderer_immediate_cairo_id, "Immediate (Cairo)");
  renderer->AppendRadioItem(main_frame_dev_renderer_immediate_nanovg_id, "Immediate (NanoVG)");
  const std::string type(get_config_or(config_keys::renderer_type));
  const std::string rasterizer(get_config_or(config_keys::renderer_immediate_rasterizer));
  if (type == "legacy") {
    renderer->Check(main_frame_dev_renderer_legacy_id, true);
  }
  if (type == "immediate" && rasterizer == "cairo") {
    renderer->Check(main_frame_dev_renderer_immediate_cairo_id, true);
  }
  if (type == "immediate" && rasterizer == "nanovg") {
    renderer->Check(main_frame_dev_renderer_immediate_nanovg_id, true);
  }
  developer->Append(main_frame_submenu_id, "&Renderer", renderer);
  return developer;
}

} // namespace

std::unique_ptr<wxMenu> MainTarvenaFrame::buildMainMenu() {
  auto root = std::make_unique<wxMenu>();

  auto* file = new wxMenu;
  append_main_menu_item(file, wxID_NEW, "&New...\tCtrl+N", "Create a new project.", "icon-file-50.svg");
  append_main_menu_item(file, wxID_OPEN, "&Open...\tCtrl+O", "Open an existing Tarvena project.",
                        "icon-opened-folder-50.svg");
  file->AppendSeparator();
  file->Append(wxID_EXIT, "E&xit");

  auto* tools = new wxMenu;
  tools->Append(main_frame_submenu_id, "&Import", buildImportMenu().release());

  auto* help = new wxMenu;
  append_main_menu_item(help, main_frame_help_contents_id, "&Tarvena Help...\tF1", "Read the User Manual.",
                        "icon-help-50.svg");
  help->Append(main_frame_help_show_samples_id, "Show S&amples...");
  help->Append(main_frame_help_check_for_updates_id, "&Check for Updates...", "Check the Tarvena Website for updates.");
  help->Append(main_frame_help_changelog_id, "Change&log...", "Open the changelog in the browser.");
  help->Append(main_frame_help_contact_support_id, "Contact Support...");
  help->Append(main_frame_help_send_feedback_id, "Send &Feedback...");
  help->Append(main_frame_help_show_auto_saves_id, "Show Auto-&Saves...");
  help->Append(main_frame_help_website_id, "Tarvena &Website...");
  help->Append(wxID_ABOUT, "&About Tarvena...");
  help->Append(main_frame_help_additional_licenses_id, "Additional Licenses...");
  help->AppendSeparator();
  help->Append(main_frame_help_restore_defaults_id, "&Restore Application Defaults...");

  root->AppendSubMenu(file, "&File");
  root->AppendSubMenu(tools, "&Tools");
  if (get_config_or(config_keys::ui_developer_tools_enable)) {
    root->AppendSubMenu(build_developer_menu().release(), "&DEVELOPER TOOLS");
  }
  root->AppendSubMenu(help, "&Help");
  return root;
}

void MainTarvenaFrame::createMainMenu() { mainMenu_ = buildMainMenu(); }

} // namespace tvx::app
