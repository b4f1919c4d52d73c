#pragma once
// The rows that the nodal-load and area-side-load inspectors share: the load's type and direction
// as one choice (NodalLoadChoices.h), its magnitude in the unit of its kind, the object it is on,
// and, with several loads, the count and the totals of the selection per type and direction.
//
// Rows: 1 the load section (2 type); 3 Magnitude (4 the value); 5 Placement (6 the object);
// 7 Selected Totals (8 count, 9-20 the totals in the order of the choice table).
//
// Each class keeps its own class state (sections, the count and totals of its latest Load), read
// through State, and gives its texts; Load and Apply are done here for both.
#include "QMTCore/CoreMath.h"
#include "QMTData/Direction.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/NodalLoadChoices.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <array>
#include <utility>
#include <vector>

// The class state of one of the two inspector classes.
class CConcentratedLoadClassState : public CInspectorClassState
{
public:
    int count = 0;
    // Sums of the selected loads' magnitudes, by load type x 6 + direction index.
    std::array<double, 12> totals{};
    void reset() override
    {
        CInspectorClassState::reset();
        count = 0;
        totals = {};
    }
};

template <class T, CConcentratedLoadClassState& (*State)()>
struct TConcentratedLoadRows
{
    enum : int {
        rowLoad = 1,
        rowType = 2,
        rowMagnitude = 3,
        rowValue = 4,
        rowPlacement = 5,
        rowObject = 6,
        rowTotals = 7,
        rowCount = 8,
        rowTotal = 9, // + the entry of the choice table, up to 20
        rows = 20
    };

    // What differs between the two classes.
    struct STexts
    {
        const char* section;   // "Nodal Load"
        const char* placement; // "   On Node:"
        unsigned typeHelp;     // help ids of the type, value and object rows
        unsigned valueHelp;
        unsigned placementHelp;
        QString (*object)(const T&); // the name of the object the load is on
    };

    static bool sameChoice(const T& a, const T& b) { return a.type() == b.type() && a.direction() == b.direction(); }

    static TInspectorRow<T> section(const char* label)
    {
        return {.label = label, .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID};
    }

    template <int K>
    static double total(const T&)
    {
        return State().totals[std::size_t(K)];
    }
    template <int K>
    static bool noTotal(const TInspectorRows<T>& r)
    {
        return r.count() > 1 && zero(State().totals[std::size_t(K)], TOLERANCE);
    }

    static std::vector<TInspectorRow<T>> table(const STexts& texts)
    {
        std::vector<TInspectorRow<T>> t;
        t.push_back(section(texts.section));
        TInspectorRow<T> type{
            .label = "   Type:", .cell = ctDropList, .helpId = texts.typeHelp, .copyFlag = CLoad::flagType};
        type.choices = [](const T&) { return NodalLoadChoiceCount(); };
        // Entry 0 (none current): the load's own type and direction, offered or not.
        type.choiceName = [](const T& l, int i) {
            return i >= 1 ? QString::fromLatin1(NodalLoadChoiceName(i - 1))
                          : ConcentratedLoadName(l.type(), l.direction());
        };
        type.choice = [](const T& l) {
            const int index = NodalLoadChoiceIndex(l);
            return index < NodalLoadChoiceCount() ? index + 1 : 0;
        };
        type.same = &sameChoice;
        type.choose = [](T& l, int i) {
            if (i < 1 || i > NodalLoadChoiceCount())
                return false;
            SetNodalLoadChoice(l, i - 1);
            return true;
        };
        t.push_back(type);
        t.push_back(section("Magnitude"));
        TInspectorRow<T> value{.cell = ctText, .helpId = texts.valueHelp, .copyFlag = CLoad::flagMagnitude};
        value.labelOf = [](const T& l) {
            static const char* const kinds[4] = {"   Force:", "   Moment:", "   Settlement:", "   Rotation:"};
            return QString::fromLatin1(kinds[NodalLoadKind(l)]);
        };
        value.unitOf = [](const T& l) { return NodalLoadKindUnit(NodalLoadKind(l)); };
        value.number = [](const T& l) { return l.magnitude(0); };
        value.setNumber = [](T& l, double v) {
            l.magnitude(v, 0);
            return true;
        };
        value.same = [](const T& a, const T& b) { return sameChoice(a, b) && equal(a.magnitude(0), b.magnitude(0)); };
        t.push_back(value);
        t.push_back(section("Placement"));
        TInspectorRow<T> object{.label = texts.placement, .helpId = texts.placementHelp, .oneObjectOnly = true};
        object.text = texts.object;
        t.push_back(object);
        t.push_back(section("Selected Totals"));
        TInspectorRow<T> count{.label = "   Count:", .helpId = MODIFY_TAB_HELP_ID};
        count.text = [](const T&) { return QString::number(State().count); };
        count.same = [](const T&, const T&) { return true; };
        t.push_back(count);
        addTotals(t, std::make_integer_sequence<int, 12>{});
        Q_ASSERT(int(t.size()) == rows);
        return t;
    }

    template <int... K>
    static void addTotals(std::vector<TInspectorRow<T>>& t, std::integer_sequence<int, K...>)
    {
        static const std::array<QByteArray, 12> labels = [] {
            std::array<QByteArray, 12> l;
            for (int k = 0; k < 12; ++k)
                l[std::size_t(k)] = QByteArray("   ") + NodalChoiceName[k];
            return l;
        }();
        (t.push_back({.label = labels[std::size_t(K)].constData(),
                      .helpId = MODIFY_TAB_HELP_ID,
                      .unit = NodalLoadKindUnit((K >= 6 ? 2 : 0) + (K % 6 >= 3 ? 1 : 0)),
                      .number = &total<K>,
                      .same = [](const T&, const T&) { return true; }}),
         ...);
    }

    template <int... K>
    static void addTotalRules(std::vector<THideRule<T>>& h, std::integer_sequence<int, K...>)
    {
        (h.push_back({.when = &noTotal<K>, .rows = {rowTotal + K}}), ...);
    }

    static std::vector<THideRule<T>> hideRules()
    {
        using R = TInspectorRows<T>;
        std::vector<THideRule<T>> h;
        h.push_back({.when = [](const R& r) { return r.count() > 1; }, .rows = {rowPlacement, rowObject}});
        addTotalRules(h, std::make_integer_sequence<int, 12>{});
        h.push_back({.when = [](const R& r) { return r.count() <= 1; }, .rows = {{rowTotals, rows}}});
        h.push_back({.when = [](const R& r) { return !r.isSame(rowType); }, .rows = {rowValue}});
        return h;
    }

    // Load: the selected loads of the case (Iterator walks them), their count and totals.
    template <class Iterator>
    static void load(TInspectorRows<T>& rows, CServiceCase* lc)
    {
        CConcentratedLoadClassState& state = State();
        state.count = 0;
        state.totals = {};
        rows.beginLoad();
        if (theProject.isValidServiceCase(lc)) {
            for (Iterator it(lc, true); it; ++it) {
                const T* l = *it;
                if (!l)
                    continue;
                ++state.count;
                rows.add(*l);
                const int d = ETDirToInt(l->direction());
                if (d >= 0)
                    state.totals[std::size_t((l->type() == nlSettlement ? 6 : 0) + d)] += l->magnitude(0);
            }
        }
        rows.endLoad();
    }

    // A choice from the Type list; the "Varies" entry leaves every load its own.
    static bool selectDropItem(TInspectorRows<T>& rows, int row, int index)
    {
        if (row == rowType && rows.IsRowShown(row) && index > NodalLoadChoiceCount()) {
            BVHelpPane.showTempTip(QStringLiteral("Each load keeps its own type and direction."), true);
            return false;
        }
        return rows.SelectDropItem(row, index);
    }

    // The copy-flag protocol with the case's modifySelected; a type comes with its direction.
    static bool apply(TInspectorRows<T>& rows, CServiceCase* lc)
    {
        if (!theProject.isValidServiceCase(lc)) {
            if (rows.count() > 0)
                BVHelpPane.showTempTip(QStringLiteral("The load case of these loads is no longer in the project."),
                                       true);
            return false;
        }
        return rows.Apply([&rows, lc](const T& s, QString* reason) {
            if (rows.isEdited(rowType))
                CData::setCopyFlag(CLoad::flagDirection, true);
            return DialogController().modifySelected(lc, s, reason);
        });
    }
};

// The slots of the two classes, all answered by the rows above (Rows is the class's
// TConcentratedLoadRows, Iterator walks the case's selected loads of its kind).
#define CONCENTRATED_LOAD_INSPECTOR_SLOTS(rows, lc, Iterator)                                                          \
    void Load() override                                                                                               \
    {                                                                                                                  \
        Rows::template load<Iterator>(rows, lc);                                                                       \
    }                                                                                                                  \
    bool Apply() override                                                                                              \
    {                                                                                                                  \
        return Rows::apply(rows, lc);                                                                                  \
    }                                                                                                                  \
    bool SelectDropItem(int row, int index) override                                                                   \
    {                                                                                                                  \
        return Rows::selectDropItem(rows, row, index);                                                                 \
    }                                                                                                                  \
    void UpdateShownRows() override                                                                                    \
    {                                                                                                                  \
        rows.UpdateShownRows();                                                                                        \
    }                                                                                                                  \
    bool SetText(int row, const QString& text, QString& error) override                                                \
    {                                                                                                                  \
        return rows.SetText(row, text, error);                                                                         \
    }                                                                                                                  \
    bool SetCheck(int row, int state) override                                                                         \
    {                                                                                                                  \
        return rows.SetCheck(row, state);                                                                              \
    }                                                                                                                  \
    INSPECTOR_ROW_QUERIES(rows)
