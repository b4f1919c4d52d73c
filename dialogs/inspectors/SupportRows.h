#pragma once
// The support rows that the inspectors of supported things share (nodes, area sides): the
// support type drop list (the structure type's standard types, then the closing entries "Other"
// and "May Vary") and the six fixity rows of X, Y, Z displacement and X, Y, Z rotation, each a
// check box, or a tri-state box while several objects differ in it. The support is read and
// written as its code (one ETDirection bit per fixed direction) through Code and SetCode.
//
// markFlags gives the copy flags of an edit of these rows: the whole support for one object; for
// several, the fixity of each direction the structure's nodes move in that the edit decided (all
// of them after a type was chosen, else those not left at "Varies"), with the support group.
#include "QMTData/Direction.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <array>

template <class T, int (*Code)(const T&), void (*SetCode)(T&, int)>
struct TSupportRows
{
    static int structureType()
    {
        return theStructure.type >= 0 && theStructure.type < esCount ? int(theStructure.type) : 0;
    }
    // The standard support types of the structure type (not counting the free node, which the
    // support tables keep in front).
    static int types() { return StructureSupportTypes[structureType()]; }

    // "   Type:": the standard types, then "Other" (the support is none of them) and, while the
    // objects differ, "May Vary". Only a standard type can be chosen.
    static TInspectorRow<T> typeRow(unsigned helpId, ETCellType (*cellOf)(const TInspectorRows<T>&, int) = nullptr)
    {
        TInspectorRow<T> type{.label = "   Type:", .cell = ctDropList, .helpId = helpId};
        type.cellOf = cellOf;
        type.choices = [](const T&) { return types() + 1; };
        type.choiceName = [](const T&, int i) {
            const int n = types();
            if (i >= 1 && i <= n)
                return QString::fromLatin1(SupportTypeName[StructureSupportType[structureType()][i].nameIndex]);
            return QString::fromLatin1(SupportTypeName[i == n + 1 ? 12 : 13]);
        };
        type.choice = [](const T& t) {
            const int n = types();
            for (int i = 1; i <= n; ++i)
                if (StructureSupportType[structureType()][i].state == Code(t))
                    return i;
            return n + 1;
        };
        // The objects differ in type when they differ in a direction the structure lets nodes move in.
        type.same = [](const T& a, const T& b) {
            const int active = theStructure.activeDirections();
            return (Code(a) & active) == (Code(b) & active);
        };
        type.choose = [](T& t, int i) {
            if (i < 1 || i > types())
                return false; // the closing entries cannot be chosen
            SetCode(t, StructureSupportType[structureType()][i].state);
            return true;
        };
        return type;
    }

    // X, Y, Z displacement, X, Y, Z rotation: "Fixed" or "Free".
    static std::array<TInspectorRow<T>, 6> fixityRows(const std::array<unsigned, 6>& helpIds,
                                                      ETCellType (*cellOf)(const TInspectorRows<T>&, int))
    {
        static constexpr const char* labels[6] = {"   X Displacement:", "   Y Displacement:", "   Z Displacement:",
                                                  "   X Rotation:",     "   Y Rotation:",     "   Z Rotation:"};
        std::array<TInspectorRow<T>, 6> rows{};
        for (std::size_t d = 0; d < 6; ++d) {
            rows[d] = {.label = labels[d], .cell = ctCheck, .helpId = helpIds[d]};
            rows[d].cellOf = cellOf;
            rows[d].yes = "Fixed";
            rows[d].no = "Free";
        }
        setDirection<0>(rows[0]);
        setDirection<1>(rows[1]);
        setDirection<2>(rows[2]);
        setDirection<3>(rows[3]);
        setDirection<4>(rows[4]);
        setDirection<5>(rows[5]);
        return rows;
    }

    // A fixity row: a check box, a tri-state box while several objects differ in it.
    static ETCellType fixityCell(const TInspectorRows<T>& rows, int row)
    {
        return rows.count() > 1 && !rows.isSame(row) ? ctTriState : ctCheck;
    }

    // The copy flags of an edit of the type row and the fixity rows from firstFixity; true when
    // any was set.
    static bool markFlags(const TInspectorRows<T>& rows, int typeRow, int firstFixity)
    {
        bool edited = rows.isEdited(typeRow);
        for (int d = 0; d < 6; ++d)
            edited = edited || rows.isEdited(firstFixity + d);
        if (!edited)
            return false;
        if (rows.count() == 1) {
            CData::setCopyFlag(CNode::flagSupports, true);
            return true;
        }
        // A support type sets every direction the nodes move in; a direction clicked back to
        // "Varies" leaves each object its own fixity.
        const bool typeChosen = rows.isEdited(typeRow);
        bool any = false;
        for (int d = 0; d < 6; ++d) {
            if (!theStructure.canNodesDisplace(IntToETDir(d)))
                continue;
            if (typeChosen || rows.isSame(firstFixity + d)) {
                CData::setCopyFlag(CNode::flagSupportX + d, true);
                any = true;
            }
        }
        if (any)
            CData::setCopyFlag(CNode::flagSupportGroup, true);
        return any;
    }

private:
    template <int D>
    static void setDirection(TInspectorRow<T>& row)
    {
        row.flag = [](const T& t) { return CSupport(Code(t)).isFixed(IntToETDir(D)); };
        row.setFlag = [](T& t, bool on) {
            CSupport s(Code(t));
            on ? s.fixSupport(IntToETDir(D)) : s.freeSupport(IntToETDir(D));
            SetCode(t, s.code());
        };
    }
};
