#pragma once
// TInspectorRows<T>: the row engine that every inspector holds as a member. An inspector class
// describes its rows as data, one static table entry per row, plus ordered "hide these rows
// when ..." rules; the engine does the rest of the inspector contract (Inspector.h):
//  - Load's compare walk: beginLoad, add(object) for every edited object in the model's order,
//    endLoad. The first object becomes the scratch copy; every further one clears the same flag
//    of each row whose value differs (numbers with the tolerance equality, texts exactly, list
//    choices and checks by value), a row with comparedWhileSame only while that row was still
//    the same; rows for one object only are not compared. With several objects the scratch takes
//    the count name ("%d Springs") and the table's forSeveral hook clears what only one object
//    can have (node references).
//  - "Varies" values, and a "Varies" entry in a varying drop list that changes nothing;
//  - check, tri-state (0, 1, 2, 0) and section clicks (a section never asks for an apply);
//  - SetText through Units::parse in the row's unit and range (the unit library's message on a
//    refusal), SelectDropItem, SetCheck; hidden rows and rows of another kind refuse;
//  - the copy-flag protocol of Apply: resetCopyFlags, the group id of every edited row (rows for
//    one object only when the count is 1), nothing when no flag is set, one group change when
//    several objects (or, where the table says so, one) are changed, modifySelected with the
//    scratch.
// The scratch object (T) is a member of the engine, so of the inspector. An inspector over one
// thing rather than selected objects (a window filter, the grids) uses a small handle type as T,
// adds it once and writes in place.
//
//     const TInspectorRow<CSpring> CSpringInspector::smRows[] = {
//         {.label = "Name:", .cell = ctText, .helpId = 20932, .copyFlag = 1, .oneObjectOnly = true,
//          .text = [](const CSpring& s) { return s.name(); }, .setText = &setName},
//         {.label = "Stiffness:", .cell = ctText, .helpId = 20934, .copyFlag = 1900,
//          .unit = unForcePerLength, .range = urPositive, .number = ..., .setNumber = ...},
//     };
//     const THideRule<CSpring> CSpringInspector::smHide[] = {
//         {.when = [](const TInspectorRows<CSpring>& r) { return r.count() > 1; }, .rows = {1, 2}},
//     };
// and in the class, beside its own Load and Apply:
//     INSPECTOR_ROW_QUERIES(m_rows)
//     INSPECTOR_ROW_EDITS(m_rows)
#include "QMTCore/CoreMath.h"
#include "QMTCore/HelpString.h"
#include "QMTCore/Units.h"
#include "QMTData/Data.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/RowSet.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <functional>
#include <span>
#include <type_traits>
#include <vector>

template <class T>
class TInspectorRows;

// One row of an inspector's table. Fill what the row needs (designated initializers); the
// functions see the scratch (or, when the engine compares, each further object).
template <class T>
struct TInspectorRow
{
    // The label, leading blanks included; labelOf computes it where it changes (by an axis).
    const char* label = "";
    // The kind of the value cell; cellOf decides where a rule does (read-only while something is
    // overridden). A row for one object only is read-only for several whatever its kind.
    ETCellType cell = ctReadOnly;
    // String id of the row's help text; 0: the grid's default. helpText computes a text instead
    // (it goes to the global help string, id 9999).
    unsigned helpId = 0;
    // The copy-flag group id that Apply sets when the row was edited (0: none).
    int copyFlag = 0;
    // Name, connectivity: editable and applied only while one object is edited.
    bool oneObjectOnly = false;
    // Section rows: collapsed at the start of the program.
    bool collapsed = false;
    // Compared only while this row (a common direction class ...) is still the same.
    int comparedWhileSame = 0;

    QString (*labelOf)(const T&) = nullptr;
    ETCellType (*cellOf)(const TInspectorRows<T>&, int row) = nullptr;
    QString (*helpText)(const T&) = nullptr;

    // A number shown and typed in a unit (unitOf where the unit depends on the object), within
    // range, and within minimum..maximum when limited. setNumber answers false to refuse (the
    // grid then says "Invalid entry...please try again.").
    int unit = -1;
    ETUnit (*unitOf)(const T&) = nullptr;
    ETUnitRange range = urAny;
    bool limited = false;
    double minimum = 0.0;
    double maximum = 0.0;
    double (*number)(const T&) = nullptr;
    bool (*setNumber)(T&, double) = nullptr;

    // A text (a name, an ellipsis row's value). setText answers false to refuse, error may say why.
    QString (*text)(const T&) = nullptr;
    bool (*setText)(T&, const QString& text, QString& error) = nullptr;

    // A drop list: the number of entries, the name of entry i (1-based), the current entry, and
    // taking entry i (false: nothing to change).
    int (*choices)(const T&) = nullptr;
    QString (*choiceName)(const T&, int index) = nullptr;
    int (*choice)(const T&) = nullptr;
    bool (*choose)(T&, int index) = nullptr;

    // A check or tri-state row: the flag, setting it, and the texts of its two values.
    bool (*flag)(const T&) = nullptr;
    void (*setFlag)(T&, bool on) = nullptr;
    const char* yes = "Yes";
    const char* no = "No";

    // Another comparison than the value's own.
    bool (*same)(const T& scratch, const T& other) = nullptr;

    // An ellipsis row's action on the scratch: 1 something changed, 2 nothing.
    int (*press)(T&) = nullptr;
};

// "Hide these rows when ...": the rules of a table, applied in order after every row is shown;
// rows under a collapsed section are hidden after them. A rule with show set shows its rows again
// (a later step of a pass that undoes an earlier one).
template <class T>
struct THideRule
{
    bool (*when)(const TInspectorRows<T>&) = nullptr;
    CRowSet rows;
    bool show = false;
};

// An inspector class's table.
template <class T>
struct TInspectorTable
{
    std::span<const TInspectorRow<T>> rows;
    std::span<const THideRule<T>> hide = {};
    // The scratch's name with several objects ("%d Springs"); null: the name stays.
    const char* countName = nullptr;
    // What the scratch must not keep with several objects (node references); null: nothing.
    void (*forSeveral)(T&) = nullptr;
    // The undo label of an apply ("Edit Springs").
    const char* groupLabel = nullptr;
    // Open the group change for one object too.
    bool groupForOne = false;
    // The help id of rows without their own and outside the table: 20770 or 0.
    unsigned defaultHelpId = MODIFY_TAB_HELP_ID;
};

template <class T>
class TInspectorRows
{
public:
    TInspectorRows(const TInspectorTable<T>& table, CInspectorClassState& state) : m_table(table), m_state(state)
    {
        const int n = int(table.rows.size());
        Q_ASSERT(n < CRowSet::capacity); // rules name rows up to 255
        m_shown.assign(std::size_t(n) + 1, 1);
        m_same.assign(std::size_t(n) + 1, 1);
        m_edited.assign(std::size_t(n) + 1, 0);
        // A row belongs to the section above it, up to the next section or heading.
        m_sectionOf.assign(std::size_t(n) + 1, 0);
        int section = 0;
        std::vector<char> collapsed(std::size_t(n) + 1, 0);
        for (int row = 1; row <= n; ++row) {
            const TInspectorRow<T>& r = rowOf(row);
            if (r.cell == ctSection) {
                section = row;
                collapsed[std::size_t(row)] = r.collapsed ? 1 : 0;
            } else if (r.cell == ctHeading) {
                section = 0;
            } else {
                m_sectionOf[std::size_t(row)] = section;
            }
        }
        if (!m_state.hasSections())
            m_state.startSections(std::move(collapsed));
    }

    // --- what the rows and rules see
    T& scratch() { return m_scratch; }
    const T& scratch() const { return m_scratch; }
    int count() const { return m_count; }
    int rows() const { return int(m_table.rows.size()); }
    bool isRow(int row) const { return row >= 1 && row <= rows(); }
    bool isSame(int row) const { return isRow(row) && m_same[std::size_t(row)]; }
    bool isEdited(int row) const { return isRow(row) && m_edited[std::size_t(row)]; }
    bool isCollapsed(int sectionRow) const { return m_state.isCollapsed(sectionRow); }
    const TInspectorRow<T>& rowOf(int row) const { return m_table.rows[std::size_t(row - 1)]; }
    // The class's own remembered values.
    CInspectorClassState& classState() const { return m_state; }

    // --- Load: beginLoad, add every object, endLoad
    void beginLoad()
    {
        m_count = 0;
        std::fill(m_same.begin(), m_same.end(), 1);
        std::fill(m_edited.begin(), m_edited.end(), 0);
    }
    void add(const T& object)
    {
        if (++m_count == 1) {
            m_scratch = object;
            return;
        }
        const std::vector<char> before = m_same;
        for (int row = 1; row <= rows(); ++row) {
            const TInspectorRow<T>& r = rowOf(row);
            // Rows for one object only (a name, connectivity) are not compared: with several
            // objects they show the count name or nothing.
            if (!m_same[std::size_t(row)] || r.oneObjectOnly)
                continue;
            if (r.comparedWhileSame > 0 && isRow(r.comparedWhileSame) && !before[std::size_t(r.comparedWhileSame)])
                continue;
            if (!alike(r, m_scratch, object))
                m_same[std::size_t(row)] = 0;
        }
    }
    void endLoad()
    {
        if (m_count > 1) {
            if constexpr (std::is_base_of_v<CData, T>) {
                if (m_table.countName)
                    m_scratch.name(QString::asprintf(m_table.countName, m_count));
            }
            if (m_table.forSeveral)
                m_table.forSeveral(m_scratch);
        }
        UpdateShownRows();
    }

    // --- the slots
    void UpdateShownRows()
    {
        std::fill(m_shown.begin(), m_shown.end(), 1);
        for (const THideRule<T>& rule : m_table.hide) {
            if (!rule.when || !rule.when(*this))
                continue;
            for (int row = 1; row <= rows(); ++row)
                if (rule.rows.has(row))
                    m_shown[std::size_t(row)] = rule.show ? 1 : 0;
        }
        for (int row = 1; row <= rows(); ++row)
            if (m_state.isCollapsed(m_sectionOf[std::size_t(row)]))
                m_shown[std::size_t(row)] = 0;
    }
    int RowCount(bool shownOnly) const
    {
        if (!shownOnly)
            return rows();
        int n = 0;
        for (int row = 1; row <= rows(); ++row)
            n += m_shown[std::size_t(row)];
        return n;
    }
    bool IsRowShown(int row) const { return isRow(row) && m_shown[std::size_t(row)]; }
    ETCellType CellType(int row) const
    {
        if (!isRow(row))
            return ctReadOnly;
        const TInspectorRow<T>& r = rowOf(row);
        if (r.oneObjectOnly && m_count > 1)
            return ctReadOnly;
        return r.cellOf ? r.cellOf(*this, row) : r.cell;
    }
    QString RowLabel(int row) const
    {
        if (!isRow(row))
            return QString::fromLatin1(ERROR_TEXT);
        const TInspectorRow<T>& r = rowOf(row);
        return r.labelOf ? r.labelOf(m_scratch) : QString::fromUtf8(r.label);
    }
    QString RowValue(int row) const
    {
        if (!isRow(row))
            return QString::fromLatin1(ERROR_TEXT);
        const TInspectorRow<T>& r = rowOf(row);
        if (r.cell == ctSection || r.cell == ctHeading)
            return {};
        if (!m_same[std::size_t(row)])
            return QString::fromLatin1(VARIES_TEXT);
        if (r.choices && r.choice && r.choiceName)
            return r.choiceName(m_scratch, r.choice(m_scratch));
        if (r.flag)
            return QString::fromUtf8(r.flag(m_scratch) ? r.yes : r.no);
        if (r.number)
            return Units::show(unitOf(r), r.number(m_scratch), true);
        if (r.text)
            return r.text(m_scratch);
        return {};
    }
    int RowUnit(int row) const
    {
        if (!isRow(row) || !rowOf(row).number)
            return -1;
        return unitOf(rowOf(row));
    }
    int DropCount(int row) const
    {
        if (!isDropRow(row))
            return -1;
        return rowOf(row).choices(m_scratch) + (m_same[std::size_t(row)] ? 0 : 1);
    }
    QString DropItem(int row, int index) const
    {
        if (!isDropRow(row))
            return QString::fromLatin1(ERROR_TEXT);
        const int n = rowOf(row).choices(m_scratch);
        if (index >= 1 && index <= n)
            return rowOf(row).choiceName(m_scratch, index);
        if (index == n + 1 && !m_same[std::size_t(row)])
            return QString::fromLatin1(VARIES_TEXT);
        return QString::fromLatin1(ERROR_TEXT);
    }
    int DropCurrent(int row) const
    {
        if (!isDropRow(row))
            return 0;
        if (!m_same[std::size_t(row)])
            return rowOf(row).choices(m_scratch) + 1;
        return rowOf(row).choice(m_scratch);
    }
    int CheckState(int row) const
    {
        if (!isRow(row))
            return -1;
        const TInspectorRow<T>& r = rowOf(row);
        if (r.cell == ctSection)
            return m_state.isCollapsed(row) ? 1 : 0;
        if (!r.flag)
            return -1;
        if (!m_same[std::size_t(row)])
            return 2;
        return r.flag(m_scratch) ? 1 : 0;
    }
    unsigned HelpId(int row) const
    {
        if (!isRow(row))
            return m_table.defaultHelpId;
        const TInspectorRow<T>& r = rowOf(row);
        if (r.helpText) {
            const QString text = r.helpText(m_scratch);
            if (!text.isEmpty()) {
                setGlobalHelpString(text);
                return GLOBAL_HELP_STRING_ID;
            }
        }
        return r.helpId;
    }
    bool SetText(int row, const QString& text, QString& error)
    {
        error.clear();
        if (!IsRowShown(row) || CellType(row) != ctText)
            return false;
        const TInspectorRow<T>& r = rowOf(row);
        if (r.number && r.setNumber) {
            ETUnitError why = ueNone;
            const ETUnit unit = unitOf(r);
            double value = 0.0;
            if (r.limited) {
                value = Units::parseRange(unit, text, r.minimum, r.maximum);
                why = Units::lastParseError();
            } else {
                value = Units::parse(unit, text, why, r.range);
            }
            if (why != ueNone) {
                error = Units::lastParseMessage();
                return false;
            }
            if (!r.setNumber(m_scratch, value))
                return false;
        } else if (r.setText) {
            if (!r.setText(m_scratch, text, error))
                return false;
        } else {
            return false;
        }
        m_edited[std::size_t(row)] = 1;
        UpdateShownRows();
        return true;
    }
    bool SelectDropItem(int row, int index)
    {
        if (!IsRowShown(row) || !isDropRow(row) || CellType(row) != ctDropList || !rowOf(row).choose)
            return false;
        const TInspectorRow<T>& r = rowOf(row);
        if (index < 1 || index > r.choices(m_scratch))
            return false; // the "Varies" entry or out of range
        if (m_same[std::size_t(row)] && index == r.choice(m_scratch))
            return false;
        const bool taken = r.choose(m_scratch, index);
        if (taken)
            m_edited[std::size_t(row)] = 1;
        UpdateShownRows();
        return taken;
    }
    bool SetCheck(int row, int state)
    {
        if (!IsRowShown(row))
            return false;
        const ETCellType type = CellType(row);
        if (type == ctSection) {
            m_state.setCollapsed(row, state != 0);
            UpdateShownRows();
            return false;
        }
        const TInspectorRow<T>& r = rowOf(row);
        if ((type != ctCheck && type != ctTriState) || !r.setFlag || state < 0 || state > 2)
            return false;
        if (state == 2) {
            // Back to "Varies": the objects keep their own values.
            if (type != ctTriState)
                return false;
            m_same[std::size_t(row)] = 0;
            m_edited[std::size_t(row)] = 0;
            UpdateShownRows();
            return false;
        }
        r.setFlag(m_scratch, state != 0);
        m_same[std::size_t(row)] = 1;
        m_edited[std::size_t(row)] = 1;
        UpdateShownRows();
        return true;
    }
    int EllipsisPressed(int row)
    {
        if (!IsRowShown(row) || CellType(row) != ctEllipsis || !rowOf(row).press)
            return 2;
        // A row's dialog runs with the library's resources, and the caller's come back after.
        const CResourceHandleScope resources(BVDialogModule());
        const int result = rowOf(row).press(m_scratch);
        if (result == 1)
            m_edited[std::size_t(row)] = 1;
        UpdateShownRows();
        return result;
    }

    // --- Apply
    // Marks an edit made outside the slots (an inspector's own rule).
    void setEdited(int row, bool edited = true)
    {
        if (isRow(row))
            m_edited[std::size_t(row)] = edited ? 1 : 0;
    }
    // resetCopyFlags, then the group id of every edited row; true when any flag is set.
    bool markCopyFlags() const
    {
        CData::resetCopyFlags();
        for (int row = 1; row <= rows(); ++row) {
            const TInspectorRow<T>& r = rowOf(row);
            if (m_edited[std::size_t(row)] && r.copyFlag != 0 && (!r.oneObjectOnly || m_count == 1))
                CData::setCopyFlag(r.copyFlag, true);
        }
        return CData::countSetFlags() > 0;
    }
    // Gives another object the edits made to the scratch, row by row through each row's own setter,
    // so that it keeps its own values in whatever an edited row does not set (a copy-flag group may
    // hold more than the row: all the magnitudes of a load). False when a row refuses the object.
    bool replayEdits(T& object) const
    {
        for (int row = 1; row <= rows(); ++row) {
            if (!m_edited[std::size_t(row)])
                continue;
            const TInspectorRow<T>& r = rowOf(row);
            if (r.number && r.setNumber) {
                if (!r.setNumber(object, r.number(m_scratch)))
                    return false;
            } else if (r.choice && r.choose) {
                const int index = r.choice(m_scratch);
                if (index >= 1 && !r.choose(object, index))
                    return false;
            } else if (r.flag && r.setFlag) {
                r.setFlag(object, r.flag(m_scratch));
            } else if (r.text && r.setText) {
                QString error;
                if (!r.setText(object, r.text(m_scratch), error))
                    return false;
            }
        }
        return true;
    }
    // The copy-flag protocol object by object: each object gets the edits replayed on a copy of
    // itself (replayEdits) and is changed through modify (object, changed copy, reason), all in one
    // step that is taken back whole when one object is refused. moreFlags may mark further groups
    // that the edited rows change.
    bool ApplyEach(const std::vector<T*>& objects, const std::function<bool(T*, const T&, QString*)>& modify,
                   const std::function<void()>& moreFlags = {})
    {
        if (m_count == 0 || objects.empty() || !markCopyFlags())
            return false;
        if (moreFlags)
            moreFlags();
        const bool group = objects.size() > 1 || m_table.groupForOne;
        CGroupChange change(QString::fromUtf8(m_table.groupLabel ? m_table.groupLabel : ""), group, cgAllOrNothing);
        for (T* object : objects) {
            T changed(*object);
            QString reason;
            if (!replayEdits(changed) || !modify(object, changed, &reason)) {
                if (!reason.isEmpty())
                    BVHelpPane.showTempTip(reason, true);
                return false;
            }
        }
        change.done();
        return true;
    }
    // The copy-flag protocol with the controller call given (loads: modifySelected with their
    // case); a refusal's reason is shown as a warning in the help pane. Nothing loaded, nothing
    // applied.
    bool Apply(const std::function<bool(const T&, QString*)>& modify)
    {
        if (m_count == 0 || !markCopyFlags())
            return false;
        const bool group = m_count > 1 || m_table.groupForOne;
        CGroupChange change(QString::fromUtf8(m_table.groupLabel ? m_table.groupLabel : ""), group);
        QString reason;
        const bool ok = modify(m_scratch, &reason);
        if (!ok && !reason.isEmpty())
            BVHelpPane.showTempTip(reason, true);
        return ok;
    }
    // The same with modifySelected of the scratch.
    bool Apply()
    {
        static_assert(std::is_base_of_v<CData, T>, "a scratch that is no model object applies in its own way");
        return Apply([](const T& s, QString* reason) { return DialogController().modifySelected(s, reason); });
    }

private:
    ETUnit unitOf(const TInspectorRow<T>& r) const
    {
        return r.unitOf ? r.unitOf(m_scratch) : ETUnit(r.unit < 0 ? unNumber : r.unit);
    }
    bool isDropRow(int row) const
    {
        if (!isRow(row))
            return false;
        const TInspectorRow<T>& r = rowOf(row);
        return r.choices && r.choiceName && r.choice;
    }
    static bool alike(const TInspectorRow<T>& r, const T& a, const T& b)
    {
        if (r.same)
            return r.same(a, b);
        if (r.choice)
            return r.choice(a) == r.choice(b);
        if (r.flag)
            return r.flag(a) == r.flag(b);
        if (r.number)
            return equal(r.number(a), r.number(b));
        if (r.text)
            return r.text(a) == r.text(b);
        return true;
    }

    const TInspectorTable<T>& m_table;
    CInspectorClassState& m_state;
    T m_scratch{};
    int m_count = 0;
    std::vector<char> m_shown;
    std::vector<char> m_same;
    std::vector<char> m_edited;
    std::vector<int> m_sectionOf;
};

// The slots an inspector answers with its row engine as they are. Write both in the class (or
// one, and the other slots by hand where the class answers them in its own way); Load and Apply
// are always the class's own.
#define INSPECTOR_ROW_QUERIES(rows)                                                                                    \
    int Count() override                                                                                               \
    {                                                                                                                  \
        return rows.count();                                                                                           \
    }                                                                                                                  \
    int RowCount(bool shownOnly) override                                                                              \
    {                                                                                                                  \
        return rows.RowCount(shownOnly);                                                                               \
    }                                                                                                                  \
    bool IsRowShown(int row) override                                                                                  \
    {                                                                                                                  \
        return rows.IsRowShown(row);                                                                                   \
    }                                                                                                                  \
    ETCellType CellType(int row) override                                                                              \
    {                                                                                                                  \
        return rows.CellType(row);                                                                                     \
    }                                                                                                                  \
    QString RowLabel(int row) override                                                                                 \
    {                                                                                                                  \
        return rows.RowLabel(row);                                                                                     \
    }                                                                                                                  \
    QString RowValue(int row) override                                                                                 \
    {                                                                                                                  \
        return rows.RowValue(row);                                                                                     \
    }                                                                                                                  \
    int DropCount(int row) override                                                                                    \
    {                                                                                                                  \
        return rows.DropCount(row);                                                                                    \
    }                                                                                                                  \
    QString DropItem(int row, int index) override                                                                      \
    {                                                                                                                  \
        return rows.DropItem(row, index);                                                                              \
    }                                                                                                                  \
    int DropCurrent(int row) override                                                                                  \
    {                                                                                                                  \
        return rows.DropCurrent(row);                                                                                  \
    }                                                                                                                  \
    int CheckState(int row) override                                                                                   \
    {                                                                                                                  \
        return rows.CheckState(row);                                                                                   \
    }                                                                                                                  \
    unsigned HelpId(int row) override                                                                                  \
    {                                                                                                                  \
        return rows.HelpId(row);                                                                                       \
    }                                                                                                                  \
    int RowUnit(int row) override                                                                                      \
    {                                                                                                                  \
        return rows.RowUnit(row);                                                                                      \
    }

#define INSPECTOR_ROW_EDITS(rows)                                                                                      \
    void UpdateShownRows() override                                                                                    \
    {                                                                                                                  \
        rows.UpdateShownRows();                                                                                        \
    }                                                                                                                  \
    bool SetText(int row, const QString& text, QString& error) override                                                \
    {                                                                                                                  \
        return rows.SetText(row, text, error);                                                                         \
    }                                                                                                                  \
    bool SelectDropItem(int row, int index) override                                                                   \
    {                                                                                                                  \
        return rows.SelectDropItem(row, index);                                                                        \
    }                                                                                                                  \
    bool SetCheck(int row, int state) override                                                                         \
    {                                                                                                                  \
        return rows.SetCheck(row, state);                                                                              \
    }                                                                                                                  \
    int EllipsisPressed(int row) override                                                                              \
    {                                                                                                                  \
        return rows.EllipsisPressed(row);                                                                              \
    }
