#pragma once

namespace tvx {

class Activity;
class Project;
class Storepoint;
class Layout;
class Resource;
class FilterPass;
class CalendarMemo;
class ActivityAssignmentsMemo;

// What a getter or parser may need besides the tag. Every reference may be
// null; the context owns nothing and is only read during a call.
struct DataContext {
  const Activity* activity = nullptr;
  const Project* project = nullptr;
  const Storepoint* storepoint = nullptr;
  const Layout* layout = nullptr;
  const Resource* resource = nullptr;
  // The filtering pass under way, whose memo criteria use; null outside one.
  FilterPass* filterPass = nullptr;
  // The calendar arithmetic already done for the storepoint's revision,
  // which the ordinal and remaining-start fields reuse; null to compute each.
  CalendarMemo* calendarMemo = nullptr;
  // The activity's resource assignments, looked up once for its row; null
  // to look them up for each field.
  ActivityAssignmentsMemo* assignments = nullptr;
};

} // namespace tvx
