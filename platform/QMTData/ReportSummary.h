#pragma once
// CReportSummary: a report part of lines of text under a title: the project summary, the messages
// of a model check or a result validation, the diagnostics of an analysis.
//
// Two switches shape the plain text: counted puts the number of lines after the title
// ("Analysis Diagnostics (2)"), numbered numbers the lines from 1 ("1. ..."). A line that begins
// with "--" is a sub-heading of the lines below it and is neither numbered nor counted.
//
// The project summary (0) and the result extremes (3), made without lines, build theirs from the
// project at each create: the project's titles, file and size; for every valid result case and
// every direction the structure allows, the smallest and largest node displacement and support
// reaction with their nodes.
#include "QMTData/ReportObject.h"

#include <QStringList>

class CReportSummary : public CReportObject
{
public:
    // A summary of a code, titled by the code's name unless a title is given.
    explicit CReportSummary(int code, const QString& title = {}, const QStringList& lines = {}, bool counted = false,
                            bool numbered = false);

    ETReportPart part() const override { return rpSummary; }
    std::unique_ptr<CReportObject> clone() const override;
    // A summary is made with its lines; it has something to show when it holds any.
    bool create(const CReport& report) override;
    QString text() const override;

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }
    void addLine(const QString& line) { m_lines << line; }
    bool isLineSubHeading(int line) const;
    bool counted() const { return m_counted; }
    bool numbered() const { return m_numbered; }

private:
    QStringList m_lines;
    void buildProjectLines();
    void buildExtremeLines();

    bool m_counted;
    bool m_numbered;
    bool m_fromProject = false;
};
