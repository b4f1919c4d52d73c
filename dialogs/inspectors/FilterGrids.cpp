#include "dialogs/inspectors/FilterGrids.h"

#include "QMTCore/GridManager.h"
#include "QMTData/Ini.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/framework/ShellMessages.h"
#include "dialogs/inspectors/GridInspector.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorFactory.h"

#include <QApplication>
#include <QPalette>

namespace {

// The help of the Filter and Grid tabs' rows without help of their own.
constexpr int kFilterRowHelpId = 20771;
constexpr int kGridRowHelpId = 20769;

// The tab's colour: its own with the bright colours on (read once, at construction), else the
// face colour.
QColor tabColour(const QColor& bright)
{
    return ini.desktop().brightProjectManager ? bright : QApplication::palette().color(QPalette::Button);
}

} // namespace

CViewGrid::CViewGrid(QWidget* parent) : CTwoColGrid(tabColour(QColor(240, 255, 240)), parent)
{
    m_defaultRowHelpId = kFilterRowHelpId;
}

CViewGrid::~CViewGrid() = default;

bool CViewGrid::OnWindowChange(const CWindowFilter& filter)
{
    if (filter.windowType() == wtReport) {
        Reset();
        return true;
    }
    SetInspector(nullptr);
    // The filter is the active window's own; its inspector changes it in place.
    m_filter = const_cast<CWindowFilter*>(&filter);
    SetInspector(CreateWindowInspector(*m_filter));
    FillGrid(0);
    return true;
}

void CViewGrid::OnLoadCaseChange()
{
    if (!m_filter)
        return;
    SetInspector(nullptr);
    SetInspector(CreateWindowInspector(*m_filter));
    FillGrid(0);
}

void CViewGrid::OnEditChange()
{
    // The frame applies the changed filter (and redraws) before the tab refills.
    CShellMessages::filterChangedByTab();
    if (inspector())
        inspector()->Load();
}

CGridGrid::CGridGrid(QWidget* parent) : CTwoColGrid(tabColour(QColor(245, 245, 245)), parent)
{
    m_defaultRowHelpId = kGridRowHelpId;
}

CGridGrid::~CGridGrid() = default;

bool CGridGrid::OnWindowChange(const CWindowFilter& filter)
{
    SetInspector(nullptr);
    m_filter = const_cast<CWindowFilter*>(&filter);
    bool offers = false;
    SetInspector(CreateGridInspector(*m_filter, offers));
    FillGrid(0);
    return offers;
}

void CGridGrid::ResetTime()
{
    if (inspector())
        CGridInspector::SetCurrentGrid(1);
}

void CGridGrid::OnEditChange()
{
    // A grid removed in the manager may have taken the current one with it.
    if (inspector()) {
        const int current = CGridInspector::CurrentGrid();
        if (current < 1 || current > theGridManager.gridCount())
            CGridInspector::SetCurrentGrid(1);
    }
    CShellMessages::filterChangedByTab();
}
