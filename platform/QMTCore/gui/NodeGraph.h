#pragma once
// CNodeGraph: the chart of a node's results over time (displacements, forces and moments,
// velocities and accelerations against the times of a case's steps), on the chart of CMemberGraph:
// a panel per curve, zoom, customisation kept per settings name, copying as a picture and as
// tab-separated values. A caller loads a graph in steps and then shows it:
//
//   ClearGraphData ();
//   SetTitles (title, lines);
//   SetupGraphCounts (curves, points, 0);   up to six curves of up to 10,000 points, no marks
//   SetDataPoints (0, times, label, unit);   series 0: the times
//   SetDataPoints (s, values, label, unit);  series 1 to curves: one curve each
//   ChangeGraph ();
//
// The graph prints as lines and text (a scalable picture), laid out as it stands on screen and
// fitted into the page's rectangle with its aspect kept.
#include "QMTCore/gui/MemberGraph.h"

class CNodeGraph : public CMemberGraph
{
    Q_OBJECT

public:
    // The settings name of node graphs, unless the view names another.
    static constexpr const char* kSettingsName = "NodeGraph";

    explicit CNodeGraph(QWidget* parent = nullptr);
    ~CNodeGraph() override;

    using CMemberGraph::ChangeGraph;
    using CMemberGraph::SetDataPoints;
    using CMemberGraph::SetupGraphCounts;
    // A time graph has no marks on its axis.
    bool SetupGraphCounts(int curves, int points, int marks) { return SetupGraphCounts(curves, points, marks, false); }
    // Curves of a time graph are plain lines (flag 0).
    void SetDataPoints(int series, const double* values, const QString& label, const QString& unit)
    {
        SetDataPoints(series, values, label, unit, 0);
    }
    void ChangeGraph() { ChangeGraph(nullptr, 0, 0); }

    // Draws the graph as lines and text into target (device coordinates): laid out at the size
    // it has on screen (layout, when given and not empty) and scaled alike in both directions so
    // that it fits, at target's top left.
    void DrawVectorPicture(QPainter& painter, const QRectF& target, QSize layout = {}) const;
};
