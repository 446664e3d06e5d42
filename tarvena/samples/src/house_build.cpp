// The house build sample: a detached house from site set-up to handover in
// about five months, updated after eight weeks.

#include "sample_builder.hpp"

#include "tvx/samples/sample_projects.hpp"

#include "tvx/core/project/project.hpp"

#include <array>

namespace tvx::samples {
namespace {

using boost::gregorian::date;

// Both dates are Mondays, the last of May and the last of August 2026, and only a calendar that
// lists them stops for them. The ground floor slab, HB1160, shows the difference: its three days
// on the six-day calendar are planned for Friday 22, Saturday 23 and Monday 25 May, so it works
// through the first holiday. On the five-day calendar that Monday would be skipped.
const std::array house_holidays{date(2026, 5, 25), date(2026, 8, 31)};

// The order matters: the fourth field of an activity row is an index into this list, and the first
// entry also becomes the default calendar. The flag true takes Saturday off as well as Sunday,
// false only Sunday. HB1100 has index 1 and two days, so after the setting out on Thursday 7 May
// it takes Friday 8 and Saturday 9 May; with index 0 it would run on to Monday 11 May.
const std::array<SampleCalendar, 2> house_calendars{{
    {"5 Day", true, house_holidays},
    {"6 Day Site", false, {}},
}};

// The value texts are cut at '|'. An activity row gives one piece for each code, in the order of
// this list: "Substructure|Builder|Client" on HB1120 sets Stage, Trade and Responsibility. Adding
// or swapping codes here without changing the rows makes the build throw, because the number of
// pieces must equal the number of codes and each piece is looked up under the code at its own
// position. An empty piece leaves that code unassigned. "Stage" is named again in
// house_build_project, so the two must be renamed together.
constexpr std::array<SampleCode, 3> house_codes{{
    {"Stage", "Preliminaries|Substructure|Superstructure|Roof|Envelope|Services|Internal Finishes|External "
              "Works|Handover"},
    {"Trade", "Builder|Groundworker|Bricklayer|Carpenter|Roofer|Plumber|Electrician|Plasterer|Painter|Landscaper"},
    {"Responsibility", "Main Contractor|Subcontractor|Client"},
}};

// The last number is the price of a day, which the builder divides by 8 and counts in thousandths:
// a Bricklayer at 300.0 becomes 37.5 an hour, stored as 37500. The unit text plays no part in that
// sum. Activity rows find a resource by its name, so a rename has to be made in the rows too or
// the build throws. A name may contain spaces, but no comma or asterisk, since the rows' resource
// lists are cut at those.
constexpr std::array<SampleResource, 14> house_resources{{
    {"Site Manager", 0, "h", 450.0},
    {"Labourer", 0, "h", 210.0},
    {"Groundworker", 0, "h", 260.0},
    {"Bricklayer", 0, "h", 300.0},
    {"Carpenter", 0, "h", 300.0},
    {"Roofer", 0, "h", 290.0},
    {"Plumber", 0, "h", 340.0},
    {"Electrician", 0, "h", 350.0},
    {"Plasterer", 0, "h", 290.0},
    {"Painter", 0, "h", 260.0},
    {"Landscaper", 0, "h", 240.0},
    {"Excavator", 1, "day", 380.0},
    {"Scaffold", 1, "week", 90.0},
    {"Concrete", 2, "m3", 140.0},
}};

// id, description, days, calendar, codes, predecessors, resources, progress, slip, remaining
constexpr std::array<SampleActivity, 50> house_activities{{
    {"HB1000", "Start on site", 0, 0, "Preliminaries|Builder|Main Contractor", "", "", 'F', 0, 0},
    {"HB1010", "Site set-up and welfare", 3, 0, "Preliminaries|Builder|Main Contractor", "HB1000",
     "Site Manager*1, Labourer*2", 'F', 0, 0},
    {"HB1020", "Set out the building", 1, 0, "Preliminaries|Builder|Main Contractor", "HB1010", "Site Manager*1",
     'F', 0, 0},
    {"HB1100", "Strip topsoil", 2, 1, "Substructure|Groundworker|Subcontractor", "HB1020",
     "Groundworker*2, Excavator*1", 'F', 0, 0},
    {"HB1110", "Excavate foundations", 3, 1, "Substructure|Groundworker|Subcontractor", "HB1100",
     "Groundworker*3, Excavator*1", 'F', 0, 0},
    {"HB1120", "Foundation inspection", 1, 0, "Substructure|Builder|Client", "HB1110", "Site Manager*0.5", 'F', 0,
     0},
    {"HB1130", "Pour strip foundations", 2, 1, "Substructure|Groundworker|Subcontractor", "HB1120",
     "Groundworker*3, Concrete*12", 'F', 0, 0},
    {"HB1140", "Drainage below ground", 5, 1, "Substructure|Groundworker|Subcontractor", "HB1110:SS:1",
     "Groundworker*2, Excavator*1", 'F', 0, 0},
    {"HB1150", "Brickwork to damp course", 4, 1, "Substructure|Bricklayer|Subcontractor", "HB1130",
     "Bricklayer*3", 'F', 0, 0},
    {"HB1160", "Ground floor slab", 3, 1, "Substructure|Groundworker|Subcontractor", "HB1150 HB1140",
     "Groundworker*3, Concrete*18", 'F', 0, 0},
    {"HB1200", "Scaffold first lift", 1, 1, "Superstructure|Builder|Main Contractor", "HB1160", "Scaffold*1", 'F',
     0, 0},
    {"HB1210", "Ground floor walls", 8, 1, "Superstructure|Bricklayer|Subcontractor", "HB1200", "Bricklayer*4",
     'F', 0, 0},
    {"HB1220", "Lintels and ground floor window frames", 2, 1, "Superstructure|Carpenter|Subcontractor",
     "HB1210:FF:1", "Carpenter*2", 'L', 1, 0},
    {"HB1230", "First floor joists", 3, 1, "Superstructure|Carpenter|Subcontractor", "HB1210", "Carpenter*3", 'F',
     0, 0},
    {"HB1240", "Scaffold second lift", 1, 1, "Superstructure|Builder|Main Contractor", "HB1230", "Scaffold*1", 'F',
     0, 0},
    {"HB1250", "First floor walls", 8, 1, "Superstructure|Bricklayer|Subcontractor", "HB1240", "Bricklayer*4", 'F',
     0, 0},
    {"HB1260", "Gable ends", 3, 1, "Superstructure|Bricklayer|Subcontractor", "HB1250", "Bricklayer*2", 'S', 0, 2},
    {"HB1270", "Superstructure complete", 0, 1, "Superstructure|Builder|Main Contractor", "HB1260", "", ' ', 0, 0},
    {"HB1300", "Roof trusses", 3, 1, "Roof|Carpenter|Subcontractor", "HB1260", "Carpenter*3", ' ', 0, 0},
    {"HB1310", "Felt and batten", 2, 1, "Roof|Roofer|Subcontractor", "HB1300", "Roofer*2", ' ', 0, 0},
    {"HB1320", "Roof tiling", 6, 1, "Roof|Roofer|Subcontractor", "HB1310", "Roofer*3", ' ', 0, 0},
    {"HB1330", "Fascias, soffits and guttering", 3, 1, "Roof|Carpenter|Subcontractor", "HB1310 HB1320:SS:2",
     "Carpenter*2", ' ', 0, 0},
    {"HB1340", "Watertight", 0, 1, "Roof|Builder|Main Contractor", "HB1320 HB1330", "", ' ', 0, 0},
    {"HB1400", "Install windows and doors", 4, 1, "Envelope|Carpenter|Subcontractor", "HB1320", "Carpenter*2", ' ',
     0, 0},
    {"HB1410", "Strike scaffold", 1, 1, "Envelope|Builder|Main Contractor", "HB1330", "Scaffold*1, Labourer*2", ' ',
     0, 0},
    {"HB1420", "External render and pointing", 5, 1, "Envelope|Bricklayer|Subcontractor", "HB1410",
     "Bricklayer*2", ' ', 0, 0},
    {"HB1500", "Plumbing first fix", 5, 0, "Services|Plumber|Subcontractor", "HB1340", "Plumber*2", ' ', 0, 0},
    {"HB1510", "Electrical first fix", 5, 0, "Services|Electrician|Subcontractor", "HB1340", "Electrician*2", ' ',
     0, 0},
    {"HB1520", "Heating and boiler installation", 3, 0, "Services|Plumber|Subcontractor", "HB1500", "Plumber*1",
     ' ', 0, 0},
    {"HB1530", "Carpentry first fix", 4, 0, "Services|Carpenter|Subcontractor", "HB1340 HB1400", "Carpenter*2",
     ' ', 0, 0},
    {"HB1540", "Insulation", 3, 0, "Services|Builder|Main Contractor", "HB1500 HB1510 HB1530", "Labourer*2", ' ',
     0, 0},
    {"HB1600", "Plasterboard and skim", 8, 0, "Internal Finishes|Plasterer|Subcontractor", "HB1540",
     "Plasterer*3", ' ', 0, 0},
    {"HB1610", "Screed floors", 2, 0, "Internal Finishes|Groundworker|Subcontractor", "HB1600",
     "Groundworker*2, Concrete*4", ' ', 0, 0},
    {"HB1620", "Drying out", 7, 1, "Internal Finishes|Builder|Main Contractor", "HB1610", "", ' ', 0, 0},
    {"HB1630", "Carpentry second fix", 5, 0, "Internal Finishes|Carpenter|Subcontractor", "HB1620", "Carpenter*2",
     ' ', 0, 0},
    {"HB1640", "Plumbing second fix", 4, 0, "Internal Finishes|Plumber|Subcontractor", "HB1620 HB1520",
     "Plumber*2", ' ', 0, 0},
    {"HB1650", "Electrical second fix", 4, 0, "Internal Finishes|Electrician|Subcontractor", "HB1620",
     "Electrician*2", ' ', 0, 0},
    {"HB1660", "Kitchen fitting", 4, 0, "Internal Finishes|Carpenter|Subcontractor", "HB1630", "Carpenter*2", ' ',
     0, 0},
    {"HB1670", "Bathroom fitting", 4, 0, "Internal Finishes|Plumber|Subcontractor", "HB1640", "Plumber*2", ' ', 0,
     0},
    {"HB1680", "Decoration", 8, 0, "Internal Finishes|Painter|Subcontractor", "HB1630 HB1650", "Painter*3", ' ', 0,
     0},
    {"HB1690", "Floor coverings", 3, 0, "Internal Finishes|Carpenter|Subcontractor", "HB1680", "Carpenter*1", ' ',
     0, 0},
    {"HB1700", "Drainage connections", 3, 1, "External Works|Groundworker|Subcontractor", "HB1140 HB1420",
     "Groundworker*2, Excavator*1", ' ', 0, 0},
    {"HB1710", "Driveway and paths", 5, 1, "External Works|Groundworker|Subcontractor", "HB1700",
     "Groundworker*3, Excavator*1, Concrete*10", ' ', 0, 0},
    {"HB1720", "Landscaping and turf", 4, 1, "External Works|Landscaper|Subcontractor", "HB1710", "Landscaper*3",
     ' ', 0, 0},
    {"HB1730", "Fencing", 3, 1, "External Works|Landscaper|Subcontractor", "HB1700", "Landscaper*2", ' ', 0, 0},
    {"HB1800", "Commissioning and certificates", 2, 0, "Handover|Electrician|Subcontractor",
     "HB1640 HB1650 HB1520", "Electrician*1, Plumber*1", ' ', 0, 0},
    {"HB1810", "Snagging", 4, 0, "Handover|Builder|Main Contractor", "HB1690 HB1660 HB1670 HB1800",
     "Site Manager*1, Carpenter*1, Painter*1", ' ', 0, 0},
    {"HB1820", "Final clean", 2, 0, "Handover|Builder|Main Contractor", "HB1810 HB1720 HB1730", "Labourer*3", ' ',
     0, 0},
    {"HB1830", "Building control completion", 1, 0, "Handover|Builder|Client", "HB1820", "Site Manager*0.5", ' ', 0,
     0},
    {"HB1840", "Handover to the client", 0, 0, "Handover|Builder|Client", "HB1830", "", ' ', 0, 0},
}};

} // namespace

// Each call builds a new project that the caller owns. Some rows show how the table is read:
// HB1330 with "HB1310 HB1320:SS:2" waits for the finish of HB1310 and for two days after the start
// of HB1320. HB1220 with 'L' and 1 finished one working day later than planned. HB1260 with 'S', 0
// and 2 started on its planned day and still has two days of work left at the data date.
std::unique_ptr<Project> house_build_project() {
  // The fields are filled by position, and the two dates would still compile if they were swapped:
  // the first is the project start, the second the data date of the update. Rows marked 'F' or 'L'
  // must be finished by 29 June and rows marked 'S' must have started before it, so moving either
  // date can make the progress column fail.
  const SampleDescription description{
      "House Build",
      "A detached house from site set-up to handover: groundworks, brickwork, roof, services, internal finishes "
      "and external works. Updated at the end of the brickwork against the baseline.",
      date(2026, 5, 4),
      date(2026, 6, 29),
      house_calendars,
      house_codes,
      "Stage",
      house_resources,
      house_activities,
  };
  // The texts in the tables are parsed only during this call, so a misspelt code value, resource
  // or predecessor compiles and then ends here in std::invalid_argument naming the wrong piece.
  return build_sample(description);
}

} // namespace tvx::samples
