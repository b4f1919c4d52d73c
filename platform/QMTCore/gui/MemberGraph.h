#pragma once
// CMemberGraph: the chart of result curves along a distance axis (members, chains of members,
// influence lines). A caller loads a graph in steps and then shows it:
//
//   ClearGraphData ();                                  forget the curves shown
//   SetTitles (title, lines);                           header lines, each "left|centre|right"
//   SetupGraphCounts (curves, points, marks, twoCurves) how many curves (1 to 6) of how many points
//   SetXAnnotations (k, x, text);                       mark k (1-based) on the distance axis
//   SetDataPoints (0, distances, ...);                  series 0: the distances of the points
//   SetDataPoints (s, values, label, unit, flag);       series 1 to curves: one curve each; with two
//                                                       curves a series holds 2 x points values,
//                                                       the upper curve and then the lower one
//   ChangeGraph (...);                                  show what was loaded
//
// Each curve gets a panel of its own, one above the other, sharing the distance axis. The flag
// of a curve: bit 1 shades the area between the curve and zero (between the two curves of an
// envelope), bit 2 labels its largest and smallest values.
//
// A rubber band drawn with the left button zooms every panel to that stretch of distance;
// "&Zoom out" (ID_GRAPH_ZOOM_OUT) shows the whole length again. "&Customize This..."
// (ID_GRAPH_CUSTOMIZE) opens the customisation dialog; its choices are kept per settings name in
// the user's settings, so every graph of that name starts with them. The graph is copied to the
// clipboard as a picture and as tab-separated values, and drawn for printing as a picture of 300
// dots per inch, made apart from the chart on screen, which keeps its own state.
#include "toolkit/core/WinTypes.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QPainter;
class QVBoxLayout;
class CGraphHeader;
class CGraphPanel;

// What the customisation dialog chooses.
struct SGraphSettings
{
    bool showTitles = true;
    bool gridLines = true;
    bool legend = true;
    bool shade = true;       // shades curves whose flag asks for it
    bool extremes = true;    // labels the extremes of curves whose flag asks for it
    bool annotations = true; // marks along the distance axis (the nodes)
    int lineWidth = 2;       // pixels, 1 to 6

    bool operator==(const SGraphSettings&) const = default;
};

// One curve as loaded.
struct SGraphCurve
{
    QString label;
    QString unit;
    int flag = 0;
    bool loaded = false;
    std::vector<double> values; // points, or 2 x points for two curves
};

// Everything a graph shows.
struct SGraphData
{
    QString title;
    QStringList lines;
    int points = 0;
    int marks = 0;
    bool twoCurves = false;
    QString distanceLabel;
    QString distanceUnit;
    std::vector<double> distances;
    std::vector<SGraphCurve> curves;
    std::vector<std::pair<double, QString>> annotations; // by mark, 0-based
};

class CMemberGraph : public QWidget
{
    Q_OBJECT

public:
    enum : UINT { ID_GRAPH_CUSTOMIZE = 55555, ID_GRAPH_ZOOM_OUT = 55556 };
    // The most points a curve may have.
    static constexpr int kMaxPoints = 10000;
    static constexpr int kMaxCurves = 6;

    explicit CMemberGraph(QWidget* parent = nullptr);
    ~CMemberGraph() override;

    // The name under which the graph's settings are kept; reads them.
    void SettingsFileName(const QString& name);
    const QString& settingsName() const { return m_settingsName; }

    // --- loading (see above)
    virtual void ClearGraphData();
    // Each line is cut to 511 characters.
    virtual void SetTitles(const QString& title, const QStringList& lines);
    // False, and nothing is set up, for curves outside 1 to 6, points outside 1 to 10000 or a
    // negative number of marks.
    virtual bool SetupGraphCounts(int curves, int points, int marks, bool twoCurves);
    // Marks outside 1 to the number set up are ignored.
    virtual void SetXAnnotations(int mark, double x, const QString& text);
    // Series outside 0 to the number of curves set up are ignored.
    virtual void SetDataPoints(int series, const double* values, const QString& label, const QString& unit, int flag);
    // Shows what was loaded (the arguments are kept for callers that pass them; none is read).
    virtual void ChangeGraph(const char* text, int a, int b);

    const SGraphData& graphData() const { return m_data; }
    int panelCount() const;

    // --- zoom
    bool isZoomedIn() const;
    // Shows the distances from x0 to x1 in every panel.
    void ZoomTo(double x0, double x1);
    void ZoomOut();
    // The distance range shown.
    std::pair<double, double> shownRange() const { return m_shown; }

    // --- settings
    const SGraphSettings& graphSettings() const { return m_settings; }
    // Applies settings to the chart shown (not stored).
    void setGraphSettings(const SGraphSettings& settings);
    // The customisation dialog; OK applies and stores the choices: true.
    bool DoCustomizeDialog();
    // Stores the settings under the settings name.
    void SaveDefaults() const;
    static SGraphSettings readSettings(const QString& name);

    // --- output
    // The graph as tab-separated values: a heading line, then one line per point (distance, then
    // each curve, upper and lower for two curves); empty without curves.
    QString tabSeparatedValues() const;
    // Puts the picture (as shown) and the tab-separated values on the clipboard.
    void CopyToClipBoard() const;
    // The graph drawn into an image of the given pixel size as a page of dpi dots per inch would
    // show it; the chart on screen is not touched.
    QImage RenderPicture(QSize pixels, int dpi = 300) const;
    // Draws the graph's picture at 300 dots per inch into target (device coordinates).
    void DrawPicture(QPainter& painter, const QRect& target, int deviceDpiX, int deviceDpiY) const;

    // The point of the panel of curve (1-based) at which the value y at distance x is drawn, in
    // this widget's coordinates; (-1, -1) without that panel.
    QPointF curvePosition(int curve, double x, double y) const;
    // The labels of the curves' largest and smallest values as they are drawn: each text with its
    // rectangle in this widget's coordinates.
    std::vector<std::pair<QString, QRectF>> extremeLabels() const;

protected:
    // Draws a copy of the graph, laid out at the logical size (screen pixels), with the painter's
    // present transformation: onto a picture, or as lines and text onto a page.
    void RenderCopy(QPainter& painter, QSize logical) const;

public:
    // --- what the view behind the graph does (context menu, printing, filter, fill)
    virtual void ShowContextMenu(UINT flags, QPoint point);
    virtual void OnGraphPrint();
    virtual void OnGraphPrintPreview();
    virtual LRESULT OnFilterChanged();
    virtual void FillGraph(const char* text, int a, int b);

private:
    friend class CGraphPanel;
    void rebuildPanels();
    void applyRangeToPanels();
    void panelZoomed(double x0, double x1);
    // Lines the panels' plot areas up under each other (once the charts have laid themselves out).
    void schedulePanelLineUp();
    void lineUpPanels();
    std::pair<double, double> fullRange() const;

    QString m_settingsName;
    SGraphSettings m_settings;
    SGraphData m_data;
    bool m_shownLoaded = false; // ChangeGraph ran since the last clear
    std::pair<double, double> m_shown{0.0, 0.0};
    QVBoxLayout* m_layout = nullptr;
    CGraphHeader* m_header = nullptr;
    std::vector<CGraphPanel*> m_panels;
    // The distance axis' title under the lowest panel, centred under the plots.
    QLabel* m_distanceTitle = nullptr;
    bool m_syncing = false;
    bool m_lineUpPending = false;
    bool m_liningUp = false;
};
