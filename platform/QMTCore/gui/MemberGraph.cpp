#include "QMTCore/gui/MemberGraph.h"

#include "QMTCore/gui/AxisTicks.h"
#include "QMTCore/gui/GraphCustomizeDlg.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/SettingsStore.h"

#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr int kMaxLine = 511;
constexpr int kBuckets = 1000;
constexpr int kMargin = 4;
// The size of the marks at a curve's largest and smallest value.
constexpr int kExtremeMarker = 7;

const QColor kCurveColors[CMemberGraph::kMaxCurves] = {QColor(0, 70, 200),   QColor(200, 30, 30), QColor(0, 140, 60),
                                                       QColor(150, 60, 180), QColor(220, 120, 0), QColor(0, 140, 160)};

QString settingsKey(const QString& name, const char* field)
{
    return CSettingsStore::productKey() + QStringLiteral("/Graphs/") + name + QLatin1Char('/') + QLatin1String(field);
}

// The most divisions of the distance axis and of a value axis.
constexpr int kDistanceDivisions = 8;
constexpr int kValueDivisions = 4;
// Values closer to zero than this (in the units shown) are taken for the rounding noise of zero.
constexpr double kNoise = 1e-9;

} // namespace

// ---------------------------------------------------------------------------------------------
// The header: up to three lines, each with a left, a centre and a right part.

class CGraphHeader : public QWidget
{
public:
    explicit CGraphHeader(QWidget* parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    void setLines(const QStringList& lines)
    {
        m_lines = lines;
        const int h = m_lines.isEmpty() ? 0 : fontMetrics().height() * int(m_lines.size()) + 8;
        setFixedHeight(h);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        const int h = fontMetrics().height();
        for (int i = 0; i < m_lines.size(); ++i) {
            const QStringList parts = m_lines[i].split(QLatin1Char('|'));
            const QRect row(6, 4 + i * h, width() - 12, h);
            QFont f = font();
            f.setBold(i == 0);
            painter.setFont(f);
            const Qt::Alignment align[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
            for (int k = 0; k < std::min<qsizetype>(3, parts.size()); ++k)
                painter.drawText(row, int(align[k] | Qt::AlignVCenter), parts[k].trimmed());
        }
    }

private:
    QStringList m_lines;
};

// ---------------------------------------------------------------------------------------------
// One panel: the chart of one curve (or the two curves of an envelope).

class CGraphPanel : public QChartView
{
public:
    CGraphPanel(CMemberGraph* owner, int curve, bool bottom) : QChartView(owner), m_owner(owner), m_curve(curve)
    {
        setRenderHint(QPainter::Antialiasing);
        setRubberBand(QChartView::HorizontalRubberBand);
        setContextMenuPolicy(Qt::NoContextMenu);
        setMinimumHeight(90);
        setFrameShape(QFrame::NoFrame);
        build(bottom);
    }

    QChart* graph() const { return chart(); }
    QCategoryAxis* xAxis() const { return m_x; }
    QCategoryAxis* yAxis() const { return m_y; }
    QCategoryAxis* marks() const { return m_marks; }

    void setRange(double x0, double x1)
    {
        m_x->setRange(x0, x1);
        if (m_marks)
            m_marks->setRange(x0, x1);
        showPoints();
        viewport()->update(); // the extremes' labels follow the distances shown
    }

    // The points the curves draw for the distances shown: all of them, or for long curves the
    // largest and smallest of each of kBuckets stretches (the picture is the same, the extremes
    // stay, and the drawing takes a fraction of the time).
    void showPoints()
    {
        const double x0 = m_x->min(), x1 = m_x->max();
        if (m_line)
            m_line->replace(thinned(m_upper, x0, x1));
        if (m_second)
            m_second->replace(thinned(m_lower, x0, x1));
        if (m_fillTop)
            m_fillTop->replace(thinned(m_upper, x0, x1));
        if (m_fillBottom && !m_lower.isEmpty())
            m_fillBottom->replace(thinned(m_lower, x0, x1));
    }

    static QList<QPointF> thinned(const QList<QPointF>& pts, double x0, double x1)
    {
        // The points within the range, with one more on either side so the curve reaches the edges.
        qsizetype first = 0, last = pts.size() - 1;
        while (first < last && pts[first + 1].x() < x0)
            ++first;
        while (last > first && pts[last - 1].x() > x1)
            --last;
        const qsizetype count = last - first + 1;
        if (count <= 4 * kBuckets)
            return pts.mid(first, count);
        QList<QPointF> out;
        out.reserve(2 * kBuckets + 2);
        const double width = (pts[last].x() - pts[first].x()) / kBuckets;
        qsizetype i = first;
        while (i <= last) {
            const double end = pts[first].x() + width * double(int((pts[i].x() - pts[first].x()) / width) + 1);
            qsizetype lo = i, hi = i;
            qsizetype j = i;
            for (; j <= last && (pts[j].x() < end || j == i); ++j) {
                if (pts[j].y() < pts[lo].y())
                    lo = j;
                if (pts[j].y() > pts[hi].y())
                    hi = j;
            }
            out.append(pts[std::min(lo, hi)]);
            if (lo != hi)
                out.append(pts[std::max(lo, hi)]);
            i = j;
        }
        return out;
    }

    // Sets the room added at the left and right and lays the chart out at once.
    void setExtra(int left, int right)
    {
        chart()->setMargins(QMargins(kMargin + left, 2, kMargin + right, 2));
        if (QGraphicsLayout* layout = chart()->layout())
            layout->activate();
    }
    double plotLeft() const { return chart()->plotArea().left(); }
    double plotRightGap() const { return chart()->size().width() - chart()->plotArea().right(); }

    QPointF position(double x, double y) const
    {
        QAbstractSeries* s = chart()->series().isEmpty() ? nullptr : chart()->series().first();
        const QPointF scene = chart()->mapToPosition(QPointF(x, y), s);
        return mapFromScene(chart()->mapToScene(scene));
    }

    // Where the labels of the curve's extremes are drawn (scene coordinates), with their texts: in
    // the plot area, so that they never cover an axis' labels, and only for the extremes within
    // the distances shown.
    std::vector<std::pair<QString, QRectF>> extremeLabels() const
    {
        std::vector<std::pair<QString, QRectF>> out;
        if (!m_extremeSeries || m_extremes.empty())
            return out;
        const QRectF plot = chart()->mapRectToScene(chart()->plotArea());
        const QFontMetricsF metrics(m_y->labelsFont());
        const double gap = kExtremeMarker / 2.0 + 2.0;
        for (const SExtreme& e : m_extremes) {
            const QPointF p = chart()->mapToScene(chart()->mapToPosition(e.at, m_extremeSeries));
            if (p.x() < plot.left() - 0.5 || p.x() > plot.right() + 0.5)
                continue;
            // The largest value's label goes above its point and the smallest's below, moved in
            // from the ends of the plot; where the plot has no room on that side, it goes beside
            // the point instead (not on the curve's side of it, which it would cover).
            QRectF r(QPointF(), QSizeF(metrics.horizontalAdvance(e.text) + 2.0, metrics.height()));
            const double right = std::max(plot.left() + 1.0, plot.right() - 1.0 - r.width());
            const bool room =
                e.above ? p.y() - gap - r.height() >= plot.top() : p.y() + gap + r.height() <= plot.bottom();
            if (room) {
                r.moveLeft(std::clamp(p.x() - r.width() / 2.0, plot.left() + 1.0, right));
                if (e.above)
                    r.moveBottom(p.y() - gap);
                else
                    r.moveTop(p.y() + gap);
            } else {
                // Beside the point on the side the curve leaves it, and as far out as the plot lets
                // it go (up from the largest, down from the smallest).
                const bool toRight = e.right ? p.x() + gap <= right : p.x() - gap - r.width() < plot.left() + 1.0;
                r.moveLeft(toRight ? std::min(p.x() + gap, right)
                                   : std::max(plot.left() + 1.0, p.x() - gap - r.width()));
                if (e.above)
                    r.moveTop(std::max(plot.top(), p.y() - r.height()));
                else
                    r.moveTop(std::min(p.y(), plot.bottom() - r.height()));
            }
            out.emplace_back(e.text, r);
        }
        return out;
    }

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override
    {
        QChartView::drawForeground(painter, rect);
        const auto labels = extremeLabels();
        if (labels.empty())
            return;
        painter->save();
        painter->setFont(m_y->labelsFont());
        painter->setPen(m_extremeColor);
        for (const auto& [text, r] : labels)
            painter->drawText(r, Qt::AlignCenter, text);
        painter->restore();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton) {
            event->accept();
            return;
        }
        QChartView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton) {
            // The right button opens the graph's context menu (never the chart's own zoom out).
            event->accept();
            m_owner->ShowContextMenu(0, mapTo(m_owner, event->position().toPoint()));
            return;
        }
        QChartView::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && !m_owner->m_syncing)
            m_owner->panelZoomed(m_x->min(), m_x->max());
    }

private:
    void build(bool bottom)
    {
        const SGraphData& d = m_owner->m_data;
        const SGraphSettings& s = m_owner->m_settings;
        const SGraphCurve& c = d.curves[size_t(m_curve)];
        auto* chart = new QChart;
        chart->setMargins(QMargins(kMargin, 2, kMargin, 2));
        connect(chart, &QChart::plotAreaChanged, m_owner, [owner = m_owner] { owner->schedulePanelLineUp(); });
        chart->setBackgroundRoundness(0);
        chart->legend()->setVisible(s.legend);
        chart->legend()->setAlignment(Qt::AlignRight);
        const QColor color = kCurveColors[m_curve % CMemberGraph::kMaxCurves];
        const int n = d.points;
        const bool two = d.twoCurves && c.values.size() >= size_t(2 * n);

        auto pointsOf = [&](int offset) {
            QList<QPointF> pts;
            pts.reserve(n);
            for (int i = 0; i < n; ++i)
                pts.append(QPointF(d.distances[size_t(i)], c.values[size_t(offset + i)]));
            return pts;
        };
        m_upper = pointsOf(0);
        m_lower = two ? pointsOf(n) : QList<QPointF>();
        const QList<QPointF>& upper = m_upper;
        const QString unit = c.unit.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(c.unit);

        // Value axes of round ticks and whole labels (CAxisTicks). The chart sets an axis' range
        // again from the curves attached to it (a curve of no span, such as the rounding noise of a
        // zero-force member, gets a range of the chart's choosing), and the ticks follow the range
        // the axis ends with and the room the panel gives it.
        m_x = new QCategoryAxis;
        m_y = new QCategoryAxis;
        m_x->setGridLineVisible(s.gridLines);
        m_y->setGridLineVisible(s.gridLines);
        m_x->setMinorGridLineVisible(false);
        m_y->setTitleText(c.unit);
        chart->addAxis(m_x, Qt::AlignBottom);
        chart->addAxis(m_y, Qt::AlignLeft);
        // The ranges come first: every change of range maps every point again.
        setRange(m_owner->m_shown.first, m_owner->m_shown.second);
        // The value range, always with zero in it.
        double lo = 0.0, hi = 0.0;
        for (double v : c.values)
            if (std::isfinite(v))
                lo = std::min(lo, v), hi = std::max(hi, v);
        // A curve of nothing but rounding noise (the sway of a node that cannot sway, the force of
        // a zero-force member) is drawn on the range of a curve of zeros.
        if (hi - lo <= kNoise)
            hi = 1.0, lo = -1.0;
        const double pad = 0.1 * (hi - lo);
        m_y->setRange(lo < 0.0 ? lo - pad : lo, hi > 0.0 ? hi + pad : hi);
        CAxisTicks::follow(m_x, chart, Qt::Horizontal, kDistanceDivisions);
        CAxisTicks::follow(m_y, chart, Qt::Vertical, kValueDivisions);

        auto attach = [&](QAbstractSeries* series) {
            chart->addSeries(series);
            series->attachAxis(m_x);
            series->attachAxis(m_y);
        };
        auto hideMarker = [&](QAbstractSeries* series) {
            for (QLegendMarker* m : chart->legend()->markers(series))
                m->setVisible(false);
        };

        // Shading first, so that the lines stay on top.
        if ((c.flag & 1) && s.shade && n > 1) {
            auto* top = new QLineSeries(chart);
            m_fillTop = top;
            auto* bottomLine = new QLineSeries(chart);
            m_fillBottom = bottomLine;
            if (!two)
                bottomLine->replace(QList<QPointF>{QPointF(upper.first().x(), 0.0), QPointF(upper.last().x(), 0.0)});
            auto* area = new QAreaSeries(top, bottomLine);
            QColor fill = color;
            fill.setAlpha(45);
            area->setBrush(fill);
            area->setPen(Qt::NoPen);
            attach(area);
            hideMarker(area);
        }
        QPen pen(color, s.lineWidth);
        auto* line = new QLineSeries;
        line->setName(two ? c.label + QStringLiteral(" max") + unit : c.label + unit);
        line->setPen(pen);
        m_line = line;
        line->setPointsVisible(n == 1);
        attach(line);
        if (two) {
            auto* second = new QLineSeries;
            second->setName(c.label + QStringLiteral(" min") + unit);
            QPen dashed = pen;
            dashed.setStyle(Qt::DashLine);
            second->setPen(dashed);
            m_second = second;
            second->setPointsVisible(n == 1);
            attach(second);
        }

        if ((c.flag & 2) && s.extremes && !c.values.empty()) {
            // The largest and the smallest value, labelled.
            size_t iMax = 0, iMin = 0;
            for (size_t i = 1; i < c.values.size(); ++i) {
                if (c.values[i] > c.values[iMax])
                    iMax = i;
                if (c.values[i] < c.values[iMin])
                    iMin = i;
            }
            auto* ext = new QScatterSeries;
            ext->setMarkerSize(kExtremeMarker);
            ext->setColor(color);
            ext->setBorderColor(color);
            m_extremeColor = color.darker(130);
            // A curve of one value has one extreme.
            for (size_t i : iMin == iMax ? std::vector<size_t>{iMax} : std::vector<size_t>{iMax, iMin}) {
                const QPointF at(d.distances[i % size_t(n)], c.values[i]);
                ext->append(at);
                m_extremes.push_back({at, QString::number(at.y()), i == iMax, outerSide(d, c, i, i == iMax)});
            }
            m_extremeSeries = ext;
            attach(ext);
            hideMarker(ext);
        }

        if (s.annotations && !d.annotations.empty()) {
            // The marks (nodes) as a second distance axis along the top with a line at each.
            m_marks = new QCategoryAxis;
            m_marks->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            m_marks->setGridLinePen(QPen(QColor(110, 110, 110), 1, Qt::DashLine));
            m_marks->setGridLineVisible(true);
            m_marks->setLineVisible(false);
            m_marks->setStartValue(std::min(0.0, d.annotations.front().first));
            QStringList used;
            for (const auto& [x, text] : d.annotations) {
                QString label = text;
                while (used.contains(label))
                    label += QLatin1Char(' '); // the axis keeps one category per label
                used.append(label);
                m_marks->append(label, x);
            }
            chart->addAxis(m_marks, Qt::AlignTop);
            m_marks->setRange(m_x->min(), m_x->max());
            // The axis goes with a series of its own, two points that draw nothing.
            auto* carrier = new QLineSeries;
            carrier->append(m_x->min(), 0.0);
            carrier->append(m_x->max(), 0.0);
            carrier->setPen(Qt::NoPen);
            chart->addSeries(carrier);
            carrier->attachAxis(m_marks);
            carrier->attachAxis(m_y);
            hideMarker(carrier);
        }
        showPoints();
        // The view gives up the chart it held without deleting it: the empty one it was made
        // with, or the one of the last build.
        QChart* previous = QChartView::chart();
        setChart(chart);
        if (previous != chart)
            delete previous;
    }

    struct SExtreme
    {
        QPointF at;
        QString text;
        bool above; // the largest value: its label goes above the point where there is room
        bool right; // the side away from the curve, for a label beside the point
    };

    // The side of the extreme at values[i] on which the curve runs away from it (down from the
    // largest, up from the smallest) the more: the neighbours at other distances decide.
    static bool outerSide(const SGraphData& d, const SGraphCurve& c, size_t i, bool largest)
    {
        const size_t n = size_t(d.points), base = i / n * n, j = i % n;
        const double x = d.distances[j], v = c.values[i];
        auto away = [&](size_t k) { return largest ? v - c.values[base + k] : c.values[base + k] - v; };
        std::optional<double> left, right;
        for (size_t k = j; k-- > 0 && !left;)
            if (d.distances[k] < x)
                left = away(k);
        for (size_t k = j + 1; k < n && !right; ++k)
            if (d.distances[k] > x)
                right = away(k);
        if (!right)
            return false;
        return !left || *right >= *left;
    }

    CMemberGraph* m_owner;
    int m_curve;
    std::vector<SExtreme> m_extremes;
    QScatterSeries* m_extremeSeries = nullptr;
    QColor m_extremeColor;
    QList<QPointF> m_upper, m_lower;
    QLineSeries* m_line = nullptr;
    QLineSeries* m_second = nullptr;
    QLineSeries* m_fillTop = nullptr;
    QLineSeries* m_fillBottom = nullptr;
    QCategoryAxis* m_x = nullptr;
    QCategoryAxis* m_y = nullptr;
    QCategoryAxis* m_marks = nullptr;
};

// ---------------------------------------------------------------------------------------------

CMemberGraph::CMemberGraph(QWidget* parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_header = new CGraphHeader(this);
    m_layout->addWidget(m_header);
    m_layout->addStretch(1);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
}

CMemberGraph::~CMemberGraph() = default;

void CMemberGraph::SettingsFileName(const QString& name)
{
    m_settingsName = name;
    m_settings = readSettings(name);
}

SGraphSettings CMemberGraph::readSettings(const QString& name)
{
    SGraphSettings s;
    if (name.isEmpty())
        return s;
    auto flag = [&](const char* field, bool def) {
        return CSettingsStore::value(ETSettingsScope::User, settingsKey(name, field), def).toBool();
    };
    s.showTitles = flag("Titles", s.showTitles);
    s.gridLines = flag("GridLines", s.gridLines);
    s.legend = flag("Legend", s.legend);
    s.shade = flag("Shade", s.shade);
    s.extremes = flag("Extremes", s.extremes);
    s.annotations = flag("Marks", s.annotations);
    s.lineWidth = std::clamp(
        CSettingsStore::value(ETSettingsScope::User, settingsKey(name, "LineWidth"), s.lineWidth).toInt(), 1, 6);
    return s;
}

void CMemberGraph::SaveDefaults() const
{
    if (m_settingsName.isEmpty())
        return;
    auto put = [&](const char* field, const QVariant& v) {
        CSettingsStore::setValue(ETSettingsScope::User, settingsKey(m_settingsName, field), v);
    };
    put("Titles", m_settings.showTitles);
    put("GridLines", m_settings.gridLines);
    put("Legend", m_settings.legend);
    put("Shade", m_settings.shade);
    put("Extremes", m_settings.extremes);
    put("Marks", m_settings.annotations);
    put("LineWidth", m_settings.lineWidth);
}

void CMemberGraph::setGraphSettings(const SGraphSettings& settings)
{
    m_settings = settings;
    m_settings.lineWidth = std::clamp(m_settings.lineWidth, 1, 6);
    const auto shown = m_shown;
    const bool zoomed = isZoomedIn();
    rebuildPanels();
    if (zoomed)
        ZoomTo(shown.first, shown.second);
}

bool CMemberGraph::DoCustomizeDialog()
{
    CGraphCustomizeDlg dialog(m_settings, this);
    if (dialog.DoModal() != IDOK)
        return false;
    setGraphSettings(dialog.settings());
    SaveDefaults();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Loading

void CMemberGraph::ClearGraphData()
{
    const QString title = m_data.title;
    const QStringList lines = m_data.lines;
    m_data = SGraphData();
    m_data.title = title;
    m_data.lines = lines;
    m_shownLoaded = false;
    rebuildPanels();
}

void CMemberGraph::SetTitles(const QString& title, const QStringList& lines)
{
    m_data.title = title;
    m_data.lines.clear();
    for (const QString& line : lines)
        m_data.lines.append(line.left(kMaxLine));
    m_header->setLines(m_settings.showTitles ? m_data.lines : QStringList());
}

bool CMemberGraph::SetupGraphCounts(int curves, int points, int marks, bool twoCurves)
{
    if (curves < 1 || curves > kMaxCurves || points < 1 || points > kMaxPoints || marks < 0)
        return false;
    m_data.points = points;
    m_data.marks = marks;
    m_data.twoCurves = twoCurves;
    m_data.distances.assign(size_t(points), 0.0);
    m_data.curves.assign(size_t(curves), SGraphCurve());
    m_data.annotations.assign(size_t(marks), {0.0, QString()});
    return true;
}

void CMemberGraph::SetXAnnotations(int mark, double x, const QString& text)
{
    if (mark >= 1 && mark <= int(m_data.annotations.size()))
        m_data.annotations[size_t(mark - 1)] = {x, text};
}

void CMemberGraph::SetDataPoints(int series, const double* values, const QString& label, const QString& unit, int flag)
{
    if (!values || series < 0 || series > int(m_data.curves.size()) || m_data.points < 1)
        return;
    if (series == 0) {
        m_data.distances.assign(values, values + m_data.points);
        m_data.distanceLabel = label;
        m_data.distanceUnit = unit;
        return;
    }
    SGraphCurve& c = m_data.curves[size_t(series - 1)];
    const int count = m_data.points * (m_data.twoCurves ? 2 : 1);
    c.values.assign(values, values + count);
    c.label = label;
    c.unit = unit;
    c.flag = flag;
    c.loaded = true;
}

void CMemberGraph::ChangeGraph(const char*, int, int)
{
    m_shownLoaded = true;
    rebuildPanels();
}

int CMemberGraph::panelCount() const
{
    return int(m_panels.size());
}

void CMemberGraph::rebuildPanels()
{
    for (CGraphPanel* panel : m_panels) {
        m_layout->removeWidget(panel);
        delete panel;
    }
    m_panels.clear();
    if (m_distanceTitle) {
        m_layout->removeWidget(m_distanceTitle);
        delete m_distanceTitle;
        m_distanceTitle = nullptr;
    }
    m_header->setLines(m_settings.showTitles ? m_data.lines : QStringList());
    // The stretch that keeps the header at the top of an empty graph.
    if (QLayoutItem* last = m_layout->count() > 1 ? m_layout->itemAt(m_layout->count() - 1) : nullptr;
        last && last->spacerItem())
        delete m_layout->takeAt(m_layout->count() - 1);
    m_shown = fullRange();
    if (m_shownLoaded && m_data.points > 0) {
        std::vector<int> shown;
        for (int i = 0; i < int(m_data.curves.size()); ++i)
            if (m_data.curves[size_t(i)].loaded)
                shown.push_back(i);
        for (size_t k = 0; k < shown.size(); ++k) {
            auto* panel = new CGraphPanel(this, shown[k], k + 1 == shown.size());
            m_layout->addWidget(panel, 1);
            m_panels.push_back(panel);
        }
    }
    // The distance axis' title goes under the lowest chart rather than in it: a chart with
    // room for its plot gives its bottom axis the height of one row of numbers, and a title
    // there cut the numbers down to "...".
    if (!m_panels.empty()) {
        m_distanceTitle = new QLabel(m_data.distanceUnit.isEmpty()
                                         ? m_data.distanceLabel
                                         : QStringLiteral("%1 (%2)").arg(m_data.distanceLabel, m_data.distanceUnit),
                                     this);
        m_distanceTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont bold = m_distanceTitle->font();
        bold.setBold(true);
        m_distanceTitle->setFont(bold);
        m_layout->addWidget(m_distanceTitle, 0);
    }
    if (m_panels.empty())
        m_layout->addStretch(1);
    m_shown = fullRange();
    applyRangeToPanels();
}

std::pair<double, double> CMemberGraph::fullRange() const
{
    if (m_data.distances.empty())
        return {0.0, 0.0};
    const auto [lo, hi] = std::minmax_element(m_data.distances.begin(), m_data.distances.end());
    double a = *lo, b = *hi;
    for (const auto& mark : m_data.annotations)
        a = std::min(a, mark.first), b = std::max(b, mark.first);
    if (b - a <= 0.0)
        a -= 1.0, b += 1.0; // one point: a short stretch around it
    return {a, b};
}

void CMemberGraph::schedulePanelLineUp()
{
    if (m_lineUpPending || m_liningUp || m_panels.size() < 2)
        return;
    m_lineUpPending = true;
    QTimer::singleShot(0, this, [this] {
        m_lineUpPending = false;
        lineUpPanels();
    });
}

void CMemberGraph::lineUpPanels()
{
    if (m_panels.size() < 2 || m_liningUp)
        return;
    // Each chart laid out without added room, then given what it lacks of the widest.
    m_liningUp = true;
    std::vector<std::pair<double, double>> natural;
    double left = 0.0, right = 0.0;
    for (CGraphPanel* panel : m_panels) {
        panel->setExtra(0, 0);
        natural.emplace_back(panel->plotLeft(), panel->plotRightGap());
        left = std::max(left, natural.back().first);
        right = std::max(right, natural.back().second);
    }
    for (size_t i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setExtra(int(std::lround(left - natural[i].first)), int(std::lround(right - natural[i].second)));
    if (m_distanceTitle)
        m_distanceTitle->setContentsMargins(int(std::lround(left)), 0, int(std::lround(right)), 0);
    m_liningUp = false;
}

void CMemberGraph::applyRangeToPanels()
{
    m_syncing = true;
    for (CGraphPanel* panel : m_panels)
        panel->setRange(m_shown.first, m_shown.second);
    m_syncing = false;
}

// ---------------------------------------------------------------------------------------------
// Zoom

bool CMemberGraph::isZoomedIn() const
{
    const auto full = fullRange();
    const double tol = 1e-9 * std::max(1.0, full.second - full.first);
    return !m_panels.empty() && (m_shown.first > full.first + tol || m_shown.second < full.second - tol);
}

void CMemberGraph::ZoomTo(double x0, double x1)
{
    if (!(x1 > x0) || m_panels.empty())
        return;
    const auto full = fullRange();
    m_shown = {std::max(x0, full.first), std::min(x1, full.second)};
    if (!(m_shown.second > m_shown.first))
        m_shown = full;
    applyRangeToPanels();
}

void CMemberGraph::ZoomOut()
{
    m_shown = fullRange();
    applyRangeToPanels();
}

void CMemberGraph::panelZoomed(double x0, double x1)
{
    ZoomTo(x0, x1);
}

// ---------------------------------------------------------------------------------------------
// Output

QString CMemberGraph::tabSeparatedValues() const
{
    if (m_data.points < 1 || m_data.curves.empty())
        return {};
    auto heading = [](const QString& label, const QString& unit) {
        return unit.isEmpty() ? label : QStringLiteral("%1 (%2)").arg(label, unit);
    };
    QStringList head{heading(m_data.distanceLabel, m_data.distanceUnit)};
    for (const SGraphCurve& c : m_data.curves) {
        if (!c.loaded)
            continue;
        if (m_data.twoCurves) {
            head << heading(c.label + QStringLiteral(" max"), c.unit)
                 << heading(c.label + QStringLiteral(" min"), c.unit);
        } else {
            head << heading(c.label, c.unit);
        }
    }
    QString text = head.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    const int n = m_data.points;
    for (int i = 0; i < n; ++i) {
        QStringList row{QString::number(m_data.distances[size_t(i)], 'g', 10)};
        for (const SGraphCurve& c : m_data.curves) {
            if (!c.loaded)
                continue;
            row << QString::number(c.values[size_t(i)], 'g', 10);
            if (m_data.twoCurves)
                row << QString::number(c.values[size_t(n + i)], 'g', 10);
        }
        text += row.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
}

void CMemberGraph::CopyToClipBoard() const
{
    auto* mime = new QMimeData;
    mime->setImageData(const_cast<CMemberGraph*>(this)->grab().toImage());
    const QString values = tabSeparatedValues();
    if (!values.isEmpty())
        mime->setText(values);
    QApplication::clipboard()->setMimeData(mime);
}

QImage CMemberGraph::RenderPicture(QSize pixels, int dpi) const
{
    if (pixels.isEmpty() || dpi <= 0)
        return {};
    // Laid out at the size the picture stands for on a screen of 96 dots per inch and drawn
    // scaled up.
    const double scale = dpi / 96.0;
    const QSize logical(std::max(1, int(std::lround(pixels.width() / scale))),
                        std::max(1, int(std::lround(pixels.height() / scale))));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(double(pixels.width()) / logical.width(), double(pixels.height()) / logical.height());
    RenderCopy(painter, logical);
    painter.end();
    return image;
}

void CMemberGraph::RenderCopy(QPainter& painter, QSize logical) const
{
    if (logical.isEmpty())
        return;
    // A graph of its own with the same data and settings, laid out at the logical size: the
    // chart on screen is not touched.
    CMemberGraph copy;
    copy.setAttribute(Qt::WA_DontShowOnScreen);
    copy.m_settingsName = m_settingsName;
    copy.m_settings = m_settings;
    copy.m_data = m_data;
    copy.m_shownLoaded = m_shownLoaded;
    copy.resize(logical);
    copy.rebuildPanels();
    copy.show();
    copy.layout()->activate();
    QCoreApplication::sendPostedEvents();
    if (isZoomedIn())
        copy.ZoomTo(m_shown.first, m_shown.second);
    QCoreApplication::sendPostedEvents();
    copy.lineUpPanels();
    QCoreApplication::sendPostedEvents();
    copy.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    copy.hide();
}

void CMemberGraph::DrawPicture(QPainter& painter, const QRect& target, int deviceDpiX, int deviceDpiY) const
{
    if (target.isEmpty() || deviceDpiX <= 0 || deviceDpiY <= 0)
        return;
    const QSize pixels(std::max(1, target.width() * 300 / deviceDpiX), std::max(1, target.height() * 300 / deviceDpiY));
    const QImage picture = RenderPicture(pixels, 300);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
}

QPointF CMemberGraph::curvePosition(int curve, double x, double y) const
{
    // Panels hold the loaded curves in order.
    size_t k = 0;
    for (int i = 0; i < int(m_data.curves.size()); ++i) {
        if (!m_data.curves[size_t(i)].loaded)
            continue;
        if (i == curve - 1) {
            if (k >= m_panels.size())
                break;
            const CGraphPanel* panel = m_panels[k];
            return panel->viewport()->mapTo(this, panel->position(x, y));
        }
        ++k;
    }
    return {-1.0, -1.0};
}

std::vector<std::pair<QString, QRectF>> CMemberGraph::extremeLabels() const
{
    std::vector<std::pair<QString, QRectF>> out;
    for (const CGraphPanel* panel : m_panels)
        for (const auto& [text, scene] : panel->extremeLabels()) {
            const QRectF r = panel->mapFromScene(scene).boundingRect();
            out.emplace_back(text, QRectF(panel->viewport()->mapTo(this, r.topLeft()), r.size()));
        }
    return out;
}

// ---------------------------------------------------------------------------------------------
// What the view behind the graph does; the graph alone has nothing to add.

void CMemberGraph::ShowContextMenu(UINT, QPoint)
{
}
void CMemberGraph::OnGraphPrint()
{
}
void CMemberGraph::OnGraphPrintPreview()
{
}
LRESULT CMemberGraph::OnFilterChanged()
{
    return 0;
}
void CMemberGraph::FillGraph(const char*, int, int)
{
}
