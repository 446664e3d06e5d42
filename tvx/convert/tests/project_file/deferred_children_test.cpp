#include "tvx/convert/project_file/deferred_children.hpp"

#include "tvx/convert/project_file/body_compression.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/convert/project_file/xml_text_bounds.hpp"
#include "tvx/testing/log_capture.hpp"

#include "one_processor.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {
namespace {

// How the children are walked: as parsed elements or as scanned ones.
enum class ChildWalk { Parsed, Scanned };

// The ids of the children named `name` of every element at `path`, in
// document order, as the readers see them.
std::vector<std::string> child_ids(tinyxml2::XMLDocument& document, const std::vector<const char*>& path,
                                   const char* name, ChildWalk walk) {
  std::vector<std::string> ids;
  std::vector<const tinyxml2::XMLElement*> level{document.FirstChildElement(path.front())};
  for (std::size_t depth = 1; depth < path.size(); ++depth) {
    std::vector<const tinyxml2::XMLElement*> next;
    for (const auto* parent : level) {
      for (const auto* e = parent ? parent->FirstChildElement(path[depth]) : nullptr; e;
           e = e->NextSiblingElement(path[depth])) {
        next.push_back(e);
      }
    }
    level = next;
  }
  for (const auto* container : level) {
    if (walk == ChildWalk::Scanned) {
      for_each_scanned_child(*container, name, [&](const ScannedElement& child) {
        ids.emplace_back(child.attribute("id").value_or("?"));
      });
      continue;
    }
    for_each_child_element(*container, name, [&](const tinyxml2::XMLElement& child) {
      const char* id = child.Attribute("id");
      ids.emplace_back(id ? id : "?");
    });
  }
  return ids;
}

// Both walks, which must agree.
std::vector<std::string> child_ids(tinyxml2::XMLDocument& document, const std::vector<const char*>& path,
                                   const char* name) {
  auto ids = child_ids(document, path, name, ChildWalk::Parsed);
  EXPECT_EQ(child_ids(document, path, name, ChildWalk::Scanned), ids);
  return ids;
}

std::string storepoint(const std::string& name, int activities, int relationships) {
  std::string xml = "<storepoint name=\"" + name + "\"><calendars><calendar name=\"C\"/></calendars><activities>";
  for (int i = 0; i < activities; ++i) {
    // Markup-like texts in values, a comment, a nested element and a spare
    // space before the end of a tag must not disturb the cut.
    xml += "<activity id=\"" + name + std::to_string(i) + "\" description='a > b /> \"c\"'>";
    if (i % 3 == 0) {
      xml += "<!-- <activity id=\"no\"/> --><codes><code value=\"x\"/></codes><activities id=\"inner\"/>";
    }
    xml += "</activity >\n";
  }
  xml += "<![CDATA[<activity id=\"no\"/>]]></activities><relationships>";
  for (int i = 0; i < relationships; ++i) {
    xml += "<relationship id=\"R" + name + std::to_string(i) + "\" predecessor=\"A\" successor=\"B\"/>";
  }
  return xml + "</relationships></storepoint>";
}

// A project of one storepoint "S" holding the texts of its activities and
// relationships, nothing else.
std::string single_storepoint(const std::string& activities, const std::string& relationships) {
  return "<?xml version=\"1.0\"?><project version=\"5.7\"><storepoints><storepoint name=\"S\"><activities>" +
         activities + "</activities><relationships>" + relationships +
         "</relationships></storepoint></storepoints></project>";
}

// The activities collection of that storepoint.
const tinyxml2::XMLElement& single_storepoint_activities(const tinyxml2::XMLDocument& document) {
  return *document.FirstChildElement("project")
              ->FirstChildElement("storepoints")
              ->FirstChildElement("storepoint")
              ->FirstChildElement("activities");
}

std::string project(const std::string& storepoints) {
  return "<?xml version=\"1.0\"?><project version=\"5.7\"><layouts><layout><activities id=\"kept\"><activity "
         "id=\"L\"/></activities></layout></layouts><storepoints>" +
         storepoints + "</storepoints></project>";
}

TEST(DeferredChildren, BatchesGiveTheChildrenOfTheWholeDocumentInOrder) {
  const std::string text = project(storepoint("A", 40, 25) + storepoint("B", 0, 3) + storepoint("C", 7, 0));
  tinyxml2::XMLDocument whole(true, tinyxml2::PRESERVE_WHITESPACE);
  ASSERT_EQ(whole.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
  const std::vector<const char*> activities{"project", "storepoints", "storepoint", "activities"};
  const std::vector<const char*> relationships{"project", "storepoints", "storepoint", "relationships"};
  const std::vector<const char*> layout{"project", "layouts", "layout", "activities"};
  for (const std::size_t batch : {std::size_t{1}, std::size_t{100}, std::size_t{1000}, DeferredDocument::default_batch_bytes}) {
    SCOPED_TRACE(batch);
    DeferredDocument deferred(batch);
    deferred.parse(text);
    ASSERT_FALSE(deferred.document().Error());
    EXPECT_EQ(deferred.deferredCount(), 6U);
    EXPECT_EQ(child_ids(deferred.document(), activities, "activity"), child_ids(whole, activities, "activity"));
    EXPECT_EQ(child_ids(deferred.document(), relationships, nullptr), child_ids(whole, relationships, nullptr));
    // Elements of the same name elsewhere are parsed with the document.
    EXPECT_EQ(child_ids(deferred.document(), layout, "activity"), std::vector<std::string>{"L"});
    // The marker does not stay behind.
    const auto* collection = deferred.document()
                                 .FirstChildElement("project")
                                 ->FirstChildElement("storepoints")
                                 ->FirstChildElement("storepoint")
                                 ->FirstChildElement("activities");
    EXPECT_EQ(collection->FirstAttribute(), nullptr);
    EXPECT_EQ(collection->FirstChildElement(), nullptr);
    EXPECT_EQ(child_element_count(*collection, "activity"), 40U);
  }
}

std::string printed(const tinyxml2::XMLDocument& document) {
  tinyxml2::XMLPrinter printer;
  document.Print(&printer);
  return printer.CStr();
}

// The ways a compressed document's collections reach their reader: kept as
// the cut inflated them, kept until the budget ran out partway through the
// text (half of `textBytes`), or inflated again on the reader's thread or
// ahead of it (which never keeps).
struct CompressedRead {
  const char* what;
  BatchInflation inflation;
  std::size_t keptBytes;
};

std::vector<CompressedRead> compressed_reads(std::size_t textBytes) {
  constexpr std::size_t unbounded = std::size_t{64} << 20;
  return {{"kept", BatchInflation::Inline, unbounded},
          {"kept partway", BatchInflation::Inline, textBytes / 2},
          {"inflated again", BatchInflation::Inline, 0},
          {"inflated ahead", BatchInflation::Ahead, unbounded}};
}

// The cut-out collections in document order, with what the cut left of them.
std::vector<const DeferredChildren*> deferred_collections(const tinyxml2::XMLDocument& document) {
  std::vector<const DeferredChildren*> collections;
  const auto* storepoints = document.FirstChildElement("project")->FirstChildElement("storepoints");
  for (const auto* storepoint = storepoints->FirstChildElement("storepoint"); storepoint;
       storepoint = storepoint->NextSiblingElement("storepoint")) {
    for (const auto* collection = storepoint->FirstChildElement(); collection;
         collection = collection->NextSiblingElement()) {
      if (const auto* deferred = static_cast<const DeferredChildren*>(collection->GetUserData())) {
        collections.push_back(deferred);
      }
    }
  }
  return collections;
}

// How many of the collections hold their kept text.
std::size_t kept_count(const tinyxml2::XMLDocument& document) {
  const auto collections = deferred_collections(document);
  return static_cast<std::size_t>(
      std::ranges::count_if(collections, [](const DeferredChildren* c) { return c->kept != nullptr; }));
}

// A compressed document, inflated a piece at a time, gives the document and
// the batches its plain text gives, however the pieces fall across tags and
// whether its text was kept or is inflated again; its collections can be
// walked more than once (a kept text, let go of by the first walk, is
// inflated again for the second).
TEST(DeferredChildren, ACompressedTextGivesWhatItsPlainTextGives) {
  const std::string text = project(storepoint("A", 40, 25) + storepoint("B", 0, 3) + storepoint("C", 7, 0));
  const std::string body = deflate_body(text);
  const std::vector<const char*> activities{"project", "storepoints", "storepoint", "activities"};
  const std::vector<const char*> relationships{"project", "storepoints", "storepoint", "relationships"};
  for (const std::size_t batch : {std::size_t{1}, std::size_t{100}, DeferredDocument::default_batch_bytes}) {
    DeferredDocument plain(batch);
    plain.parse(text);
    ASSERT_FALSE(plain.document().Error());
    const auto activity_ids = child_ids(plain.document(), activities, "activity");
    const auto relationship_ids = child_ids(plain.document(), relationships, nullptr);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{64}, std::size_t{1000},
                                    BodyInflater::default_piece_bytes}) {
      for (const CompressedRead& read : compressed_reads(text.size())) {
        SCOPED_TRACE(std::to_string(batch) + " " + std::to_string(piece) + " " + read.what);
        DeferredDocument compressed(batch, read.inflation, read.keptBytes);
        compressed.parseCompressed(body, piece);
        ASSERT_FALSE(compressed.document().Error());
        EXPECT_EQ(compressed.deferredCount(), 6U);
        EXPECT_EQ(printed(compressed.document()), printed(plain.document()));
        const auto collections = deferred_collections(compressed.document());
        ASSERT_EQ(collections.size(), 6U);
        const std::size_t kept = kept_count(compressed.document());
        if (std::string_view(read.what) == "kept") {
          EXPECT_EQ(kept, 6U);
        } else if (std::string_view(read.what) == "kept partway") {
          // A piece as large as the text leaves no room for even one.
          EXPECT_LT(kept, 6U);
          EXPECT_TRUE(kept == 0 || collections.front()->kept);
        } else {
          EXPECT_EQ(kept, 0U);
        }
        for (int walk = 0; walk < 2; ++walk) {
          EXPECT_EQ(child_ids(compressed.document(), activities, "activity"), activity_ids);
          EXPECT_EQ(child_ids(compressed.document(), relationships, nullptr), relationship_ids);
          EXPECT_EQ(kept_count(compressed.document()), 0U);
        }
      }
    }
  }
}

// The room kept for a text follows its body's size: a text that inflates far
// beyond what a project file's body gives (here a long run of blanks among
// the first storepoint's activities) runs past it and is read on unkept, as
// its plain text gives it; without the blanks all of it is kept.
TEST(DeferredChildren, ATextFarLargerThanItsBodyIsReadOnPastItsKeptRoom) {
  const std::string usual = project(storepoint("A", 40, 25) + storepoint("B", 30, 10));
  std::string blank = usual;
  blank.insert(blank.find("<activity id=\"A20\""), std::string(std::size_t{4} << 20, ' '));
  const std::vector<const char*> activities{"project", "storepoints", "storepoint", "activities"};
  const std::vector<const char*> relationships{"project", "storepoints", "storepoint", "relationships"};
  for (const auto& [text, kept] : {std::pair{&usual, std::size_t{4}}, {&blank, std::size_t{0}}}) {
    DeferredDocument plain(100);
    plain.parse(*text);
    ASSERT_FALSE(plain.document().Error());
    const std::string body = deflate_body(*text);
    for (const std::size_t piece : {std::size_t{1000}, BodyInflater::default_piece_bytes}) {
      SCOPED_TRACE(std::to_string(text->size()) + " " + std::to_string(piece));
      DeferredDocument compressed(100, BatchInflation::Inline);
      compressed.parseCompressed(body, piece);
      ASSERT_FALSE(compressed.document().Error());
      EXPECT_EQ(kept_count(compressed.document()), kept);
      EXPECT_EQ(child_ids(compressed.document(), activities, "activity"),
                child_ids(plain.document(), activities, "activity"));
      EXPECT_EQ(child_ids(compressed.document(), relationships, nullptr),
                child_ids(plain.document(), relationships, nullptr));
    }
  }
}

// However the batches are inflated, their reader meets a failure at the
// batch that failed, on its own thread, after every batch before it: a
// collection that runs past the end of its stream, a damaged batch, and a
// reader that gives up midway.
TEST(DeferredChildren, InflatedBatchesFailWhereTheirTextFails) {
  std::string text = project(storepoint("A", 300, 0));
  const std::string body = deflate_body(text);
  const std::string damaged_text = [&] {
    std::string t = text;
    t.replace(t.find("id=\"A200\""), 10, "id=A200");
    return t;
  }();
  const std::string damaged_body = deflate_body(damaged_text);
  const std::vector<const char*> activities{"project", "storepoints", "storepoint", "activities"};
  for (const BatchInflation inflation : {BatchInflation::Inline, BatchInflation::Ahead}) {
    SCOPED_TRACE(static_cast<int>(inflation));
    // Batches of 1,000 bytes from the start of the text, the last beyond
    // its end.
    DeferredChildren beyond;
    beyond.source = std::make_shared<BodyInflater>(body, 333);
    beyond.inflation = inflation;
    for (std::size_t end = 1000; end < text.size(); end += 1000) {
      beyond.batchEnds.push_back(end);
    }
    beyond.batchEnds.push_back(text.size() + 1);
    {
      testing::LogCapture log;
      std::string seen;
      EXPECT_THROW(for_each_batch_text(beyond, [&](std::string_view batch) { seen.append(batch); }),
                   deserialization_user_error);
      EXPECT_EQ(seen, text.substr(0, beyond.batchEnds[beyond.batchEnds.size() - 2]));
      EXPECT_TRUE(log.contains(LogLevel::error, "A collection of the file cannot be read whole: the stream ended "
                                                "before its end"));
    }
    {
      const testing::LogCapture quiet;
      std::size_t visited = 0;
      const auto give_up = [&](std::string_view) {
        if (++visited == 3) {
          throw std::runtime_error("stop");
        }
      };
      EXPECT_THROW(for_each_batch_text(beyond, give_up), std::runtime_error);
      EXPECT_EQ(visited, 3U);
    }
    // The damaged text read plain and compressed, kept or inflated again:
    // the same children before the batch that fails, then the same error.
    std::vector<std::vector<std::string>> read;
    for (const std::size_t kept : {std::size_t{0}, std::size_t{1} << 20}) {
      for (const bool compressed : {false, true}) {
        DeferredDocument deferred(64, inflation, kept);
        if (compressed) {
          deferred.parseCompressed(damaged_body, 100);
        } else {
          deferred.parse(damaged_text);
        }
        ASSERT_FALSE(deferred.document().Error());
        const tinyxml2::XMLElement* container = deferred.document().FirstChildElement("project");
        for (const char* name : {"storepoints", "storepoint", "activities"}) {
          container = container->FirstChildElement(name);
        }
        const testing::LogCapture quiet;
        std::vector<std::string>& ids = read.emplace_back();
        try {
          for_each_child_element(*container, "activity",
                                 [&](const tinyxml2::XMLElement& child) { ids.emplace_back(child.Attribute("id")); });
          ADD_FAILURE() << "a damaged batch was read";
        } catch (const deserialization_user_error& error) {
          EXPECT_STREQ(error.what(), file_corrupt_message);
        }
      }
    }
    ASSERT_GT(read[0].size(), 150U);
    for (std::size_t other = 1; other < read.size(); ++other) {
      EXPECT_EQ(read[other], read[0]) << other;
    }
  }
}

// However a collection reaches its reader, a batch's text stays whole while
// the next batch is visited, and the last one while the walk ends, so that a
// reader can work on one batch while the next is handed over; a scanned walk
// given up midway leaves the collection to be walked again whole.
TEST(DeferredChildren, EachBatchStaysWholeWhileTheNextIsVisited) {
  const std::string text = project(storepoint("A", 60, 40));
  const std::string body = deflate_body(text);
  std::vector<CompressedRead> reads = compressed_reads(text.size());
  reads.insert(reads.begin(), {{"plain", BatchInflation::Inline, 0}, {"plain ahead", BatchInflation::Ahead, 0}});
  for (const CompressedRead& read : reads) {
    SCOPED_TRACE(read.what);
    DeferredDocument deferred(100, read.inflation, read.keptBytes);
    if (std::string_view(read.what).starts_with("plain")) {
      deferred.parse(text);
    } else {
      deferred.parseCompressed(body, 64);
    }
    ASSERT_FALSE(deferred.document().Error());
    const tinyxml2::XMLElement* storepoint =
        deferred.document().FirstChildElement("project")->FirstChildElement("storepoints")->FirstChildElement();
    for (const char* name : {"activities", "relationships"}) {
      SCOPED_TRACE(name);
      const tinyxml2::XMLElement& container = *storepoint->FirstChildElement(name);
      auto* children = static_cast<DeferredChildren*>(container.GetUserData());
      ASSERT_NE(children, nullptr);
      ASSERT_GT(children->batchEnds.size(), 2U);
      std::string_view previous;
      std::string previous_copy;
      std::string whole;
      int ends = 0;
      for_each_batch_text(
          *children,
          [&](std::string_view batch) {
            EXPECT_EQ(previous, previous_copy);
            previous = batch;
            previous_copy.assign(batch);
            whole.append(batch);
          },
          [&] {
            ++ends;
            EXPECT_EQ(previous, previous_copy);
          });
      EXPECT_EQ(ends, 1);
      EXPECT_EQ(whole.size(), children->batchEnds.back());
      EXPECT_NE(text.find(whole), std::string::npos);

      std::vector<std::string> ids;
      std::size_t batches = 0;
      const auto collect = [&](std::span<const ScannedElement* const> elements) {
        for (const ScannedElement* element : elements) {
          ids.emplace_back(element->attribute("id").value_or("?"));
        }
      };
      EXPECT_THROW(for_each_scanned_batch(container,
                                          [&](std::span<const ScannedElement* const> elements) {
                                            collect(elements);
                                            if (++batches == 2) {
                                              throw std::runtime_error("stop");
                                            }
                                          }),
                   std::runtime_error);
      EXPECT_EQ(batches, 2U);
      const std::vector<std::string> before_stop = ids;
      ids.clear();
      for_each_scanned_batch(container, collect);
      EXPECT_EQ(ids.size(), children->elementCount);
      EXPECT_TRUE(std::equal(before_stop.begin(), before_stop.end(), ids.begin()));
    }
  }
}

// Code assignments of the writer's form are stepped over whole by the cut;
// among others close to it, however the batches and pieces fall, the cut
// gives what the whole document gives.
// The plain text for a piece size of 0; else its compressed body, inflated
// in pieces of that size.
void parse_plain_or_in_pieces(DeferredDocument& deferred, const std::string& text, const std::string& body,
                              std::size_t piece) {
  if (piece == 0) {
    deferred.parse(text);
  } else {
    deferred.parseCompressed(body, piece);
  }
}

// The one-storepoint document cut in batches of each size, read whole (piece
// 0) or inflated in pieces of each size, gives the two collections' children
// and what `read` finds in it as the whole document gives.
template <typename Read>
void expect_cut_as_the_whole_document(const std::string& text, tinyxml2::XMLDocument& whole,
                                      std::initializer_list<std::size_t> batches,
                                      std::initializer_list<std::size_t> pieces, const Read& read) {
  const std::vector<const char*> activity_path{"project", "storepoints", "storepoint", "activities"};
  const std::vector<const char*> relationship_path{"project", "storepoints", "storepoint", "relationships"};
  const auto activity_ids = child_ids(whole, activity_path, "activity");
  const auto relationship_ids = child_ids(whole, relationship_path, nullptr);
  const auto found = read(whole);
  const std::string body = deflate_body(text);
  for (const std::size_t batch : batches) {
    for (const std::size_t piece : pieces) {
      SCOPED_TRACE(std::to_string(batch) + " " + std::to_string(piece));
      DeferredDocument deferred(batch);
      parse_plain_or_in_pieces(deferred, text, body, piece);
      ASSERT_FALSE(deferred.document().Error());
      EXPECT_EQ(deferred.deferredCount(), 2U);
      EXPECT_EQ(child_ids(deferred.document(), activity_path, "activity"), activity_ids);
      EXPECT_EQ(child_ids(deferred.document(), relationship_path, nullptr), relationship_ids);
      EXPECT_EQ(read(deferred.document()), found);
    }
  }
}

TEST(DeferredChildren, CodeAssignmentsAreCutAsTheWholeDocumentHasThem) {
  const std::string code = "00112233-4455-6677-8899-aabbccddeeff";
  const auto assignment = [&code](const std::string& end) {
    return "<code_assignment code_uuid=\"" + code + "\" value_uuid=\"" + code + "\"" + end;
  };
  std::string activities;
  std::string relationships;
  for (int i = 0; i < 30; ++i) {
    const std::string id = "A" + std::to_string(i);
    activities += "<activity id=\"" + id + "\">" + assignment("/>") + assignment(i % 2 ? " />" : "/>") +
                  assignment("></code_assignment>") + "</activity>";
    // Every third one followed by a second at once, both children of the
    // collection, so that batches end between them too.
    relationships +=
        "<relationship id=\"R" + std::to_string(i) + "\"/>" + assignment("/>") + (i % 3 == 0 ? assignment("/>") : "");
  }
  const std::string text = single_storepoint(activities, relationships);
  tinyxml2::XMLDocument whole(true, tinyxml2::PRESERVE_WHITESPACE);
  ASSERT_EQ(whole.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
  const std::vector<const char*> activity_path{"project", "storepoints", "storepoint", "activities"};
  const std::vector<const char*> relationship_path{"project", "storepoints", "storepoint", "relationships"};
  // The code of each activity's assignments, as the scanned walk reads them.
  const auto assigned_codes = [&](tinyxml2::XMLDocument& document) {
    std::vector<std::string> codes;
    for_each_scanned_child(single_storepoint_activities(document), "activity", [&](const ScannedElement& activity) {
      for (const ScannedElement* child = activity.firstChild("code_assignment"); child;
           child = child->nextSibling("code_assignment")) {
        codes.emplace_back(child->attribute("code_uuid").value_or("?"));
      }
    });
    return codes;
  };
  const auto activity_ids = child_ids(whole, activity_path, "activity");
  const auto relationship_ids = child_ids(whole, relationship_path, nullptr);
  ASSERT_EQ(relationship_ids.size(), 70U);
  const auto codes = assigned_codes(whole);
  ASSERT_EQ(codes, std::vector<std::string>(90, code));
  expect_cut_as_the_whole_document(text, whole, {std::size_t{1}, std::size_t{150}, DeferredDocument::default_batch_bytes},
                                   {std::size_t{0}, std::size_t{7}, std::size_t{100}, std::size_t{1000}}, assigned_codes);
}

// Activities whose code assignments repeat the text of those before, in
// part, whole or with more after, and runs of assignments repeated as
// children of a collection, where each counts, are cut as the whole
// document has them, whole or inflated in pieces that end inside a run.
TEST(DeferredChildren, RepeatedRunsOfCodeAssignmentsAreCutAsTheWholeDocumentHasThem) {
  const auto assignment = [](char value) {
    return "<code_assignment code_uuid=\"00112233-4455-6677-8899-aabbccddeeff\" value_uuid=\"00112233-4455-6677-"
           "8899-aabbccddeee" +
           std::string(1, value) + "\"/>";
  };
  const auto run = [&](const std::string& values) {
    std::string text;
    for (const char value : values) {
      text += assignment(value);
    }
    return text;
  };
  // Each activity's children, in turn.
  const std::vector<std::string> children{
      run("ab"), run("ab"), run("ab"), run("a"), run("a"), run("ab"), run("abc"), run("abc"), run("ab"),
      run("ab") + "<codes/>" + run("ab"), run("ab") + run("ab"), run("abab"), run("abab") + " " + run("ab"),
      run("ab") + "<code_assignment code_uuid=\"x\" value_uuid=\"y\"/>", run("ab"), "", run("ab")};
  std::string activities;
  std::string relationships;
  for (std::size_t i = 0; i < children.size(); ++i) {
    activities += "<activity id=\"A" + std::to_string(i) + "\">" + children[i] + "</activity>";
    // Children of the collection: the same runs of two again and again.
    relationships += "<relationship id=\"R" + std::to_string(i) + "\"/>" + run(i % 4 == 3 ? "a" : "ab");
  }
  const std::string text = single_storepoint(activities, relationships);
  tinyxml2::XMLDocument whole(true, tinyxml2::PRESERVE_WHITESPACE);
  ASSERT_EQ(whole.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
  const std::vector<const char*> activity_path{"project", "storepoints", "storepoint", "activities"};
  const std::vector<const char*> relationship_path{"project", "storepoints", "storepoint", "relationships"};
  // Each activity's assignments, listed or as children, their code and
  // value texts whole.
  const auto assigned_values = [&](tinyxml2::XMLDocument& document) {
    std::vector<std::string> values;
    for_each_scanned_child(single_storepoint_activities(document), "activity", [&](const ScannedElement& activity) {
      std::string held;
      for (const ScannedCodeAssignment& listed : activity.writerCodeAssignments()) {
        held.append(listed.code).append("=").append(listed.value).append(";");
      }
      for (const ScannedElement* child = activity.firstChild("code_assignment"); child;
           child = child->nextSibling("code_assignment")) {
        held.append(child->attribute("code_uuid").value_or("?")).append("=");
        held.append(child->attribute("value_uuid").value_or("?")).append(";");
      }
      values.push_back(held);
    });
    return values;
  };
  const auto activity_ids = child_ids(whole, activity_path, "activity");
  const auto relationship_ids = child_ids(whole, relationship_path, nullptr);
  ASSERT_EQ(relationship_ids.size(), children.size() + 2 * children.size() - children.size() / 4);
  const auto values = assigned_values(whole);
  ASSERT_EQ(values.size(), children.size());
  const std::string code = "00112233-4455-6677-8899-aabbccddeeff=00112233-4455-6677-8899-aabbccddeee";
  EXPECT_EQ(values[1], code + "a;" + code + "b;");
  EXPECT_EQ(values[11], values[10]);
  expect_cut_as_the_whole_document(text, whole, {std::size_t{1}, std::size_t{300}, DeferredDocument::default_batch_bytes},
                                   {std::size_t{0}, std::size_t{7}, std::size_t{200}, std::size_t{1000}}, assigned_values);
}

// Each kind of markup inside a collection is walked as the parser reads it,
// whole or inflated in pieces that end inside it: declarations, comments
// and start tags that begin as a code assignment does.
TEST(DeferredChildren, EveryKindOfMarkupInsideACollectionIsCutAsTheParserReadsIt) {
  const std::string code = "00112233-4455-6677-8899-aabbccddeeff";
  const std::vector<std::string> insides{
      "<!DOCTYPE x>",
      "<!-- <c/> -->",
      "<![CDATA[</activities>]]>",
      "<c/>",
      "<codes><code value=\"x\"/></codes>",
      "<code_assignment code_uuid=\"" + code + "\" value_uuid=\"short\"/>",
      "<code_assignment code_uuid=\"" + code + "\" value_uuid=\"" + code + "\" />",
      "<code_assignments code_uuid=\"" + code + "\" value_uuid=\"" + code + "\"/>",
      "<constraint type=\"c\"></constraint >",
  };
  for (const std::string& inside : insides) {
    SCOPED_TRACE(inside);
    std::string activities;
    for (int i = 0; i < 12; ++i) {
      activities += "<activity id=\"A" + std::to_string(i) + "\">" + inside + "</activity>" + (i % 4 ? "" : inside);
    }
    const std::string text = single_storepoint(activities, "");
    tinyxml2::XMLDocument whole(true, tinyxml2::PRESERVE_WHITESPACE);
    ASSERT_EQ(whole.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
    const std::vector<const char*> path{"project", "storepoints", "storepoint", "activities"};
    const auto ids = child_ids(whole, path, "activity");
    ASSERT_EQ(ids.size(), 12U);
    const std::string body = deflate_body(text);
    for (const std::size_t piece : {std::size_t{0}, std::size_t{5}, std::size_t{64}}) {
      SCOPED_TRACE(piece);
      DeferredDocument deferred(100);
      parse_plain_or_in_pieces(deferred, text, body, piece);
      ASSERT_FALSE(deferred.document().Error());
      EXPECT_EQ(deferred.deferredCount(), 2U);
      EXPECT_EQ(child_ids(deferred.document(), path, "activity"), ids);
    }
  }
}

// A damaged stream is a corrupt file; inflated ahead of the cut or not, the
// same log lines tell why, and bytes after the stream's end are reported
// once, at the same place among them.
TEST(DeferredChildren, ADamagedCompressedTextIsACorruptFile) {
  const std::string text = project(storepoint("A", 400, 300));
  const std::string body = deflate_body(text);
  std::string flipped = body;
  flipped[body.size() / 2] = static_cast<char>(flipped[body.size() / 2] ^ 0x5a);
  struct Case {
    const char* what;
    std::string body;
    bool corrupt;
    std::size_t piece = 100;
  };
  // Filters of long expressions whose text passes the bound on the text
  // parsed at once in the last piece of the stream, whose check value is
  // cut: the cut refuses the text before it asks for the stream's end,
  // which a thread inflating ahead has reached by then.
  const std::string over_bound = [] {
    const std::string filter = "<filter name=\"F\"><expression_criteria expression=\"" +
                               std::string(BodyInflater::default_piece_bytes, 'x') + "\"/></filter>";
    std::size_t filters = 1;
    std::string body;
    for (int round = 0; round < 3; ++round) {
      filters = max_parsed_at_once_bytes(body.size()) / filter.size() + 1;
      std::string text = "<?xml version=\"1.0\"?><project version=\"5.7\"><filters>";
      for (std::size_t i = 0; i < filters; ++i) {
        text += filter;
      }
      body = deflate_body(text + "</filters>" + project(storepoint("A", 3, 3)));
    }
    return body.substr(0, body.size() - 4);
  }();
  const std::vector<Case> cases{
      {"half", body.substr(0, body.size() / 2), true},
      {"check value cut", body.substr(0, body.size() - 2), true},
      {"flipped", flipped, true},
      {"trailing bytes", body + "xyz", false},
      {"bound passed before a damaged end", over_bound, true, BodyInflater::default_piece_bytes},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<std::string>> logs;
    for (const CompressedRead& read : compressed_reads(text.size())) {
      SCOPED_TRACE(std::string(c.what) + " " + read.what);
      const testing::LogCapture log;
      DeferredDocument deferred(64, read.inflation, read.keptBytes);
      if (c.corrupt) {
        EXPECT_THROW(deferred.parseCompressed(c.body, c.piece), deserialization_user_error);
      } else {
        deferred.parseCompressed(c.body, c.piece);
        EXPECT_EQ(deferred.deferredCount(), 2U);
      }
      logs.push_back(log.texts());
      EXPECT_FALSE(logs.back().empty());
    }
    for (std::size_t other = 1; other < logs.size(); ++other) {
      EXPECT_EQ(logs[other], logs[0]) << c.what << " " << other;
    }
  }
}

TEST(DeferredChildren, TextsThatCannotBeCutSafelyAreParsedWhole) {
  const std::string good = project(storepoint("A", 3, 2));
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases{
      {"mismatched end tag", [&] {
         std::string t = good;
         t.replace(t.find("</relationships>"), 16, "</relationship>");
         return t;
       }()},
      {"unterminated attribute value", good.substr(0, good.find("description='") + 14)},
      {"unterminated comment", good.substr(0, good.find("<!--") + 6)},
      {"unclosed elements", good.substr(0, good.find("</activities>"))},
      {"marker written by the file", [&] {
         std::string t = good;
         t.insert(t.find("<calendars>"), "<x tvx.deferred=\"0\"/>");
         return t;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tinyxml2::XMLDocument whole(true, tinyxml2::PRESERVE_WHITESPACE);
    whole.Parse(c.text.data(), c.text.size());
    DeferredDocument deferred(16);
    deferred.parse(c.text);
    EXPECT_EQ(deferred.deferredCount(), 0U);
    EXPECT_EQ(deferred.document().ErrorID(), whole.ErrorID());
    // The same text compressed, in pieces that end inside its tags.
    DeferredDocument compressed(16);
    compressed.parseCompressed(deflate_body(c.text), 7);
    EXPECT_EQ(compressed.deferredCount(), 0U);
    EXPECT_EQ(compressed.document().ErrorID(), whole.ErrorID());
    if (!whole.Error()) {
      EXPECT_EQ(printed(compressed.document()), printed(whole));
    }
  }
}

TEST(DeferredChildren, ADamagedBatchIsACorruptFile) {
  std::string text = project(storepoint("A", 30, 0));
  // Well nested for the cut, not for the parser: an unquoted value.
  text.replace(text.find("id=\"A20\""), 8, "id=A20");
  DeferredDocument deferred(64);
  deferred.parse(text);
  ASSERT_FALSE(deferred.document().Error());
  const auto logging = spdlog::get_level();
  spdlog::set_level(spdlog::level::off);
  for (const ChildWalk walk : {ChildWalk::Parsed, ChildWalk::Scanned}) {
    try {
      child_ids(deferred.document(), {"project", "storepoints", "storepoint", "activities"}, "activity", walk);
      ADD_FAILURE() << "a damaged batch was read";
    } catch (const deserialization_user_error& error) {
      EXPECT_STREQ(error.what(), file_corrupt_message);
    }
  }
  spdlog::set_level(logging);
}

// The parser stops at a NUL byte: a collection holding one between two
// children must not load as the children before it, whether its text lies
// in the document, was kept as the cut inflated it or is inflated again,
// and whichever walk reads it first.
TEST(DeferredChildren, ANulByteBetweenChildrenIsACorruptFile) {
  const std::string good = project(storepoint("A", 3, 3));
  struct Case {
    const char* what;
    std::string before; // the NUL goes just before this text
    std::vector<const char*> path;
    const char* name;
  };
  const std::vector<Case> cases{
      {"activities", "<activity id=\"A1\"", {"project", "storepoints", "storepoint", "activities"}, "activity"},
      {"relationships", "<relationship id=\"RA1\"", {"project", "storepoints", "storepoint", "relationships"}, nullptr},
  };
  for (const Case& c : cases) {
    std::string text = good;
    text.insert(text.find(c.before), 1, '\0');
    const std::string body = deflate_body(text);
    for (const std::size_t batch : {std::size_t{1}, DeferredDocument::default_batch_bytes}) {
      std::vector<CompressedRead> reads = compressed_reads(text.size());
      reads.insert(reads.begin(), {"plain", BatchInflation::Inline, 0});
      for (const CompressedRead& read : reads) {
        for (const ChildWalk first : {ChildWalk::Parsed, ChildWalk::Scanned}) {
          SCOPED_TRACE(std::string(c.what) + " " + std::to_string(batch) + " " + read.what + " " +
                       (first == ChildWalk::Parsed ? "parsed first" : "scanned first"));
          DeferredDocument deferred(batch, read.inflation, read.keptBytes);
          if (std::string_view(read.what) == "plain") {
            deferred.parse(text);
          } else {
            deferred.parseCompressed(body, 16);
          }
          ASSERT_FALSE(deferred.document().Error());
          const ChildWalk second = first == ChildWalk::Parsed ? ChildWalk::Scanned : ChildWalk::Parsed;
          for (const ChildWalk walk : {first, second}) {
            const testing::LogCapture log;
            try {
              const auto ids = child_ids(deferred.document(), c.path, c.name, walk);
              ADD_FAILURE() << ids.size() << " children read";
            } catch (const deserialization_user_error& error) {
              EXPECT_STREQ(error.what(), file_corrupt_message);
            }
            EXPECT_TRUE(log.contains(LogLevel::error, "A collection of the file cannot be read whole: it holds a "
                                                      "NUL byte"));
          }
        }
      }
    }
  }
}

// A scanned element as text: its name, attributes, listed code assignments
// and children, all of it.
std::string scanned_text(const ScannedElement& element) {
  std::string text = "<" + std::string(element.name());
  for (const ScannedAttribute* attribute = element.attributesBegin(); attribute != element.attributesEnd();
       ++attribute) {
    text.append(" ").append(attribute->first).append("=").append(attribute->second);
  }
  for (const ScannedCodeAssignment& listed : element.writerCodeAssignments()) {
    text.append(" [").append(listed.code).append("=").append(listed.value).append("]");
  }
  text += ">";
  for (const ScannedElement* child = element.firstChild(); child; child = child->nextSibling()) {
    text += scanned_text(*child);
  }
  return text + "</>";
}

// What a scanned walk of a collection read, element by element, and how it
// ended: the error's text and the log's errors, none when it was read whole.
struct ScannedWalk {
  std::vector<std::string> elements;
  std::string error;
  std::vector<std::string> logged;
};

ScannedWalk walk_scanned(const tinyxml2::XMLElement& container) {
  ScannedWalk walk;
  const testing::LogCapture log;
  try {
    for_each_scanned_batch(container, [&](std::span<const ScannedElement* const> elements) {
      for (const ScannedElement* element : elements) {
        walk.elements.push_back(scanned_text(*element));
      }
    });
  } catch (const std::exception& error) {
    walk.error = error.what();
  }
  walk.logged = log.texts();
  return walk;
}

// Batches scanned ahead of their reader, by one thread beside it (two
// processors) or two (three), give what the reader scans itself on one:
// every element whole, in order, and for a damaged collection the same
// elements before the same error and log. Many small batches, of the
// simple form and not, in a plain text and a compressed one.
TEST(DeferredChildren, BatchesScannedAheadGiveWhatTheReaderScansItself) {
  const std::string code = "00112233-4455-6677-8899-aabbccddeeff";
  std::string activities;
  for (int i = 0; i < 400; ++i) {
    activities += "<activity id=\"A" + std::to_string(i) + "\" description=\"d &amp; " + std::to_string(i * 7) +
                  "\"><code_assignment code_uuid=\"" + code + "\" value_uuid=\"" + code + "\"/>" +
                  (i % 50 == 7 ? "<!-- parsed -->" : "") + "<constraint type=\"c" + std::to_string(i % 3) +
                  "\"/></activity>\n";
  }
  const std::string whole = single_storepoint(activities, "<relationship id=\"R\"/>");
  struct Case {
    const char* what;
    std::string text;
  };
  const auto damaged = [&](const std::string& at, const std::string& with) {
    std::string text = whole;
    text.replace(text.find(at), at.size(), with);
    return text;
  };
  const std::vector<Case> cases{
      {"whole", whole},
      {"a NUL byte", damaged("<activity id=\"A301\"", std::string("\0", 1) + "<activity id=\"A301\"")},
      {"an unquoted value", damaged("id=\"A302\"", "id=A302")},
      {"an unquoted value where the parser reads", damaged("id=\"A357\"", "id=A357")},
  };
  for (const Case& c : cases) {
    const std::string body = deflate_body(c.text);
    for (const bool compressed : {false, true}) {
      std::optional<ScannedWalk> inline_walk;
      for (const int processors : {1, 2, 3}) {
        SCOPED_TRACE(std::string(c.what) + (compressed ? " compressed on " : " plain on ") +
                     std::to_string(processors));
        const testing::OnProcessors held(processors);
        if (!held.held()) {
          continue; // fewer processors here: the other cases still compare
        }
        DeferredDocument deferred(300);
        parse_plain_or_in_pieces(deferred, c.text, body, compressed ? 1000 : 0);
        ASSERT_FALSE(deferred.document().Error());
        const tinyxml2::XMLElement& container = single_storepoint_activities(deferred.document());
        ASSERT_GT(static_cast<const DeferredChildren*>(container.GetUserData())->batchEnds.size(), 100U);
        const ScannedWalk walk = walk_scanned(container);
        if (!inline_walk) {
          inline_walk = walk;
          EXPECT_EQ(walk.error.empty(), std::string_view(c.what) == "whole") << walk.error;
          EXPECT_GT(walk.elements.size(), std::string_view(c.what) == "whole" ? 399U : 250U);
          continue;
        }
        EXPECT_EQ(walk.elements, inline_walk->elements);
        EXPECT_EQ(walk.error, inline_walk->error);
        EXPECT_EQ(walk.logged, inline_walk->logged);
      }
    }
  }
}

// A compressed collection whose stream ends before its last batch, or a
// reader that gives up midway, ends the walk ahead as on the reader's
// thread: after the same elements, with the same error, and the walk can
// be made again.
TEST(DeferredChildren, AScannedWalkAheadEndsWhereTheInlineOneEnds) {
  std::string activities;
  for (int i = 0; i < 300; ++i) {
    activities += "<activity id=\"A" + std::to_string(i) + "\"/>";
  }
  const std::string text = single_storepoint(activities, "");
  const std::string body = deflate_body(text);
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement& container = *document.NewElement("activities");
  document.InsertEndChild(&container);
  for (const bool give_up : {false, true}) {
    std::optional<std::pair<std::size_t, std::string>> inline_end;
    for (const BatchInflation inflation : {BatchInflation::Inline, BatchInflation::Ahead}) {
      SCOPED_TRACE(std::string(give_up ? "given up " : "beyond ") + std::to_string(static_cast<int>(inflation)));
      // Batches of about 400 bytes from the collection's start, each ending
      // before an activity, the last beyond the end of the stream.
      DeferredChildren beyond;
      beyond.source = std::make_shared<BodyInflater>(body, 333);
      beyond.inflation = inflation;
      beyond.begin = text.find("<activity ");
      for (std::size_t end = text.find("<activity ", beyond.begin + 400); end != std::string::npos;
           end = text.find("<activity ", end + 400)) {
        beyond.batchEnds.push_back(end - beyond.begin);
      }
      beyond.batchEnds.push_back(text.size());
      container.SetUserData(&beyond);
      for (int walk = 0; walk < 2; ++walk) {
        const testing::LogCapture log;
        std::size_t seen = 0;
        std::string error;
        try {
          for_each_scanned_batch(container, [&](std::span<const ScannedElement* const> elements) {
            seen += elements.size();
            if (give_up && seen > 100) {
              throw std::runtime_error("stop");
            }
          });
        } catch (const std::exception& e) {
          error = e.what();
        }
        if (!give_up) {
          EXPECT_TRUE(log.contains(LogLevel::error, "A collection of the file cannot be read whole: the stream "
                                                    "ended before its end"));
        }
        if (!inline_end) {
          inline_end.emplace(seen, error);
          EXPECT_FALSE(error.empty());
          EXPECT_GT(seen, give_up ? 100U : 250U);
        }
        EXPECT_EQ(std::pair(seen, error), *inline_end);
      }
    }
  }
}

} // namespace
} // namespace tvx
