/*
 * Checks the data object that carries copied activities over the clipboard, as a framed XML bundle
 * and as CSV text. The first group calls the object directly: what it offers, when it prints the
 * bundle, the exact bytes of the frame, and what it accepts back. The second group sends the same
 * data through the real clipboard and reads it with paste_activity_data_object. Both build their
 * input with copiedBundle, and failed reads are judged by the warning they log.
 */
#include "tvx/ui/wx/clipboard/activity_data_object.hpp"

#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/convert/clipboard/activity_clipboard_frame.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tvx::ui::wx {
namespace {

constexpr const char* clipboard_csv_text = "Activity ID,Activity Name\nA1,Dig\nA2,Pour\n";

// Two copied activities A1 -> A2 of a storepoint, with the CSV text of a
// Gantt chart's copy.
class ActivityDataObjectTest : public ::testing::Test {
protected:
  ActivityDataObjectTest() { source_ = project_.createStorepoint("Source", true); }

  std::unique_ptr<ActivityBundle> copiedBundle() {
    auto bundle = std::make_unique<ActivityBundle>();
    for (const char* id : {"A1", "A2"}) {
      Activity activity(id, source_);
      activity.setDescription(std::string("Work ") + id);
      bundle->activities.push_back(activity);
    }
    // Linked after the loop because it takes the addresses of the stored activities: both must be
    // in place, and a container may move its elements while it grows.
    bundle->relationships.emplace_back(&bundle->activities[0], &bundle->activities[1]);
    return bundle;
  }

  static std::vector<std::string> activity_ids(const ActivityBundle& bundle) {
    std::vector<std::string> ids;
    for (const Activity& activity : bundle.activities) {
      ids.push_back(activity.getId());
    }
    return ids;
  }

  // Reads a format as the clipboard does, size first and then the bytes. The buffer starts as
  // 0x7f, which is neither the blank nor the zero used in the frame, so a byte left unwritten
  // shows in the comparison.
  static std::string data_of(const wxDataObject& object, const wxDataFormat& format) {
    std::string data(object.GetDataSize(format), '\x7f');
    EXPECT_TRUE(object.GetDataHere(format, data.data()));
    return data;
  }

  Project project_;
  Storepoint* source_ = nullptr;
};

TEST_F(ActivityDataObjectTest, FramesThePrintedBundleAndOffersTheCsvText) {
  const ActivityDataObject object(copiedBundle(), clipboard_csv_text);
  // Printed straight from the bundle, not through the object, so the object's own text is still
  // empty at the next check.
  const std::string printed_bundle = write_activity_bundle(object.bundle());
  EXPECT_TRUE(object.xmlText().empty()) << "nothing printed before the clipboard asks";

  EXPECT_EQ(data_of(object, activity_clipboard_format()), activity_clipboard_frame(printed_bundle));
  ASSERT_EQ(object.xmlText(), printed_bundle);
  ASSERT_EQ(object.xmlText().back(), '\0');
  // The printed text counts its closing zero in its size; without it this is the length of the XML
  // proper.
  const std::size_t printed = object.xmlText().size() - 1;

  // The frame adds 17 bytes to the XML: 8 blanks before it and 9 zeros after it, one of which is
  // the text's own closing zero.
  EXPECT_EQ(object.GetDataSize(activity_clipboard_format()), printed + 17);
  const std::string frame = data_of(object, activity_clipboard_format());
  EXPECT_EQ(frame.substr(0, 8), std::string(8, ' '));
  EXPECT_EQ(frame.substr(8, printed), object.xmlText().substr(0, printed));
  EXPECT_EQ(frame.substr(8 + printed), std::string(9, '\0'));

  EXPECT_EQ(data_of(object, activity_csv_clipboard_format()), clipboard_csv_text);

  const wxDataFormat other(wxString("text/x-other"));
  // An unknown format has size 0 and is refused, and the marker shows that the refusal writes
  // nothing into the caller's buffer.
  char untouched = 'x';
  EXPECT_EQ(object.GetDataSize(other), 0u);
  EXPECT_FALSE(object.GetDataHere(other, &untouched));
  EXPECT_EQ(untouched, 'x');
}

// Either call may come first, so both must trigger the printing, and the text must then be kept: a
// size from one printing and bytes from another could disagree and overrun the buffer.
TEST_F(ActivityDataObjectTest, PrintsTheBundleOnceOnTheFirstRequest) {
  struct Case {
    const char* name;
    bool sizeFirst;
  };
  for (const Case& c : {Case{"size asked first", true}, Case{"data asked first", false}}) {
    SCOPED_TRACE(c.name);
    ActivityDataObject object(copiedBundle(), clipboard_csv_text);
    // Taken before the object prints and before the bundle is changed, so it stays the expected
    // result for the rest of the loop.
    const std::string frame = activity_clipboard_frame(write_activity_bundle(object.bundle()));

    EXPECT_EQ(data_of(object, activity_csv_clipboard_format()), clipboard_csv_text);
    EXPECT_TRUE(object.xmlText().empty()) << "the CSV text prints no bundle";

    if (c.sizeFirst) {
      EXPECT_EQ(object.GetDataSize(activity_clipboard_format()), frame.size());
    } else {
      // The buffer is sized from the expected frame, since asking the object for its size would
      // print the bundle and spoil this case.
      std::string data(frame.size(), '\x7f');
      ASSERT_TRUE(object.GetDataHere(activity_clipboard_format(), data.data()));
      EXPECT_EQ(data, frame);
    }
    ASSERT_FALSE(object.xmlText().empty());

    // Printed again, the changed copy would give other bytes.
    object.bundle().activities[0].setDescription("Changed after printing");
    EXPECT_EQ(data_of(object, activity_clipboard_format()), frame);
    EXPECT_EQ(data_of(object, activity_clipboard_format()), frame);
  }
}

// The CSV text goes out for other programs and is not read back, so it is listed for Get alone;
// Both lists what works in either direction, which leaves the bundle.
TEST_F(ActivityDataObjectTest, OffersBothFormatsButAcceptsOnlyTheBundle) {
  const ActivityDataObject object;
  EXPECT_EQ(object.GetPreferredFormat(wxDataObject::Get), activity_clipboard_format());
  EXPECT_EQ(object.GetPreferredFormat(wxDataObject::Set), activity_clipboard_format());

  struct Case {
    wxDataObject::Direction direction;
    std::vector<wxDataFormat> formats;
  };
  for (const Case& c : {Case{wxDataObject::Get, {activity_clipboard_format(), activity_csv_clipboard_format()}},
                        Case{wxDataObject::Set, {activity_clipboard_format()}},
                        Case{wxDataObject::Both, {activity_clipboard_format()}},
                        Case{static_cast<wxDataObject::Direction>(0), {}}}) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    ASSERT_EQ(object.GetFormatCount(c.direction), c.formats.size());
    // One element more than needed gives GetAllFormats a real buffer even for direction 0, where
    // the count is 0. The spare is dropped before the comparison.
    std::vector<wxDataFormat> formats(c.formats.size() + 1);
    object.GetAllFormats(formats.data(), c.direction);
    formats.pop_back();
    EXPECT_EQ(formats, c.formats);
  }
}

TEST_F(ActivityDataObjectTest, SetDataReadsTheFrameOfACopy) {
  const ActivityDataObject copied(copiedBundle(), "");
  EXPECT_EQ(copied.GetDataSize(activity_csv_clipboard_format()), 0u) << "a network diagram's copy has no CSV";
  const std::string frame = data_of(copied, activity_clipboard_format());

  ActivityDataObject pasted;
  ASSERT_TRUE(pasted.SetData(activity_clipboard_format(), frame.size(), frame.data()));
  EXPECT_EQ(activity_ids(pasted.bundle()), (std::vector<std::string>{"A1", "A2"}));
  ASSERT_EQ(pasted.bundle().relationships.size(), 1u);
  // The activity IDs survive the copy but the uuids do not, so pasted activities can stand beside
  // the ones they were copied from.
  EXPECT_NE(pasted.bundle().activities[0].getUuid(), copied.bundle().activities[0].getUuid()) << "new uuids";

  // Another program's data without the closing zeros still ends at its length.
  const std::string unframed = frame.substr(0, frame.size() - 9);
  ActivityDataObject again;
  EXPECT_TRUE(again.SetData(activity_clipboard_format(), unframed.size(), unframed.data()));
  EXPECT_EQ(again.bundle().activities.size(), 2u);
}

TEST_F(ActivityDataObjectTest, SetDataRefusesCsvAndUnreadableBundles) {
  const tvx::testing::LogCapture captured;
  ActivityDataObject object;
  const std::string csv = clipboard_csv_text;
  EXPECT_FALSE(object.SetData(activity_csv_clipboard_format(), csv.size(), csv.data()));
  EXPECT_TRUE(object.bundle().activities.empty());
  EXPECT_TRUE(object.xmlText().empty());

  // Has the 8 leading blanks of a proper frame, so the refusal comes from the XML, which breaks
  // off with its elements still open.
  const std::string broken = "        <bundle version=\"5.7\"><activities>";
  EXPECT_FALSE(object.SetData(activity_clipboard_format(), broken.size(), broken.data()));
  // A failed read leaves the bundle empty, with no half-read activities in it.
  EXPECT_TRUE(object.bundle().activities.empty());
  EXPECT_TRUE(captured.contains(LogLevel::warning, "No activities on the clipboard."));
}

// Through the X server's clipboard, as Copy and Paste use it.
class ActivityClipboardTest : public ActivityDataObjectTest {
protected:
  // The formats are registered before a test body builds its first data object.
  ActivityClipboardTest() { register_activity_clipboard_formats(); }
  // The clipboard outlives the test, so its content is cleared here to keep one test's data from
  // reaching the next.
  ~ActivityClipboardTest() override {
    if (wxTheClipboard->Open()) {
      wxTheClipboard->Clear();
      wxTheClipboard->Close();
    }
  }

  // The clipboard takes ownership of the object in SetData, so callers pass it with new and must
  // not delete it or use it afterwards.
  static void put_on_clipboard(wxDataObject* object) {
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    EXPECT_TRUE(wxTheClipboard->SetData(object));
    wxTheClipboard->Close();
  }
};

TEST_F(ActivityClipboardTest, CopiedActivitiesPasteBackInBothFormats) {
  put_on_clipboard(new ActivityDataObject(copiedBundle(), clipboard_csv_text));

  ASSERT_TRUE(wxTheClipboard->Open());
  EXPECT_TRUE(wxTheClipboard->IsSupported(activity_clipboard_format()));
  EXPECT_TRUE(wxTheClipboard->IsSupported(activity_csv_clipboard_format()));

  ActivityDataObject pasted;
  EXPECT_TRUE(paste_activity_data_object(*wxTheClipboard, pasted));
  EXPECT_EQ(activity_ids(pasted.bundle()), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(pasted.bundle().relationships.size(), 1u);

  // The CSV is fetched with a plain custom object, because ActivityDataObject refuses that format
  // in SetData.
  wxCustomDataObject csv(activity_csv_clipboard_format());
  EXPECT_TRUE(wxTheClipboard->GetData(csv));
  // The string is built from pointer and size, so a stray or missing byte at the end would show.
  EXPECT_EQ(std::string(static_cast<const char*>(csv.GetData()), csv.GetSize()), clipboard_csv_text);
  wxTheClipboard->Close();
}

// The text is the same as in the CSV format, but it is offered as plain text. The format decides,
// not the content, so the paste fails with the usual warning.
TEST_F(ActivityClipboardTest, TextFromASpreadsheetIsNoActivities) {
  put_on_clipboard(new wxTextDataObject(clipboard_csv_text));

  const tvx::testing::LogCapture captured;
  ASSERT_TRUE(wxTheClipboard->Open());
  ActivityDataObject pasted;
  EXPECT_FALSE(paste_activity_data_object(*wxTheClipboard, pasted));
  wxTheClipboard->Close();
  EXPECT_TRUE(pasted.bundle().activities.empty());
  EXPECT_TRUE(captured.contains(LogLevel::warning, "No activities on the clipboard."));
}

TEST_F(ActivityClipboardTest, AnUnreadableBundleWarnsOnce) {
  // A raw object under the bundle's format: the clipboard reports the format as present, and the
  // failure comes only when the text is read.
  auto* broken = new wxCustomDataObject(activity_clipboard_format());
  const std::string text = "        <bundle";
  broken->SetData(text.size(), text.data());
  put_on_clipboard(broken);

  const tvx::testing::LogCapture captured;
  ASSERT_TRUE(wxTheClipboard->Open());
  ActivityDataObject pasted;
  EXPECT_FALSE(paste_activity_data_object(*wxTheClipboard, pasted));
  wxTheClipboard->Close();
  const std::vector<std::string> warnings = captured.texts(LogLevel::warning);
  // SetData already warns about an unreadable bundle, as the direct test above shows; the paste
  // around it must not add the same message, so the texts are counted and not just searched.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "No activities on the clipboard."), 1);
}

} // namespace
} // namespace tvx::ui::wx
