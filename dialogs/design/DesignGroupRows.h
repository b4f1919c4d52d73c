#pragma once
// The parts of the design-group inspectors that every design module shares, as pieces of a row
// table (TInspectorRow<CDesignGroup>) and of its hide rules, so that each inspector class writes
// only its own rows:
//  - the group rows: name (one group only, refused unchanged), overstrength, disable checks,
//    members ("%d: " and the first names), shape category, design selection (a design of the
//    group by its module);
//  - the bracing block of a location (brace type, unbraced length, fractions) and its rule;
//  - the deflection block of an axis (type and the four limits of the case types) and its rule;
//  - the effective-length rows of an axis (manual K, sidesway, K) and the search limits of the
//    depth or width (check, minimum, increment, maximum);
//  - the family's Load (the selected groups whose parameters are of the class, in manager order)
//    and Apply (the copy flags of the edited rows on every selected group of the class, one undo
//    step "Edit Design Groups"; nothing without a flag, and never a group of another module).
//
// Every row reads the scratch's parameters through Params<P>, which answers a default object of
// the class while the scratch has none (before a Load found a group), so no row or rule ever
// reads through a null pointer; setters refuse then.
//
//     std::vector<DesignRows::Row> rows = {DesignRows::section("Things"), ...};
//     rows.push_back(DesignRows::section("Bracing"));
//     DesignRows::AddBracing<P>(rows, kBracingTexts);
//     DesignRows::AddBracingRules<P, 12>(hide);
#include "QMTCore/CoreMath.h"
#include "QMTData/Bracing.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignNames.h"
#include "QMTData/Parameters.h"
#include "dialogs/design/DesignGroupInspector.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace DesignRows {

using Row = TInspectorRow<CDesignGroup>;
using Rule = THideRule<CDesignGroup>;
using Rows = TInspectorRows<CDesignGroup>;

// The undo label of an edit of several groups, and the name of several groups (the steel and
// generic inspectors; the others write it without the blank).
inline constexpr const char* GroupLabel = "Edit Design Groups";
inline constexpr char CountName[] = "%d Design Groups";
inline constexpr char CountNameTight[] = "%d DesignGroups";
// The refusals of a specification whose design combinations the project lacks.
inline constexpr const char* NeedsLrfd = "In order to use this specification there must be LRFD load combinations";
inline constexpr const char* NeedsAsd = "In order to use this specification there must be ASD load combinations";
// The class's parameters of a group; null when the group has none of that class.
template <class P>
const P* ParamsOf(const CDesignGroup& g)
{
    return dynamic_cast<const P*>(g.parameters());
}
template <class P>
P* ParamsOf(CDesignGroup& g)
{
    return dynamic_cast<P*>(g.non_const_parameters());
}
// For reading: the group's parameters of the class, or a default object of the class.
template <class P>
const P& Params(const CDesignGroup& g)
{
    static const P none;
    const P* p = ParamsOf<P>(g);
    return p ? *p : none;
}

// A name table entry (fixed-width, blanks at the end dropped).
template <std::size_t N, std::size_t W>
QString TableItem(const char (&table)[N][W], int index)
{
    if (index < 0 || index >= int(N))
        return QString::fromLatin1(ERROR_TEXT);
    return QString::fromLatin1(table[index]).trimmed();
}

// Shows text in a message box (information icon) and answers false: a refused choice.
bool Refuse(const char* text);
// True when the project has design combinations of the kind (ETCombination 1 LRFD, 2 ASD); else
// says so in a message box and answers false.
bool HasCombinations(int kind);

// The Members value: "None?!", or the count with "%d: " and the names of the first members
// (at most three, stopping once the text is longer than 20 characters), "..." when names remain.
QString MembersText(const CDesignGroup& g);
// The Design Selection value: the group's design selection as the design reports show it.
QString DesignSelectionText(const CDesignGroup& g);
// The Shape Category value: the category, "Parametric" for a parametric search, else "Varies".
QString ShapeCategoryText(const CParameters& p);
// The category a design searches, chosen in the shape picker among the shapes of the parameters'
// property sets and of a material property set (MatDB::ETMaterialPropSet) of the module; 1 when a
// category was taken.
int ChooseShapeCategory(CParameters& p, int materialSet);
// A design of the selected group by its module ("Design Selection:"); nothing changes here.
int DesignSelectedGroup(CDesignGroup&);
// The group's members, through the members dialog; 1 when they changed.
int EditGroupMembers();

// --- rows over one field of a module's parameters (a pointer to a member of its class)

template <class M>
struct SFieldOf;
template <class C, class V>
struct SFieldOf<V C::*>
{
    using Class = C;
};
template <auto F>
using FieldClass = typename SFieldOf<decltype(F)>::Class;

// A row whose value always shows the first group's: the groups are not compared on it.
inline Row NotCompared(Row row)
{
    row.same = [](const CDesignGroup&, const CDesignGroup&) { return true; };
    return row;
}

// A check over a bool field.
template <auto F>
Row flagField(const char* label, int copyFlag, unsigned help)
{
    using P = FieldClass<F>;
    return Row{.label = label,
               .cell = ctCheck,
               .helpId = help,
               .copyFlag = copyFlag,
               .flag = [](const CDesignGroup& g) { return Params<P>(g).*F; },
               .setFlag =
                   [](CDesignGroup& g, bool on) {
                       if (P* p = ParamsOf<P>(g))
                           p->*F = on;
                   }};
}

// A number field in a unit, within range (urPositive above 0, urNonNegative 0 or more, urAny
// any finite value).
template <auto F, ETUnitRange Range = urPositive>
Row valueField(const char* label, int copyFlag, unsigned help, ETUnit unit)
{
    using P = FieldClass<F>;
    return Row{.label = label,
               .cell = ctText,
               .helpId = help,
               .copyFlag = copyFlag,
               .unit = unit,
               .range = Range,
               .number = [](const CDesignGroup& g) { return Params<P>(g).*F; },
               .setNumber =
                   [](CDesignGroup& g, double v) {
                       P* p = ParamsOf<P>(g);
                       if (!p || (Range == urPositive && v <= 0.0) || (Range == urNonNegative && v < 0.0))
                           return false;
                       p->*F = v;
                       return true;
                   }};
}

// A drop list over the first Count entries of a name table, stored as the 0-based entry.
using NameOf = QString (*)(const CDesignGroup&, int);
template <auto F, int Count>
Row choiceField(const char* label, int copyFlag, unsigned help, NameOf name)
{
    using P = FieldClass<F>;
    return Row{.label = label,
               .cell = ctDropList,
               .helpId = help,
               .copyFlag = copyFlag,
               .choices = [](const CDesignGroup&) { return Count; },
               .choiceName = name,
               .choice = [](const CDesignGroup& g) { return Params<P>(g).*F + 1; },
               .choose =
                   [](CDesignGroup& g, int i) {
                       P* p = ParamsOf<P>(g);
                       if (!p)
                           return false;
                       p->*F = i - 1;
                       return true;
                   }};
}
// The entry names of a name table for choiceField.
#define DESIGN_NAMES(table) [](const CDesignGroup&, int i) { return DesignRows::TableItem(table, i - 1); }

// The specification of a module whose entries 0 and 1 design with ASD and LRFD combinations: an
// entry needs its combinations in the project (else a message box, and nothing changes).
template <class P>
Row asdLrfdSpecification(const char* label, int copyFlag, NameOf name)
{
    return Row{.label = label,
               .cell = ctDropList,
               .helpId = 20903,
               .copyFlag = copyFlag,
               .choices = [](const CDesignGroup&) { return 2; },
               .choiceName = name,
               .choice = [](const CDesignGroup& g) { return Params<P>(g).designCode + 1; },
               .choose =
                   [](CDesignGroup& g, int i) {
                       P* p = ParamsOf<P>(g);
                       if (!p || !HasCombinations(i == 2 ? 1 : 2))
                           return false;
                       p->designCode = i - 1;
                       return true;
                   }};
}

// The design member type, which the parameters carry with their own copy flag.
template <class P>
Row memberType(const char* label, int count)
{
    Row row{.label = label,
            .cell = ctDropList,
            .helpId = 20266,
            .copyFlag = CParameters::flagMemberType,
            .choiceName = DESIGN_NAMES(DesignMemberTypeName),
            .choice = [](const CDesignGroup& g) { return Params<P>(g).designMemberType() + 1; },
            .choose =
                [](CDesignGroup& g, int i) {
                    P* p = ParamsOf<P>(g);
                    if (!p || p->designMemberType() == i - 1)
                        return false;
                    p->designMemberType(i - 1);
                    return true;
                }};
    row.choices = count == 2 ? +[](const CDesignGroup&) { return 2; } : +[](const CDesignGroup&) { return 3; };
    return row;
}

// A member type row that the inspector never shows and that takes nothing.
inline Row hiddenMemberType(const char* label)
{
    return NotCompared(Row{.label = label,
                           .cell = ctDropList,
                           .helpId = 20266,
                           .choices = [](const CDesignGroup&) { return 3; },
                           .choiceName = DESIGN_NAMES(DesignMemberTypeName),
                           .choice = [](const CDesignGroup&) { return 1; },
                           .choose = [](CDesignGroup&, int) { return false; }});
}

// --- overrides: the check and the value of entry K of a module's overrides[] (wood, aluminum),
// carried by the copy flag P::overrideFlag(K) and never compared between groups

template <class P, int K>
Row overrideCheck(const char* label, unsigned help)
{
    return NotCompared(Row{.label = label,
                           .cell = ctCheck,
                           .helpId = help,
                           .copyFlag = P::overrideFlag(K),
                           .flag = [](const CDesignGroup& g) { return Params<P>(g).overrides[K].on; },
                           .setFlag =
                               [](CDesignGroup& g, bool on) {
                                   if (P* p = ParamsOf<P>(g))
                                       p->overrides[K].on = on;
                               }});
}

// A value above 0 in its unit; a factor (limited) within low .. high.
template <class P, int K>
Row overrideValue(const char* label, unsigned help, ETUnit unit, bool limited = false, double low = 0.0,
                  double high = 0.0)
{
    return NotCompared(Row{.label = label,
                           .cell = ctText,
                           .helpId = help,
                           .copyFlag = P::overrideFlag(K),
                           .unit = unit,
                           .range = urPositive,
                           .limited = limited,
                           .minimum = low,
                           .maximum = high,
                           .number = [](const CDesignGroup& g) { return Params<P>(g).overrides[K].value; },
                           .setNumber =
                               [](CDesignGroup& g, double v) {
                                   P* p = ParamsOf<P>(g);
                                   if (!p || v <= 0.0)
                                       return false;
                                   p->overrides[K].value = v;
                                   return true;
                               }});
}

template <class P, int K>
bool OverrideOff(const Rows& r)
{
    return !Params<P>(r.scratch()).overrides[K].on;
}
// Each override's value row (FirstCheck + 2k + 1) shows only while its check is on.
template <class P, int FirstCheck, int... K>
void AddOverrideRules(std::vector<Rule>& hide, std::integer_sequence<int, K...>)
{
    (hide.push_back({.when = &OverrideOff<P, K>, .rows = {FirstCheck + 2 * K + 1}}), ...);
}

// --- whole rows shared by the modules

inline Row section(const char* label)
{
    return Row{.label = label, .cell = ctSection};
}

inline Row groupName(const char* label)
{
    return Row{.label = label,
               .cell = ctText,
               .helpId = 20281,
               .copyFlag = 1,
               .oneObjectOnly = true,
               .text = [](const CDesignGroup& g) { return g.name(); },
               .setText =
                   [](CDesignGroup& g, const QString& text, QString&) {
                       if (text.isEmpty() || text == g.name())
                           return false;
                       g.name(text);
                       return true;
                   }};
}

inline Row overstrength(const char* label)
{
    return Row{.label = label,
               .cell = ctCheck,
               .helpId = 20267,
               .copyFlag = CDesignGroup::flagOverstrength,
               .flag = [](const CDesignGroup& g) { return g.useSeismicOverstrength(); },
               .setFlag = [](CDesignGroup& g, bool on) { g.useSeismicOverstrength(on); }};
}

inline Row disableChecks(const char* label)
{
    return Row{.label = label,
               .cell = ctCheck,
               .helpId = 20302,
               .copyFlag = 2,
               .flag = [](const CDesignGroup& g) { return g.disabled(); },
               .setFlag = [](CDesignGroup& g, bool on) { g.disable(on); }};
}

inline Row members(const char* label)
{
    return Row{.label = label,
               .cell = ctReadOnly,
               .helpId = 20277,
               .oneObjectOnly = true,
               .text = &MembersText,
               .same = [](const CDesignGroup&, const CDesignGroup&) { return true; }};
}

// MaterialSet: the module's MatDB::ETMaterialPropSet (5 steel) for the shape picker.
template <class P, int MaterialSet = 5>
Row shapeCategory(const char* label)
{
    return Row{.label = label,
               .cell = ctEllipsis,
               .helpId = 20891,
               .copyFlag = CParameters::flagShapeCategory,
               .text = [](const CDesignGroup& g) { return ShapeCategoryText(Params<P>(g)); },
               .same =
                   [](const CDesignGroup& a, const CDesignGroup& b) {
                       return Params<P>(a).designAsCategory() == Params<P>(b).designAsCategory();
                   },
               .press =
                   [](CDesignGroup& g) {
                       P* p = ParamsOf<P>(g);
                       return p ? ChooseShapeCategory(*p, MaterialSet) : 2;
                   }};
}

inline Row designSelection(const char* label)
{
    return Row{.label = label,
               .cell = ctEllipsis,
               .helpId = 20270,
               .oneObjectOnly = true,
               .text = &DesignSelectionText,
               .same = [](const CDesignGroup&, const CDesignGroup&) { return true; },
               .press = &DesignSelectedGroup};
}

// --- bracing of a location (ETBraceLocation)

template <class P, int Loc>
Row braceType(const char* label, unsigned help)
{
    return Row{.label = label,
               .cell = ctDropList,
               .helpId = help,
               .copyFlag = CParameters::flagBracing,
               .choices = [](const CDesignGroup&) { return int(ebtCount); },
               .choiceName = [](const CDesignGroup&, int i) { return TableItem(BraceTypeNames, i - 1); },
               .choice = [](const CDesignGroup& g) { return Params<P>(g).bracing(Loc).braceType() + 1; },
               .choose =
                   [](CDesignGroup& g, int i) {
                       P* p = ParamsOf<P>(g);
                       if (!p || p->bracing(Loc).braceType() == i - 1)
                           return false;
                       p->setBraceType(Loc, i - 1);
                       return true;
                   }};
}

template <class P, int Loc>
Row braceLength(const char* label, unsigned help)
{
    return Row{.label = label,
               .cell = ctText,
               .helpId = help,
               .copyFlag = CParameters::flagBracing,
               .unit = unLength,
               .range = urNonNegative,
               .number = [](const CDesignGroup& g) { return Params<P>(g).bracing(Loc).lu(); },
               .setNumber =
                   [](CDesignGroup& g, double v) {
                       P* p = ParamsOf<P>(g);
                       if (!p)
                           return false;
                       p->specifyLu(Loc, v);
                       return true;
                   },
               // Compared only where the scratch's bracing uses the length.
               .same =
                   [](const CDesignGroup& a, const CDesignGroup& b) {
                       const CBracing& x = Params<P>(a).bracing(Loc);
                       return x.braceType() != ebtLength || equal(x.lu(), Params<P>(b).bracing(Loc).lu());
                   }};
}

template <class P, int Loc>
Row braceFractions(const char* label, unsigned help)
{
    return Row{.label = label,
               .cell = ctText,
               .helpId = help,
               .copyFlag = CParameters::flagBracing,
               .text = [](const CDesignGroup& g) { return FormatDoubleList(Params<P>(g).bracing(Loc).getFractions()); },
               .setText =
                   [](CDesignGroup& g, const QString& text, QString&) {
                       P* p = ParamsOf<P>(g);
                       std::vector<double> values;
                       ParseDoubleList(values, text);
                       if (!p || values.empty())
                           return false;
                       p->setFractions(Loc, values);
                       return true;
                   },
               // Compared only where the scratch's bracing uses the fractions.
               .same =
                   [](const CDesignGroup& a, const CDesignGroup& b) {
                       const CBracing& x = Params<P>(a).bracing(Loc);
                       if (x.braceType() != ebtFractions)
                           return true;
                       const std::vector<double>& u = x.getFractions();
                       const std::vector<double>& v = Params<P>(b).bracing(Loc).getFractions();
                       if (u.size() != v.size())
                           return false;
                       for (std::size_t i = 0; i < u.size(); ++i)
                           if (!equal(u[i], v[i]))
                               return false;
                       return true;
                   }};
}

// The length row under a brace-type row shows for type 1 only, the fractions row for type 2
// only; both hide while the types vary. typeRow is the brace-type row.
template <class P, int Loc>
bool HidesLength(const Rows& r, int typeRow)
{
    return !r.isSame(typeRow) || Params<P>(r.scratch()).bracing(Loc).braceType() != ebtLength;
}
template <class P, int Loc>
bool HidesFractions(const Rows& r, int typeRow)
{
    return !r.isSame(typeRow) || Params<P>(r.scratch()).bracing(Loc).braceType() != ebtFractions;
}

// --- deflections of an axis (false strong, true weak)

template <class P, bool Weak>
Row deflectionType(const char* label, unsigned help)
{
    return Row{.label = label,
               .cell = ctDropList,
               .helpId = help,
               .copyFlag = CParameters::flagDeflections,
               .choices = [](const CDesignGroup&) { return int(edtCount); },
               .choiceName = [](const CDesignGroup&, int i) { return TableItem(DeflectionTypeName, i - 1); },
               .choice = [](const CDesignGroup& g) { return Params<P>(g).deflectionType(Weak) + 1; },
               .choose =
                   [](CDesignGroup& g, int i) {
                       P* p = ParamsOf<P>(g);
                       if (!p || p->deflectionType(Weak) == i - 1)
                           return false;
                       p->deflectionType(Weak, i - 1);
                       return true;
                   }};
}

// A limit: a span ratio (a plain number above 0) on a ratio axis, else a deflection (a small
// length, 0 or more). A value equal to the current one is refused.
template <class P, bool Weak, int CaseType>
Row deflectionLimit(const char* label, unsigned help)
{
    return Row{
        .label = label,
        .cell = ctText,
        .helpId = help,
        .copyFlag = CParameters::flagDeflections,
        .unitOf = [](const CDesignGroup& g) { return Params<P>(g).isRatioDeflection(Weak) ? unNumber : unSmallLength; },
        .range = urNonNegative,
        .number = [](const CDesignGroup& g) { return Params<P>(g).deflectionLimit(Weak, CaseType); },
        .setNumber =
            [](CDesignGroup& g, double v) {
                P* p = ParamsOf<P>(g);
                if (!p || (p->isRatioDeflection(Weak) && v <= 0.0) || equal(v, p->deflectionLimit(Weak, CaseType)))
                    return false;
                p->setDeflectionLimit(Weak, CaseType, v);
                return true;
            },
        // The limits count only while the scratch's axis has a deflection type.
        .same =
            [](const CDesignGroup& a, const CDesignGroup& b) {
                const P& x = Params<P>(a);
                return x.deflectionType(Weak) == edtNone
                    || equal(x.deflectionLimit(Weak, CaseType), Params<P>(b).deflectionLimit(Weak, CaseType));
            }};
}

// The four limits under a deflection-type row show while the types agree and are not "none".
template <class P, bool Weak>
bool HidesDeflectionLimits(const Rows& r, int typeRow)
{
    return !r.isSame(typeRow) || Params<P>(r.scratch()).deflectionType(Weak) == edtNone;
}

// --- effective length of an axis

template <class P, bool Weak>
Row manualK(const char* label, unsigned help)
{
    return Row{.label = label,
               .cell = ctCheck,
               .helpId = help,
               .copyFlag = CParameters::flagK,
               .flag = [](const CDesignGroup& g) { return Params<P>(g).overrideK(Weak); },
               .setFlag =
                   [](CDesignGroup& g, bool on) {
                       if (P* p = ParamsOf<P>(g))
                           p->overrideK(Weak, on);
                   }};
}

template <class P, bool Weak>
Row sidesway(const char* label, unsigned help)
{
    return Row{.label = label,
               .cell = ctCheck,
               .helpId = help,
               .copyFlag = CParameters::flagSidesway,
               .flag = [](const CDesignGroup& g) { return Params<P>(g).sidesway(Weak); },
               .setFlag =
                   [](CDesignGroup& g, bool on) {
                       if (P* p = ParamsOf<P>(g))
                           p->sidesway(Weak, on);
                   }};
}

// K, compared only while the scratch's manual-K check of the axis is on.
template <class P, bool Weak>
Row kFactor(const char* label, unsigned help)
{
    return Row{.label = label,
               .cell = ctText,
               .helpId = help,
               .copyFlag = CParameters::flagK,
               .unit = unNumber,
               .range = urPositive,
               .number = [](const CDesignGroup& g) { return Params<P>(g).K(Weak); },
               .setNumber =
                   [](CDesignGroup& g, double v) {
                       P* p = ParamsOf<P>(g);
                       if (!p || v <= 0.0)
                           return false;
                       p->setK(Weak, v);
                       return true;
                   },
               .same =
                   [](const CDesignGroup& a, const CDesignGroup& b) {
                       return !Params<P>(a).overrideK(Weak) || Params<P>(a).K(Weak) == Params<P>(b).K(Weak);
                   }};
}

// --- search limits (ETConstraint: ecDepth or ecWidth)

// The check. Turning it on where the scratch has no limit sets one from the stored minimum (0
// when below 0) to the stored maximum (100 when below 0); any other click removes the limit.
template <class P, int C>
Row limitCheck(const char* label, unsigned help)
{
    return Row{.label = label,
               .cell = ctCheck,
               .helpId = help,
               .copyFlag = C == ecDepth ? CParameters::flagDepthLimits : CParameters::flagWidthLimits,
               .flag = [](const CDesignGroup& g) { return Params<P>(g).isConstrained(C); },
               .setFlag =
                   [](CDesignGroup& g, bool on) {
                       P* p = ParamsOf<P>(g);
                       if (!p)
                           return;
                       if (on && !p->isConstrained(C)) {
                           const double low = p->minimum(C) < 0.0 ? 0.0 : p->minimum(C);
                           const double high = p->maximum(C) < 0.0 ? 100.0 : p->maximum(C);
                           p->constrain(C, low, high);
                       } else if (p->isConstrained(C)) {
                           p->unconstrain(C);
                       }
                   }};
}

// Minimum (Max false) or maximum (Max true), compared only while the scratch has the limit.
template <class P, int C, bool Max>
Row limitValue(const char* label, unsigned help)
{
    return Row{.label = label,
               .cell = ctText,
               .helpId = help,
               .copyFlag = C == ecDepth ? CParameters::flagDepthLimits : CParameters::flagWidthLimits,
               .unit = unSmallLength,
               .range = Max ? urPositive : urNonNegative,
               .number = [](const CDesignGroup& g) { return Max ? Params<P>(g).maximum(C) : Params<P>(g).minimum(C); },
               .setNumber =
                   [](CDesignGroup& g, double v) {
                       P* p = ParamsOf<P>(g);
                       if (!p)
                           return false;
                       if (Max)
                           p->maximum(C, v);
                       else
                           p->minimum(C, v);
                       return true;
                   },
               .same =
                   [](const CDesignGroup& a, const CDesignGroup& b) {
                       const P& x = Params<P>(a);
                       const P& y = Params<P>(b);
                       return !x.isConstrained(C)
                           || (Max ? equal(x.maximum(C), y.maximum(C)) : equal(x.minimum(C), y.minimum(C)));
                   }};
}

// The increment of the search, compared only while the scratch's increment is not 0.
template <class P, int C>
Row limitIncrement(const char* label, unsigned help)
{
    return Row{.label = label,
               .cell = ctText,
               .helpId = help,
               .copyFlag = CParameters::flagIncrements,
               .unit = unSmallLength,
               .range = urNonNegative,
               .number = [](const CDesignGroup& g) { return Params<P>(g).increment(C); },
               .setNumber =
                   [](CDesignGroup& g, double v) {
                       P* p = ParamsOf<P>(g);
                       if (!p)
                           return false;
                       p->setIncrement(C, v);
                       return true;
                   },
               .same =
                   [](const CDesignGroup& a, const CDesignGroup& b) {
                       return Params<P>(a).increment(C) == 0.0
                           || equal(Params<P>(a).increment(C), Params<P>(b).increment(C));
                   }};
}

// The rows under a limit check show while the checks agree and the scratch has the limit.
template <class P, int C>
bool HidesLimitValues(const Rows& r, int checkRow)
{
    return !r.isSame(checkRow) || !Params<P>(r.scratch()).isConstrained(C);
}

// --- the shared blocks, appended to a class's table in row order

// The labels and help ids of the three rows of each bracing location (top, bottom, strong).
struct SBracingText
{
    const char* type;
    unsigned typeHelp;
    const char* length;
    unsigned lengthHelp;
    const char* fractions;
    unsigned fractionsHelp;
};
// The labels and help of the bracing rows of every module.
inline constexpr SBracingText StandardBracing[eblCount] = {
    {"   Lateral Top(+y):", 21035, "      Length:", 21037, "      Fractions:", 21036},
    {"   Lateral Bottom(-y):", 20097, "      Length:", 20099, "      Fractions:", 20098},
    {"   Strong (z):", 20988, "      Length:", 20990, "      Fractions:", 20989},
};
// The nine bracing rows: brace type, length and fractions of locations 0, 1, 2.
template <class P>
void AddBracing(std::vector<Row>& rows, const SBracingText (&text)[eblCount])
{
    const auto add = [&]<int Loc>() {
        const SBracingText& t = text[Loc];
        rows.push_back(braceType<P, Loc>(t.type, t.typeHelp));
        rows.push_back(braceLength<P, Loc>(t.length, t.lengthHelp));
        rows.push_back(braceFractions<P, Loc>(t.fractions, t.fractionsHelp));
    };
    add.template operator()<eblTop>();
    add.template operator()<eblBottom>();
    add.template operator()<eblStrong>();
}
// The length and fractions rows of each location show by its brace type; Base is the row just
// above the first brace-type row (BraceRowBase(0) or WoodBraceRowBase(0)).
template <class P, int Base>
void AddBracingRules(std::vector<Rule>& hide)
{
    const auto add = [&]<int Loc>() {
        constexpr int type = Base + 3 * Loc + 1;
        hide.push_back({.when = [](const Rows& r) { return HidesLength<P, Loc>(r, type); }, .rows = {type + 1}});
        hide.push_back({.when = [](const Rows& r) { return HidesFractions<P, Loc>(r, type); }, .rows = {type + 2}});
    };
    add.template operator()<eblTop>();
    add.template operator()<eblBottom>();
    add.template operator()<eblStrong>();
}

// The ten deflection rows: the type and the limits of the four case types, strong axis first.
template <class P>
void AddDeflections(std::vector<Row>& rows)
{
    rows.push_back(deflectionType<P, false>("   Strong (dy)", 20254));
    rows.push_back(deflectionLimit<P, false, 0>("      'L only':", 20250));
    rows.push_back(deflectionLimit<P, false, 1>("      'W or S only':", 20251));
    rows.push_back(deflectionLimit<P, false, 2>("      'D + L':", 20252));
    rows.push_back(deflectionLimit<P, false, 3>("      Other:", 20253));
    rows.push_back(deflectionType<P, true>("   Weak (dz)", 20259));
    rows.push_back(deflectionLimit<P, true, 0>("      'L only':", 20255));
    rows.push_back(deflectionLimit<P, true, 1>("      'W or S only':", 20256));
    rows.push_back(deflectionLimit<P, true, 2>("      'D + L':", 20257));
    rows.push_back(deflectionLimit<P, true, 3>("      Other:", 20258));
}
// The limits of each axis show while its type is set; StrongType is the first row of the block.
template <class P, int StrongType>
void AddDeflectionRules(std::vector<Rule>& hide)
{
    hide.push_back({.when = [](const Rows& r) { return HidesDeflectionLimits<P, false>(r, StrongType); },
                    .rows = {{StrongType + 1, StrongType + 4}}});
    hide.push_back({.when = [](const Rows& r) { return HidesDeflectionLimits<P, true>(r, StrongType + 5); },
                    .rows = {{StrongType + 6, StrongType + 9}}});
}

// The six effective-length rows: manual K, sidesway and K of the strong axis, then of the weak.
template <class P>
void AddEffectiveLengths(std::vector<Row>& rows, const char* sideswayZ = "   Is z Sidesway?",
                         const char* sideswayY = "   Is y Sidesway?")
{
    rows.push_back(manualK<P, false>("   Manual Kz?", 20693));
    rows.push_back(sidesway<P, false>(sideswayZ, 20895));
    rows.push_back(kFactor<P, false>("      Strong Kz:", 20448));
    rows.push_back(manualK<P, true>("   Manual Ky?", 20694));
    rows.push_back(sidesway<P, true>(sideswayY, 20895));
    rows.push_back(kFactor<P, true>("      Weak Ky:", 20449));
}
template <class P, bool Weak>
bool HidesK(const Rows& r, int manualRow)
{
    return !r.isSame(manualRow) || !Params<P>(r.scratch()).overrideK(Weak);
}
template <class P, bool Weak>
bool ManualK(const Rows& r)
{
    return Params<P>(r.scratch()).overrideK(Weak);
}
// A K shows while its manual check is on for all groups; a manual K replaces the sidesway choice.
// ManualKz is the first of the six rows.
template <class P, int ManualKz>
void AddEffectiveLengthRules(std::vector<Rule>& hide)
{
    hide.push_back({.when = [](const Rows& r) { return HidesK<P, false>(r, ManualKz); }, .rows = {ManualKz + 2}});
    hide.push_back({.when = [](const Rows& r) { return HidesK<P, true>(r, ManualKz + 3); }, .rows = {ManualKz + 5}});
    hide.push_back({.when = &ManualK<P, false>, .rows = {ManualKz + 1}});
    hide.push_back({.when = &ManualK<P, true>, .rows = {ManualKz + 4}});
}

// The eight rows of the search limits: the depth's check, minimum, increment and maximum, then the
// width's.
template <class P>
void AddSearchLimits(std::vector<Row>& rows)
{
    rows.push_back(limitCheck<P, ecDepth>("   Limit Depth?", 20453));
    rows.push_back(limitValue<P, ecDepth, false>("      Minimum:", 20588));
    rows.push_back(limitIncrement<P, ecDepth>("      Increment:", 20271));
    rows.push_back(limitValue<P, ecDepth, true>("      Maximum:", 20484));
    rows.push_back(limitCheck<P, ecWidth>("   Limit Width?", 20454));
    rows.push_back(limitValue<P, ecWidth, false>("      Minimum:", 20589));
    rows.push_back(limitIncrement<P, ecWidth>("      Increment:", 20271));
    rows.push_back(limitValue<P, ecWidth, true>("      Maximum:", 20485));
}
template <class P>
bool FixedSizes(const Rows& r)
{
    return !Params<P>(r.scratch()).searchParametricShapes();
}
// A limit's values show while it is on for all groups; the increments only for a search of
// parametric shapes. LimitDepth is the first of the eight rows.
template <class P, int LimitDepth>
void AddSearchLimitRules(std::vector<Rule>& hide)
{
    hide.push_back({.when = [](const Rows& r) { return HidesLimitValues<P, ecDepth>(r, LimitDepth); },
                    .rows = {{LimitDepth + 1, LimitDepth + 3}}});
    hide.push_back({.when = [](const Rows& r) { return HidesLimitValues<P, ecWidth>(r, LimitDepth + 4); },
                    .rows = {{LimitDepth + 5, LimitDepth + 7}}});
    hide.push_back({.when = &FixedSizes<P>, .rows = {LimitDepth + 2, LimitDepth + 6}});
}

// --- shared rules

// Several groups: the group's own rows (name, members, design selection) hide.
inline bool Several(const Rows& r)
{
    return r.count() > 1;
}
// One group: its design selection shows only while the design cases have results.
bool HidesDesignSelection(const Rows& r);
// No group of the class loaded yet.
template <class P>
bool Unloaded(const Rows& r)
{
    return ParamsOf<P>(r.scratch()) == nullptr;
}
// The scratch's section is as deep as wide: it has no width to limit.
bool SquareSection(const Rows& r);
inline bool Always(const Rows&)
{
    return true;
}

// The table of a design-group inspector class, built once from its rows and rules.
template <std::vector<Row> (*MakeRows)(), std::vector<Rule> (*MakeRules)(), const char* Count = CountName>
const TInspectorTable<CDesignGroup>& Table()
{
    static const std::vector<Row> rows = MakeRows();
    static const std::vector<Rule> hide = MakeRules();
    static const TInspectorTable<CDesignGroup> table = {
        .rows = rows,
        .hide = hide,
        .countName = Count,
        .groupLabel = GroupLabel,
    };
    return table;
}

// --- Load and Apply

// Whether a group's parameters are of the class.
template <class P>
bool IsOfClass(const CDesignGroup* g)
{
    return g && ParamsOf<P>(*g) != nullptr;
}
// The selected groups in manager order whose parameters are of the class P.
using ClassTest = bool (*)(const CDesignGroup*);
void LoadGroups(Rows& rows, ClassTest ofClass);
// Apply: the copy flags of the edited rows, then every selected group of the class takes the
// scratch's flagged field groups, as one undo step; nothing without a flag. Answers the last
// modify's result (false when none ran).
bool ApplyGroups(Rows& rows, ClassTest ofClass, const std::function<void()>& moreFlags = {});

// The scratch's flagged field groups go to every target through the controller, as one undo step
// under label when there are several, taken back whole when one is refused (its reason shown in
// the help pane). Nothing without a flag: the controller would replace each target by the
// scratch whole. Answers the last modify's result (false when none ran).
//
// moreFlags, when given, marks further field groups once the rows' flags are set (an edit that
// changes more than its row).
template <class T>
bool ApplyScratch(TInspectorRows<T>& rows, const std::vector<T*>& targets, const char* label,
                  const std::function<void()>& moreFlags = {})
{
    if (rows.count() == 0 || targets.empty())
        return false;
    rows.markCopyFlags();
    if (moreFlags)
        moreFlags();
    if (CData::countSetFlags() == 0)
        return false;
    CGroupChange change(QString::fromLatin1(label), targets.size() > 1, cgAllOrNothing);
    bool result = false;
    for (T* target : targets) {
        QString reason;
        result = DialogController().modify(target, rows.scratch(), &reason);
        if (!result) {
            if (!reason.isEmpty())
                BVHelpPane.showTempTip(reason, true);
            return false;
        }
    }
    change.done();
    return result;
}

} // namespace DesignRows

// The common slots of a design-group inspector whose row engine is m_rows: those the engine
// answers, and the family's answers while no group of the class is loaded ("!Error!" values,
// drop current 1, check state 0, nothing taken).
//
// The class names its members row rowMembers: a button press reported on it (the row itself is
// read-only) runs the members dialog of the one selected group.
#define DESIGN_GROUP_INSPECTOR_SLOTS(P)                                                                                \
    DESIGN_GROUP_INSPECTOR_QUERIES(P)                                                                                  \
    int EllipsisPressed(int row) override                                                                              \
    {                                                                                                                  \
        if (row == rowMembers && m_rows.IsRowShown(row) && m_rows.count() == 1)                                        \
            return DesignRows::EditGroupMembers();                                                                     \
        return m_rows.EllipsisPressed(row);                                                                            \
    }                                                                                                                  \
    bool Apply() override                                                                                              \
    {                                                                                                                  \
        return DesignRows::ApplyGroups(m_rows, &DesignRows::IsOfClass<P>);                                             \
    }

// The slots above but EllipsisPressed and Apply, for a class that answers those in its own way.
#define DESIGN_GROUP_INSPECTOR_QUERIES(P)                                                                              \
    void UpdateShownRows() override                                                                                    \
    {                                                                                                                  \
        m_rows.UpdateShownRows();                                                                                      \
    }                                                                                                                  \
    bool SetText(int row, const QString& text, QString& error) override                                                \
    {                                                                                                                  \
        return m_rows.SetText(row, text, error);                                                                       \
    }                                                                                                                  \
    bool SelectDropItem(int row, int index) override                                                                   \
    {                                                                                                                  \
        return m_rows.SelectDropItem(row, index);                                                                      \
    }                                                                                                                  \
    bool SetCheck(int row, int state) override                                                                         \
    {                                                                                                                  \
        return m_rows.SetCheck(row, state);                                                                            \
    }                                                                                                                  \
    int Count() override                                                                                               \
    {                                                                                                                  \
        return m_rows.count();                                                                                         \
    }                                                                                                                  \
    int RowCount(bool shownOnly) override                                                                              \
    {                                                                                                                  \
        return m_rows.RowCount(shownOnly);                                                                             \
    }                                                                                                                  \
    bool IsRowShown(int row) override                                                                                  \
    {                                                                                                                  \
        return m_rows.IsRowShown(row);                                                                                 \
    }                                                                                                                  \
    ETCellType CellType(int row) override                                                                              \
    {                                                                                                                  \
        return m_rows.CellType(row);                                                                                   \
    }                                                                                                                  \
    QString RowLabel(int row) override                                                                                 \
    {                                                                                                                  \
        return m_rows.RowLabel(row);                                                                                   \
    }                                                                                                                  \
    QString RowValue(int row) override                                                                                 \
    {                                                                                                                  \
        return loaded() ? m_rows.RowValue(row) : QString::fromLatin1(ERROR_TEXT);                                      \
    }                                                                                                                  \
    int DropCount(int row) override                                                                                    \
    {                                                                                                                  \
        return m_rows.DropCount(row);                                                                                  \
    }                                                                                                                  \
    QString DropItem(int row, int index) override                                                                      \
    {                                                                                                                  \
        return m_rows.DropItem(row, index);                                                                            \
    }                                                                                                                  \
    int DropCurrent(int row) override                                                                                  \
    {                                                                                                                  \
        return loaded() ? m_rows.DropCurrent(row) : 1;                                                                 \
    }                                                                                                                  \
    unsigned HelpId(int row) override                                                                                  \
    {                                                                                                                  \
        return m_rows.HelpId(row);                                                                                     \
    }                                                                                                                  \
    int RowUnit(int row) override                                                                                      \
    {                                                                                                                  \
        return m_rows.RowUnit(row);                                                                                    \
    }                                                                                                                  \
    void Load() override                                                                                               \
    {                                                                                                                  \
        DesignRows::LoadGroups(m_rows, &DesignRows::IsOfClass<P>);                                                     \
    }                                                                                                                  \
    bool loaded() const                                                                                                \
    {                                                                                                                  \
        return DesignRows::ParamsOf<P>(m_rows.scratch()) != nullptr;                                                   \
    }
