/*
 * Checks the XML printer at byte level, together with the output object that collects its text
 * into chunks and hands them to a callback. Element scopes open a tag on construction and close it
 * on destruction, so the nesting of C++ blocks decides the nesting of the XML. The output must be
 * finished after the last scope has closed, since the remaining bytes go out then and the first
 * write error is reported there. Expected texts are spelled out, built from the cached text
 * functions, or read back with an XML parser.
 */
#include "tvx/convert/project_file/body_compression.hpp"
#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Prints with `fill` and returns the bytes handed to the writer.
template <class Fill>
std::string printed(bool compress, Fill fill, std::size_t* writes = nullptr) {
  // Declared before the output because its callback refers to both variables and may run until the
  // output is finished.
  std::string bytes;
  std::size_t count = 0;
  ProjectFileOutput output(
      [&](std::string_view chunk) {
        bytes.append(chunk);
        ++count;
        return std::error_code();
      },
      compress);
  ProjectXmlPrinter printer(output);
  fill(printer);
  // By now the fill function has returned and closed its scopes. Finishing hands over the last,
  // partly filled chunk, so the bytes are incomplete before this call.
  EXPECT_FALSE(output.finish());
  if (writes) {
    *writes = count;
  }
  return bytes;
}

TEST(ProjectXmlPrinter, ElementsAttributesAndEscapes) {
  const std::string text = printed(false, [](ProjectXmlPrinter& printer) {
    printer.declaration();
    XmlElementScope root(printer, "project");
    // The value mixes all characters that need an entity with some that do not. The carriage
    // return must be written as "&#13;", because an XML parser turns a raw "\r\n" into "\n"; the
    // two-byte UTF-8 letter passes through unchanged.
    printer.attribute("a", "\"&'<> \xC3\xA9\r\n\t");
    { XmlElementScope empty(printer, "empty"); }
    XmlElementScope parent(printer, "parent");
    XmlElementScope child(printer, "child");
    printer.attribute("flag", true);
  });
  EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><project a=\"&quot;&amp;&apos;&lt;&gt; \xC3\xA9&#13;\n\t\">"
                  "<empty/><parent><child flag=\"true\"/></parent></project>");
  // The XML reader gives back every byte of the value.
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
  EXPECT_STREQ(document.FirstChildElement("project")->Attribute("a"), "\"&'<> \xC3\xA9\r\n\t");
}

TEST(ProjectXmlPrinter, UuidsAreWrittenAsTheirCachedText) {
  boost::uuids::uuid mixed{};
  for (std::size_t i = 0; i < mixed.size(); ++i) {
    // Gives sixteen different bytes, 5, 22, 39 and so on; the last is 260, which the cast cuts to
    // 4. A swapped or repeated byte would therefore change the text.
    mixed.data[i] = static_cast<std::uint8_t>(i * 17 + 5);
  }
  boost::uuids::uuid all_set{};
  for (auto& byte : all_set.data) {
    byte = 0xFF;
  }
  for (const boost::uuids::uuid& id : {boost::uuids::uuid{}, mixed, all_set}) {
    const std::string text = printed(false, [&](ProjectXmlPrinter& printer) {
      XmlElementScope element(printer, "e");
      printer.attribute("uuid", id);
    });
    EXPECT_EQ(text, "<e uuid=\"" + cached_uuid_to_string(id) + "\"/>");
  }
}

TEST(ProjectXmlPrinter, DatesAreWrittenAsTheirCachedText) {
  using boost::posix_time::ptime;
  const ptime noon(boost::gregorian::date(2024, 1, 1), boost::posix_time::hours(12));
  // Covers a whole second, a fraction of one microsecond, the special values and the limits of the
  // type. Noon returns at the end, after other values have come between.
  const std::vector<ptime> times = {noon,
                                    noon + boost::posix_time::microseconds(1),
                                    ptime(boost::date_time::not_a_date_time),
                                    ptime(boost::date_time::pos_infin),
                                    ptime(boost::date_time::neg_infin),
                                    ptime(boost::date_time::min_date_time),
                                    ptime(boost::date_time::max_date_time),
                                    noon};
  // Enough distinct dates that recent ones are pushed out and asked again.
  std::vector<ptime> many;
  for (int round = 0; round < 2; ++round) {
    for (int day = 0; day < 1000; ++day) {
      // As 7 and 1000 share no factor, each round visits all 1000 days once, in steps of seven: 0,
      // 7, up to 994, then 1. The second round asks for every date again after 999 others.
      many.push_back(noon + boost::gregorian::days(day * 7 % 1000));
    }
  }
  const std::vector<ptime>* const lists[] = {&times, &many};
  for (const std::vector<ptime>* list : lists) {
    std::string expected = "<e";
    for (const ptime& time : *list) {
      // Repeating an attribute name is not well-formed XML, but this text is compared and never
      // parsed.
      expected += " d=\"" + cached_ptime_to_string(time) + "\"";
    }
    expected += "/>";
    EXPECT_EQ(printed(false,
                      [&](ProjectXmlPrinter& printer) {
                        XmlElementScope element(printer, "e");
                        for (const ptime& time : *list) {
                          printer.attribute("d", time);
                        }
                      }),
              expected);
  }
}

TEST(ProjectXmlPrinter, TextContentReadsBackUnchanged) {
  const std::string content = "line one\r\n<two> & \"three\" 'four'\r\n";
  const std::string text = printed(false, [&](ProjectXmlPrinter& printer) {
    XmlElementScope root(printer, "root");
    printer.attribute("a", "1");
    {
      XmlElementScope item(printer, "item");
      printer.text(content);
    }
    XmlElementScope empty(printer, "empty");
    // Even an empty text closes the start tag, so the result is "<empty></empty>" and not
    // "<empty/>".
    printer.text("");
  });
  // Element text escapes only '&', '<' and '>' (and carriage returns).
  EXPECT_EQ(text, "<root a=\"1\"><item>line one&#13;\n&lt;two&gt; &amp; \"three\" 'four'&#13;\n</item>"
                  "<empty></empty></root>");
  // Files written before, with quotes escaped in text too, read the same.
  const std::string older = "<root a=\"1\"><item>line one&#13;\n&lt;two&gt; &amp; &quot;three&quot; &apos;four&apos;"
                            "&#13;\n</item><empty></empty></root>";
  for (const std::string& written : {text, older}) {
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(written.c_str(), written.size()), tinyxml2::XML_SUCCESS) << written;
    EXPECT_EQ(std::string(document.RootElement()->FirstChildElement("item")->GetText()), content) << written;
  }
}

TEST(ProjectXmlPrinter, LongOutputGoesOutInChunksAndCompressesToTheSameText) {
  const auto fill = [](ProjectXmlPrinter& printer) {
    XmlElementScope root(printer, "items");
    // Makes 668905 bytes of text, since an item takes 12 characters plus its digits.
    for (int i = 0; i < 40000; ++i) {
      XmlElementScope item(printer, "item");
      printer.attribute("n", std::to_string(i));
    }
  };
  std::size_t plain_writes = 0;
  const std::string plain = printed(false, fill, &plain_writes);
  EXPECT_GT(plain.size(), 2 * ProjectFileOutput::chunk_size);
  EXPECT_GE(plain_writes, 3u);
  // The compressed bytes are not compared directly; inflating them must give the plain text.
  EXPECT_EQ(inflate_body(printed(true, fill)), plain);
}

TEST(ProjectXmlPrinter, AttributesOfEverySizeGoOutWholeAndInFullChunks) {
  // Values of many lengths, some beyond the chunk's spare room and one
  // beyond a whole chunk, plain and needing entities.
  std::vector<std::string> values;
  // Lengths rise in steps of 37 up to 8991, so that values meet the end of a chunk at many
  // different offsets.
  for (std::size_t length = 0; length < 9000; length += 37) {
    values.push_back(std::string(length, static_cast<char>('a' + length % 26)));
  }
  values.push_back(std::string(ProjectFileOutput::chunk_size + 5000, 'x'));
  values.push_back("a&b<c\"d");
  // Grows fourfold when escaped, to 20000 bytes, so room measured by the raw length would not be
  // enough.
  values.push_back(std::string(5000, '<'));
  std::string expected = "<items>";
  for (const std::string& value : values) {
    std::string escaped;
    for (const char c : value) {
      escaped += c == '<' ? "&lt;" : c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c);
    }
    expected += "<item v=\"" + escaped + "\"/>";
  }
  expected += "</items>";
  std::vector<std::size_t> chunks;
  std::string bytes;
  ProjectFileOutput output(
      [&](std::string_view chunk) {
        bytes.append(chunk);
        chunks.push_back(chunk.size());
        return std::error_code();
      },
      false);
  {
    // The inner block closes the root element before the output is finished; otherwise the closing
    // tag would come too late.
    ProjectXmlPrinter printer(output);
    XmlElementScope root(printer, "items");
    for (const std::string& value : values) {
      XmlElementScope item(printer, "item");
      printer.attribute("v", value);
    }
  }
  EXPECT_FALSE(output.finish());
  EXPECT_EQ(bytes, expected);
  ASSERT_GE(chunks.size(), 3u);
  // A chunk goes out as soon as it is full: only the last one is short.
  for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
    // A chunk may be larger than the chunk size, so the check sets a lower bound and not an exact
    // length.
    EXPECT_GE(chunks[i], ProjectFileOutput::chunk_size) << i;
  }
}

TEST(ProjectXmlPrinter, NothingIsWrittenAfterTheFirstFailure) {
  std::size_t calls = 0;
  ProjectFileOutput output(
      [&calls](std::string_view) {
        ++calls;
        return std::make_error_code(std::errc::no_space_on_device);
      },
      false);
  ProjectXmlPrinter printer(output);
  // The printer goes on being used after the failure. It reports nothing at this point; the error
  // waits in the output until it is finished.
  for (int i = 0; i < 100000; ++i) {
    XmlElementScope item(printer, "item");
    printer.attribute("n", std::to_string(i));
  }
  EXPECT_EQ(output.finish(), std::errc::no_space_on_device);
  // Later text is discarded without calling the writer again, and finishing does not retry either.
  EXPECT_EQ(calls, 1u);
  // The chunk that the writer refused does not count as written.
  EXPECT_EQ(output.bytesWritten(), 0u);
}

} // namespace
} // namespace tvx
