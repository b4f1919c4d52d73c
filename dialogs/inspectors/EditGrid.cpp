/*
 * Picks an inspector for the active window and lays it out as a two-column grid. OnWindowChange
 * clears the former window's state, then result and graph windows get their inspector at once,
 * while model and design windows go through SetupSelected, which counts the selection and settles
 * the type. ChangeType makes the inspector for that type, and FillGrid puts the type line above
 * its rows. Selection and project changes come back through the same path, except while m_applying
 * is set, because OnEditChange is then still working with the current inspector.
 */
#include "dialogs/inspectors/EditGrid.h"

#include "BVUser/Controller.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/inspectors/Inspector.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

// The help of result and graph windows' rows without help of their own.
constexpr int kResultRowHelpId = 20766;

QColor faceColor()
{
    return QApplication::palette().color(QPalette::Button);
}

// Read from the settings at each call, so a changed setting shows the next time ChangeType sets
// the background.
bool brightColours()
{
    return ini.desktop().brightProjectManager;
}

// The background of each type with the bright colours on.
QColor typeColour(int type)
{
    if (type == itDesignCriteria)
        return QColor(255, 255, 224);
    // The range test rests on the order of the type constants: a type inserted between
    // itEquationComb and itAreaSideLoad takes the load colour too.
    if ((type >= itEquationComb && type <= itAreaSideLoad) || type == itAreaLoad || type == itRigidDiaphragmLoad)
        return QColor(230, 230, 250);
    if (type == itDesignGroup || type == itDesignMesh || type == itConnectionGroup)
        return QColor(224, 255, 255);
    if (type == itReport)
        return QColor(245, 222, 179);
    return CEditGrid::brightBackground();
}

} // namespace

CEditGrid::CEditGrid(QWidget* parent) : CTwoColGrid(brightColours() ? brightBackground() : faceColor(), parent)
{
    // The array has no initializer in the class, so it gets defined values here; m_typeListSize
    // stays 0, so typeList() is still empty.
    for (int i = 0; i < itCount; ++i)
        m_typeList[i] = i;
    m_windowHelpId = WINDOW_HELP_ID;
    m_defaultRowHelpId = MODIFY_TAB_HELP_ID;
}

// The service case and the report are borrowed: the pointers are dropped and nothing is deleted.
CEditGrid::~CEditGrid()
{
    m_serviceCase = nullptr;
    m_report = nullptr;
}

// No report is handed on, so a report window is not accepted through this overload.
bool CEditGrid::OnWindowChange(const CWindowFilter& filter)
{
    // The filter is the active window's own; the tabs may change it in place.
    return OnWindowChange(const_cast<CWindowFilter&>(filter), nullptr);
}

bool CEditGrid::OnWindowChange(CWindowFilter& filter, CReport* report)
{
    // Everything tied to the former window goes first, so a case that breaks early (no report,
    // unknown type) leaves no old pointer behind and returns false.
    m_serviceCase = nullptr;
    m_report = nullptr;
    m_filter = nullptr;
    m_windowAccepted = false;
    m_windowType = filter.windowType();
    SetInspector(nullptr);
    switch (m_windowType) {
    case wtModel:
        m_filter = &filter;
        m_defaultRowHelpId = MODIFY_TAB_HELP_ID;
        // The project is asked before the cast because dynamic_cast reads the object itself. A
        // load case of another kind gives null, and SetupSelected then fills in no load counts.
        m_serviceCase =
            theProject.isValid(filter.loadCase()) ? dynamic_cast<CServiceCase*>(filter.loadCase()) : nullptr;
        m_windowAccepted = true;
        SetupSelected();
        break;
    case wtDesign:
        m_filter = &filter;
        m_defaultRowHelpId = MODIFY_TAB_HELP_ID;
        m_windowAccepted = true;
        SetupSelected();
        break;
    case wtResults: {
        m_filter = &filter;
        m_defaultRowHelpId = kResultRowHelpId;
        bool hasResults = false;
        SetInspector(CreateResultInspector(filter, hasResults));
        m_windowAccepted = hasResults;
        SetBkColor(QColor(255, 228, 225));
        FillGrid(0);
        break;
    }
    case wtReport:
        if (!report)
            break;
        m_defaultRowHelpId = MODIFY_TAB_HELP_ID;
        m_windowAccepted = true;
        m_report = report;
        m_currentType = itReport;
        ChangeType();
        break;
    case wtMemberGraph:
    case wtNodeGraph:
    case wtInfluenceGraph:
    case wtMultiInfluenceGraph:
        m_filter = &filter;
        m_defaultRowHelpId = kResultRowHelpId;
        SetInspector(CreateWindowInspector(filter));
        m_windowAccepted = true;
        SetBkColor(QColor(240, 255, 240));
        FillGrid(0);
        break;
    default:
        break;
    }
    return m_windowAccepted;
}

void CEditGrid::SetupSelected()
{
    int oldType = m_currentType;
    std::fill(std::begin(m_counts), std::end(m_counts), 0);
    // In a design view with the design add-on the design objects are counted, not the model's.
    const bool modelOnly = !(theController.designSoftwareIsPresent() && m_windowType == wtDesign);
    SelectionCountData c;
    theModel.getCurrentSelectionCount(c, m_serviceCase, modelOnly);
    if (m_windowType == wtDesign) {
        // These types are not offered in a design view, so they leave the total as well as the
        // counts. With 3 nodes and 2 members selected the total drops from 5 to 2; with the 3
        // nodes alone it drops to 0 and the design criteria are shown.
        c.total -= c.nodes + c.springs + c.rigidDiaphragms + c.cables + c.areas + c.areaVertices + c.areaChains;
        c.nodes = c.springs = c.rigidDiaphragms = c.cables = c.areas = c.areaVertices = c.areaChains = 0;
        // Makes the comparison further down fail for any type but the design criteria, so a design
        // view builds its inspector anew instead of reloading it.
        oldType = itDesignCriteria;
    }
    m_counts[itNode] = c.nodes;
    m_counts[itMember] = c.members;
    m_counts[itPlate] = c.planars;
    m_counts[itSpring] = c.springs;
    m_counts[itRigidDiaphragm] = c.rigidDiaphragms;
    m_counts[itCable] = c.cables;
    m_counts[itArea] = c.areas;
    m_counts[itFoundation] = c.foundations;
    m_counts[itAreaVertex] = c.areaVertices;
    m_counts[itHoleCorridor] = c.areaChains;
    m_counts[itAreaSide] = c.areaSides;
    if (m_serviceCase) {
        m_counts[itNodalLoad] = c.nodalLoads;
        m_counts[itMemberLoad] = c.memberLoads;
        m_counts[itMovingLoad] = c.movingLoads;
        m_counts[itPlateLoad] = c.planarLoads;
        m_counts[itAreaSideLoad] = c.areaSideLoads;
        m_counts[itAreaLoad] = c.areaLoads;
        m_counts[itRigidDiaphragmLoad] = c.rigidDiaphragmLoads;
    }
    // Must follow the assignments above: the design objects stand in for members and plates, whose
    // counts are cleared again here.
    if (!modelOnly) {
        m_counts[itDesignGroup] = c.designGroups;
        m_counts[itDesignMesh] = c.designMeshes;
        m_counts[itConnectionGroup] = c.connectionGroups;
        m_counts[itMember] = m_counts[itPlate] = 0;
    }
    // The current type is kept while some of its objects are still selected; otherwise the first
    // counted type in constant order takes over. The design criteria are never counted, so
    // selecting a counted object moves off them.
    if (c.total <= 0) {
        m_currentType = itDesignCriteria;
    } else if (m_counts[m_currentType] == 0) {
        for (int type = 0; type < itCount; ++type) {
            if (m_counts[type] > 0) {
                m_currentType = type;
                break;
            }
        }
    }
    m_typeListSize = 0;
    for (int type = 0; type < itCount; ++type)
        if (m_counts[type] > 0)
            m_typeList[m_typeListSize++] = type;
    // The design criteria close the list, so it is never empty. As they have no count of their
    // own, they cannot appear twice and the list fits in itCount entries.
    m_typeList[m_typeListSize++] = itDesignCriteria;

    if (inspector() && oldType == m_currentType) {
        inspector()->Load();
        // Design groups of another design module than the inspector's: the factory's choice.
        if (m_currentType == itDesignGroup && inspector()->Count() == 0) {
            ChangeType();
        } else {
            // The same kind of object filled in again (after an edit, or another object of the
            // kind selected): the grid stays where the user scrolled it.
            RefillInPlace();
        }
    } else {
        ChangeType();
    }
}

void CEditGrid::ChangeType()
{
    SetInspector(nullptr);
    // A temporary report is not inspected: it is let go and the design criteria take its place.
    if (m_report && m_report->isTemporary()) {
        m_report = nullptr;
        m_currentType = itDesignCriteria;
    }
    CInspector* made = CreateInspector(m_currentType, m_report, m_serviceCase);
    if (!made) {
        // The fallback: the design criteria.
        made = CreateDesignCriteriaInspector();
        if (made)
            made->Load();
        m_currentType = itDesignCriteria;
        // The list shrinks to the one type shown, so the drop list agrees with the fallback
        // inspector.
        m_typeList[0] = itDesignCriteria;
        m_typeListSize = 1;
    }
    SetInspector(made);
    // Without the bright colours every type has the face colour (a result or graph window's tint
    // does not stay behind).
    SetBkColor(brightColours() ? typeColour(m_currentType) : faceColor());
    FillGrid(0);
}

bool CEditGrid::OnSelectionChange(CServiceCase* lc)
{
    const int oldType = m_currentType;
    if (m_applying)
        return false;
    // With a filter the whole window is set up again and lc is not used, since the service case is
    // read from the filter.
    if (m_filter) {
        OnWindowChange(*m_filter, nullptr);
    } else {
        // An open editor keeps its row: refilling now would take away what the user is typing.
        if (QWidget* editor = ActiveEdit(); editor && editor->isVisible())
            return false;
        m_serviceCase = lc;
        if (m_windowAccepted) {
            SetupSelected();
        } else {
            SetInspector(nullptr);
            FillGrid(0);
        }
    }
    return m_currentType != oldType;
}

void CEditGrid::OnReportTableChange(const CReportObject* table, const CReportObject* design)
{
    if (!inspector() || !m_report)
        return;
    // The table wins when both are given; the design block is used when there is no table.
    if (table)
        m_report->setCurrentObject(table);
    else
        m_report->setCurrentObject(design);
    inspector()->Load();
    FillGrid(0);
}

void CEditGrid::OnProjectChange()
{
    if (m_applying)
        return;
    // The change may have removed the service case, so it is checked before SetupSelected counts
    // with it.
    if (m_serviceCase && !theProject.isValid(m_serviceCase))
        m_serviceCase = nullptr;
    SetupSelected();
}

void CEditGrid::OnActivate(int state, const QWidget* other, bool minimized)
{
    // Any other combination, such as another window being activated, leaves the flag as it was.
    if (state == 0)
        m_active = false;
    else if (other == this && !minimized)
        m_active = true;
}

void CEditGrid::OnEditChange()
{
    if (!inspector())
        return;
    m_applying = true;
    // The result is not needed: Load reads the values again whether or not the edit was accepted.
    // The inspector is checked once more because applying may have removed it.
    inspector()->Apply();
    if (inspector())
        inspector()->Load();
    m_applying = false;
}

QString CEditGrid::header() const
{
    const QString name = QString::fromLatin1(InspectorTypeName[m_currentType]);
    CInspector* shown = inspector();
    const int n = shown ? shown->Count() : 0;
    // The plural is a plain "s" on the type name, so a name added to InspectorTypeName has to form
    // its plural that way.
    return n > 1 ? QStringLiteral("%1 %2s").arg(n).arg(name) : name;
}

void CEditGrid::FillGrid(int firstLine)
{
    // The columns are split again once the lines are in (SetupSmartColums reads their texts).
    if (firstLine != 0) {
        CTwoColGrid::FillGrid(firstLine);
        SetupSmartColums();
        return;
    }
    DeleteAllItems();
    if (!inspector() || (m_windowType != wtModel && m_windowType != wtDesign)) {
        CTwoColGrid::FillGrid(0);
        SetupSmartColums();
        return;
    }
    SetImageList(CellImages());
    const int shown = inspector()->RowCount(true);
    if (shown <= 0)
        return;
    EnableSelection(false);
    SetRowCount(shown + 2);
    SetColumnCount(2);
    SetFixedRowCount(0);
    SetFixedColumnCount(0);
    ExpandColumnsToFit();
    SetupSmartColums();
    int first = 0;
    if (m_typeListSize > 0) {
        SetItemText(0, 0, QStringLiteral("Modify:"));
        SetItemType(0, 0, ctReadOnly);
        // The cell images must hold the type icons in the order of the type constants, starting at
        // image 7.
        SetItemImage(0, 0, 7 + m_currentType);
        SetItemText(0, 1, header());
        SetItemType(0, 1, ctDropList);
        SetItemImage(0, 1, 3);
        SetItemProperty(0, 0, TypeLineProperty);
        SetItemProperty(0, 1, TypeLineProperty);
        // A spacer.
        SetItemText(1, 0, QString());
        SetItemText(1, 1, QString());
        SetItemType(1, 0, ctHeading);
        SetItemType(1, 1, ctHeading);
        SetItemProperty(1, 0, 0);
        SetItemProperty(1, 1, 0);
        first = 2;
    } else {
        SetRowCount(shown);
    }
    CTwoColGrid::FillGrid(first);
    SetupSmartColums();
}

bool CEditGrid::isTypeCell(const CGridCell& cell) const
{
    CGridItem item;
    item.row = cell.row;
    item.col = cell.col;
    // Both cells of the line carry the property, so the drop list type tells the right cell from
    // its label.
    return GetItem(item) && item.property == TypeLineProperty && item.type == ctDropList;
}

int CEditGrid::FillDropList(const CGridCell& cell, QStringList& list)
{
    if (!isTypeCell(cell))
        return CTwoColGrid::FillDropList(cell, list);
    list.clear();
    int current = -1;
    for (int i = 0; i < m_typeListSize; ++i) {
        list << QString::fromLatin1(InspectorTypeName[m_typeList[i]]);
        if (m_typeList[i] == m_currentType)
            current = i;
    }
    // Stays -1 when the current type is not among those offered.
    return current;
}

bool CEditGrid::ListSelect(const CGridCell& cell, int index)
{
    if (!isTypeCell(cell))
        return CTwoColGrid::ListSelect(cell, index);
    // The index counts in m_typeList, in the order FillDropList listed it. Choosing the type
    // already shown is refused, so its inspector is not rebuilt.
    if (index < 0 || index >= m_typeListSize || m_typeList[index] == m_currentType)
        return false;
    m_currentType = m_typeList[index];
    ChangeType();
    return true;
}

void CEditGrid::Reset()
{
    m_serviceCase = nullptr;
    CTwoColGrid::Reset();
}

int CEditGrid::labelWidth(int clientWidth) const
{
    if (m_currentType == itDesignCriteria)
        return clientWidth / 2;
    // Rounded down: a width of 301 gives 120 for the labels, against 150 for the design criteria.
    return int(std::floor(clientWidth * 0.4));
}

void CEditGrid::SetupSmartColums()
{
    const int width = viewport()->width();
    int label = labelWidth(width);
    // A value that the split would cut short takes the room the labels can spare (a result range
    // such as "-13.823 -> 16.177 kip-ft" in a bar a quarter of the frame wide).
    int labels = 0, values = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        labels = std::max(labels, CellContentWidth(row, 0));
        values = std::max(values, CellContentWidth(row, 1));
    }
    // With width 300, label 120 and values needing 220, labels of 60 let the label column shrink
    // to 80, but labels of 100 stop it at 100. The inner min keeps the lower bound from passing
    // the upper one, which std::clamp requires; labels wider than the split leave it unchanged.
    if (width - label < values)
        label = std::clamp(width - values, std::min(labels, label), label);
    SetColumnWidth(0, label);
    SetColumnWidth(1, width - label);
}

// Replaces an even split by the one fitted to the texts.
void CEditGrid::halveColumns()
{
    SetupSmartColums();
}
