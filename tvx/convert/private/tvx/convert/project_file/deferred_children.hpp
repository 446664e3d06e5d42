#pragma once

// The largest collections of a project file, a storepoint's activities,
// relationships and resources (with their assignments), are cut out of the
// document text before it is parsed. Their children are parsed a batch at a
// time while their reader walks them, so the node tree of a whole large file
// never exists at once and each batch reuses the memory of the one before:
// on files of 100,000 activities this is most of the time a load takes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tinyxml2.h>

#include "tvx/convert/project_file/body_compression.hpp"
#include "tvx/convert/project_file/kept_text.hpp"
#include "tvx/convert/project_file/scanned_element.hpp"

namespace tvx {

// Where a compressed document is inflated, while it is cut and when the
// batches of its collections are inflated again for their reader: on the
// thread that walks the text, or on a thread of its own a little ahead of
// it (the default where the process may run on a second processor; on one,
// the handing over would only cost). Inflated inline, the text is kept
// within a budget instead of inflated again (DeferredDocument). The same
// choice holds for scanning the batches of any document's collections
// (for_each_scanned_batch): on the reader's thread, or a few batches ahead
// of it on threads of their own.
enum class BatchInflation { Inline, Ahead, AheadOnSeveralProcessors };

// The raw children of one cut-out collection, split into batches at
// child-element boundaries: a view into the document text, or, for a
// compressed document, the place in its stream to inflate them again from
// and, while no reader has walked them, their text as the cut kept it.
struct DeferredChildren {
  std::string_view text;
  // Where `text` was kept, for a compressed document; its pages are given
  // back as the first walk passes them, and later walks inflate again.
  KeptText* kept = nullptr;
  std::shared_ptr<const BodyInflater> source;
  std::uint64_t sourceOffset = 0; // where `source` stands in the text
  std::uint64_t begin = 0;        // where the children begin in the text
  BatchInflation inflation = BatchInflation::AheadOnSeveralProcessors;
  // The end offset of each batch in `text`; the last one is its size.
  std::vector<std::size_t> batchEnds;
  std::size_t elementCount = 0;
};

// A text with its collections cut out (deferred_children.cpp).
struct SplitText;

// A parsed project-file document whose large collections are deferred. The
// text given to `parse` must outlive the document.
class DeferredDocument {
public:
  // Batches of about a megabyte stay in the processor's caches while their
  // reader walks them.
  static constexpr std::size_t default_batch_bytes = std::size_t{1} << 20;

  // `keptTextBytes`: how much of a compressed document's text may be kept
  // for the collections' readers (kept_text.hpp) where their batches would
  // otherwise be inflated again on the reader's thread (inflated inline);
  // none inflates every collection again.
  explicit DeferredDocument(std::size_t batchBytes = default_batch_bytes,
                            BatchInflation inflation = BatchInflation::AheadOnSeveralProcessors,
                            std::size_t keptTextBytes = kept_text_budget());

  // Parses the text. When the text cannot be split safely (not well-formed
  // around the collections), it is parsed whole, as any document, so that
  // the parser reports its errors.
  void parse(std::string_view text);
  // The same for a compressed body (body_compression.hpp): the text is
  // inflated a piece at a time, and kept for the collections' readers as
  // the constructor's budget allows; the children of a collection not kept
  // are inflated again, a batch at a time, while their reader walks them.
  // The body must outlive the document. Decompression errors are thrown as
  // by inflate_body.
  void parseCompressed(std::string_view body, std::size_t pieceBytes = BodyInflater::default_piece_bytes);

  tinyxml2::XMLDocument& document() { return document_; }
  // How many collections were cut out (none when parsed whole).
  std::size_t deferredCount() const { return children_.size(); }

private:
  // Takes the cut's skeleton and collections; false when there are none or
  // the skeleton does not parse.
  bool parseSkeleton(SplitText& split);
  void parseWhole(std::string_view text);
  bool claimMarkedElements();

  std::size_t batchBytes_;
  BatchInflation inflation_;
  std::size_t keptTextBytes_;
  std::unique_ptr<KeptText> kept_;
  tinyxml2::XMLDocument document_;
  std::vector<DeferredChildren> children_;
  std::string whole_; // a compressed text that could not be cut, inflated whole
};

// Calls `visit` with the text of each batch of the collection, in order;
// the text is valid during `visit` and the next call of it, and the last
// one during `afterLast`, called after it (a kept text is let go of behind
// that), so that a batch can be worked on while the next one is handed over.
void for_each_batch_text(DeferredChildren& children, const std::function<void(std::string_view)>& visit,
                         const std::function<void()>& afterLast = {});

// The number of child elements named `name` of `container`; for a deferred
// collection, the number of its child elements of any name.
std::size_t child_element_count(const tinyxml2::XMLElement& container, const char* name);

// The bytes of text of a deferred collection's children (inflated); none
// for a collection parsed with its document.
std::uint64_t deferred_text_bytes(const tinyxml2::XMLElement& container);

// Calls `visit` for each child element named `name` of `container`, in
// order, parsing a deferred collection a batch at a time. A batch that is not
// well-formed is a damaged file: the load ends with the corrupt-file error.
void for_each_child_element(const tinyxml2::XMLElement& container, const char* name,
                            const std::function<void(const tinyxml2::XMLElement&)>& visit);

// As for_each_child_element, over scanned elements: a batch of the simple
// form the writer gives is read straight from the text, any other batch (and
// a collection parsed with its document) through the parser, with the same
// corrupt-file error for a damaged one. The element is valid during `visit`.
void for_each_scanned_child(const tinyxml2::XMLElement& container, const char* name,
                            const std::function<void(const ScannedElement&)>& visit);
// The same a batch at a time, over the child elements of any name: `visit`
// sees each batch's elements together, valid during the call (a collection
// parsed with its document gives one element a batch).
void for_each_scanned_batch(const tinyxml2::XMLElement& container,
                            const std::function<void(std::span<const ScannedElement* const>)>& visit);

} // namespace tvx
