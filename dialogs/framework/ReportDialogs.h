#pragma once
// The report wizard and the report editors. Each builds the report pages around the caller's
// report and runs them in a property sheet; the pages change the report as the user works.
// The report-level functions put the report back as it was when the user cancels; so does
// TableEditDialog for its table (the caller's reference to the table stays valid).
//
// Results: 1 OK, 2 cancelled, and ID_WIZFINISH (12325) when the wizard finished.
class CReport;
class CReportTable;
class QWidget;

// "New Custom Report": the report's items, load cases and result cases, step by step.
int ReportWizardDialog(QWidget* parent, CReport& report);
// "Edit Report": items, object options, load cases, result cases; withTables adds the result
// table options and the table columns of every table.
int ReportEditDialog(QWidget* parent, CReport& report, bool withTables);
// "Organize Report Items": the items alone.
int ReportIncludesDialog(QWidget* parent, CReport& report);
// The load cases or the result cases alone.
int ReportPickLoadCases(QWidget* parent, CReport& report);
int ReportPickResultCases(QWidget* parent, CReport& report);
// One table of the report: its columns, and its result options when it is a result table that has
// them. findTool: the columns of the find tool's table (its table type cannot be changed).
int TableEditDialog(QWidget* parent, CReport& report, CReportTable& table, bool findTool);
