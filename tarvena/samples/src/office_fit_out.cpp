// The office fit-out sample: two floors of an office stripped and fitted
// out in twelve weeks, updated after four.

#include "sample_builder.hpp"

#include "tvx/samples/sample_projects.hpp"

#include "tvx/core/project/project.hpp"

#include <array>

namespace tvx::samples {
namespace {

using boost::gregorian::date;

// A Friday and the Monday after it, Good Friday and Easter Monday of 2026, so with the weekend the
// five-day calendar rests for four days. Both lie after the data date and stretch work still open
// then: OF1070 has six days left on Monday 30 March, which are 30 and 31 March, 1, 2, 7 and 8
// April.
const std::array office_holidays{date(2026, 4, 3), date(2026, 4, 6)};

// Activity rows choose a calendar by its index here: 0 for design, orders and most trades, 1 for
// strip-out, partitions and ceilings. New calendars belong at the end, since inserting one would
// shift the index in the rows, and the first is also the default. The six-day calendar has no
// holidays and works on 3 and 6 April.
const std::array<SampleCalendar, 2> office_calendars{{
    {"5 Day Office", true, office_holidays},
    {"6 Day Site", false, {}},
}};

// Rows name their values in this order, so "Finishes|Flooring|Level 1" on OF1450 means Phase,
// Trade and Area. Work that belongs to no single floor takes "Whole Office" rather than an empty
// piece, so each row has an area. A value used in a row must be listed here first, or the lookup
// fails and the build throws.
constexpr std::array<SampleCode, 3> office_codes{{
    {"Phase", "Design|Procurement|Strip-Out|First Fix|Finishes|Handover"},
    {"Trade", "Project Team|Demolition|Partitions|Mechanical|Electrical|Joinery|Flooring|Decorating"},
    {"Area", "Whole Office|Level 1|Level 2"},
}};

// Day prices again become hourly ones: the Project Manager at 600.0 is 75 an hour, stored as
// 75000, and Plasterboard at 12.0 is 1.5, stored as 1500. The number after the name is cast
// directly to ResourceType without a range check, so it has to be one of that enum's values.
constexpr std::array<SampleResource, 9> office_resources{{
    {"Project Manager", 0, "h", 600.0},
    {"Carpenter", 0, "h", 320.0},
    {"Electrician", 0, "h", 360.0},
    {"Plumber", 0, "h", 340.0},
    {"Decorator", 0, "h", 280.0},
    {"Floor Layer", 0, "h", 300.0},
    {"Labourer", 0, "h", 220.0},
    {"Skip Hire", 1, "skip", 150.0},
    {"Plasterboard", 2, "m2", 12.0},
}};

// id, description, days, calendar, codes, predecessors, resources, progress, slip, remaining
constexpr std::array<SampleActivity, 40> office_activities{{
    {"OF1000", "Contract award", 0, 0, "Design|Project Team|Whole Office", "", "", 'F', 0, 0},
    {"OF1010", "Survey of the existing office", 3, 0, "Design|Project Team|Whole Office", "OF1000",
     "Project Manager*1", 'F', 0, 0},
    {"OF1020", "Space plan and layouts", 5, 0, "Design|Project Team|Whole Office", "OF1010", "Project Manager*1",
     'F', 0, 0},
    {"OF1030", "Client sign-off of layouts", 2, 0, "Design|Project Team|Whole Office", "OF1020",
     "Project Manager*0.5", 'F', 0, 0},
    {"OF1040", "Mechanical and electrical design", 8, 0, "Design|Electrical|Whole Office", "OF1030",
     "Project Manager*0.5, Electrician*0.5", 'S', 0, 3},
    {"OF1050", "Building control approval", 10, 0, "Design|Project Team|Whole Office", "OF1030", "", 'S', 0, 4},
    {"OF1060", "Order partitions and ceilings", 3, 0, "Procurement|Partitions|Whole Office", "OF1030",
     "Project Manager*0.5", 'F', 0, 0},
    {"OF1070", "Partition and ceiling delivery", 10, 0, "Procurement|Partitions|Whole Office", "OF1060", "", 'S',
     0, 6},
    {"OF1080", "Order furniture", 2, 0, "Procurement|Joinery|Whole Office", "OF1030", "Project Manager*0.5", 'F', 0,
     0},
    {"OF1090", "Furniture delivery", 20, 0, "Procurement|Joinery|Whole Office", "OF1080", "", 'S', 0, 12},
    {"OF1100", "Order floor finishes", 2, 0, "Procurement|Flooring|Whole Office", "OF1030", "Project Manager*0.5",
     'F', 0, 0},
    {"OF1110", "Floor finishes delivery", 15, 0, "Procurement|Flooring|Whole Office", "OF1100", "", 'S', 0, 8},
    {"OF1200", "Site set-up and hoarding", 2, 1, "Strip-Out|Demolition|Whole Office", "OF1030",
     "Labourer*2, Skip Hire*1", 'F', 0, 0},
    {"OF1210", "Strip out Level 1", 5, 1, "Strip-Out|Demolition|Level 1", "OF1200", "Labourer*4, Skip Hire*1", 'L',
     2, 0},
    {"OF1220", "Strip out Level 2", 5, 1, "Strip-Out|Demolition|Level 2", "OF1210:SS:2", "Labourer*4, Skip Hire*1",
     'S', 0, 2},
    {"OF1230", "Strip-out complete", 0, 1, "Strip-Out|Demolition|Whole Office", "OF1210 OF1220", "", ' ', 0, 0},
    {"OF1300", "Install partitions Level 1", 6, 1, "First Fix|Partitions|Level 1", "OF1210 OF1070",
     "Carpenter*3, Plasterboard*40", ' ', 0, 0},
    {"OF1310", "Install partitions Level 2", 6, 1, "First Fix|Partitions|Level 2", "OF1220 OF1300:SS:3",
     "Carpenter*3, Plasterboard*40", ' ', 0, 0},
    {"OF1320", "First fix electrics Level 1", 5, 0, "First Fix|Electrical|Level 1", "OF1300:SS:2 OF1040",
     "Electrician*2", ' ', 0, 0},
    {"OF1330", "First fix electrics Level 2", 5, 0, "First Fix|Electrical|Level 2", "OF1310:SS:2 OF1320",
     "Electrician*2", ' ', 0, 0},
    {"OF1340", "Mechanical first fix Level 1", 4, 0, "First Fix|Mechanical|Level 1", "OF1300:SS:2 OF1040",
     "Plumber*2", ' ', 0, 0},
    {"OF1350", "Mechanical first fix Level 2", 4, 0, "First Fix|Mechanical|Level 2", "OF1310:SS:2 OF1340",
     "Plumber*2", ' ', 0, 0},
    {"OF1360", "Ceiling grid Level 1", 4, 1, "First Fix|Partitions|Level 1", "OF1320 OF1340", "Carpenter*2", ' ',
     0, 0},
    {"OF1370", "Ceiling grid Level 2", 4, 1, "First Fix|Partitions|Level 2", "OF1330 OF1350 OF1360",
     "Carpenter*2", ' ', 0, 0},
    {"OF1380", "Building control inspection", 1, 0, "First Fix|Project Team|Whole Office", "OF1370 OF1050",
     "Project Manager*0.5", ' ', 0, 0},
    {"OF1400", "Second fix electrics Level 1", 4, 0, "Finishes|Electrical|Level 1", "OF1360", "Electrician*2", ' ',
     0, 0},
    {"OF1410", "Second fix electrics Level 2", 4, 0, "Finishes|Electrical|Level 2", "OF1370 OF1400",
     "Electrician*2", ' ', 0, 0},
    {"OF1420", "Decorate Level 1", 5, 0, "Finishes|Decorating|Level 1", "OF1360", "Decorator*3", ' ', 0, 0},
    {"OF1430", "Decorate Level 2", 5, 0, "Finishes|Decorating|Level 2", "OF1370 OF1420:SS:2", "Decorator*3", ' ', 0,
     0},
    {"OF1440", "Kitchen and tea point joinery", 4, 0, "Finishes|Joinery|Level 1", "OF1420", "Carpenter*2", ' ', 0,
     0},
    {"OF1450", "Lay floor finishes Level 1", 4, 0, "Finishes|Flooring|Level 1", "OF1420 OF1110", "Floor Layer*2",
     ' ', 0, 0},
    {"OF1460", "Lay floor finishes Level 2", 4, 0, "Finishes|Flooring|Level 2", "OF1430 OF1450", "Floor Layer*2",
     ' ', 0, 0},
    {"OF1470", "Data cabling and comms room", 6, 0, "Finishes|Electrical|Whole Office", "OF1400",
     "Electrician*1", ' ', 0, 0},
    {"OF1480", "Furniture installation", 5, 0, "Finishes|Joinery|Whole Office", "OF1450 OF1460 OF1090",
     "Carpenter*2, Labourer*2", ' ', 0, 0},
    {"OF1490", "Commissioning of mechanical services", 3, 0, "Finishes|Mechanical|Whole Office",
     "OF1410 OF1350 OF1380", "Plumber*1, Electrician*1", ' ', 0, 0},
    {"OF1500", "Snagging", 4, 0, "Handover|Project Team|Whole Office", "OF1480 OF1490 OF1470 OF1440",
     "Project Manager*0.5, Carpenter*1, Decorator*1", ' ', 0, 0},
    {"OF1510", "Final clean", 2, 0, "Handover|Project Team|Whole Office", "OF1500", "Labourer*3", ' ', 0, 0},
    {"OF1520", "Operation and maintenance manuals", 5, 0, "Handover|Project Team|Whole Office", "OF1490",
     "Project Manager*0.5", ' ', 0, 0},
    {"OF1530", "Client move-in", 2, 0, "Handover|Project Team|Whole Office", "OF1510 OF1520", "Labourer*2", ' ', 0,
     0},
    {"OF1540", "Practical completion", 0, 0, "Handover|Project Team|Whole Office", "OF1530", "", ' ', 0, 0},
}};

} // namespace

// The result is a new project owned by the caller. In the rows, OF1000 has no days and no
// predecessors and becomes a start milestone, while OF1230 has no days but two predecessors and
// becomes a finish milestone. OF1300 with "Carpenter*3, Plasterboard*40" gets two assignments,
// with allocations 3 and 40. OF1210 with 'L' and 2 finished two working days late.
std::unique_ptr<Project> office_fit_out_project() {
  // Both dates are Mondays, 28 days apart. Progress is checked against the second one, so an
  // earlier data date would make the build reject rows that finish or start too late for it.
  // "Phase" must equal the name of a code above; otherwise the layout shows no code to group by.
  const SampleDescription description{
      "Office Fit-Out",
      "Strip-out and fit-out of two office floors: design, procurement of the long-lead items, first fix, "
      "finishes and handover. Updated four weeks in against the baseline.",
      date(2026, 3, 2),
      date(2026, 3, 30),
      office_calendars,
      office_codes,
      "Phase",
      office_resources,
      office_activities,
  };
  // The description is a local variable and has to live only until this returns.
  return build_sample(description);
}

} // namespace tvx::samples
