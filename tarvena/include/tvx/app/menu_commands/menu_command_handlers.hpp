/*
 * Gives the menu and tool commands one common shape, a context and an event with nothing returned,
 * so that a single table can hold them. Since no result comes back, a cancelled dialog or a
 * refused edit has to be dealt with inside the handler. The context offers two paths for changes:
 * submit runs an undoable command through the document's command processor, while
 * changedWithoutUndo marks the document modified and leaves the undo history alone. What must
 * outlast one call, such as the relationships under a chart's menu or the last collapse position,
 * sits in the context's ViewCommandState. The two refresh functions take no event and prepare
 * submenus for later commands.
 */
#pragma once

// The handlers of the menu and tool commands, one unit a menu, each working
// through the command context alone. The command table names them; the
// project view runs the one its command's row names.

class wxCommandEvent;

namespace tvx::app {

// A forward declaration is enough because the context is only passed by reference here; a unit
// that calls its methods needs command_context.hpp.
class CommandContext;

// Format
void format_timescale(CommandContext& context, wxCommandEvent& event);
// What the format dialogs change goes through changedWithoutUndo, so Undo does not bring the
// former settings back. That call tells the views only when it is given flags: with none, the
// document is marked modified but the charts are not told to redraw.
void format_columns(CommandContext& context, wxCommandEvent& event);
void format_bars(CommandContext& context, wxCommandEvent& event);
void format_sightlines(CommandContext& context, wxCommandEvent& event);
void format_organization(CommandContext& context, wxCommandEvent& event);
void format_dates(CommandContext& context, wxCommandEvent& event);
void format_critical(CommandContext& context, wxCommandEvent& event);

// Info
void info_calendars(CommandContext& context, wxCommandEvent& event);
void info_cost_accounts(CommandContext& context, wxCommandEvent& event);
// The code library's spelling check shares SpellingRunState::cancelled with the Tools menu's run,
// so a change to when that flag is set or cleared affects both.
void info_code_library(CommandContext& context, wxCommandEvent& event);
void info_resource_library(CommandContext& context, wxCommandEvent& event);
void info_user_defined_fields(CommandContext& context, wxCommandEvent& event);
void info_wbs(CommandContext& context, wxCommandEvent& event);

// Help
void help_contents(CommandContext& context, wxCommandEvent& event);
void help_show_auto_saves(CommandContext& context, wxCommandEvent& event);
void help_show_samples(CommandContext& context, wxCommandEvent& event);
void help_contact_support(CommandContext& context, wxCommandEvent& event);
void help_send_feedback(CommandContext& context, wxCommandEvent& event);
void help_website(CommandContext& context, wxCommandEvent& event);
void help_additional_licenses(CommandContext& context, wxCommandEvent& event);
void help_about(CommandContext& context, wxCommandEvent& event);
void help_check_for_updates(CommandContext& context, wxCommandEvent& event);
void help_changelog(CommandContext& context, wxCommandEvent& event);

// File
void file_close(CommandContext& context, wxCommandEvent& event);
// Project information changes bypass the undo history. A changed project name must also reach the
// frame's title, which is what refreshTitle is for.
void file_project_info(CommandContext& context, wxCommandEvent& event);
void file_page_setup(CommandContext& context, wxCommandEvent& event);
void file_page_layout(CommandContext& context, wxCommandEvent& event);
// create_chart_printout returns null when the active page is neither chart kind, and otherwise
// hands ownership to its caller, so code that prints through it must test the pointer and release
// the printout.
void file_print(CommandContext& context, wxCommandEvent& event);
void file_print_preview(CommandContext& context, wxCommandEvent& event);

// Schedule
void schedule_scheduling_options(CommandContext& context, wxCommandEvent& event);
void schedule_sort(CommandContext& context, wxCommandEvent& event);
void schedule_calculations(CommandContext& context, wxCommandEvent& event);
void schedule_auto_scheduling(CommandContext& context, wxCommandEvent& event);
void schedule_schedule_now(CommandContext& context, wxCommandEvent& event);
void schedule_begin_update(CommandContext& context, wxCommandEvent& event);
void schedule_end_update(CommandContext& context, wxCommandEvent& event);
void schedule_cancel_update(CommandContext& context, wxCommandEvent& event);
void schedule_update_on_schedule(CommandContext& context, wxCommandEvent& event);
void schedule_create_storepoint(CommandContext& context, wxCommandEvent& event);
void schedule_manage_storepoints(CommandContext& context, wxCommandEvent& event);
void schedule_compare_storepoints(CommandContext& context, wxCommandEvent& event);
void schedule_now_old(CommandContext& context, wxCommandEvent& event);

// Tools
void tools_import_xer(CommandContext& context, wxCommandEvent& event);
void tools_import_p3(CommandContext& context, wxCommandEvent& event);
// P3 and SureTrak share import_p3_format, which tells them apart by its branding argument. Its
// false result can mean cancelled choices, or an import after which the document manager holds no
// document.
void tools_import_sure_trak(CommandContext& context, wxCommandEvent& event);
void tools_import_ms_project_xml(CommandContext& context, wxCommandEvent& event);
void tools_import_mpx(CommandContext& context, wxCommandEvent& event);
void tools_import_excel(CommandContext& context, wxCommandEvent& event);
void tools_import_csv(CommandContext& context, wxCommandEvent& event);
void tools_export_sdef(CommandContext& context, wxCommandEvent& event);
void tools_export_xer(CommandContext& context, wxCommandEvent& event);
void tools_export_ms_project_xml(CommandContext& context, wxCommandEvent& event);
void tools_export_mpx(CommandContext& context, wxCommandEvent& event);
void tools_export_excel(CommandContext& context, wxCommandEvent& event);
void tools_export_csv(CommandContext& context, wxCommandEvent& event);
void tools_export_relationships(CommandContext& context, wxCommandEvent& event);
void tools_filters(CommandContext& context, wxCommandEvent& event);
void tools_reports(CommandContext& context, wxCommandEvent& event);
// The run's place is kept in state().spelling, and selectSpellCheckActivity makes the activity it
// has reached the selection. The activity pointer stays set after the run, so a non-null value
// does not show that a run is still going.
void tools_spell_checker(CommandContext& context, wxCommandEvent& event);

// Insert
void insert_related_activity(CommandContext& context, wxCommandEvent& event);
// With related false and no start given, create_related_activity starts the new activity at the
// data date; with related true it would take the focused activity's finish. A given start wins in
// both cases.
void insert_unrelated_activity(CommandContext& context, wxCommandEvent& event);
// Edit > Select Next can reach the same insertion: past the last line of a Gantt page, with
// appending asked for and outside update mode, it runs Insert Activity.
void insert_new_activity(CommandContext& context, wxCommandEvent& event);
void insert_text(CommandContext& context, wxCommandEvent& event);
void insert_image(CommandContext& context, wxCommandEvent& event);
void insert_activity_numbering(CommandContext& context, wxCommandEvent& event);
void insert_net(CommandContext& context, wxCommandEvent& event);

// Edit: clipboard, selection and cells
void edit_cut(CommandContext& context, wxCommandEvent& event);
void edit_copy(CommandContext& context, wxCommandEvent& event);
void edit_paste(CommandContext& context, wxCommandEvent& event);
// An edit that moves the selection on can be wrapped in a PaneSyncHold, so the panes fill once for
// the new selection and not first for the edited activity.
void edit_delete(CommandContext& context, wxCommandEvent& event);
// A selection change leaves the document itself unchanged, so updateViews is the fitting notice;
// changedWithoutUndo would mark the document modified.
void edit_select_all(CommandContext& context, wxCommandEvent& event);
void edit_invert_selection(CommandContext& context, wxCommandEvent& event);
void edit_fill_cell(CommandContext& context, wxCommandEvent& event);
void edit_clear_cells(CommandContext& context, wxCommandEvent& event);
// ProjectMenus::copy_cells_to_columns is in item order, so an item's position picks its column:
// the third item stands for index 2. The list and the submenu must be refilled together, or a
// click would name the wrong column.
void edit_copy_cells_to(CommandContext& context, wxCommandEvent& event);

// Edit: link and unlink
void edit_link_f_s(CommandContext& context, wxCommandEvent& event);
void edit_link_s_f(CommandContext& context, wxCommandEvent& event);
void edit_link_f_f(CommandContext& context, wxCommandEvent& event);
void edit_link_s_s(CommandContext& context, wxCommandEvent& event);
void edit_unlink_all(CommandContext& context, wxCommandEvent& event);
void edit_unlink_f_s(CommandContext& context, wxCommandEvent& event);
void edit_unlink_s_f(CommandContext& context, wxCommandEvent& event);
void edit_unlink_f_f(CommandContext& context, wxCommandEvent& event);
void edit_unlink_s_s(CommandContext& context, wxCommandEvent& event);
void edit_collapse_network_lines(CommandContext& context, wxCommandEvent& event);

// Edit: renumber and find
void edit_renumber_all_activities(CommandContext& context, wxCommandEvent& event);
void edit_renumber_selected_activities(CommandContext& context, wxCommandEvent& event);
void edit_find_activity(CommandContext& context, wxCommandEvent& event);
void edit_find_replace(CommandContext& context, wxCommandEvent& event);

// View
void view_create_layout(CommandContext& context, wxCommandEvent& event);
// Order matters when a layout is removed: closeLayoutPages comes before it leaves the project, and
// refreshLayoutPages after the active set has changed, so no page is left showing a layout that is
// gone.
void view_manage_layouts(CommandContext& context, wxCommandEvent& event);
// Panes are addressed by name, and togglePane both shows or hides the pane and brings the menus
// into line.
void view_toggle_pane(CommandContext& context, wxCommandEvent& event);
void view_timescaled_graphs(CommandContext& context, wxCommandEvent& event);
void view_show_relationships(CommandContext& context, wxCommandEvent& event);
void view_show_non_driving_relationships(CommandContext& context, wxCommandEvent& event);
void view_show_retained_logic_relationships(CommandContext& context, wxCommandEvent& event);
void view_quick_filter_selected_activity(CommandContext& context, wxCommandEvent& event);
void view_quick_filter_selected_cells_equal(CommandContext& context, wxCommandEvent& event);
void view_quick_filter_predecessors_path(CommandContext& context, wxCommandEvent& event);
void view_quick_filter_successors_path(CommandContext& context, wxCommandEvent& event);
void view_quick_filter_path(CommandContext& context, wxCommandEvent& event);
void view_hide_revealed_activities(CommandContext& context, wxCommandEvent& event);
void view_hide_completed_activities(CommandContext& context, wxCommandEvent& event);
void view_show_only_critical_activities(CommandContext& context, wxCommandEvent& event);
void view_highlight_last_change(CommandContext& context, wxCommandEvent& event);
void view_fit_to_project_start_and_finish(CommandContext& context, wxCommandEvent& event);
void view_fit_to_data_date_and_finish(CommandContext& context, wxCommandEvent& event);
void view_fit_to_selected_activities(CommandContext& context, wxCommandEvent& event);
// The chosen item position is kept in last_collapse_to, apart from last_expand_level; both start
// at -1, since 0 is already a valid first position.
void view_collapse_to(CommandContext& context, wxCommandEvent& event);
void view_expand_level(CommandContext& context, wxCommandEvent& event);
void view_expand_all(CommandContext& context, wxCommandEvent& event);
void view_show_start_node_date(CommandContext& context, wxCommandEvent& event);
void view_show_finish_node_date(CommandContext& context, wxCommandEvent& event);

// The submenus refilled from the active chart page: Copy Cells To from the
// focused column (emptied without one), Collapse To from the grouping levels.
void refresh_copy_cells_to_menu(CommandContext& context);
// The items follow the active page's grouping levels, so this has to run again when that page or
// its grouping changes.
void refresh_collapse_to_menu(CommandContext& context);

// The charts' relationship menu
void edit_relationships(CommandContext& context, wxCommandEvent& event);
// Works on state().selected_relationships, which the chart fills before it opens the menu; run
// from elsewhere, it would meet whatever the last menu left there, or an empty list.
void delete_relationship(CommandContext& context, wxCommandEvent& event);
void lag_to(CommandContext& context, wxCommandEvent& event);

// The tool bar
void tool_toggle_pane(CommandContext& context, wxCommandEvent& event);
void tool_timescaled_graphs(CommandContext& context, wxCommandEvent& event);
void zoom_in(CommandContext& context, wxCommandEvent& event);
void zoom_actual(CommandContext& context, wxCommandEvent& event);
void zoom_out(CommandContext& context, wxCommandEvent& event);

// The developer menu
void dev_forward_to_main_frame(CommandContext& context, wxCommandEvent& event);
// The overlay's switch is ViewCommandState::frame_statistics_shown, which starts false and belongs
// to the view's state, not to the document.
void dev_toggle_fps_display(CommandContext& context, wxCommandEvent& event);
void dev_expression_tool(CommandContext& context, wxCommandEvent& event);
void dev_auto_save(CommandContext& context, wxCommandEvent& event);
void dev_clear_file_history(CommandContext& context, wxCommandEvent& event);
void dev_export_dot(CommandContext& context, wxCommandEvent& event);
void dev_highlight_imported_differences(CommandContext& context, wxCommandEvent& event);

} // namespace tvx::app
