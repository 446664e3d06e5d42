#pragma once

// The names of the program's commands: every menu item, tool, context-menu
// entry and accelerator carries one of these ids. The values are the
// numbers stored in the user's settings and logs, so they never change; the
// standard commands keep the toolkit's stock ids (checked beside the command
// table). What a command shows and does is in the command table
// (command_table.hpp), one row a name.

namespace tvx::app::cmd {

enum Id : int {
  // The main frame's commands (the start page's menu and buttons).
  MainUpdateDownload = 2,
  MainSubmenu = 5,
  MainImportP3 = 6,
  MainImportSureTrak = 7,
  MainImportMpx = 8,
  MainImportMsProjectXml = 9,
  MainImportExcel = 10,
  MainImportCsv = 11,
  MainImportXer = 12,
  DevAccessViolation = 13,
  DevExceedArrayBounds = 14,
  DevStackOverflow = 15,
  DevDivideByZero = 16,
  DevThrowStdException = 17,
  DevThrowExceptionWithLocation = 18,
  DevThrowUnknownException = 19,
  DevThrowHandledStdException = 20,
  DevLoggerError = 21,
  DevShowLog = 22,
  DevStartLocalConversionServer = 23,
  DevBtrieveAvailable = 24,
  DevRendererLegacy = 25,
  DevRendererImmediateCairo = 26,
  DevRendererImmediateNanovg = 27,
  DevDecompressProject = 28,
  DevXerToSqlite = 29,
  DevMassExportToXer = 30,

  // The chart windows' relationship-line menu.
  EditRelationships = 31,
  DeleteRelationship = 32,
  LagTo = 33,

  // The tool bar's pane toggles.
  ToolActivityEditor = 34,
  ToolActivityCodes = 35,
  ToolPredecessors = 36,
  ToolSuccessors = 37,
  ToolResourceAssignments = 38,
  ToolTimescaledGraphs = 39,
  ToolUserDefinedFields = 40,
  ToolTaskNotes = 41,

  // File
  FileNew = 5002,
  FileOpen = 5000,
  FileClose = 5001,
  FileSave = 5003,
  FileSaveAs = 5004,
  FileProjectInfo = 43,
  FilePageSetup = 44,
  FilePrintPreview = 45,
  FilePageLayout = 46,
  FilePrint = 5010,
  FileRecentProjects = 47,
  FileExit = 5006,

  // Edit
  EditUndo = 5007,
  EditRedo = 5008,
  EditCut = 48,
  EditCopy = 49,
  EditPaste = 50,
  EditFillCell = 51,
  EditClearCells = 52,
  EditDelete = 53,
  EditFindActivity = 54,
  EditFindReplace = 55,
  EditSelectAll = 57,
  EditInvertSelection = 58,
  EditLinkSelection = 61,
  EditLinkFinishToStart = 62,
  EditLinkStartToFinish = 63,
  EditLinkFinishToFinish = 64,
  EditLinkStartToStart = 65,
  EditUnlinkSelection = 66,
  EditUnlinkFinishToStart = 67,
  EditUnlinkStartToFinish = 68,
  EditUnlinkFinishToFinish = 69,
  EditUnlinkStartToStart = 70,
  EditUnlinkAll = 71,
  EditRenumberAllActivities = 72,
  EditRenumberSelectedActivities = 73,
  EditCollapseNetworkLines = 74,
  EditCopyCellsTo = 75,
  // Copy Cells To a column: first + the column's place in the submenu.
  EditCopyCellsToFirst = 76,
  EditCopyCellsToLast = 1076,
  // The network diagram's menu (within the Copy Cells To range, as stored).
  NetworkOrganizeByGrouping = 1000,

  // View
  ViewCreateLayout = 1078,
  ViewManageLayouts = 1079,
  ViewPredecessors = 1080,
  ViewSuccessors = 1081,
  ViewResourceAssignments = 1082,
  ViewTimescaledGraphs = 1083,
  ViewActivityEditor = 1084,
  ViewTaskNotes = 1085,
  ViewUserDefinedFields = 1086,
  ViewShowStartNodeDate = 1087,
  ViewShowFinishNodeDate = 1088,
  ViewShowRelationships = 1089,
  ViewShowNonDrivingRelationships = 1090,
  ViewShowRetainedLogicRelationships = 1091,
  ViewHideRevealedActivities = 1092,
  ViewHideCompletedActivities = 1093,
  ViewShowOnlyCriticalActivities = 1094,
  ViewHighlightLastChange = 1095,
  ViewQuickFilter = 1096,
  ViewQuickFilterSelectedActivity = 1097,
  ViewQuickFilterSelectedCellsEqual = 1098,
  ViewQuickFilterPredecessorsPath = 1099,
  ViewQuickFilterSuccessorsPath = 1100,
  ViewQuickFilterPath = 1101,
  ViewActivityCodes = 1102,
  ViewFitToProjectStartAndFinish = 1103,
  ViewFitToDataDateAndFinish = 1104,
  ViewFitToSelectedActivities = 1105,
  ViewCollapseTo = 1106,
  // Collapse To a grouping level: first + the level (0 the outermost).
  ViewCollapseToFirst = 1107,
  ViewCollapseToLast = 1207,
  // Expand Level (a group heading's menu): first + the level.
  ViewExpandLevelFirst = 1208,
  ViewExpandLevelLast = 1308,
  ViewExpandAll = 1309,

  // Insert
  InsertActivity = 1310,
  InsertUnrelatedActivity = 1311,
  InsertRelatedActivity = 1312,
  InsertActivityNumbering = 1313,
  InsertNet = 1314,
  InsertText = 1315,
  InsertImage = 1316,

  // Format
  FormatColumns = 1317,
  FormatBars = 1318,
  FormatSightlines = 1319,
  FormatOrganization = 1320,
  FormatDates = 1321,
  FormatCritical = 1322,
  FormatTimescale = 1323,

  // Tools
  ToolsSpellChecker = 1324,
  ToolsFilters = 1325,
  ToolsImport = 1326,
  ToolsImportP3 = 1327,
  ToolsImportSureTrak = 1328,
  ToolsImportMpx = 1329,
  ToolsImportMsProjectXml = 1330,
  ToolsImportExcel = 1331,
  ToolsImportCsv = 1332,
  ToolsImportXer = 1333,
  ToolsExport = 1334,
  ToolsExportMpx = 1335,
  ToolsExportMsProjectXml = 1336,
  ToolsExportCsv = 1337,
  ToolsExportExcel = 1338,
  ToolsExportXer = 1339,
  ToolsExportSdef = 1340,
  ToolsExportRelationships = 1341,
  ToolsReports = 1342,

  // Schedule
  ScheduleSort = 1351,
  ScheduleCalculations = 1352,
  ScheduleBeginUpdate = 1353,
  ScheduleEndUpdate = 1354,
  ScheduleCancelUpdate = 1355,
  ScheduleUpdateOnSchedule = 1356,
  ScheduleAutoScheduling = 1357,
  ScheduleNow = 1358,
  ScheduleNowOld = 1359,
  ScheduleSchedulingOptions = 1360,
  ScheduleCreateStorepoint = 1361,
  ScheduleManageStorepoints = 1362,
  ScheduleCompareStorepoints = 1363,

  // Info
  InfoCodeLibrary = 1364,
  InfoCalendars = 1365,
  InfoCostAccounts = 1366,
  InfoResourceLibrary = 1367,
  InfoUserDefinedFields = 1368,
  InfoWbs = 1369,

  // The tool bar's zoom and drawing tools, and the quick filter entry
  // (Ctrl+Q focuses it). 1373 and 1374 have state rows but no tool.
  ZoomIn = 1370,
  ZoomActual = 1371,
  ZoomOut = 1372,
  ToolUnplaced1373 = 1373,
  ToolUnplaced1374 = 1374,
  ToolInsertText = 1375,
  ToolInsertImage = 1376,
  QuickFilterFocus = 1377,

  // Help
  HelpContents = 1378,
  HelpCheckForUpdates = 1379,
  HelpChangelog = 1380,
  HelpContactSupport = 1381,
  HelpSendFeedback = 1382,
  HelpShowAutoSaves = 1383,
  HelpShowSamples = 1384,
  HelpWebsite = 1385,
  HelpAdditionalLicenses = 1386,
  HelpRestoreDefaults = 1387,
  HelpAbout = 5014,

  // The project frame's developer menu; its crash submenu has no id of
  // its own (the toolkit gives it one).
  DevCrashMenu = -1,
  DevToggleFpsDisplay = 1394,
  DevExpressionTool = 1395,
  DevAutoSave = 1396,
  DevClearFileHistory = 1397,
  DevExportDot = 1398,
  DevHighlightImportedDifferences = 1399,

  // The start page's Import button and Recent Projects list.
  MainImportProject = 4997,
  MainRecentProjects = 4998,

  // A group heading's own entries (bound on its pop-up menu).
  GroupToggle = 101,
  GroupCollapseSubgroups = 102,
  GroupExpandSubgroups = 103,
  GroupCollapseSiblings = 104,
  GroupSelectActivities = 105,
  GroupQuickFilter = 106,
  GroupKeyQuickFilter = 107,
};

} // namespace tvx::app::cmd
