#pragma once
// CMemberView: the result graph of one member (the member-graph tab of a graphic window): up to
// six results (displacements, internal forces and moments, stresses) of the window's load case
// and result case along the member, against the distance from its start, with its end nodes
// marked. Envelope result cases show two curves per result, the maximum and the minimum.
//
// The view follows the model: a change of the model's objects or cases checks that its results
// are still valid and marks the view out of date when they are not (an out-of-date view is never
// offered to Report Selected again); a new or changed case refills it; a selection change graphs
// the first selected member.
#include "results/GraphView.h"

class CMember;
class CResult;
class CResultCase;

// How a member graph plots a result (ETMemberResult 1 to 20): the value and display unit of each
// station come from MemberResultValue and MemberResultUnit; flag 3 (shaded, extremes labelled)
// for forces and stresses, 0 for displacements and rotations; the short label of chain graphs.
struct SMemberGraphKind
{
    int kind;
    int unit;
    int flag;
    const char* shortLabel;
};
// The plotting of a result; null outside 1 to 20.
const SMemberGraphKind* MemberGraphKind(int kind);

class CMemberView : public CGraphView
{
    Q_OBJECT

public:
    explicit CMemberView(QWidget* parent = nullptr);
    ~CMemberView() override;

    void FillGraph(const char* text, int a, int b) override;
    void refresh() override;
    void updateSelection() override;
    void OnActivateView() override;
    LRESULT OnFilterChanged() override;

    // A model change (WM_MODEL_CHANGED code and value) or a case to show.
    void OnModelMessage(int code, LPARAM value) override;
    // Forgets the graphed member, refills with the first selected one and repaints; 1.
    int OnSelectionChange();
    // Chooses the member graph style for the structure and the graphed member's framing.
    void ApplyMemberGraphStyle();
    // The window caption: "<member> - Member Graph" ("Member Graph" without member or node).
    void UpdateWindowTitle();
    QString windowCaption() const;

    QString ReportMenuText() override;
    void AddResultsToReport(CReport* report) override;
    bool hidesReportItem() const override { return m_hideReportItem; }

    CResultCase* graphResultCase() const { return m_resultCase; }

protected:
    CMemberView(int windowType, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    QString emptyGraphText() const override;
    // Marks the view out of date when its case has no valid results any more.
    void checkValidity();
    // Whether the filter's load case holds valid results at its result case's time.
    virtual bool hasValidResults() const;
    // The header lines: "Brevant <version>||", "  Member: <what>|<title>|<engineer>  " and
    // "  Load Case: <case>|<company>|<date>  ".
    QStringList titleLines(const QString& what) const;
    // The two result cases of the graph: the filter's, or the maximum and minimum of its envelope
    // (the second null for one curve per result).
    std::pair<CResultCase*, CResultCase*> graphCases() const;

    CResultCase* m_resultCase = nullptr;
    bool m_hideReportItem = false;
    bool m_styleApplied = false;
    int m_framingType = -1;
    bool m_filled = false;

private:
    void init();
};
