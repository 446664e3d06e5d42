#pragma once

// The clipboard data object through which Copy, Cut and Paste move
// activities: "schedule/activity" (the activity bundle in its byte frame,
// offered and accepted) and "Csv" (the copied cells as CSV text, offered
// only). On GTK both become target atoms of those names; "Csv" reaches only
// our own processes, as no other program asks for it.

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <memory>
#include <optional>
#include <string>

namespace tvx {
class ActivityBundle;
}

namespace tvx::ui::wx {

// The two process-wide formats, made on first use: they intern atoms, which
// must not happen before the toolkit starts.
const wxDataFormat& activity_clipboard_format();
const wxDataFormat& activity_csv_clipboard_format();
// Makes both formats; called once at start-up.
void register_activity_clipboard_formats();

class ActivityDataObject : public wxDataObject {
public:
  // Empty, for pasting: the clipboard fills it through SetData.
  ActivityDataObject();
  // For copying: takes the bundle of the copied activities and the CSV text
  // of their cells (empty when there is none). The bundle is printed only
  // when the clipboard first asks for it, often never: it holds copies, so
  // later changes to the project do not change what was copied.
  ActivityDataObject(std::unique_ptr<ActivityBundle> bundle, std::string csv_text);
  ~ActivityDataObject() override;
  ActivityDataObject(const ActivityDataObject&) = delete;
  ActivityDataObject& operator=(const ActivityDataObject&) = delete;

  // The copied or pasted activities with all they refer to.
  ActivityBundle& bundle() { return *bundle_; }
  const ActivityBundle& bundle() const { return *bundle_; }
  // The printed bundle with its terminating zero byte; empty until the
  // clipboard first asked for it or generateXml ran.
  const std::string& xmlText() const { return xml_text_; }
  const std::string& csvText() const { return csv_text_; }

  // Prints the bundle into the XML text unless it is printed already: a
  // copy is printed once however often the clipboard asks.
  void generateXml() const;
  // Reads clipboard data of "schedule/activity" (at most `length` bytes, up
  // to the first zero byte) into the bundle; false, with the warning "No
  // activities on the clipboard.", when it holds no bundle.
  bool parseXml(const void* data, std::size_t length);
  // The result of the last parseXml; none before one ran.
  std::optional<bool> parseResult() const { return parse_result_; }

  wxDataFormat GetPreferredFormat(Direction direction = Get) const override;
  size_t GetFormatCount(Direction direction = Get) const override;
  void GetAllFormats(wxDataFormat* formats, Direction direction = Get) const override;
  size_t GetDataSize(const wxDataFormat& format) const override;
  bool GetDataHere(const wxDataFormat& format, void* buffer) const override;
  bool SetData(const wxDataFormat& format, size_t length, const void* buffer) override;

private:
  std::unique_ptr<ActivityBundle> bundle_;
  // Printed when the clipboard first asks for it; never empty once printed.
  mutable std::string xml_text_;
  std::string csv_text_;
  std::optional<bool> parse_result_;
};

// Fills an empty object from the open clipboard as Paste does: false, with
// the warning "No activities on the clipboard.", when the clipboard holds no
// activities (only text from a spreadsheet, say) or an unreadable bundle.
bool paste_activity_data_object(wxClipboard& clipboard, ActivityDataObject& object);

} // namespace tvx::ui::wx
