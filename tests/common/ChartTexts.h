#pragma once
// The texts that the charts under a widget show as they are laid out: tick labels, axis titles,
// the chart's title and the legend, read from the text items of each chart's scene (a chart that
// has no room for a text cuts it down and ends it with "...").
//
//   chartTexts(widget)        every text shown, chart by chart from the top
//   cutChartTexts(widget)     those cut short ("..." or "…" in them)
//   axisTexts(view)           the labels and titles the value axes of one chart ask for
//   axisFaults(widget)        what is wrong with the axes shown: a text cut short, a label or
//                             title asked for and not shown, a tick label in the exponent form or
//                             "-0", a chart with no ticks; empty when all is well
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace bvtest {

inline QList<QChartView*> chartViews(QWidget* widget)
{
    QList<QChartView*> views = widget->findChildren<QChartView*>();
    if (auto* self = qobject_cast<QChartView*>(widget))
        views.prepend(self);
    std::sort(views.begin(), views.end(), [widget](QChartView* a, QChartView* b) {
        return a->mapTo(widget, QPoint()).y() < b->mapTo(widget, QPoint()).y();
    });
    return views;
}

inline QStringList chartTexts(QChartView* view)
{
    QStringList texts;
    if (!view->scene())
        return texts;
    for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder))
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts.append(text->toPlainText());
    return texts;
}

inline QStringList chartTexts(QWidget* widget)
{
    QStringList texts;
    for (QChartView* view : chartViews(widget))
        texts += chartTexts(view);
    return texts;
}

inline QStringList cutChartTexts(QWidget* widget)
{
    QStringList cut;
    for (const QString& text : chartTexts(widget))
        if (text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026)))
            cut.append(text);
    return cut;
}

// The tick labels and the titles of the chart's axes along its bottom and left (the value axes).
inline QStringList axisTexts(QChartView* view)
{
    QStringList texts;
    for (QAbstractAxis* axis : view->chart()->axes()) {
        if (!(axis->alignment() & (Qt::AlignBottom | Qt::AlignLeft)) || !axis->isVisible())
            continue;
        if (auto* category = qobject_cast<QCategoryAxis*>(axis))
            texts += category->categoriesLabels();
        if (!axis->titleText().isEmpty() && axis->isTitleVisible())
            texts.append(axis->titleText());
    }
    return texts;
}

inline QStringList axisFaults(QWidget* widget)
{
    QStringList faults;
    const QList<QChartView*> views = chartViews(widget);
    if (views.isEmpty())
        faults.append(QStringLiteral("no chart"));
    for (const QString& text : cutChartTexts(widget))
        faults.append(QStringLiteral("cut short: \"%1\"").arg(text));
    for (int i = 0; i < views.size(); ++i) {
        const QStringList shown = chartTexts(views[i]);
        const QStringList asked = axisTexts(views[i]);
        const QString chart = QStringLiteral("chart %1: ").arg(i + 1);
        if (asked.size() < 3)
            faults.append(chart + QStringLiteral("no ticks (%1)").arg(asked.join(QLatin1Char('|'))));
        for (const QString& text : asked) {
            if (!shown.contains(text))
                faults.append(chart + QStringLiteral("\"%1\" not shown (%2)").arg(text, shown.join(QLatin1Char('|'))));
            bool number = false;
            text.toDouble(&number);
            if (number && (text.contains(QLatin1Char('e')) || text == QStringLiteral("-0")))
                faults.append(chart + QStringLiteral("tick \"%1\"").arg(text));
        }
    }
    return faults;
}

} // namespace bvtest
