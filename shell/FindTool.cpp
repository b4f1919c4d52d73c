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

void CFindTool::OnModelChange(const CWindowFilter& filter, ETChangeCode changeCode)
{
    if (isHidden())
        return;
    const bool changed = takeFilter(filter);
    // Codes 5, 14, 16, 17 and 19 come from no sender of this program; they are kept for the
    // outside libraries that may send them.
    static constexpr ETChangeCode kRebuildCodes[] = {ccAdd,
                                                     ccRemove,
                                                     ETChangeCode(5),
                                                     ccProjectSaved,
                                                     ccProjectOpened,
                                                     ccSettings,
                                                     ccDesignGroups,
                                                     ccProjectSettings,
                                                     ETChangeCode(14),
                                                     ETChangeCode(16),
                                                     ETChangeCode(17),
                                                     ETChangeCode(19),
                                                     ccNewProjectViews};
    if (changed || std::find(std::begin(kRebuildCodes), std::end(kRebuildCodes), changeCode) != std::end(kRebuildCodes))
        ++m_rebuilds;
    else if (changeCode != ccGrids && changeCode != ccSavedViews)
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
