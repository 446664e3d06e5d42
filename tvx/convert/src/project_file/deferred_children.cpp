#include "tvx/convert/project_file/deferred_children.hpp"

#include "tvx/convert/platform/processors.hpp"
#include "tvx/convert/project_file/byte_search.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/convert/project_file/start_tag_end.hpp"
#include "tvx/convert/project_file/writer_code_assignment.hpp"
#include "tvx/convert/project_file/xml_text_bounds.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace tvx {

struct SplitText {
  std::string skeleton;
  std::vector<DeferredChildren> children;
};

namespace {

// Marks a cut-out collection in the parsed document until it is claimed;
// the writer never writes it, and a file that does is parsed whole.
constexpr const char* marker_attribute = "tvx.deferred";

// The elements whose children are deferred, below these ancestors.
constexpr std::array<std::string_view, 3> deferred_parent_path{"project", "storepoints", "storepoint"};
constexpr std::array<std::string_view, 3> deferred_names{"activities", "relationships", "resources"};

bool inflates_ahead(BatchInflation inflation) {
  return inflation == BatchInflation::Ahead ||
         (inflation == BatchInflation::AheadOnSeveralProcessors && platform::several_processors());
}

// The pieces of a compressed text in order, and the place to inflate them
// again from before each.
class PieceSource {
public:
  virtual ~PieceSource() = default;
  virtual std::size_t pieceBytes() const = 0;
  // The inflater as it stands before the next piece.
  virtual std::shared_ptr<const BodyInflater> restartPoint() = 0;
  // The next piece into `out`, which has room for pieceBytes(); its size,
  // none at the end of the stream.
  virtual std::size_t nextInto(char* out) = 0;
};

// The pieces inflated on the thread that asks for them.
class PiecesInline final : public PieceSource {
public:
  explicit PiecesInline(BodyInflater& inflater) : inflater_(inflater) {}
  std::size_t pieceBytes() const override { return inflater_.pieceBytes(); }
  std::shared_ptr<const BodyInflater> restartPoint() override { return std::make_shared<BodyInflater>(inflater_); }
  std::size_t nextInto(char* out) override { return inflater_.nextInto(out); }

private:
  BodyInflater& inflater_;
};

// The pieces inflated a few ahead on a thread of their own, each with the
// place before it. What the inflater says (a refusal, ignored trailing
// bytes) is held with its piece and said on the asking thread when that
// piece is asked for, so that the log reads as when one thread does both.
class PiecesInflatedAhead final : public PieceSource {
public:
  explicit PiecesInflatedAhead(BodyInflater& inflater) : inflater_(inflater) {
    for (Slot& slot : slots_) {
      slot.data = std::make_unique_for_overwrite<char[]>(inflater.pieceBytes());
    }
    inflater_.holdReports(&held_);
    worker_ = std::thread([this] { inflateAll(); });
  }

  ~PiecesInflatedAhead() override {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
    inflater_.holdReports(nullptr);
  }

  PiecesInflatedAhead(const PiecesInflatedAhead&) = delete;
  PiecesInflatedAhead& operator=(const PiecesInflatedAhead&) = delete;

  std::size_t pieceBytes() const override { return inflater_.pieceBytes(); }

  std::shared_ptr<const BodyInflater> restartPoint() override {
    if (ended_) {
      return last_restart_;
    }
    return awaitNext().restart;
  }

  std::size_t nextInto(char* out) override {
    if (ended_) {
      return 0;
    }
    Slot& slot = awaitNext();
    for (const InflateReport& report : slot.reports) {
      BodyInflater::say(report);
    }
    if (slot.error) {
      std::rethrow_exception(slot.error);
    }
    const std::size_t size = slot.size;
    if (size != 0) {
      std::memcpy(out, slot.data.get(), size);
    } else {
      ended_ = true;
      last_restart_ = slot.restart;
    }
    {
      const std::lock_guard lock(mutex_);
      slot.filled = false;
      ++next_;
    }
    changed_.notify_all();
    return size;
  }

private:
  struct Slot {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::shared_ptr<const BodyInflater> restart;
    std::vector<InflateReport> reports;
    std::exception_ptr error;
    bool filled = false;
  };

  Slot& awaitNext() {
    Slot& slot = slots_[next_ % slots_.size()];
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return slot.filled; });
    return slot;
  }

  void inflateAll() {
    for (std::size_t index = 0;; ++index) {
      Slot& slot = slots_[index % slots_.size()];
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !slot.filled || stopping_; });
        if (stopping_) {
          return;
        }
      }
      slot.error = nullptr;
      bool last = false;
      try {
        slot.restart = std::make_shared<BodyInflater>(inflater_);
        slot.size = inflater_.nextInto(slot.data.get());
        last = slot.size == 0;
      } catch (...) {
        slot.error = std::current_exception();
        last = true;
      }
      slot.reports = std::move(held_);
      held_.clear();
      {
        const std::lock_guard lock(mutex_);
        slot.filled = true;
      }
      changed_.notify_all();
      if (last) {
        return;
      }
    }
  }

  BodyInflater& inflater_;
  std::vector<InflateReport> held_; // the worker's only
  std::array<Slot, 4> slots_;
  std::size_t next_ = 0; // the asking thread's only
  bool ended_ = false;
  std::shared_ptr<const BodyInflater> last_restart_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::thread worker_;
};

// A stretch of an inflated text in one buffer that is reused as the stretch
// moves on: pieces are inflated straight into it, and the text before the
// place still needed moves to its front.
class InflatedWindow {
public:
  // The stretch begins at `offset` with the text `start`.
  InflatedWindow(PieceSource& pieces, std::uint64_t offset, std::string_view start = {})
      : pieces_(pieces), size_(start.size()), offset_(offset) {
    if (!start.empty()) {
      capacity_ = start.size() + pieces.pieceBytes();
      buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
      std::memcpy(buffer_.get(), start.data(), start.size());
    }
  }

  // Where the stretch begins in the whole text, and the stretch.
  std::uint64_t offset() const { return offset_; }
  std::string_view text() const { return {buffer_.get(), size_}; }

  // Lets go of the text before `keep` (a place in the whole text) and
  // inflates the next piece; false at the end of the stream.
  bool more(std::uint64_t keep) {
    const std::size_t dropped =
        keep > offset_ ? static_cast<std::size_t>(std::min<std::uint64_t>(keep - offset_, size_)) : 0;
    if (dropped != 0 && dropped != size_) {
      std::memmove(buffer_.get(), buffer_.get() + dropped, size_ - dropped);
    }
    size_ -= dropped;
    offset_ += dropped;
    const std::size_t piece = pieces_.pieceBytes();
    if (capacity_ - size_ < piece) {
      capacity_ = std::max(capacity_ * 2, size_ + piece);
      auto grown = std::make_unique_for_overwrite<char[]>(capacity_);
      if (size_ != 0) {
        std::memcpy(grown.get(), buffer_.get(), size_);
      }
      buffer_ = std::move(grown);
    }
    const std::size_t produced = pieces_.nextInto(buffer_.get() + size_);
    size_ += produced;
    return produced != 0;
  }

private:
  PieceSource& pieces_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::uint64_t offset_ = 0;
};

// The text the splitter walks, by positions in the whole text: the whole text
// itself, or a compressed one inflated a piece at a time, kept whole while
// it fits the kept text's room, else (and once that is spent) in a window
// that lets go of what lies behind the walk.
class SplitterText {
public:
  static constexpr std::size_t npos = std::string_view::npos;

  explicit SplitterText(std::string_view whole) : view_(whole), ended_(true) {}
  SplitterText(PieceSource& pieces, KeptText* kept) : pieces_(&pieces), kept_(kept) {
    if (!kept_) {
      window_.emplace(pieces, 0);
    }
  }

  // The end of the text at hand; of the whole text once ended().
  std::size_t size() const { return base_ + view_.size(); }
  bool ended() const { return ended_; }
  char operator[](std::size_t at) const { return view_[at - base_]; }
  std::string_view substr(std::size_t from, std::size_t count = npos) const {
    return view_.substr(from - base_, count);
  }
  // The text from `from`, a place within the text at hand.
  std::string_view from(std::size_t at) const {
    const std::size_t offset = at - base_;
    return {view_.data() + offset, view_.size() - offset};
  }
  std::size_t find(char c, std::size_t from) const { return found(view_.find(c, from - base_)); }
  // The next '<', sixteen bytes at a time: the cut looks for millions.
  std::size_t findTagOpening(std::size_t from) const { return found(find_first_byte_of<'<'>(view_, from - base_)); }
  std::size_t find(std::string_view text, std::size_t from) const { return found(view_.find(text, from - base_)); }
  // The end of the name from `from`: a blank, '>' or '/', or the text at
  // hand's end.
  std::size_t findNameEnd(std::size_t from) const {
    const std::size_t end = find_first_byte_of<' ', '\t', '\r', '\n', '>', '/'>(view_, from - base_);
    return end == npos ? size() : end + base_;
  }
  // The '>' that ends the start tag whose name ends at `from`.
  std::size_t findStartTagEnd(std::size_t from) const { return found(start_tag_end(view_, from - base_)); }
  // Whether the text at hand still holds the place `from`.
  bool holds(std::size_t from) const { return from >= base_; }

  // The inflater as it stands before the next piece, and where that is.
  std::shared_ptr<const BodyInflater> restartPoint() { return pieces_->restartPoint(); }

  // Where the text so far is kept whole, from its start; null once the room
  // ran out (and for a plain text).
  KeptText* keptText() const { return kept_; }

  // Inflates the next piece; a window lets go of the text before `keep`.
  void more(std::size_t keep) {
    if (kept_ && kept_->capacity() - view_.size() < pieces_->pieceBytes()) {
      // The room is spent: the walk goes on in a window, from what it
      // still needs.
      window_.emplace(*pieces_, keep, view_.substr(keep));
      kept_ = nullptr;
    }
    if (kept_) {
      const std::size_t produced = pieces_->nextInto(kept_->data() + view_.size());
      ended_ = produced == 0;
      view_ = {kept_->data(), view_.size() + produced};
      return;
    }
    ended_ = !window_->more(keep);
    base_ = static_cast<std::size_t>(window_->offset());
    view_ = window_->text();
  }

private:
  std::size_t found(std::size_t at) const { return at == npos ? npos : at + base_; }

  PieceSource* pieces_ = nullptr;
  KeptText* kept_ = nullptr;
  std::optional<InflatedWindow> window_;
  std::string_view view_;
  std::size_t base_ = 0;
  bool ended_ = false;
};

// A deferred collection while its contents are walked: where they begin,
// the depth of its children and where the current batch began.
struct OpenContent {
  std::size_t begin = 0;
  std::size_t depth = 0;
  std::size_t batchBegin = 0;
  DeferredChildren children;
};

// Walks the tags of the text to cut out the contents of the deferred
// collections. It checks what the cut relies on (tags nest and their names
// match, markup ends) and gives up, answering none, on anything else; the
// parser then sees the whole text and judges it. A tag that runs past the
// text at hand is walked again once more of the text is inflated.
class CollectionSplitter {
public:
  // `compressedBytes`: the size of the compressed body the text is inflated
  // from, which bounds the skeleton (check_parsed_at_once_bytes); none for
  // a plain text, whose skeleton is never longer than the file.
  CollectionSplitter(SplitterText& text, std::size_t batchBytes, std::optional<std::size_t> compressedBytes = {})
      : text_(text), batchBytes_(batchBytes), compressedBytes_(compressedBytes) {}

  std::optional<SplitText> split() {
    // The longest markup opening told apart below ("<![CDATA[").
    constexpr std::size_t longest_opening = 9;
    std::size_t at = 0;
    for (;;) {
      const std::size_t found = text_.findTagOpening(at);
      if (found == std::string_view::npos) {
        if (text_.ended()) {
          break;
        }
        at = text_.size();
        more(at);
        continue;
      }
      at = found;
      if (!text_.ended() && text_.size() - at < longest_opening) {
        more(at);
        continue;
      }
      const std::string_view rest = text_.from(at);
      std::size_t next = std::string_view::npos;
      // Told apart by the byte after the '<' first: most tags are start
      // tags, and most of those the writer's code assignments.
      const char second = rest.size() > 1 ? rest[1] : '\0';
      if (second == '/') {
        next = endTag(at);
      } else if (second == '?') {
        next = skip_past(at + 2, "?>");
      } else if (second == '!') {
        if (rest.starts_with("<!--")) {
          next = skip_past(at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
          next = skip_past(at + 9, "]]>");
        } else {
          next = skip_past(at + 2, ">");
        }
      } else if (const auto assignment = second == 'c' ? writer_code_assignment(rest) : std::nullopt) {
        next = writerCodeAssignment(at, assignment->length);
        // An activity's assignments follow one another at once, often the
        // very text of the activity before's: such a run is the same
        // elements again. Inside a child of a collection, where they count
        // for nothing, it is passed over whole.
        if (const std::size_t repeated = repeatedRunLength(at); repeated > assignment->length) {
          next = at + repeated;
        }
        // The others are each taken here as the walk would take it, the
        // whole of it at hand.
        for (std::optional<WriterCodeAssignment> following = writerFormAssignmentAt(next); following;
             following = writerFormAssignmentAt(next)) {
          next = writerCodeAssignment(next, following->length);
        }
        lastRun_ = {at, next - at};
      } else {
        next = startTag(at);
      }
      if (next == std::string_view::npos) {
        if (text_.ended()) {
          return std::nullopt;
        }
        more(at);
        continue;
      }
      at = next;
    }
    if (!open_.empty() || content_) {
      return std::nullopt;
    }
    result_.skeleton.append(text_.substr(copied_));
    checkSkeleton();
    return std::move(result_);
  }

private:
  // More text, keeping what the walk still needs from `keep` on; outside
  // the collections, the skeleton takes the text before it first. The place
  // to inflate a collection again from is taken here, before each piece
  // outside the collections and before every few pieces inside one (a
  // place is a copy of the decoder's window, and a collection is hundreds
  // of pieces): one collection right after another is inflated again from
  // at most those few pieces before it, never from before the first.
  void more(std::size_t keep) {
    if (!content_) {
      result_.skeleton.append(text_.substr(copied_, keep - copied_));
      copied_ = keep;
      checkSkeleton();
    }
    if (!content_ || ++piecesSinceRestart_ >= pieces_between_restarts_in_collections) {
      restart_ = text_.restartPoint();
      restartOffset_ = text_.size();
      piecesSinceRestart_ = 0;
    }
    text_.more(keep);
  }

  static constexpr std::size_t pieces_between_restarts_in_collections = 16;

  void checkSkeleton() const {
    if (compressedBytes_) {
      check_parsed_at_once_bytes(result_.skeleton.size(), *compressedBytes_);
    }
  }

  std::size_t skip_past(std::size_t from, std::string_view end) const {
    const std::size_t found = text_.find(end, from);
    return found == std::string_view::npos ? found : found + end.size();
  }

  std::size_t name_end(std::size_t from) const { return text_.findNameEnd(from); }

  std::size_t endTag(std::size_t at) {
    const std::size_t name_begin = at + 2;
    const std::size_t end = name_end(name_begin);
    const std::size_t close = text_.find('>', end);
    if (close == std::string_view::npos || open_.empty() || !isInnermost(text_.substr(name_begin, end - name_begin))) {
      return std::string_view::npos;
    }
    open_.pop_back();
    if (content_ && open_.size() + 1 == content_->depth) {
      closeContent(at);
    } else {
      childEnded(close + 1);
    }
    return close + 1;
  }

  std::size_t startTag(std::size_t at) {
    const std::size_t name_begin = at + 1;
    const std::size_t end = name_end(name_begin);
    if (end == name_begin) {
      return std::string_view::npos;
    }
    // The tag ends at the first '>' outside a quoted attribute value.
    const std::size_t close = text_.findStartTagEnd(end);
    if (close == std::string_view::npos) {
      return close;
    }
    if (content_ && open_.size() == content_->depth) {
      ++content_->children.elementCount;
    }
    const std::string_view name = text_.substr(name_begin, end - name_begin);
    if (text_[close - 1] == '/') {
      childEnded(close + 1);
      return close + 1;
    }
    if (!content_ && isDeferred(name)) {
      openContent(close);
    }
    open_.emplace_back(name);
    if (content_ && content_->depth == 0) {
      content_->depth = open_.size();
    }
    return close + 1;
  }

  // The code assignment of the writer's form that starts right at `at`, a
  // place within the text at hand, if one does.
  [[gnu::always_inline]] std::optional<WriterCodeAssignment> writerFormAssignmentAt(std::size_t at) const {
    const std::string_view rest = text_.from(at);
    if (rest.size() < 2 || rest[0] != '<' || rest[1] != 'c') {
      return std::nullopt;
    }
    return writer_code_assignment(rest);
  }

  // The length of the last run of code assignments of the writer's form
  // when the text at `at` repeats it and the walk is inside a child of a
  // collection (or outside any); 0 otherwise.
  std::size_t repeatedRunLength(std::size_t at) const {
    const std::size_t length = lastRun_.length;
    if (length == 0 || (content_ && open_.size() == content_->depth) || !text_.holds(lastRun_.begin) ||
        text_.size() - at < length) {
      return 0;
    }
    return std::memcmp(text_.from(at).data(), text_.from(lastRun_.begin).data(), length) == 0 ? length : 0;
  }

  // A code assignment of the writer's form (writer_code_assignment.hpp) of
  // `length` at `at`: what startTag does for it, without walking it.
  std::size_t writerCodeAssignment(std::size_t at, std::size_t length) {
    if (content_ && open_.size() == content_->depth) {
      ++content_->children.elementCount;
    }
    childEnded(at + length);
    return at + length;
  }

  // Whether `name` is that of the innermost open element; compared inline,
  // once for every end tag.
  bool isInnermost(std::string_view name) const {
    const std::string& open = open_.back();
    return open.size() == name.size() && std::memcmp(open.data(), name.data(), name.size()) == 0;
  }

  bool isDeferred(std::string_view name) const {
    return std::ranges::equal(open_, deferred_parent_path) && std::ranges::find(deferred_names, name) != deferred_names.end();
  }

  // The start tag of a deferred collection closes at `close`: it is copied
  // with the marker, its contents are not.
  void openContent(std::size_t close) {
    const std::size_t index = result_.children.size();
    result_.skeleton.append(text_.substr(copied_, close - copied_));
    result_.skeleton.append(" ").append(marker_attribute).append("=\"").append(std::to_string(index)).append("\"");
    copied_ = close;
    content_.emplace();
    content_->begin = close + 1;
    content_->batchBegin = close + 1;
    content_->children.begin = close + 1;
    content_->children.source = restart_;
    content_->children.sourceOffset = restartOffset_;
  }

  // A child of the open collection ended just before `after`.
  void childEnded(std::size_t after) {
    if (content_ && open_.size() == content_->depth && after - content_->batchBegin >= batchBytes_) {
      content_->children.batchEnds.push_back(after - content_->begin);
      content_->batchBegin = after;
    }
  }

  // The end tag of the open collection starts at `at`.
  void closeContent(std::size_t at) {
    DeferredChildren& children = content_->children;
    const std::size_t size = at - content_->begin;
    if (!children.source) {
      children.text = text_.substr(content_->begin, size);
    } else if (KeptText* kept = text_.keptText()) {
      children.text = text_.substr(content_->begin, size);
      children.kept = kept;
    }
    if (children.batchEnds.empty() || children.batchEnds.back() != size) {
      children.batchEnds.push_back(size);
    }
    result_.children.push_back(std::move(children));
    result_.skeleton.append(">");
    copied_ = at;
    content_.reset();
  }

  SplitterText& text_;
  std::size_t batchBytes_;
  std::optional<std::size_t> compressedBytes_;
  // Names of the open elements, kept since their text may be let go.
  std::vector<std::string> open_;
  std::optional<OpenContent> content_;
  std::size_t copied_ = 0;
  std::shared_ptr<const BodyInflater> restart_;
  std::size_t restartOffset_ = 0;
  std::size_t piecesSinceRestart_ = 0;
  // The last run of code assignments of the writer's form walked one by
  // one or repeated: where it begins and its length.
  struct Run {
    std::size_t begin = 0;
    std::size_t length = 0;
  } lastRun_;
  SplitText result_;
};

[[noreturn]] void throw_unreadable_collection(std::string_view why) {
  TVX_LOG_ERROR("A collection of the file cannot be read whole: {}", why);
  throw deserialization_user_error(file_corrupt_message);
}

// What every batch is checked for, however it is read.
void check_batch_nul(std::string_view text) {
  // The parser stops at a NUL byte, which would drop the rest of the batch.
  if (text.find('\0') != std::string_view::npos) {
    throw_unreadable_collection("it holds a NUL byte");
  }
}

void check_batch_text(std::string_view text) {
  check_batch_nul(text);
  check_xml_text_bounds(text);
}

void parse_checked_batch(tinyxml2::XMLDocument& batch, std::string_view text) {
  batch.Clear();
  batch.Parse(text.data(), text.size());
  // Only spaces or comments after the last child.
  if (batch.Error() && batch.ErrorID() != tinyxml2::XML_ERROR_EMPTY_DOCUMENT) {
    TVX_LOG_ERROR("Doc parser error. Tinyxml2 error code: {}", static_cast<int>(batch.ErrorID()));
    throw deserialization_user_error(file_corrupt_message);
  }
}

void parse_batch(tinyxml2::XMLDocument& batch, std::string_view text) {
  check_batch_text(text);
  parse_checked_batch(batch, text);
}

// A collection's text inflated again from its place in the stream, each
// batch exactly, straight into the buffer it is read from.
class BatchText {
public:
  explicit BatchText(const DeferredChildren& deferred)
      // The text was checked when the document was parsed.
      : inflater_(*deferred.source, BodyInflater::Check::Skipped), at_(deferred.sourceOffset) {}

  // The text from where the inflater stands to `end`, into `out` (room for
  // `room` bytes, all of it when `keep`, else reused for each piece).
  void inflateTo(std::uint64_t end, char* out, std::size_t room, bool keep) {
    char* write = out;
    while (at_ < end) {
      const std::size_t wanted = static_cast<std::size_t>(
          std::min<std::uint64_t>({end - at_, inflater_.pieceBytes(), room - static_cast<std::size_t>(write - out)}));
      const std::size_t produced = inflater_.nextInto(write, wanted);
      if (produced == 0) {
        ended_early_ = true;
        return;
      }
      at_ += produced;
      write = keep ? write + produced : out;
    }
  }
  // Whether the stream ended before the place asked for.
  bool endedEarly() const { return ended_early_; }

private:
  BodyInflater inflater_;
  std::uint64_t at_;
  bool ended_early_ = false;
};

// The most bytes of one batch of the collection.
std::size_t largest_batch(const DeferredChildren& deferred) {
  std::size_t largest = 1;
  std::size_t begin = 0;
  for (const std::size_t end : deferred.batchEnds) {
    largest = std::max(largest, end - begin);
    begin = end;
  }
  return largest;
}

[[noreturn]] void throw_stream_ended_early() { throw_unreadable_collection("the stream ended before its end"); }

// Batches of a compressed document, inflated on the reader's thread into two
// buffers that take turns, so that a batch stays whole while the next one
// is visited.
void for_each_inflated_batch_inline(const DeferredChildren& deferred, const std::function<void(std::string_view)>& visit, const std::function<void()>& afterLast) {
  BatchText text(deferred);
  const std::size_t room = largest_batch(deferred);
  const std::array buffers{std::make_unique_for_overwrite<char[]>(room), std::make_unique_for_overwrite<char[]>(room)};
  text.inflateTo(deferred.begin, buffers[0].get(), room, false);
  std::uint64_t begin = deferred.begin;
  for (std::size_t index = 0; index < deferred.batchEnds.size(); ++index) {
    char* const buffer = buffers[index % buffers.size()].get();
    const std::uint64_t end = deferred.begin + deferred.batchEnds[index];
    text.inflateTo(end, buffer, room, true);
    if (text.endedEarly()) {
      throw_stream_ended_early();
    }
    visit({buffer, static_cast<std::size_t>(end - begin)});
    begin = end;
  }
  if (afterLast) {
    afterLast();
  }
}

// The same with the inflating on a thread of its own, a batch ahead of the
// reader, in three buffers that take turns: the reader walks one batch, the
// one before it stays whole, and the next is inflated. The thread logs nothing: a failure is thrown on the
// reader's thread when it comes to the batch that failed, so that the log
// reads as when one thread does both.
class BatchesInflatedAhead {
public:
  explicit BatchesInflatedAhead(const DeferredChildren& deferred)
      : deferred_(deferred), text_(deferred), room_(largest_batch(deferred)) {
    for (Slot& slot : slots_) {
      slot.data = std::make_unique_for_overwrite<char[]>(room_);
    }
    worker_ = std::thread([this] { inflateAll(); });
  }

  ~BatchesInflatedAhead() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
  }

  BatchesInflatedAhead(const BatchesInflatedAhead&) = delete;
  BatchesInflatedAhead& operator=(const BatchesInflatedAhead&) = delete;

  void visitAll(const std::function<void(std::string_view)>& visit, const std::function<void()>& afterLast) {
    for (std::size_t index = 0; index < deferred_.batchEnds.size(); ++index) {
      Slot& slot = slots_[index % slots_.size()];
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return slot.filled || failed_; });
        if (!slot.filled) {
          if (error_) {
            std::rethrow_exception(error_);
          }
          throw_stream_ended_early();
        }
      }
      visit({slot.data.get(), slot.size});
      if (index != 0) {
        release(slots_[(index - 1) % slots_.size()]);
      }
    }
    if (afterLast) {
      afterLast();
    }
  }

private:
  struct Slot {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    bool filled = false;
  };

  void release(Slot& slot) {
    {
      const std::lock_guard lock(mutex_);
      slot.filled = false;
    }
    changed_.notify_all();
  }

  void inflateAll() {
    try {
      text_.inflateTo(deferred_.begin, slots_[0].data.get(), room_, false);
      std::uint64_t begin = deferred_.begin;
      for (std::size_t index = 0; index < deferred_.batchEnds.size() && !text_.endedEarly(); ++index) {
        Slot& slot = slots_[index % slots_.size()];
        {
          std::unique_lock lock(mutex_);
          changed_.wait(lock, [&] { return !slot.filled || stopping_; });
          if (stopping_) {
            return;
          }
        }
        const std::uint64_t end = deferred_.begin + deferred_.batchEnds[index];
        text_.inflateTo(end, slot.data.get(), room_, true);
        if (text_.endedEarly()) {
          break;
        }
        {
          const std::lock_guard lock(mutex_);
          slot.size = static_cast<std::size_t>(end - begin);
          slot.filled = true;
        }
        changed_.notify_all();
        begin = end;
      }
    } catch (...) {
      const std::lock_guard lock(mutex_);
      error_ = std::current_exception();
    }
    {
      const std::lock_guard lock(mutex_);
      failed_ = true; // nothing more comes; the reader stops at the first batch missing
    }
    changed_.notify_all();
  }

  const DeferredChildren& deferred_;
  BatchText text_;
  std::size_t room_;
  std::array<Slot, 3> slots_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  bool failed_ = false;
  std::exception_ptr error_;
  std::thread worker_;
};


// Batches of a compressed document as the cut kept them, walked once: the
// pages behind the reader go back to the system as it goes on, and a later
// walk inflates the batches again.
void for_each_kept_batch(DeferredChildren& deferred, const std::function<void(std::string_view)>& visit, const std::function<void()>& afterLast) {
  KeptText& kept = *std::exchange(deferred.kept, nullptr);
  const std::string_view text = std::exchange(deferred.text, {});
  // The collection lies in the kept text where it lies in the whole text.
  const auto begin_in_kept = static_cast<std::size_t>(deferred.begin);
  std::size_t released = begin_in_kept;
  std::size_t begin = 0;
  for (const std::size_t end : deferred.batchEnds) {
    visit(text.substr(begin, end - begin));
    // The batch before stays whole while the next is visited.
    released = kept.release(released, begin_in_kept + begin);
    begin = end;
  }
  if (afterLast) {
    afterLast();
  }
  kept.release(released, begin_in_kept + begin);
}

// Batches of a compressed document: inflated again from the collection's
// place in the stream, a batch ahead of the reader where a second processor
// can take that on.
void for_each_inflated_batch(const DeferredChildren& deferred, const std::function<void(std::string_view)>& visit, const std::function<void()>& afterLast) {
  if (!inflates_ahead(deferred.inflation)) {
    for_each_inflated_batch_inline(deferred, visit, afterLast);
    return;
  }
  BatchesInflatedAhead batches(deferred);
  batches.visitAll(visit, afterLast);
}

// The room kept for the text of a compressed body: within the budget, as
// much as a project file's text inflates to from a body of its size with
// room to spare (the writer's streams give about 16 bytes a byte), and at
// least a piece, so that a small file does not reserve the budget's whole
// room where the system counts what is reserved against its memory. A text
// beyond it goes on unkept.
std::size_t kept_text_room(std::size_t budget, std::size_t bodyBytes, std::size_t pieceBytes) {
  constexpr std::uint64_t room_per_body_byte = 64;
  const std::uint64_t wanted = std::max<std::uint64_t>(std::uint64_t{bodyBytes} * room_per_body_byte, pieceBytes);
  return static_cast<std::size_t>(std::min<std::uint64_t>(budget, wanted));
}

void check_read_count(std::size_t parsed, const DeferredChildren& deferred) {
  // Every child the cut counted must have been read.
  if (parsed != deferred.elementCount) {
    throw_unreadable_collection(fmt::format("{} of {} elements were read", parsed, deferred.elementCount));
  }
}

// What the scan of one batch's text found. The scan alone may run on a
// thread of its own: it logs and throws nothing the file causes, and the
// checks it notes are made on the reader's thread (complete_batch).
struct BatchScan {
  bool nul = false;          // the text holds a NUL byte, and was not scanned
  bool scanned = false;      // the text has the simple form, scanned and finished
  bool withinBounds = false; // the scan's counts are within the parser's bounds
};

BatchScan scan_batch(ScannedElements& elements, std::string_view text) {
  BatchScan scan;
  scan.nul = text.find('\0') != std::string_view::npos;
  if (scan.nul) {
    elements.clear();
    return scan;
  }
  scan.scanned = elements.scanText(text);
  if (scan.scanned) {
    // A scanned batch is held to the parser's bounds by the scan's counts,
    // without a second pass over its text.
    scan.withinBounds = elements.withinParseBounds();
    elements.finish();
  }
  return scan;
}

// The reader's side of a batch's scan: the checks it noted, and a batch of
// another form read through the parser into the same elements.
void complete_batch(ScannedElements& elements, const BatchScan& scan, std::string_view text,
                    tinyxml2::XMLDocument& batch) {
  if (scan.nul) {
    check_batch_nul(text);
  }
  if (scan.scanned) {
    if (!scan.withinBounds) {
      check_xml_text_bounds(text);
    }
    return;
  }
  check_xml_text_bounds(text);
  parse_checked_batch(batch, text);
  for (const tinyxml2::XMLElement* element = batch.FirstChildElement(); element;
       element = element->NextSiblingElement()) {
    elements.addParsed(*element);
  }
  elements.finish();
}

// Batches inflated and scanned a few ahead of their reader on threads of
// their own, in slots that take turns: each thread scans the next batch
// whose text is at hand, else inflates the next batch of a compressed
// document into a free slot (one thread at a time: the stream is inflated
// in order; a plain text's batches are views of it), and the reader takes
// the batches in file order, each whole until it gives it back. There are
// no more threads than processors, so that the reader, which stores, keeps
// its own. A failure is kept with the batch it befell and thrown on the
// reader's thread when it comes to that batch, after every batch before
// it, as when one thread does it all; the threads log nothing.
class BatchesScannedAhead {
public:
  struct Batch {
    std::string_view text;
    ScannedElements elements;
    BatchScan scan;
  };

  BatchesScannedAhead(const DeferredChildren& deferred, std::size_t threads) : deferred_(deferred) {
    if (deferred.source) {
      text_.emplace(deferred);
      room_ = largest_batch(deferred);
      for (Slot& slot : slots_) {
        slot.data = std::make_unique_for_overwrite<char[]>(room_);
      }
    }
    try {
      for (std::size_t thread = 0; thread < threads; ++thread) {
        threads_.emplace_back([this] { work(); });
      }
    } catch (...) {
      stop();
      throw;
    }
  }

  ~BatchesScannedAhead() { stop(); }

  BatchesScannedAhead(const BatchesScannedAhead&) = delete;
  BatchesScannedAhead& operator=(const BatchesScannedAhead&) = delete;

  // The next batch in file order, once scanned; the caller's until it gives
  // it back.
  Batch& take() {
    const std::size_t index = taken_;
    Slot& slot = slots_[index % slots_.size()];
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return slot.state == State::Scanned || (inflationEnded_ && index >= inflated_); });
      if (slot.state != State::Scanned) {
        // The stream ended before this batch, or its inflating failed.
        if (inflationError_) {
          std::rethrow_exception(inflationError_);
        }
        throw_stream_ended_early();
      }
    }
    ++taken_;
    if (slot.error) {
      // Memory ran out while it was scanned.
      std::rethrow_exception(std::exchange(slot.error, nullptr));
    }
    return slot.batch;
  }

  // Gives the batch taken last back, for a later one.
  void giveBack() {
    Slot& slot = slots_[(taken_ - 1) % slots_.size()];
    {
      const std::lock_guard lock(mutex_);
      slot.state = State::Free;
    }
    changed_.notify_all();
  }

private:
  // A slot is free, holds a batch's text to scan (Filled), is being scanned,
  // or holds the batch scanned until its reader gives it back.
  enum class State { Free, Filled, Scanning, Scanned };
  struct Slot {
    std::unique_ptr<char[]> data; // a compressed document's batch text
    Batch batch;
    State state = State::Free;
    std::exception_ptr error;
  };

  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) {
      thread.join();
    }
  }

  std::size_t count() const { return deferred_.batchEnds.size(); }
  std::size_t batchBegin(std::size_t index) const { return index == 0 ? 0 : deferred_.batchEnds[index - 1]; }
  Slot& slotOf(std::size_t index) { return slots_[index % slots_.size()]; }

  // With the lock held: whether the next batch to scan has its text at
  // hand (a plain text's goes into its slot once that is free), and
  // whether the next batch to inflate has a free slot and no thread
  // inflates.
  bool canScan() {
    return scanNext_ < count() && slotOf(scanNext_).state == (deferred_.source ? State::Filled : State::Free);
  }
  bool canInflate() {
    return deferred_.source && !inflating_ && !inflationEnded_ && inflateNext_ < count() &&
           slotOf(inflateNext_).state == State::Free;
  }
  // Whether every batch there will be is scanned or being scanned.
  bool allClaimed() const {
    return scanNext_ == count() || (deferred_.source && inflationEnded_ && scanNext_ >= inflated_);
  }

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stopping_ || allClaimed() || canScan() || canInflate(); });
      if (stopping_ || allClaimed()) {
        return;
      }
      if (canScan()) {
        const std::size_t index = scanNext_++;
        Slot& slot = slotOf(index);
        slot.state = State::Scanning;
        if (!deferred_.source) {
          const std::size_t begin = batchBegin(index);
          slot.batch.text = deferred_.text.substr(begin, deferred_.batchEnds[index] - begin);
        }
        lock.unlock();
        scan(slot);
        lock.lock();
        slot.state = State::Scanned;
      } else {
        const std::size_t index = inflateNext_;
        inflating_ = true;
        lock.unlock();
        const bool inflated = inflate(index);
        lock.lock();
        inflating_ = false;
        if (inflated) {
          slotOf(index).state = State::Filled;
          inflated_ = ++inflateNext_;
        } else {
          inflationEnded_ = true; // nothing more comes
        }
      }
      changed_.notify_all();
    }
  }

  void scan(Slot& slot) {
    try {
      slot.batch.scan = scan_batch(slot.batch.elements, slot.batch.text);
    } catch (...) {
      slot.batch.scan = BatchScan{};
      slot.error = std::current_exception();
    }
  }

  // Inflates the batch into its slot, false when the stream ended before
  // its end or failed.
  bool inflate(std::size_t index) {
    Slot& slot = slotOf(index);
    try {
      if (index == 0) {
        text_->inflateTo(deferred_.begin, slot.data.get(), room_, false);
      }
      text_->inflateTo(deferred_.begin + deferred_.batchEnds[index], slot.data.get(), room_, true);
      if (text_->endedEarly()) {
        return false;
      }
    } catch (...) {
      inflationError_ = std::current_exception(); // read once the inflating has ended
      return false;
    }
    slot.batch.text = {slot.data.get(), deferred_.batchEnds[index] - batchBegin(index)};
    return true;
  }

  const DeferredChildren& deferred_;
  std::optional<BatchText> text_; // the inflating thread's
  std::size_t room_ = 0;
  // Enough for the reader's batch, one being scanned by each thread and one
  // being inflated.
  std::array<Slot, 4> slots_;
  std::size_t taken_ = 0; // the reader's only
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t scanNext_ = 0;    // the next batch to scan
  std::size_t inflateNext_ = 0; // the next batch to inflate
  std::size_t inflated_ = 0;    // the batches inflated so far
  bool inflating_ = false;
  bool inflationEnded_ = false;
  std::exception_ptr inflationError_;
  bool stopping_ = false;
  std::vector<std::thread> threads_; // last: they start once the rest is made
};

// Whether a collection's batches are scanned ahead of their reader: where
// they would be inflated ahead (a second processor to take it), when there
// is more than one batch to overlap, and when its text was not kept (which
// is given back behind a single walk).
bool scans_ahead(const DeferredChildren& deferred) {
  return deferred.batchEnds.size() > 1 && !deferred.kept && inflates_ahead(deferred.inflation);
}

// The threads that inflate and scan a collection's batches ahead of their
// reader: one a processor beside the reader's, at most two, which keep
// ahead of its storing (a third would only wait).
std::size_t scanning_threads() { return platform::processor_count() > 2 ? 2 : 1; }

} // namespace

DeferredDocument::DeferredDocument(std::size_t batchBytes, BatchInflation inflation, std::size_t keptTextBytes)
    : batchBytes_(batchBytes), inflation_(inflation), keptTextBytes_(keptTextBytes),
      document_(true, tinyxml2::PRESERVE_WHITESPACE) {}

void DeferredDocument::parse(std::string_view text) {
  SplitterText whole(text);
  if (auto split = CollectionSplitter(whole, batchBytes_).split(); split && parseSkeleton(*split)) {
    return;
  }
  parseWhole(text);
}

void DeferredDocument::parseCompressed(std::string_view body, std::size_t pieceBytes) {
  {
    // The text is kept only where its batches would be inflated again on
    // their reader's thread: a thread of their own inflates them alongside
    // the reader at no cost in time, and the kept text would only add its
    // size to the open's peak.
    const bool ahead = inflates_ahead(inflation_);
    const std::size_t room = kept_text_room(keptTextBytes_, body.size(), pieceBytes);
    kept_ = room != 0 && !ahead ? std::make_unique<KeptText>(room) : nullptr;
    BodyInflater inflater(body, pieceBytes);
    std::optional<PiecesInline> inline_pieces;
    std::optional<PiecesInflatedAhead> ahead_pieces;
    PieceSource& pieces = ahead ? static_cast<PieceSource&>(ahead_pieces.emplace(inflater))
                                : inline_pieces.emplace(inflater);
    SplitterText text(pieces, kept_ && kept_->reserved() ? kept_.get() : nullptr);
    if (auto split = CollectionSplitter(text, batchBytes_, body.size()).split(); split && parseSkeleton(*split)) {
      if (std::ranges::none_of(children_, [](const DeferredChildren& c) { return c.kept != nullptr; })) {
        kept_.reset();
      }
      return;
    }
  }
  kept_.reset();
  // Judged whole, as any document; decompression errors surface here as
  // they would have before the cut. All of it is parsed at once: it is
  // bounded as a skeleton is, while it is inflated.
  whole_.clear();
  BodyInflater inflater(body, pieceBytes);
  for (std::string_view piece = inflater.next(); !piece.empty(); piece = inflater.next()) {
    whole_.append(piece);
    check_parsed_at_once_bytes(whole_.size(), body.size());
  }
  parseWhole(whole_);
}

bool DeferredDocument::parseSkeleton(SplitText& split) {
  if (split.children.empty()) {
    return false;
  }
  children_ = std::move(split.children);
  for (DeferredChildren& children : children_) {
    children.inflation = inflation_;
  }
  check_xml_text_bounds(split.skeleton);
  document_.Parse(split.skeleton.data(), split.skeleton.size());
  return !document_.Error() && claimMarkedElements();
}

void DeferredDocument::parseWhole(std::string_view text) {
  children_.clear();
  document_.Clear();
  check_xml_text_bounds(text);
  document_.Parse(text.data(), text.size());
}

// Attaches each cut-out collection to the element that carries its marker.
// Every collection must be claimed exactly once, else none is.
bool DeferredDocument::claimMarkedElements() {
  std::vector<bool> claimed(children_.size(), false);
  std::vector<tinyxml2::XMLElement*> pending{document_.RootElement()};
  while (!pending.empty()) {
    tinyxml2::XMLElement* element = pending.back();
    pending.pop_back();
    if (!element) {
      continue;
    }
    if (const char* marker = element->Attribute(marker_attribute)) {
      const std::string_view text(marker);
      std::size_t index = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
      if (error != std::errc{} || end != text.data() + text.size() || index >= claimed.size() || claimed[index]) {
        return false;
      }
      claimed[index] = true;
      element->SetUserData(&children_[index]);
      element->DeleteAttribute(marker_attribute);
    }
    pending.push_back(element->NextSiblingElement());
    pending.push_back(element->FirstChildElement());
  }
  return std::ranges::all_of(claimed, [](bool c) { return c; });
}

void for_each_batch_text(DeferredChildren& children, const std::function<void(std::string_view)>& visit,
                         const std::function<void()>& afterLast) {
  if (children.kept) {
    for_each_kept_batch(children, visit, afterLast);
    return;
  }
  if (children.source) {
    for_each_inflated_batch(children, visit, afterLast);
    return;
  }
  std::size_t begin = 0;
  for (const std::size_t end : children.batchEnds) {
    visit(children.text.substr(begin, end - begin));
    begin = end;
  }
  if (afterLast) {
    afterLast();
  }
}

std::size_t child_element_count(const tinyxml2::XMLElement& container, const char* name) {
  if (const auto* deferred = static_cast<const DeferredChildren*>(container.GetUserData())) {
    return deferred->elementCount;
  }
  std::size_t count = 0;
  for (const tinyxml2::XMLElement* element = container.FirstChildElement(name); element;
       element = element->NextSiblingElement(name)) {
    ++count;
  }
  return count;
}

std::uint64_t deferred_text_bytes(const tinyxml2::XMLElement& container) {
  const auto* deferred = static_cast<const DeferredChildren*>(container.GetUserData());
  return deferred && !deferred->batchEnds.empty() ? deferred->batchEnds.back() : 0;
}

void for_each_child_element(const tinyxml2::XMLElement& container, const char* name,
                            const std::function<void(const tinyxml2::XMLElement&)>& visit) {
  auto* deferred = static_cast<DeferredChildren*>(container.GetUserData());
  if (!deferred) {
    for (const tinyxml2::XMLElement* element = container.FirstChildElement(name); element;
         element = element->NextSiblingElement(name)) {
      visit(*element);
    }
    return;
  }
  tinyxml2::XMLDocument batch(true, tinyxml2::PRESERVE_WHITESPACE);
  std::size_t parsed = 0;
  for_each_batch_text(*deferred, [&](std::string_view text) {
    parse_batch(batch, text);
    for (const tinyxml2::XMLElement* element = batch.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
      ++parsed;
      if (name == nullptr || std::string_view(element->Name()) == name) {
        visit(*element);
      }
    }
  });
  check_read_count(parsed, *deferred);
}

void for_each_scanned_batch(const tinyxml2::XMLElement& container,
                            const std::function<void(std::span<const ScannedElement* const>)>& visit) {
  ScannedElements elements;
  auto* deferred = static_cast<DeferredChildren*>(container.GetUserData());
  if (!deferred) {
    for (const tinyxml2::XMLElement* element = container.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
      elements.clear();
      elements.addParsed(*element);
      elements.finish();
      visit(elements.topLevel());
    }
    return;
  }
  tinyxml2::XMLDocument batch(true, tinyxml2::PRESERVE_WHITESPACE);
  std::size_t parsed = 0;
  const auto read = [&](ScannedElements& scanned, const BatchScan& scan, std::string_view text) {
    complete_batch(scanned, scan, text, batch);
    parsed += scanned.topLevel().size();
    visit(scanned.topLevel());
  };
  if (!scans_ahead(*deferred)) {
    for_each_batch_text(*deferred, [&](std::string_view text) {
      const BatchScan scan = scan_batch(elements, text);
      read(elements, scan, text);
    });
    check_read_count(parsed, *deferred);
    return;
  }
  BatchesScannedAhead ahead(*deferred, scanning_threads());
  for (std::size_t index = 0; index < deferred->batchEnds.size(); ++index) {
    BatchesScannedAhead::Batch& scanned = ahead.take();
    read(scanned.elements, scanned.scan, scanned.text);
    ahead.giveBack();
  }
  check_read_count(parsed, *deferred);
}

void for_each_scanned_child(const tinyxml2::XMLElement& container, const char* name,
                            const std::function<void(const ScannedElement&)>& visit) {
  for_each_scanned_batch(container, [&](std::span<const ScannedElement* const> elements) {
    for (const ScannedElement* element : elements) {
      if (name == nullptr || element->name() == name) {
        visit(*element);
      }
    }
  });
}

} // namespace tvx
