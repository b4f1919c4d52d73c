#pragma once
// The location rows that the inspectors of points share (nodes, area vertices): the coordinate
// system drop list, the nine location rows (X, Y, Z; R, Theta and the position along the axis of
// a cylindrical system; Rho, Theta, Phi of the spherical one) and the nine move rows in the same
// order, of which the chosen system shows three each. The system is class-wide state of the
// inspector class, read through its System function; a cylindrical system turns about the axis
// that systemAxis gives.
//
// The class puts the rows into its own table at its own row numbers and hides the other systems'
// rows with the rules of hideRules. What a typed value in R, Theta, the axial position, Rho,
// Theta or Phi leaves in the scratch is the class's choice (ETTyped): the value itself, for an
// apply that works out each point's own increment, or the increment from the scratch's value.
#include "QMTData/Coordinate.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <array>

// The three rows each system shows among the nine location (or move) rows, by family:
// 0 Cartesian, 1 cylindrical, 2 spherical.
inline int CoordinateFamily(int system)
{
    return system == ecsCartesian ? 0 : system == ecsSpherical ? 2 : 1;
}

template <class T, int (*System)()>
struct TCoordinateRows
{
    enum ETTyped : int {
        typedValue = 0,     // the scratch holds the typed value in the row's own component
        typedIncrement = 1, // the scratch holds the typed value less the scratch's own
    };

    static int axis() { return systemAxis(System()); }

    // "   System:": the five systems; choosing one changes only what is shown (no apply).
    static TInspectorRow<T> systemRow(unsigned helpId, ETCellType (*cellOf)(const TInspectorRows<T>&, int) = nullptr,
                                      bool (*choose)(T&, int) = nullptr)
    {
        TInspectorRow<T> row{.label = "   System:", .cell = ctDropList, .helpId = helpId};
        row.cellOf = cellOf;
        row.choices = [](const T&) { return int(ecsCount); };
        row.choiceName = [](const T&, int i) {
            return i >= 1 && i <= ecsCount ? QString::fromLatin1(CoordinateSystemName[i - 1])
                                           : QString::fromLatin1(ERROR_TEXT);
        };
        row.choice = [](const T&) { return System() + 1; };
        row.same = [](const T&, const T&) { return true; };
        row.choose = choose;
        return row;
    }

    // X, Y, Z; R, Theta, axial position; Rho, Theta, Phi.
    static std::array<TInspectorRow<T>, 9> locationRows(const std::array<unsigned, 9>& helpIds, ETTyped typed)
    {
        static constexpr const char* labels[9] = {
            "   X:", "   Y:", "   Z:", "   R:", "   Theta:", "", "   Rho:", "   Theta:", "   Phi:"};
        std::array<TInspectorRow<T>, 9> rows = nine(labels, helpIds);
        rows[5].labelOf = [](const T&) { return axisLabel(""); };
        rows[3].range = urNonNegative;
        rows[0].number = [](const T& p) { return p.x(); };
        rows[1].number = [](const T& p) { return p.y(); };
        rows[2].number = [](const T& p) { return p.z(); };
        rows[3].number = [](const T& p) { return p.cylindrical_r(axis()); };
        rows[4].number = [](const T& p) { return p.cylindrical_theta(axis()); };
        rows[5].number = [](const T& p) { return p.position(axis()); };
        rows[6].number = [](const T& p) { return p.spherical_rho(); };
        rows[7].number = [](const T& p) { return p.spherical_theta(); };
        rows[8].number = [](const T& p) { return p.spherical_phi(); };
        rows[0].setNumber = [](T& p, double v) {
            p.x(v);
            return true;
        };
        rows[1].setNumber = [](T& p, double v) {
            p.y(v);
            return true;
        };
        rows[2].setNumber = [](T& p, double v) {
            p.z(v);
            return true;
        };
        if (typed == typedValue) {
            rows[3].setNumber = rows[6].setNumber = [](T& p, double v) {
                p.set(v, 0, 0);
                return true;
            };
            rows[4].setNumber = rows[7].setNumber = [](T& p, double v) {
                p.set(0, v, 0);
                return true;
            };
            rows[5].setNumber = rows[8].setNumber = [](T& p, double v) {
                p.set(0, 0, v);
                return true;
            };
        } else {
            rows[3].setNumber = [](T& p, double v) {
                p.set(v - p.cylindrical_r(axis()), 0, 0);
                return true;
            };
            rows[4].setNumber = [](T& p, double v) {
                p.set(0, v - p.cylindrical_theta(axis()), 0);
                return true;
            };
            rows[5].setNumber = [](T& p, double v) {
                p.set(0, 0, v - p.position(axis()));
                return true;
            };
            rows[6].setNumber = [](T& p, double v) {
                p.set(v - p.spherical_rho(), 0, 0);
                return true;
            };
        }
        return rows;
    }

    // The moves, always shown as zero: X, Y, Z; R, Theta, axial; Rho, Theta, Phi. The scratch
    // takes the move in the row's own component, 0 in the other two.
    static std::array<TInspectorRow<T>, 9> moveRows(const std::array<unsigned, 9>& helpIds)
    {
        static constexpr const char* labels[9] = {"   Move X:",   "   Move Y:",     "   Move Z:",
                                                  "   Move R:",   "   Move Theta:", "",
                                                  "   Move Rho:", "   Move Theta:", "   Move Phi:"};
        std::array<TInspectorRow<T>, 9> rows = nine(labels, helpIds);
        for (TInspectorRow<T>& row : rows)
            row.number = [](const T&) { return 0.0; };
        rows[5].labelOf = [](const T&) { return axisLabel("Move "); };
        for (int i : {0, 3, 6})
            rows[i].setNumber = [](T& p, double v) {
                p.set(v, 0, 0);
                return true;
            };
        for (int i : {1, 4, 7})
            rows[i].setNumber = [](T& p, double v) {
                p.set(0, v, 0);
                return true;
            };
        for (int i : {2, 5, 8})
            rows[i].setNumber = [](T& p, double v) {
                p.set(0, 0, v);
                return true;
            };
        return rows;
    }

    // The rules that leave the system's three location rows (from firstLocation) and move rows
    // (from firstMove) and hide the other systems'.
    static std::array<THideRule<T>, 3> hideRules(int firstLocation, int firstMove)
    {
        std::array<THideRule<T>, 3> rules{};
        rules[0].when = [](const TInspectorRows<T>&) { return CoordinateFamily(System()) != 0; };
        rules[1].when = [](const TInspectorRows<T>&) { return CoordinateFamily(System()) != 1; };
        rules[2].when = [](const TInspectorRows<T>&) { return CoordinateFamily(System()) != 2; };
        for (int family = 0; family < 3; ++family)
            rules[std::size_t(family)].rows = CRowSet{{firstLocation + 3 * family, firstLocation + 3 * family + 2},
                                                      {firstMove + 3 * family, firstMove + 3 * family + 2}};
        return rules;
    }

    // The typed cylindrical or spherical row (R, Theta, axial; Rho, Theta, Phi, from
    // firstLocation + 3) that is applied point by point; 0 when none was edited.
    static int perPointRow(const TInspectorRows<T>& rows, int firstLocation)
    {
        for (int row = firstLocation + 3; row < firstLocation + 9; ++row)
            if (rows.isEdited(row))
                return row;
        return 0;
    }

    // The increment (of r, theta, axial position; or of rho, theta, phi) that brings p to the value
    // typed into the per-point row (a typedValue scratch holds it in the row's own component).
    static std::array<double, 3> incrementTo(const CCoordinate& p, int perPoint, int firstLocation, const T& typed)
    {
        std::array<double, 3> step{0.0, 0.0, 0.0};
        const int a = axis();
        switch (perPoint - firstLocation) {
        case 3:
            step[0] = typed.x() - p.cylindrical_r(a);
            break;
        case 4:
            step[1] = typed.y() - p.cylindrical_theta(a);
            break;
        case 5:
            step[2] = typed.z() - p.position(a);
            break;
        case 6:
            step[0] = typed.x() - p.spherical_rho();
            break;
        case 7:
            step[1] = typed.y() - p.spherical_theta();
            break;
        case 8:
            step[2] = typed.z() - p.spherical_phi();
            break;
        default:
            break;
        }
        return step;
    }

    // The copy flags of a location or move edit (the first of them that was edited): one point:
    // the location, or the cylindrical or spherical increment of the per-point row; several: X, Y
    // or Z alone, a move by, or a cylindrical or spherical increment (per point or a move).
    static void markFlags(const TInspectorRows<T>& rows, int firstLocation, int firstMove, int perPoint)
    {
        const auto edited = [&rows](int first, int last) {
            for (int row = first; row <= last; ++row)
                if (rows.isEdited(row))
                    return true;
            return false;
        };
        const int a = axis();
        const bool cylindrical = perPoint && perPoint < firstLocation + 6;
        if (rows.count() == 1) {
            if (edited(firstLocation, firstLocation + 2))
                CData::setCopyFlag(CCoordinate::flagLocation, true);
            else if (cylindrical)
                CData::setCopyFlag(CCoordinate::flagCylindricalX + a, true);
            else if (perPoint)
                CData::setCopyFlag(CCoordinate::flagSpherical, true);
            return;
        }
        if (rows.isEdited(firstLocation))
            CData::setCopyFlag(CCoordinate::flagAlignX, true);
        else if (rows.isEdited(firstLocation + 1))
            CData::setCopyFlag(CCoordinate::flagAlignY, true);
        else if (rows.isEdited(firstLocation + 2))
            CData::setCopyFlag(CCoordinate::flagAlignZ, true);
        else if (edited(firstMove, firstMove + 2))
            CData::setCopyFlag(CCoordinate::flagMoveBy, true);
        else if (cylindrical || edited(firstMove + 3, firstMove + 5))
            CData::setCopyFlag(CCoordinate::flagCylindricalX + a, true);
        else if (perPoint || edited(firstMove + 6, firstMove + 8))
            CData::setCopyFlag(CCoordinate::flagSpherical, true);
    }

private:
    // Nine text rows in the units of X, Y, Z; R, Theta, axial; Rho, Theta, Phi.
    static std::array<TInspectorRow<T>, 9> nine(const char* const (&labels)[9], const std::array<unsigned, 9>& helpIds)
    {
        static constexpr int units[9] = {unLength, unLength, unLength, unLength, unAngle,
                                         unLength, unLength, unAngle,  unAngle};
        std::array<TInspectorRow<T>, 9> rows{};
        for (std::size_t i = 0; i < 9; ++i) {
            rows[i].label = labels[i];
            rows[i].cell = ctText;
            rows[i].helpId = helpIds[i];
            rows[i].unit = units[i];
        }
        return rows;
    }
    static QString axisLabel(const char* prefix)
    {
        static constexpr const char* names[3] = {"X", "Y", "Z"};
        return QStringLiteral("   %1%2:").arg(QLatin1String(prefix), QLatin1String(names[axis()]));
    }
};
