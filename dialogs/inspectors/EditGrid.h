#pragma once
// CEditGrid: the Modify tab of the project manager bar. In a model or design view it counts the
// selected objects per type (InspectorFactory.h), offers the types present in a "Modify:" drop
// list on its first line, and shows the inspector of the chosen type with the count in the header
// ("3 Nodes"); in a result view it shows the result inspector, in a report window the report
// inspector, in a graph window the window inspector. Every accepted edit is applied through the
// inspector (one undo step) and reloaded.
//
// While an edit is applied, selection and project changes that the change itself causes are
// ignored, so the inspector that applies is never replaced under it.
#include "dialogs/inspectors/InspectorFactory.h"
#include "dialogs/inspectors/TwoColGrid.h"

class CReport;
class CReportObject;
class CServiceCase;

class CEditGrid : public CTwoColGrid
{
    Q_OBJECT

public:
    // The line property of the "Modify:" line.
    static constexpr int TypeLineProperty = -3;
    // Backgrounds.
    static QColor brightBackground() { return QColor(240, 248, 255); }

    explicit CEditGrid(QWidget* parent = nullptr);
    ~CEditGrid() override;

    // Follows the active window (report: the report window's report, else null); false when the
    // window offers nothing to inspect (a result view without results, a report window without a
    // report, an unknown window type).
    bool OnWindowChange(CWindowFilter& filter, CReport* report);
    bool OnWindowChange(const CWindowFilter& filter) override;
    // The selection changed; lc: the active window's service case (null: none). True when the
    // type shown changed.
    bool OnSelectionChange(CServiceCase* lc);
    // The report window made a table or a design block current.
    void OnReportTableChange(const CReportObject* table, const CReportObject* design);
    // The project changed.
    void OnProjectChange();
    void OnActivate(int state, const QWidget* other, bool minimized);
    bool activated() const { return m_active; }

    void OnEditChange() override;
    void FillGrid(int firstLine) override;
    void Reset() override;

    int currentType() const { return m_currentType; }
    int windowType() const { return m_windowType; }
    int count(int type) const { return type >= 0 && type < itCount ? m_counts[type] : 0; }
    // The types offered in "Modify:", in order.
    QVector<int> typeList() const { return QVector<int>(m_typeList, m_typeList + m_typeListSize); }
    bool applying() const { return m_applying; }
    CServiceCase* serviceCase() const { return m_serviceCase; }
    CReport* report() const { return m_report; }
    // The header of the "Modify:" line: the type's name, with the count when above 1.
    QString header() const;
    // The label column's width for a client width (the value column takes the rest).
    int labelWidth(int clientWidth) const;

protected:
    int FillDropList(const CGridCell& cell, QStringList& list) override;
    bool ListSelect(const CGridCell& cell, int index) override;
    void halveColumns() override;

    void SetupSelected();
    void ChangeType();
    // Splits the client width into the label column (labelWidth) and the value column; when a
    // value shown would be cut short there, the label column gives up what its own texts leave.
    void SetupSmartColums();

private:
    // The "Modify:" list cell.
    bool isTypeCell(const CGridCell& cell) const;

    int m_currentType = 0;
    int m_windowType = 0;
    int m_counts[itCount] = {};
    int m_typeListSize = 0;
    int m_typeList[itCount];
    bool m_applying = false;
    bool m_windowAccepted = true;
    CServiceCase* m_serviceCase = nullptr;
    CReport* m_report = nullptr;
    bool m_active = false;
};
