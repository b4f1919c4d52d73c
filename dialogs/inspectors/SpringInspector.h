#pragma once
// CSpringInspector: the selected springs on the Modify tab ("Spring"): name and node of one
// spring, the type (displacement or rotational), infinite or finite stiffness, the direction
// (named classes +X ... "-Y-X", or cosines typed one by one) and the one-way action. An edit of
// several springs is one undo step "Edit Springs".
//
// The direction is never left without length: a typed cosine that would make it (0, 0, 0) is
// refused, and typed cosines are normalised when they are applied.
//
// Rows: 1 name; 2 node; 3 type; 4 infinite; 5 stiffness; 6 direction (7-9 cosines X, Y, Z);
// 10 action.
#include "QMTData/Spring.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CSpringInspector : public CInspector
{
public:
    enum : int {
        rowName = 1,
        rowNode = 2,
        rowType = 3,
        rowInfinite = 4,
        rowStiffness = 5,
        rowDirection = 6,
        rowCosineX = 7, // + the axis, up to Z (9)
        rowAction = 10,
        rowCount = 10
    };
    static constexpr const char* UndoLabel = "Edit Springs";
    // The refusal of a typed cosine that leaves the spring without a direction.
    static constexpr const char* NoDirection = "A spring needs a direction: its cosines cannot all be zero.";

    // The named direction classes of a spring: 0 "+X" ... 7 "-Y-X", 8 "Other".
    enum : int { classOther = 8, classCount = 9 };
    struct SDirectionClass
    {
        double cosines[3]; // what choosing the class sets ("Other" sets nothing)
        const char* name;
        // Whether cosines (cx, cy, cz) belong to the class.
        bool (*test)(double cx, double cy, double cz);
    };
    static const SDirectionClass DirectionClasses[classCount];
    // The class of a direction: the first class whose test it passes ("Other" passes any).
    static int DirectionClass(double cx, double cy, double cz);
    static int DirectionClass(const CSpring& s) { return DirectionClass(s.cosine(0), s.cosine(1), s.cosine(2)); }

    // The direction classes offered for a structure type (ETStructure) and spring kind, in order.
    struct SOffered
    {
        int count;
        int classes[classCount];
    };
    static const SOffered& OfferedDirections(int structureType, bool rotational);

    // The last finite stiffness the Infinite row showed (it comes back when a spring is made finite).
    static double RememberedStiffness();

    CSpringInspector();

    void Load() override;
    bool Apply() override;
    QString RowValue(int row) override;
    bool SetText(int row, const QString& text, QString& error) override;
    bool SelectDropItem(int row, int index) override;
    int Count() override { return m_rows.count(); }
    int RowCount(bool shownOnly) override { return m_rows.RowCount(shownOnly); }
    bool IsRowShown(int row) override { return m_rows.IsRowShown(row); }
    ETCellType CellType(int row) override { return m_rows.CellType(row); }
    QString RowLabel(int row) override { return m_rows.RowLabel(row); }
    int DropCount(int row) override { return m_rows.DropCount(row); }
    QString DropItem(int row, int index) override { return m_rows.DropItem(row, index); }
    int DropCurrent(int row) override { return m_rows.DropCurrent(row); }
    int CheckState(int row) override { return m_rows.CheckState(row); }
    unsigned HelpId(int row) override { return m_rows.HelpId(row); }
    int RowUnit(int row) override { return m_rows.RowUnit(row); }
    void UpdateShownRows() override { m_rows.UpdateShownRows(); }
    bool SetCheck(int row, int state) override { return m_rows.SetCheck(row, state); }
    int EllipsisPressed(int row) override { return m_rows.EllipsisPressed(row); }

private:
    TInspectorRows<CSpring> m_rows;
};
