#pragma once

// The data-view model of the code library dialog: its working copy of a
// storepoint's activity codes as a two-level tree (codes, then their
// values) with the columns "Name", "Bar Color" and "Used By", and the
// structural edits the dialog's buttons make, each with the notifications
// that keep the control in step. The caller takes codes() after OK.

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/functional/hash.hpp>
#include <boost/uuid/uuid.hpp>

#include <wx/dataview.h>

#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tvx {
class CodeOptions;
}

namespace tvx::ui::wx {

class CodeLibraryModel : public wxDataViewModel {
public:
  enum Column : unsigned { nameColumn = 0, colorColumn = 1, usageColumn = 2, columnCount = 3 };

  // The code options (may be null) give the codes' colours; they are
  // synchronised here and after each edit of the code list, not per icon.
  CodeLibraryModel(std::vector<ActivityCode> codes, CodeValueUsageCounts usageCounts, CodeOptions* codeOptions);

  const std::vector<ActivityCode>& codes() const { return codes_; }
  std::vector<ActivityCode> takeCodes() { return std::move(codes_); }

  const ActivityCode* findCode(const wxDataViewItem& item) const;
  const ActivityCode* findParentCode(const wxDataViewItem& item) const;
  const ActivityCodeValue* findValue(const wxDataViewItem& item) const;
  // The code of an item and, for a value item, the value; none when the
  // item names nothing the model holds.
  struct Key {
    boost::uuids::uuid code{};
    std::optional<boost::uuids::uuid> value;
  };
  std::optional<Key> keyOf(const wxDataViewItem& item) const;
  std::optional<Color> codeColor(const ActivityCode& code) const;
  wxDataViewItem codeItem(const boost::uuids::uuid& code) const;
  wxDataViewItem valueItem(const boost::uuids::uuid& code, const boost::uuids::uuid& value) const;
  // The "Used By" text of a value.
  std::string usageText(const boost::uuids::uuid& code, const boost::uuids::uuid& value) const;

  wxDataViewItem insertCodeAfter(const boost::uuids::uuid& anchor, ActivityCode code);
  wxDataViewItem appendCode(ActivityCode code);
  void deleteCode(const boost::uuids::uuid& code);
  void moveCodeUp(const boost::uuids::uuid& code);
  void moveCodeDown(const boost::uuids::uuid& code);
  // Both refuse what ActivityCode::addValue refuses (the invalid item).
  wxDataViewItem appendValue(const boost::uuids::uuid& code, const ActivityCodeValue& value);
  wxDataViewItem insertValueAfter(const boost::uuids::uuid& code, const boost::uuids::uuid& anchor,
                                  const ActivityCodeValue& value);
  void deleteValue(const boost::uuids::uuid& code, const boost::uuids::uuid& value);
  void moveValueUp(const boost::uuids::uuid& code, const boost::uuids::uuid& value);
  void moveValueDown(const boost::uuids::uuid& code, const boost::uuids::uuid& value);
  // Codes of new names are appended; codes of known names give their values
  // of new names. Every merged code and value gets a new uuid, so a file of
  // the same project never puts one value uuid into two codes.
  void mergeCodes(std::vector<ActivityCode> incoming);

  unsigned GetColumnCount() const override;
  wxString GetColumnType(unsigned column) const override;
  void GetValue(wxVariant& value, const wxDataViewItem& item, unsigned column) const override;
  bool SetValue(const wxVariant& value, const wxDataViewItem& item, unsigned column) override;
  wxDataViewItem GetParent(const wxDataViewItem& item) const override;
  bool IsContainer(const wxDataViewItem& item) const override;
  unsigned GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override;

private:
  struct Item {
    boost::uuids::uuid uuid{};
    boost::uuids::uuid parent{};
    bool isValue = false;
  };
  using UuidPair = std::pair<boost::uuids::uuid, boost::uuids::uuid>;

  ActivityCode* codeOf(const boost::uuids::uuid& uuid);
  const ActivityCode* codeOf(const boost::uuids::uuid& uuid) const;
  std::size_t codeIndex(const boost::uuids::uuid& uuid) const;
  Item* addItem(const boost::uuids::uuid& uuid, const boost::uuids::uuid& parent, bool isValue);
  void removeItem(const Item* item);
  void synchronizeColors();
  void moveCode(const boost::uuids::uuid& code, int step);
  void moveValue(const boost::uuids::uuid& code, const boost::uuids::uuid& value, int step);
  wxBitmapBundle icon(const ActivityCode& code, bool forValue) const;

  std::vector<ActivityCode> codes_;
  CodeOptions* codeOptions_;
  CodeValueUsageCounts usage_;
  std::list<Item> items_;
  std::unordered_map<boost::uuids::uuid, Item*, boost::hash<boost::uuids::uuid>> codeItems_;
  std::unordered_map<UuidPair, Item*, boost::hash<UuidPair>> valueItems_;
  std::unordered_map<boost::uuids::uuid, Color, boost::hash<boost::uuids::uuid>> colors_;
};

} // namespace tvx::ui::wx
