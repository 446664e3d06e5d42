#pragma once

// The element list of the graph builder: one row per element of the working
// graph, in its order, read afresh on every request (the dialog announces
// each element it adds, removes or moves). A row's item is the address of
// its element. Columns: label (editable), value, start, finish, draw kind
// and colour text.

#include <wx/dataview.h>

namespace tvx {
class Graph;
class GraphElement;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

class GraphModel : public wxDataViewModel {
public:
  // The storepoint names the tags; may be null.
  GraphModel(Graph& graph, const Storepoint* storepoint);
  ~GraphModel() override;

  void GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned int column) const override;
  bool SetValue(const wxVariant& variant, const wxDataViewItem& item, unsigned int column) override;
  wxDataViewItem GetParent(const wxDataViewItem& item) const override;
  bool IsContainer(const wxDataViewItem& item) const override;
  unsigned int GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override;
  bool IsListModel() const override { return true; }
  unsigned int GetColumnCount() const override;
  wxString GetColumnType(unsigned int column) const override;

  static wxDataViewItem itemOf(const GraphElement* element) {
    return wxDataViewItem(const_cast<GraphElement*>(element));
  }
  static GraphElement* elementOf(const wxDataViewItem& item) { return static_cast<GraphElement*>(item.GetID()); }

private:
  Graph* graph_;
  const Storepoint* storepoint_;
};

} // namespace tvx::ui::wx
