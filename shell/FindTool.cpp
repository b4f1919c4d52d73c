#include "shell/FindTool.h"

#include "QMTCore/Units.h"

#include <QLabel>
#include <algorithm>

CFindTool::CFindTool(QWidget* parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("FindTool"));
}

bool CFindTool::Create(QWidget*, const QString& title)
{
    setWindowTitle(title);
    auto* inside = new QLabel(this);
    inside->setMinimumHeight(130);
    setWidget(inside);
    return true;
}

bool CFindTool::takeFilter(const CWindowFilter& filter)
{
    bool changed = filter.windowType() != m_filter.windowType();
    if (!changed && filter.windowType() == wtModel)
        changed = filter.loadCase() != m_filter.loadCase();
    if (!changed && filter.windowType() == wtResults)
        changed = filter.resultCase() != m_filter.resultCase();
    if (Units::currentStyle() != m_unitStyle || Units::decimalPlaces() != m_decimals) {
        changed = true;
        m_unitStyle = Units::currentStyle();
        m_decimals = Units::decimalPlaces();
    }
    m_filter = filter;
    return changed;
}

void CFindTool::OnWindowChange(const CWindowFilter& filter, bool force)
{
    if (!force && isHidden())
        return;
    const bool changed = takeFilter(filter);
    if (force || changed)
        ++m_rebuilds;
}

void CFindTool::OnModelChange(const CWindowFilter& filter, int changeCode)
{
    if (isHidden())
        return;
    const bool changed = takeFilter(filter);
    static constexpr int kRebuildCodes[] = {2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 21};
    if (changed || std::find(std::begin(kRebuildCodes), std::end(kRebuildCodes), changeCode) != std::end(kRebuildCodes))
        ++m_rebuilds;
    else if (changeCode != 30 && changeCode != 31)
        ++m_refills;
}

void CFindTool::refreshSelection()
{
    if (!isHidden())
        ++m_selectionRefreshes;
}

void CFindTool::reset()
{
    m_filter.reset();
}
