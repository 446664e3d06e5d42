/*
 * Pins the exact text written for brushes, pens, colours and code fields, and what is read back
 * from good, missing and malformed text. Written text comes from a lambda run against a printer;
 * read values come from a small element built around an attribute string. Most bad input falls
 * back to a fixed value without an error, so the tables spell out each fallback. A pen width is
 * the exception: text that is no number throws.
 */
#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/sdef_code_field_names.hpp"

#include "printed_xml.hpp"
#include "tvx/testing/log_capture.hpp"

#include <cmath>
#include <limits>
#include <string>

namespace tvx {
namespace {

using testing::parsed_xml;
using testing::printed_xml;

constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color grey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};

// The attribute text is pasted into an element as is, so it must be well-formed. A nullopt result
// means either a transparent brush or a style that was not recognised; the caller cannot tell
// which.
std::optional<Brush> brush_of(const std::string& attributes, std::string_view prefix = "") {
  const auto document = parsed_xml("<e " + attributes + "/>");
  return deserializeBrush(*document->RootElement(), prefix);
}

// Unlike a brush, a pen has no empty result: a missing style gives a pen too, and a bad width
// leaves by exception.
Pen pen_of(const std::string& attributes) {
  const auto document = parsed_xml("<e " + attributes + "/>");
  return deserializePen(*document->RootElement(), "");
}

TEST(FillText, WrittenAttributesByKind) {
  struct Case {
    std::optional<Brush> fill;
    std::string_view prefix;
    const char* expected;
  };
  // An opaque colour is written as rgb with three numbers; any lower alpha gives rgba with a
  // fourth. The prefix goes before each attribute name, so style becomes brush_style.
  const Case cases[] = {
      {std::nullopt, "", R"x(<e style="transparent"/>)x"},
      {SolidBrush{red}, "brush_", R"x(<e brush_style="solid" brush_color="rgb(255, 0, 0)"/>)x"},
      {HatchBrush{6, black, Color{1.0f, 1.0f, 1.0f, 0.0f}}, "",
       R"x(<e style="hatch" hatch="5 Percent" foreground_color="rgb(0, 0, 0)" background_color="rgba(255, 255, 255, 0)"/>)x"},
      {HatchBrush{53, black, white}, "",
       R"x(<e style="hatch" hatch="Backward Diagonal" foreground_color="rgb(0, 0, 0)" background_color="rgb(255, 255, 255)"/>)x"},
  };
  for (const Case& c : cases) {
    const std::string text = printed_xml([&](ProjectXmlPrinter& printer) {
      // The scope lives to the end of the lambda, so the attributes are written while the element
      // is still open.
      XmlElementScope element(printer, "e");
      serializeBrush(printer, c.fill, c.prefix);
    });
    EXPECT_EQ(text, c.expected);
  }
}

TEST(FillText, ReadAttributes) {
  struct Case {
    const char* attributes;
    std::optional<Brush> expected;
  };
  // Style words are case-sensitive, so "Solid" gives no brush even with a good colour. Once the
  // style is known, the rest has defaults: an unreadable or missing colour gives grey, and an
  // unknown or missing hatch name gives style 3, black on white.
  const Case cases[] = {
      {R"x(style="transparent")x", std::nullopt},
      {"", std::nullopt},
      {R"x(style="Solid" color="rgb(255, 0, 0)")x", std::nullopt},
      {R"x(style="Transparent")x", std::nullopt},
      {R"x(style="dotted")x", std::nullopt},
      {R"x(style="solid" color="rgb(255, 0, 0)")x", SolidBrush{red}},
      {R"x(style="solid" color="red")x", SolidBrush{grey}},
      {R"x(style="solid")x", SolidBrush{grey}},
      {R"x(style="hatch" hatch="Bricks")x", HatchBrush{3, black, white}},
      {R"x(style="hatch")x", HatchBrush{3, black, white}},
      {R"x(style="hatch" hatch="Solid Diamond" foreground_color="rgb(255, 0, 0)" background_color="rgba(0, 0, 0, 0)")x",
       HatchBrush{52, red, Color{0.0f, 0.0f, 0.0f, 0.0f}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(brush_of(c.attributes), c.expected) << c.attributes;
  }
  // The element also holds an unprefixed style that says transparent. A reader that dropped the
  // prefix would return no brush here.
  EXPECT_EQ(brush_of(R"x(brush_style="solid" brush_color="rgb(255, 0, 0)" style="transparent")x", "brush_"),
            std::optional<Brush>(SolidBrush{red}));
}

TEST(FillText, EveryHatchNameReadsBackAsItsStyle) {
  // This holds only while the names are distinct: if two styles shared a name, one of them would
  // read back as the other.
  for (std::int32_t style = 0; style < hatch_style_count; ++style) {
    EXPECT_EQ(hatch_style_from_name(hatch_style_name(style)), style);
  }
  EXPECT_EQ(hatch_style_name(0), "Horizontal");
  EXPECT_EQ(hatch_style_name(17), "90 Percent");
  EXPECT_EQ(hatch_style_name(36), "Zig Zag");
  // An index out of range gets the name that style 53 has, so -1 would read back as 53.
  EXPECT_EQ(hatch_style_name(-1), "Backward Diagonal");
  EXPECT_EQ(hatch_style_from_name("horizontal"), std::nullopt);
  EXPECT_EQ(hatch_style_from_name("05 Percent"), std::nullopt);
}

TEST(PenText, WrittenAttributes) {
  struct Case {
    Pen pen;
    const char* expected;
  };
  // 0.1 is written with 17 significant digits, enough for a double to read back unchanged. Style 6
  // has no name and is written as an empty style, with colour and width kept.
  const Case cases[] = {
      {Pen{red, 1.0, 0, 0}, R"x(<e style="solid" color="rgb(255, 0, 0)" width="1"/>)x"},
      {Pen{black, 0.5, 5, 0}, R"x(<e style="transparent" color="rgb(0, 0, 0)" width="0.5"/>)x"},
      {Pen{black, 0.1, 4, 0}, R"x(<e style="dotdash" color="rgb(0, 0, 0)" width="0.10000000000000001"/>)x"},
      {Pen{black, 2.0, 6, 0}, R"x(<e style="" color="rgb(0, 0, 0)" width="2"/>)x"},
  };
  for (const Case& c : cases) {
    const std::string text = printed_xml([&](ProjectXmlPrinter& printer) {
      XmlElementScope element(printer, "e");
      serializePen(printer, c.pen, "");
    });
    EXPECT_EQ(text, c.expected);
  }
}

TEST(PenText, ReadAttributes) {
  struct Case {
    const char* attributes;
    Pen expected;
  };
  // Without a style the other attributes are ignored: the red colour and width 3 of the first row
  // give a black pen of width 1 and style 5. With a style, each missing or unreadable colour
  // becomes black and a missing width becomes 1; "RGB" in capitals counts as unreadable.
  const Case cases[] = {
      {R"x(color="rgb(255, 0, 0)" width="3")x", Pen{black, 1.0, 5, 0}},
      {R"x(style="dash" color="rgb(255, 0, 0)" width="1.5")x", Pen{red, 1.5, 0, 0}},
      {R"x(style="longdash" width="1e-1")x", Pen{black, 0.1, 2, 0}},
      {R"x(style="dot" color="RGB(255, 0, 0)")x", Pen{black, 1.0, 1, 0}},
      {R"x(style="transparent" width="+2")x", Pen{black, 2.0, 5, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pen_of(c.attributes), c.expected) << c.attributes;
  }
  // These stand outside the table because NaN compares unequal even to itself, so an expected Pen
  // could not match it.
  EXPECT_TRUE(std::isinf(pen_of(R"x(style="solid" width="-Infinity")x").width));
  EXPECT_TRUE(std::isnan(pen_of(R"x(style="solid" width="NaN")x").width));
}

TEST(PenText, WidthThatIsNoNumberFailsTheRead) {
  // The whole text must be a number, so a trailing space or a cut-off exponent fails. An empty
  // width throws too, while a missing one reads as 1.
  for (const char* width : {"abc", "1.5e", "", "1.5 ", "1,5", "2-"}) {
    EXPECT_THROW(pen_of(std::string(R"x(style="solid" width=")x") + width + "\""), attribute_conversion_error)
        << width;
  }
}

TEST(ColorText, NoColourIsNull) {
  EXPECT_EQ(optional_color_to_str(std::nullopt), "null");
  // Alpha is scaled to 0..255 and rounded: 0.5 * 255 = 127.5 gives 128.
  EXPECT_EQ(optional_color_to_str(Color{0.0f, 0.0f, 0.0f, 0.5f}), "rgba(0, 0, 0, 128)");
  EXPECT_EQ(color_from_str("null"), std::nullopt);
}

// A component outside 0..1 would give a text the reader refuses (and drop
// what holds the colour); it is written clamped, NaN as 0, and the first such
// colour of a file is reported.
TEST(ColorText, ComponentsOutsideTheRangeAreWrittenClampedAndReportedOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Color color;
    const char* text;
  };
  const Case cases[] = {
      {Color{1.2f, 0.0f, 0.0f, 1.0f}, "rgb(255, 0, 0)"},
      {Color{-0.5f, 0.5f, 2.0f, 1.0f}, "rgb(0, 128, 255)"},
      {Color{nan, 0.0f, 0.0f, 1.0f}, "rgb(0, 0, 0)"},
      {Color{0.0f, 0.0f, 0.0f, -1.0f}, "rgba(0, 0, 0, 0)"},
      {grey, "rgb(128, 128, 128)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_color_text(c.color), c.text);
    EXPECT_TRUE(color_from_str(file_color_text(c.color)).has_value()) << c.text;
  }
  // The capture starts after the loop above, so it sees just the three writes below. Two of them,
  // b and c, are out of range, and a single error is expected.
  testing::LogCapture log;
  const std::string text = printed_xml([&](ProjectXmlPrinter& printer) {
    XmlElementScope element(printer, "e");
    write_color_attribute(printer, "a", grey);
    write_color_attribute(printer, "b", cases[0].color);
    write_color_attribute(printer, "c", cases[1].color);
  });
  EXPECT_EQ(text, "<e a=\"rgb(128, 128, 128)\" b=\"rgb(255, 0, 0)\" c=\"rgb(0, 128, 255)\"/>");
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
}

TEST(SdefCodeFieldText, NamesAndWidths) {
  struct Case {
    SdefCodeField field;
    const char* name;
    std::int32_t width;
  };
  const Case cases[] = {
      {SdefCodeField::WorkersPerDay, "Workers Per Day", 3},
      {SdefCodeField::ResponsibilityCode, "Responsibility Code", 4},
      {SdefCodeField::WorkAreaCode, "Work Area Code", 4},
      {SdefCodeField::ModClaimCode, "Mod/Claim Code", 6},
      {SdefCodeField::BidItemCode, "Bid Item Code", 6},
      {SdefCodeField::PhaseOfWorkCode, "Phase of Work Code", 2},
      {SdefCodeField::CategoryOfWorkCode, "Category of Work Code", 1},
      {SdefCodeField::FeatureOfWork, "Feature of Work", 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdef_code_field_name(c.field), c.name);
    EXPECT_EQ(sdef_code_field_from_name(c.name), c.field);
    EXPECT_EQ(sdef_code_field_width(c.field), c.width);
  }
  // Names are matched with their case, and an unknown name falls back to WorkersPerDay. A caller
  // cannot tell that fallback from a real "Workers Per Day".
  EXPECT_EQ(sdef_code_field_from_name("mod/claim code"), SdefCodeField::WorkersPerDay);
  EXPECT_EQ(sdef_code_field_from_name("Feature Of Work"), SdefCodeField::WorkersPerDay);
  // A value with no field behind it gives width 0 and an empty name, not the WorkersPerDay
  // fallback used when reading.
  EXPECT_EQ(sdef_code_field_width(static_cast<SdefCodeField>(8)), 0);
  EXPECT_EQ(sdef_code_field_name(static_cast<SdefCodeField>(8)), "");
}

} // namespace
} // namespace tvx
