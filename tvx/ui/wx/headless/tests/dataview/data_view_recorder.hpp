#pragma once

// A notifier that writes what a data-view model tells its views, in order,
// as short texts ("added", "deleted", "changed", "items changed 2").

#include <wx/dataview.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx::ui::wx {

class DataViewRecorder : public wxDataViewModelNotifier {
public:
  explicit DataViewRecorder(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}

  bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return note("added"); }
  bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return note("deleted"); }
  bool ItemChanged(const wxDataViewItem&) override { return note("changed"); }
  bool ItemsChanged(const wxDataViewItemArray& items) override {
    return note("items changed " + std::to_string(items.size()));
  }
  bool ValueChanged(const wxDataViewItem&, unsigned int) override { return note("value"); }
  bool Cleared() override { return note("cleared"); }
  void Resort() override { note("resort"); }

private:
  bool note(std::string text) {
    log_->push_back(std::move(text));
    return true;
  }
  std::shared_ptr<std::vector<std::string>> log_;
};

// Attaches a recorder (the model owns it) and returns its log.
inline std::shared_ptr<std::vector<std::string>> record_data_view_notifications(wxDataViewModel& model) {
  auto log = std::make_shared<std::vector<std::string>>();
  model.AddNotifier(new DataViewRecorder(log));
  return log;
}

// The first-to-last pixel of an image surface at (x, y) as 0xRRGGBB.
unsigned data_view_preview_pixel(cairo_surface_t* surface, int x, int y);

} // namespace tvx::ui::wx
