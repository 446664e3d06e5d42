// Reading and importing generated MPX and Microsoft Project XML files: N
// tasks of one to five days, each after the one before it (every other one
// also start-to-start after the one before that), on one calendar.

#include "tvx/convert/mpxml/mpxml_import.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpx/mpx_reader.hpp"
#include "tvx/convert/msxml/msxml_reader.hpp"
#include "tvx/core/project/project.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <sstream>
#include <string>

namespace {

// The row starting with 60 names the columns, and each row starting with 70 must give its fields
// in that same order, the empty ones included. Lines end in CR LF.
std::string generated_mpx_text(int tasks) {
  std::string text = "MPX,Bench,4.0,ANSI\r\n10,$,1,2,\",\",.\r\n11,2,0,1,8.00,40.00,$0.00/h,$0.00/h,1,1\r\n"
                     "12,1,1,480,/,:,,,9\r\n20,Standard,0,1,1,1,1,1,0\r\n"
                     "30,Bench,,,Standard,Mon 01/01/24\r\n"
                     "60,ID,Unique ID,Name,Duration,Start,Finish,Predecessors,Constraint Type,Priority,Fixed\r\n";
  for (int i = 1; i <= tasks; ++i) {
    // ID and unique ID are both i, and the duration cycles through 1 to 5 days: i = 4 gives 5d, i
    // = 5 gives 1d. The start and finish are the same for every task and do not follow from
    // duration or links.
    text += "70," + std::to_string(i) + "," + std::to_string(i) + ",Task number " + std::to_string(i) + "," +
            std::to_string(1 + i % 5) + "d,Mon 01/01/24,Fri 05/01/24,";
    // Two predecessors contain the field separator, so they are quoted: task 4 gets "3,2SS+1d".
    // Task 3 gets a plain 2, task 2 a plain 1, and task 1 an empty field.
    if (i > 2 && i % 2 == 0) {
      text += "\"" + std::to_string(i - 1) + "," + std::to_string(i - 2) + "SS+1d\"";
    } else if (i > 1) {
      text += std::to_string(i - 1);
    }
    text += ",As Soon As Possible,Medium,No\r\n";
  }
  return text;
}

// The XML counterpart of generated_mpx_text, with the same task names, day counts and
// predecessors, so both formats carry a comparable network.
std::string generated_msxml_text(int tasks) {
  std::string text = "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">\n"
                     "  <Title>Bench</Title>\n  <StartDate>2024-01-01T08:00:00</StartDate>\n  <CalendarUID>1</CalendarUID>\n"
                     "  <Calendars>\n    <Calendar>\n      <UID>1</UID>\n      <Name>Standard</Name>\n"
                     "      <IsBaseCalendar>1</IsBaseCalendar>\n    </Calendar>\n  </Calendars>\n  <Tasks>\n";
  for (int i = 1; i <= tasks; ++i) {
    const std::string n = std::to_string(i);
    // Durations are written in hours at 8 a day: i = 3 gives PT32H0M0S, which is 4 days.
    text += "    <Task>\n      <UID>" + n + "</UID>\n      <ID>" + n + "</ID>\n      <Name>Task number " + n +
            "</Name>\n      <Start>2024-01-01T08:00:00</Start>\n      <Finish>2024-01-05T17:00:00</Finish>\n"
            "      <Duration>PT" + std::to_string(8 * (1 + i % 5)) + "H0M0S</Duration>\n"
            "      <DurationFormat>7</DurationFormat>\n      <ConstraintType>0</ConstraintType>\n";
    if (i > 1) {
      text += "      <PredecessorLink>\n        <PredecessorUID>" + std::to_string(i - 1) +
              "</PredecessorUID>\n        <Type>1</Type>\n        <LinkLag>0</LinkLag>\n      </PredecessorLink>\n";
    }
    // Each predecessor is an element of its own: task 4 names 3 with type 1 above and 2 with type
    // 3 here. Task 2 is left out, since i - 2 would be 0, an ID no task has.
    if (i > 2 && i % 2 == 0) {
      text += "      <PredecessorLink>\n        <PredecessorUID>" + std::to_string(i - 2) +
              "</PredecessorUID>\n        <Type>3</Type>\n        <LinkLag>4800</LinkLag>\n      </PredecessorLink>\n";
    }
    text += "    </Task>\n";
  }
  return text + "  </Tasks>\n</Project>\n";
}

// Measures the reader alone, up to the filled file model, without making a project.
void BM_MpxRead(benchmark::State& state) {
  const std::string text = generated_mpx_text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Reading uses up the stream, so each iteration needs a new one, and an empty model to fill.
    // Copying the text into the stream and freeing the model are part of the time.
    std::istringstream in(text);
    mpp::project_file file;
    mpp::read_mpx(in, file);
    // Uses the result, so that the compiler cannot drop work whose outcome is otherwise unread.
    benchmark::DoNotOptimize(file.tasks.size());
  }
  // Gives a rate in bytes per second. The XML text is far longer for the same tasks, so compare
  // the two formats by time, not by this rate.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_MsxmlRead(benchmark::State& state) {
  const std::string text = generated_msxml_text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::istringstream in(text);
    mpp::project_file file;
    mpp::read_msxml(in, file);
    benchmark::DoNotOptimize(file.tasks.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Times the whole way from text to project, so it can be set against BM_MpxRead, which stops at
// the file model.
void BM_MpxImport(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const std::string text = generated_mpx_text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::istringstream in(text);
    // The project is freed at the end of each iteration, inside the timing.
    auto project = tvx::import_mpx(in, "Bench", {});
    benchmark::DoNotOptimize(project.get());
  }
}

// Does for XML what BM_MpxImport does for MPX; set it against BM_MsxmlRead.
void BM_MsxmlImport(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const std::string text = generated_msxml_text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::istringstream in(text);
    auto project = tvx::import_msxml(in, "Bench", {});
    benchmark::DoNotOptimize(project.get());
  }
}

} // namespace

BENCHMARK(BM_MpxRead)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsxmlRead)->Arg(100000)->Unit(benchmark::kMillisecond);
// The imports run just once, so their time is a single sample, whereas the library chooses how
// often the two reads repeat.
BENCHMARK(BM_MpxImport)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MsxmlImport)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
