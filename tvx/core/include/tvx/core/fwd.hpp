#pragma once

// Declarations of the model's classes, for headers that name them only by
// pointer or reference and need not see their definitions.

namespace tvx {

// The project and its storepoints
class Project;
class Storepoint;
class ActivitySource;
struct SchedulingOptions;
struct LayoutSet;

// Activities and their links
class Activity;
class ActivitySelection;
class Relationship;

// Calendars
class Calendar;
class NonWork;
class WorkMask;
struct Period;

// Codes, resources, cost accounts and user-defined fields
class ActivityCode;
class ActivityCodeValue;
struct CodeAssignment;
class Resource;
class ResourceLibrary;
struct ResourceAssignment;
class CostAccount;
class UserDefinedField;

// Expressions, filters and activity data
class CompiledExpression;
class ActivityExpression;
class Filter;
class Criteria;
struct DataContext;

// Layouts and graphs
class Layout;
class GanttLayout;
class NetworkLayout;
class GanttColumns;
struct Column;
class CodeOptions;
struct Comparison;
struct Bar;
struct Sightline;
class Timescaling;
class Graph;
class GraphElement;
class TimescaledGraphElement;

// Value types
class Font;
class DateFormat;
struct Color;
struct BaseSpan;

// Scheduling
class ScheduleRun;

} // namespace tvx
