#pragma once
// Whether a report part applies to the open project and model: a table (for the whole project, or
// for one service case), a summary, a design block, a page set. The report pages offer only the
// parts that apply, the find tool only the tables that apply to the case it shows. Nothing is
// changed.
class CServiceCase;

// A table code (ETTable); with a service case of the project, whether the table has anything to
// show for that case (a case the project no longer holds: the answer for the whole project).
bool IsReportTableNeeded(int table, const CServiceCase* serviceCase = nullptr);
bool IsReportSummaryNeeded(int summary);
bool IsReportDesignNeeded(int design);
bool IsPageSetNeeded(int pageSet);
