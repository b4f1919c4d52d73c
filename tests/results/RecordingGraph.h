/*
 * Calls to a graph are noted down and then passed on to the real base class, so a test can compare
 * what was handed over while the chart is still drawn from it. Titles, counts and changes go into
 * one ordered list of calls; marks and data series are kept apart from it. SetupGraphCounts must
 * come before SetDataPoints, which takes its array length from the counts.
 */
#pragma once
// A graph that records what it hands the chart (and still hands it on), for the tests of the
// result graphs.
#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace graphtest {

template <class Base>
class Recording : public Base
{
public:
    struct Series
    {
        std::vector<double> values;
        QString label, unit;
        int flag = 0;
    };
    void SetTitles(const QString& title, const QStringList& lines) override
    {
        calls << QStringLiteral("titles");
        this->lines = lines;
        Base::SetTitles(title, lines);
    }
    bool SetupGraphCounts(int curves, int points, int marks, bool two) override
    {
        calls << QStringLiteral("counts %1 %2 %3 %4").arg(curves).arg(points).arg(marks).arg(two);
        this->points = points;
        this->two = two;
        return Base::SetupGraphCounts(curves, points, marks, two);
    }
    void SetXAnnotations(int mark, double x, const QString& text) override
    {
        marks.push_back({x, text});
        Base::SetXAnnotations(mark, x, text);
    }
    void SetDataPoints(int s, const double* values, const QString& label, const QString& unit, int flag) override
    {
        // The pointer carries no length. With 10 points and two set, series 0 has 10 values and
        // the others 20.
        const int count = s == 0 ? points : points * (two ? 2 : 1);
        series[s] = {std::vector<double>(values, values + count), label, unit, flag};
        Base::SetDataPoints(s, values, label, unit, flag);
    }
    void ChangeGraph(const char* text, int a, int b) override
    {
        calls << QStringLiteral("change");
        Base::ChangeGraph(text, a, b);
    }
    // Only the record is emptied; the base graph keeps its state.
    void reset()
    {
        calls.clear();
        lines.clear();
        marks.clear();
        series.clear();
        points = 0;
        two = false;
    }

    QStringList calls;
    QStringList lines;
    std::vector<std::pair<double, QString>> marks;
    std::map<int, Series> series;
    int points = 0;
    bool two = false;
};

} // namespace graphtest
