#pragma once
// The docking find tool: searches the model's report tables and selects the objects of the rows
// found. It docks at the bottom and starts hidden. It keeps its own copy of the active window's
// filter and works only while it is visible.
#include "BVUser/ChangeCodes.h"
#include "QMTData/WindowFilter.h"

#include <QDockWidget>

class CFindTool : public QDockWidget
{
    Q_OBJECT

public:
    explicit CFindTool(QWidget* parent = nullptr);
    bool Create(QWidget* parent, const QString& title);

    // The active window's filter. Unless forced, nothing while the tool is hidden; the filter is
    // taken over, and the tables are rebuilt when forced or when it changed.
    void OnWindowChange(const CWindowFilter& filter, bool force = false);
    // A model change, while visible: the filter is taken over and the tables rebuilt or refilled.
    void OnModelChange(const CWindowFilter& filter, ETChangeCode changeCode);
    // The model selection changed: the rows' selection marks follow, while visible.
    void refreshSelection();
    // Forgets the tables (a closed or new project).
    void reset();

    const CWindowFilter& filter() const { return m_filter; }
    // How often the tables were rebuilt, refilled and their selection refreshed.
    int rebuilds() const { return m_rebuilds; }
    int refills() const { return m_refills; }
    int selectionRefreshes() const { return m_selectionRefreshes; }

private:
    // Copies the filter; true when it differs in what the tables depend on (window type, the
    // case of a model or result view, the unit style or decimal places).
    bool takeFilter(const CWindowFilter& filter);

    CWindowFilter m_filter;
    int m_unitStyle = -1;
    int m_decimals = -1;
    int m_rebuilds = 0;
    int m_refills = 0;
    int m_selectionRefreshes = 0;
};
