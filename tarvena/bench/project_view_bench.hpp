#pragma once

// A project view over a project, opened as an import opens one (a silent new
// document takes the project, then its view and frame are made), for the
// benchmarks of windows inside the view. Needs the toolkit started.

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/project/project.hpp"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>

#include <memory>

namespace tvx::bench {

struct BenchProjectView {
  BenchProjectView(std::unique_ptr<tvx::Project> project, const wxString& file) {
    manager = new wxDocManager;
    tvx::app::add_project_document_template(manager);
    top = new wxFrame(nullptr, wxID_ANY, "top");
    wxTheApp->SetTopWindow(top);
    document = dynamic_cast<tvx::app::ProjectDocument*>(manager->CreateDocument(file, wxDOC_NEW | wxDOC_SILENT));
    document->setProject(std::move(project));
    document->GetDocumentTemplate()->CreateView(document, 0);
    view = dynamic_cast<tvx::app::ProjectView*>(document->GetFirstView());
    view->showFrame();
  }

  // Runs what the toolkit has queued (paints, sizes, idle work) until quiet,
  // as the main loop does: one idle pass once the queue is empty, another
  // only when a handler asked for more or queued something (at most 20).
  static void settle() {
    for (int i = 0; i < 20; ++i) {
      wxTheApp->ProcessPendingEvents();
      wxEventLoopBase* loop = wxEventLoopBase::GetActive();
      if (loop != nullptr) {
        while (loop->Pending()) {
          loop->Dispatch();
        }
      }
      const bool more = wxTheApp->ProcessIdle();
      if (!more && !wxTheApp->HasPendingEvents() && (loop == nullptr || !loop->Pending())) {
        return;
      }
    }
  }

  // Draws the chart now, as its paint event does.
  static void paint(tvx::app::LayoutViewWindow& chart) {
    wxClientDC dc(&chart);
    chart.processStateChanges(dc);
  }
  // Drags the chart's vertical scroll bar's thumb to the row.
  static void scrollTo(tvx::app::LayoutViewWindow& chart, int row) {
    wxScrollBar* bar = chart.vScrollBar();
    bar->SetThumbPosition(row);
    wxScrollEvent track(wxEVT_SCROLL_THUMBTRACK, bar->GetId(), row, wxVERTICAL);
    track.SetEventObject(bar);
    bar->ProcessWindowEvent(track);
  }

  wxDocManager* manager = nullptr;
  wxFrame* top = nullptr;
  tvx::app::ProjectDocument* document = nullptr;
  tvx::app::ProjectView* view = nullptr;
};

} // namespace tvx::bench
