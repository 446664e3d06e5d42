/*
 * Carries an activity bundle over the clipboard, as framed XML both ways and as CSV text outwards
 * only. For a copy, the toolkit asks for the formats, then a size, then the bytes; the XML is
 * written at the first need. For a paste, SetData parses the bytes into the bundle and records the
 * outcome, which paste_activity_data_object reads.
 */
#include "tvx/ui/wx/clipboard/activity_data_object.hpp"

#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/convert/clipboard/activity_clipboard_frame.hpp"

#include <cstring>
#include <utility>

namespace tvx::ui::wx {

const wxDataFormat& activity_clipboard_format() {
  static const wxDataFormat format(wxString::FromUTF8("schedule/activity"));
  return format;
}

const wxDataFormat& activity_csv_clipboard_format() {
  static const wxDataFormat format(wxString::FromUTF8("Csv"));
  return format;
}

// The first call of each function builds its static format, which registers the name with the
// toolkit.
void register_activity_clipboard_formats() {
  activity_clipboard_format();
  activity_csv_clipboard_format();
}

ActivityDataObject::ActivityDataObject() : bundle_(std::make_unique<ActivityBundle>()) {}

ActivityDataObject::ActivityDataObject(std::unique_ptr<ActivityBundle> bundle, std::string csv_text)
    : bundle_(bundle ? std::move(bundle) : std::make_unique<ActivityBundle>()), csv_text_(std::move(csv_text)) {}

ActivityDataObject::~ActivityDataObject() = default;

void ActivityDataObject::generateXml() const {
  // The text is kept once written, so the size told by GetDataSize matches what GetDataHere
  // writes.
  if (xml_text_.empty()) {
    xml_text_ = write_activity_bundle(*bundle_);
  }
}

bool ActivityDataObject::parseXml(const void* data, std::size_t length) {
  // The result stays unset until a parse has run, which keeps "nothing arrived" apart from
  // "arrived but unreadable".
  parse_result_ = paste_activity_clipboard_data(data, length, *bundle_);
  return *parse_result_;
}

wxDataFormat ActivityDataObject::GetPreferredFormat(Direction) const { return activity_clipboard_format(); }

size_t ActivityDataObject::GetFormatCount(Direction direction) const {
  switch (direction) {
  case Get:
    return 2;
  case Set:
  case Both:
    return 1;
  }
  return 0;
}

// The array must have room for GetFormatCount(direction) entries; the activity format comes first,
// as the preferred one.
void ActivityDataObject::GetAllFormats(wxDataFormat* formats, Direction direction) const {
  const size_t count = GetFormatCount(direction);
  if (count > 0) {
    formats[0] = activity_clipboard_format();
  }
  if (count > 1) {
    formats[1] = activity_csv_clipboard_format();
  }
}

size_t ActivityDataObject::GetDataSize(const wxDataFormat& format) const {
  if (format == activity_clipboard_format()) {
    generateXml();
    return activity_clipboard_frame_size(xml_text_);
  }
  if (format == activity_csv_clipboard_format()) {
    return csv_text_.size();
  }
  return 0;
}

// Writes without a length check, so the buffer must hold at least GetDataSize(format) bytes. An
// unknown format leaves it untouched.
bool ActivityDataObject::GetDataHere(const wxDataFormat& format, void* buffer) const {
  if (format == activity_clipboard_format()) {
    generateXml();
    write_activity_clipboard_frame(xml_text_, static_cast<char*>(buffer));
    return true;
  }
  if (format == activity_csv_clipboard_format()) {
    std::memcpy(buffer, csv_text_.data(), csv_text_.size());
    return true;
  }
  return false;
}

// Another format is refused before parsing, leaving the bundle and the recorded result as they
// were.
bool ActivityDataObject::SetData(const wxDataFormat& format, size_t length, const void* buffer) {
  // "Csv" is only ever offered; nothing reads it back.
  return format == activity_clipboard_format() && parseXml(buffer, length);
}

// Expects an open clipboard and an object that hasn't parsed yet, since an earlier result would be
// returned as this one's.
bool paste_activity_data_object(wxClipboard& clipboard, ActivityDataObject& object) {
  // The toolkit's answer says only that data arrived, not whether SetData
  // could read it; for empty data it may not call SetData at all.
  if (clipboard.IsSupported(activity_clipboard_format())) {
    clipboard.GetData(object);
  }
  if (const std::optional<bool> result = object.parseResult()) {
    return *result;
  }
  // No data of ours arrived: the same as no bundle at all.
  return object.parseXml("", 0);
}

} // namespace tvx::ui::wx
