/*
 * Builds the sample charts for the printout tests, prints them to PDF in two ways and reads the
 * files back. One way drives a print job directly on a cairo PDF surface; the other goes through
 * wxPrinter, with a modal hook that runs GTK's export in place of the print dialog. The results
 * are read with poppler's command line tools, as page counts, text and images, and the image
 * helpers then look for the grey of the printed frame. Both printing functions delete an old file
 * first, so a file found afterwards comes from the present run.
 */
#include "printing/chart_printout_fixture.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/gantt_rows.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <fmt/format.h>
#include <wx/gtk/print.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <dlfcn.h>
#include <gtest/gtest.h>


#include <cairo-pdf.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>

namespace tvx::app::testing {

namespace {

// Collects the command's standard output in pieces of up to 4095 characters. The exit status is
// not passed on, and a pipe that cannot be opened gives an empty string, so callers see a failure
// as missing text.
std::string run_for_output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return output;
  }
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
    output += buffer.data();
  }
  pclose(pipe);
  return output;
}

// Neighbouring channels are compared, red with green and green with blue, so red and blue may lie
// up to 16 apart: 104, 112, 120 still counts as grey.
bool frame_grey(const tvx::testing::Rgb& c) {
  auto near = [](int v) { return v >= 104 && v <= 152; };
  return near(c.red) && near(c.green) && near(c.blue) && std::abs(c.red - c.green) <= 8 &&
         std::abs(c.green - c.blue) <= 8;
}

} // namespace

// The project owns the storepoint, and the layouts, activities and group nodes refer to objects
// inside it. The bars are made from the project and the group trees from the finished activity
// list, so the steps have to keep this order.
PrintoutProject::PrintoutProject(int activityCount)
    : gantt(generate_uuid(), "Gantt"), network(generate_uuid(), "Network") {
  storepoint = project.createStorepoint("Current", true);
  const boost::posix_time::ptime start(boost::gregorian::date(2024, 1, 1));
  storepoint->setStartDate(start);
  storepoint->setDataDate(start);
  storepoint->setFinishDate(start + boost::gregorian::days(70));
  gantt.setStorepoint(storepoint);
  gantt.timescaling().setBars(default_gantt_bars(project));
  network.setStorepoint(storepoint);
  network.timescaling().setBars(default_network_bars(project));
  for (int i = 0; i < activityCount; ++i) {
    Activity activity(fmt::format("A{:04}", i), generate_uuid(), storepoint);
    activity.setDescription(fmt::format("Activity {}", i));
    // Starts repeat every 60 days and lengths run from 1 to 7 days. Activity 59 starts on day 59
    // and lasts 1 + 59 % 7 = 4 days, to day 63. The latest possible end is day 66, inside the 70
    // days of the storepoint.
    const boost::posix_time::ptime first = start + boost::gregorian::days(i % 60);
    activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(1 + i % 7)));
    activities.push_back(storepoint->createActivity(std::move(activity)));
  }
  ganttGroups = gantt_group_tree(activities, gantt, *storepoint, &project);
  // The network gets one flat group: the activities hang directly on the root node, each with the
  // data context of its layout.
  for (const Activity* activity : activities) {
    networkGroups.activities.push_back(
        GroupedActivity{activity, DataContext{activity, &project, storepoint, &network}});
  }
}

// The state holds pointers to this object's layout and groups, so it is valid only while the
// PrintoutProject lives.
GanttChartState PrintoutProject::ganttChart() const {
  GanttChartState chart;
  chart.layout = &gantt;
  chart.groups = &ganttGroups;
  chart.timescaleHeight = 40.0;
  chart.columnsWidth = 300.0;
  chart.graphsShown = true;
  return chart;
}

NetworkChartState PrintoutProject::networkChart() {
  NetworkChartState chart;
  chart.layout = &network;
  chart.groups = &networkGroups;
  chart.timescaleHeight = 40.0;
  return chart;
}

bool print_job_to_pdf(DiagramPrintJob& job, const std::string& path) {
  std::filesystem::remove(path);
  const PrintPageGeometry geometry; // A4 landscape, 6 mm margins
  // Millimetres to points: 297 mm / 25.4 * 72 is about 841.89 and 210 mm about 595.28.
  const double widthPt = geometry.pageWidthMm / 25.4 * 72.0;
  const double heightPt = geometry.pageHeightMm / 25.4 * 72.0;
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), widthPt, heightPt);
  cairo_t* context = cairo_create(surface);
  // Preparing comes first because it determines the page count that the loop reads.
  bool printed = job.prepare(geometry, context);
  // Pages count from 1, and the loop stops after the first page that fails. The scale 72 / 96 =
  // 0.75 turns the job's 96 units to the inch into PDF points.
  for (std::int64_t page = 1; printed && page <= job.pageCount(); ++page) {
    printed = job.printPage(page, context, 72.0 / 96.0);
    cairo_show_page(context);
  }
  cairo_destroy(context);
  // Finishing writes out the rest of the file, so the status is asked afterwards, when write
  // errors have shown themselves, and before the surface is released.
  cairo_surface_finish(surface);
  printed = printed && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return printed && std::filesystem::exists(path);
}

namespace {

// GTK's print operation calls, looked up in the running toolkit (the build
// has the toolkit's libraries, not its headers).
template <typename Function>
Function gtk_print_call(const char* name) {
  // Searches the libraries already loaded into the process and gives null for an unknown name. The
  // cast is unchecked, so the Function type must match the C signature exactly.
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// Answers the toolkit's GTK print dialog by running its print operation
// with the export action into the file, as the dialog would without
// showing itself.
class ExportPrintDialogHook final : public wxModalDialogHook {
public:
  explicit ExportPrintDialogHook(std::string path) : path_(std::move(path)) {}

protected:
  int Enter(wxDialog* dialog) override {
    auto* print = dynamic_cast<wxGtkPrintDialog*>(dialog);
    if (print == nullptr) {
      // wxID_NONE lets any other dialog show as usual; a different value becomes the result of
      // ShowModal, and the dialog never appears.
      return wxID_NONE;
    }
    // As the dialog does: the print data into the GTK settings first.
    wxPrintData& data = print->GetPrintDialogData().GetPrintData();
    data.ConvertToNative();
    auto* native = static_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintOperation* operation = native->GetPrintJob();
    GtkPrintSettings* settings = native->GetPrintConfig();
    using SetSettings = void (*)(GtkPrintOperation*, GtkPrintSettings*);
    using SetPageSetup = void (*)(GtkPrintOperation*, GtkPageSetup*);
    using SetExport = void (*)(GtkPrintOperation*, const char*);
    using Run = int (*)(GtkPrintOperation*, int, void*, void**);
    using NewPageSetup = GtkPageSetup* (*)();
    using GetPaper = void* (*)(GtkPrintSettings*);
    using SetPaper = void (*)(GtkPageSetup*, void*);
    using GetOrientation = int (*)(GtkPrintSettings*);
    using SetOrientation = void (*)(GtkPageSetup*, int);
    auto setSettings = gtk_print_call<SetSettings>("gtk_print_operation_set_print_settings");
    auto setPageSetup = gtk_print_call<SetPageSetup>("gtk_print_operation_set_default_page_setup");
    auto setExport = gtk_print_call<SetExport>("gtk_print_operation_set_export_filename");
    auto run = gtk_print_call<Run>("gtk_print_operation_run");
    if (operation == nullptr || setSettings == nullptr || setPageSetup == nullptr || setExport == nullptr ||
        run == nullptr) {
      // Answers as for a printing error, so a missing call makes the print fail and not pass
      // unnoticed.
      return wxID_NO;
    }
    // The page setup the settings describe: their paper and orientation.
    auto newPageSetup = gtk_print_call<NewPageSetup>("gtk_page_setup_new");
    auto getPaper = gtk_print_call<GetPaper>("gtk_print_settings_get_paper_size");
    auto setPaper = gtk_print_call<SetPaper>("gtk_page_setup_set_paper_size_and_default_margins");
    auto getOrientation = gtk_print_call<GetOrientation>("gtk_print_settings_get_orientation");
    auto setOrientation = gtk_print_call<SetOrientation>("gtk_page_setup_set_orientation");
    if (newPageSetup == nullptr || getPaper == nullptr || setPaper == nullptr || getOrientation == nullptr ||
        setOrientation == nullptr) {
      return wxID_NO;
    }
    GtkPageSetup* pageSetup = newPageSetup();
    setOrientation(pageSetup, getOrientation(settings));
    // Without a paper size in the settings the page setup keeps its default.
    if (void* paper = getPaper(settings)) {
      setPaper(pageSetup, paper);
    }
    setSettings(operation, settings);
    setPageSetup(operation, pageSetup); // the operation keeps a copy
    if (auto unref = gtk_print_call<void (*)(void*)>("g_object_unref")) {
      unref(pageSetup);
    }
    setExport(operation, path_.c_str());
    // GTK's own enum values, written out because its headers are not available here.
    constexpr int export_action = 3;
    constexpr int result_error = 0;
    constexpr int result_cancel = 2;
    void* error = nullptr;
    // The printout's pages are drawn during this call, before the hook answers for the dialog.
    const int result = run(operation, export_action, nullptr, &error);
    return result == result_error ? wxID_NO : result == result_cancel ? wxID_CANCEL : wxID_OK;
  }
  void Exit(wxDialog*) override {}

private:
  std::string path_;
};

} // namespace

bool print_with_toolkit_to_pdf(wxPrintout& printout, const std::string& path, wxPrintOrientation orientation) {
  std::filesystem::remove(path);
  wxPrintData data;
  data.SetPaperId(wxPAPER_A4);
  data.SetOrientation(orientation);
  wxPrintDialogData dialogData(data);
  wxPrinter printer(&dialogData);
  // The path is made absolute, so the export does not depend on the working directory at the time
  // it runs.
  ExportPrintDialogHook hook(std::filesystem::absolute(path).string());
  hook.Register();
  const bool printed = printer.Print(nullptr, &printout, false);
  // Unregistered straight after printing, so a later print dialog is not answered with this path.
  hook.Unregister();
  return printed && std::filesystem::exists(path);
}

// Fields keep their zeros when pdfinfo prints nothing that matches, as for a missing file.
PdfInfo pdf_info(const std::string& path) {
  PdfInfo info;
  const std::string text = run_for_output("pdfinfo '" + path + "' 2>/dev/null");
  std::smatch match;
  if (std::regex_search(text, match, std::regex(R"(Pages:\s+(\d+))"))) {
    info.pages = std::stoi(match[1]);
  }
  if (std::regex_search(text, match, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) {
    info.widthPt = std::stod(match[1]);
    info.heightPt = std::stod(match[2]);
  }
  return info;
}

std::string pdf_page_text(const std::string& path, int page) {
  // The same number is given as first and last page, which limits the output to that page.
  return run_for_output(fmt::format("pdftotext -layout -f {0} -l {0} '{1}' - 2>/dev/null", page, path));
}

cairo_surface_t* pdf_page_png(const std::string& path, int page, const std::string& screenshot) {
  const std::string target = tvx::testing::screenshot_path(screenshot);
  // pdftoppm adds ".png" to the name it is given, so the four characters of the extension are cut
  // off first. At 72 dpi one pixel is one PDF point, which lets tests compare pixels with page
  // coordinates.
  const std::string stem = target.substr(0, target.size() - 4);
  run_for_output(fmt::format("pdftoppm -r 72 -png -singlefile -f {0} -l {0} '{1}' '{2}' 2>&1", page, path, stem));
  return tvx::testing::read_png(target);
}

int first_frame_x(cairo_surface_t* surface, int y) {
  const int width = cairo_image_surface_get_width(surface);
  for (int x = 0; x < width; ++x) {
    if (frame_grey(tvx::testing::pixel_rgb(surface, x, y))) return x;
  }
  return -1;
}

int first_frame_y(cairo_surface_t* surface, int x) {
  const int height = cairo_image_surface_get_height(surface);
  for (int y = 0; y < height; ++y) {
    if (frame_grey(tvx::testing::pixel_rgb(surface, x, y))) return y;
  }
  return -1;
}

} // namespace tvx::app::testing
