/*
 * Turns the tokens of one script command into a stored check, then runs that check against the
 * open project. Every Parse goes through ParseCommon, which fills the object, case, direction and
 * expected value or variable name, and the derived classes add their own tokens. Execute then
 * finds the object and its result, uses the direction index to choose which quantity to read, and
 * hands the number to CheckValue. Execute relies on what Parse stored, so it must follow a
 * successful Parse. In both steps an empty string means success and other text is the failure to
 * log. The tolerances and script variables are shared between commands.
 */
#include "results/ValidationChecks.h"

#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/Direction.h"
#include "QMTData/Element.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"

#include <cmath>
#include <cstdlib>

// The position of a word is its meaning: Execute and nodeValue choose the quantity by index range.
// 0 is the design unity value, 1 to 6 displacements, 7 to 12 forces and moments, 13 to 17 member
// stresses, and 18 to 45 plate results. Inserting or moving a word shifts these ranges and breaks
// the arithmetic there. A word that contains another must also come after it, because ParseCommon
// searches from the end.
const char* const gValidationDirections[46] = {
    "unity", "dx",   "dy",    "dz",   "rx",    "ry",    "rz",     "fx",     "fy",    "fz",    "mx",   "my",
    "mz",    "fa",   "fbyp",  "fbym", "fbzp",  "fbzm",  "pdz",    "plmx",   "plmy",  "plmxy", "plvx", "plvy",
    "plsx",  "plsy", "pltxy", "plsz", "pltyz", "pltzx", "plsmax", "plsmin", "ptmax", "pgmx",  "pgmy", "pgmxy",
    "pgmz",  "pgvx", "pgvy",  "pgvz", "pgsx",  "pgsy",  "pgtxy",  "pgsz",   "pgtyz", "pgtzx"};
// The member code tests these positions directly: 0 reads the first location, 1 the last, and 2
// and 3 ask for an extreme with sign -1 or +1.
const char* const gMemberOffsets[4] = {"start", "end", "min", "max"};
// Position 0 is the centre and positions 1 to 4 are the corners; the plate code subtracts 1 to get
// the corner's location index.
const char* const gPlateLocations[5] = {"centroid", "node1", "node2", "node3", "node4"};
// The position is passed on unchanged as the plane argument of the stress calls, so the order must
// match what they expect.
const char* const gPlatePlanes[3] = {"mid", "top", "bot"};

namespace {

// Prints six significant digits, so 1234567 shows as 1.23457e+06. Two values that differ beyond
// that can look alike in a message although the comparison uses them in full.
QString number(double value)
{
    return QString::asprintf("%lg", value);
}

// The index of word (lower-cased) in a table, by exact match; -1 when it is none of them.
template <size_t N>
int tableIndex(const char* const (&table)[N], const QString& word)
{
    // Only the script's word is lower-cased, so the table entries must be lower case themselves to
    // be found.
    const QString w = word.toLower();
    for (size_t i = 0; i < N; ++i)
        if (w == QLatin1String(table[i]))
            return int(i);
    return -1;
}

QString checksNotAvailable(const QString& description)
{
    // The description comes from Describe, which has already escaped the names in it, so it is
    // inserted as it is.
    return QStringLiteral("Failed: '%1', checks are not available?!").arg(description);
}

// A design group or mesh whose unity checks are valid: their values and intermediate values are
// kept by the design module that checked it, and none is installed to give them.
QString unityValuesNeedTheDesignModule(const QString& description, const QString& owner)
{
    // The owner is a raw name and is escaped here, unlike the description; callers must not escape
    // it first. Passing both to one arg call keeps a percent sign in either text from being taken
    // as a placeholder.
    return QStringLiteral("Failed: '%1', the unity values of '%2' are kept by its design module, which is not "
                          "installed.")
        .arg(description, EscapeForLog(owner));
}

// A plate that meshing made for an area, named as the analysis names it: the area's name, a dot
// and the plate's number in the area's mesh (from 1). Gives the area and the number, or null.
const CArea* meshedPlateArea(const QString& name, int& number)
{
    // The last dot separates the number, so an area name may contain dots itself: "Wall.A.12"
    // gives area "Wall.A" and plate 12. A name with no dot, or with nothing before it, cannot name
    // a meshed plate.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return nullptr;
    bool ok = false;
    // The number is written even when the function later returns null, so a caller may use it only
    // together with a non-null area.
    number = name.mid(dot + 1).toInt(&ok);
    const CArea* area = ok && number >= 1 ? theModel.areaByName(name.left(dot)) : nullptr;
    if (!area || !area->generatesPlates())
        return nullptr;
    CAreaMesh mesh;
    QString error;
    // The number is checked against the area's current mesh, so plate 13 of a 12-plate mesh counts
    // as a plate that does not exist. The error text of a failed mesh is dropped and the caller
    // reports the plate as missing.
    if (!theAreaManager.currentMesh(*area, mesh, error) || number > int(mesh.plates.size()))
        return nullptr;
    return area;
}

// The meshed plate `number` of the area among the model's meshed plates; null when there is none.
const CPlanar* meshedPlate(const CArea& area, int number)
{
    // The lock is held for the whole search. A match ends the loop through its condition rather
    // than by a return, so the unlock below runs whether or not a plate was found.
    theModel.meshed_lockData();
    const CPlanar* found = nullptr;
    // The counter k advances only for plates owned by this area, because the test before it stops
    // the evaluation for others. With owners A, B, A, A, plate 2 of A is the third entry. This
    // relies on the model listing an area's plates in the order of their numbers.
    for (int i = 0, k = 0; i < theModel.meshed_planars() && !found; ++i)
        if (const CPlanar* p = theModel.meshed_planar(i); p && p->owner() == area.id() && ++k == number)
            found = p;
    theModel.meshed_unlockData();
    return found;
}

} // namespace

// ---------------------------------------------------------------------------------------------

QString CValidateBase::directionWord() const
{
    // Index 0 gives "unity"; the initial -1 gives an empty word, which lets Describe be called
    // before a direction has been parsed.
    return m_direction >= 0 && m_direction < 46 ? QString::fromLatin1(gValidationDirections[m_direction]) : QString();
}

// Fills the shared fields from tokens laid out as command, object, case, direction and so on, with
// the value or variable name last. It stops at the first error, and fields stored before that keep
// their new values. Without wantDirection the direction is left untouched, so the short member and
// plate forms set it themselves afterwards.
QString CValidateBase::ParseCommon(int id, const CStringArrayEx& tokens, int items, bool wantDirection, bool noValue)
{
    // This test comes first because the lines below index tokens up to items - 1.
    if (tokens.size() != items)
        return QStringLiteral("%1 incorrect format, expecting %2 items")
            .arg(QLatin1String(gValidationCommandWords[id]))
            .arg(items);
    m_object = items > 1 ? tokens[1] : QString();
    m_case = items > 2 ? tokens[2] : QString();
    if (wantDirection) {
        // The word needs only to contain a table entry, and the search runs backwards so that the
        // longer word wins: "plmxy" matches 21 before "plmx" at 19 or "mx" at 10 is tried. Index 0
        // is left out, so "unity" is refused as a direction here; only the short command forms
        // select it.
        const QString word = tokens.size() > 3 ? tokens[3].toLower() : QString();
        m_direction = -1;
        for (int i = 45; i >= 1; --i)
            if (word.contains(QLatin1String(gValidationDirections[i]))) {
                m_direction = i;
                break;
            }
        if (m_direction < 0)
            return QStringLiteral("Unrecognized direction '%1'")
                .arg(EscapeForLog(tokens.size() > 3 ? tokens[3] : QString()));
        // True for fx to mz only, that is for the indexes 7 to 12; the plate force words do not
        // set it.
        m_force = m_direction >= 7 && m_direction <= 12;
    }
    // EQNODE has no value to read: its last token here is the direction, which must not be parsed
    // as a number.
    if (noValue)
        return QString();
    const QString& last = tokens[items - 1];
    if (last.isEmpty())
        return QStringLiteral("Missing expected value or variable name");
    // A get command stores the name and leaves the expected value at 0. Refusing a leading digit,
    // plus sign or dot keeps such names apart from numbers.
    if (m_get) {
        if (QStringLiteral("+0123456789.").contains(last.front()))
            return QStringLiteral("Get variable name must not start with a number symbol");
        m_variable = last;
        return QString();
    }
    // The expected value must be a number as a whole ("1e-3" and "2.5E2" are).
    static const QString banned = QStringLiteral("abcdfghijklmnopqrstuvwxyz!@#$%^&*()__={}|[]/?,<>;:'");
    const QString lower = last.toLower();
    bool ok = true;
    for (const QChar c : lower)
        if (banned.contains(c))
            ok = false;
    if (ok)
        lower.toDouble(&ok);
    if (!ok)
        return QStringLiteral("Expected value must be a valid number");
    m_expected = std::atof(last.toLatin1().constData());
    return QString();
}

CResultCase* CValidateBase::FindResultCase() const
{
    // Cases are numbered from 1. The comparison respects letter case, and if two cases share a
    // name the first one is used.
    const int n = theProject.resultCases(true);
    for (int i = 1; i <= n; ++i)
        if (CResultCase* rc = theProject.resultCase(i, true); rc && rc->name() == m_case)
            return rc;
    return nullptr;
}

// The last step of the checks that reach a number. A get command stores it and passes without
// comparing; a val command returns an empty string within tolerance, else the text for the log. An
// error exactly equal to the tolerance passes.
QString CValidateBase::CheckValue(double actual)
{
    if (m_get) {
        AddValidationVariable(m_variable, actual);
        return QString();
    }
    // Both texts go in through one arg call, so a percent sign in an object or case name inside
    // the description is not replaced by the actual value.
    QString text = QStringLiteral("<span class='orange'>Failed:</span> %1: Actual=%2").arg(Describe(), number(actual));
    // A value that is not a number is never right.
    if (std::isnan(actual)) {
        // This case must be handled before the tolerance tests: comparisons with NaN are false, so
        // the negated tests below would let it pass.
        text.replace(QLatin1String("'orange'"), QLatin1String("'red'"));
        return text + QStringLiteral("  (not a number)");
    }
    const double d = std::fabs(actual - m_expected);
    if (std::fabs(m_expected) >= 1.0) {
        // The tolerance is a fraction here, although the message shows percent. With an expected
        // -200, an actual -206 and a tolerance of 0.01, d is 6 and r is 0.03: the check fails with
        // "3.0 % error" and stays orange, since red starts above 0.05.
        const double r = d / std::fabs(m_expected);
        if (!(r > gPercentTolerance))
            return QString();
        text += QString::asprintf("  (%.1lf %% error)", r * 100.0);
        if (r > 5.0 * gPercentTolerance)
            text.replace(QLatin1String("'orange'"), QLatin1String("'red'"));
        return text;
    }
    // Below 1 in magnitude, zero included, the plain difference counts, which avoids dividing by
    // an expected value of zero or close to it. Expected 0.5 and actual 0.52 give an error of
    // 0.0200.
    if (!(d > gHardTolerance))
        return QString();
    text += QString::asprintf("  (error = %.4lf)", d);
    if (d > 5.0 * gHardTolerance)
        text.replace(QLatin1String("'orange'"), QLatin1String("'red'"));
    return text;
}

// Looks up the case first and then the object's result in it, so the message tells which of the
// two is absent. On failure the result is null, and callers must return the text instead of going
// on.
QString CValidateBase::FindResult(const CData* object, const char* kind, const CResult*& result) const
{
    result = nullptr;
    const QString p = CommandPrefix();
    const CResultCase* rc = FindResultCase();
    if (!rc)
        return QStringLiteral("Failed: %1%2: Case '%3' is not available.").arg(p, QLatin1String(kind), resultCase());
    result = rc->result(object);
    if (!result)
        return QStringLiteral("Failed: %1%2: Result for '%3', '%4' is missing.")
            .arg(p, QLatin1String(kind), this->object(), resultCase());
    return QString();
}

// Both ranges are moved to start at 0: "dy" is 2 and "fy" is 8, and each becomes IntToETDir(1).
// Anything outside 1 to 6 is read as a force, so callers must first make sure that the direction
// lies in 1 to 12.
double CValidateBase::nodeValue(const CResult& result, int direction)
{
    if (direction >= 1 && direction <= 6)
        return result.displacement(IntToETDir(direction - 1), 0, false);
    return result.force(IntToETDir(direction - 7), 0, false);
}

// ---------------------------------------------------------------------------------------------
// Nodes

QString CValidateNodeResult::Describe() const
{
    return QStringLiteral("%1NODE '%2' '%3', Expected: %4 %5")
        .arg(CommandPrefix(), object(), resultCase(), directionWord(), number(m_expected));
}

QString CValidateNodeResult::Parse(const CStringArrayEx& tokens)
{
    // The five tokens are the command, node, case, direction and value or variable name.
    return ParseCommon(m_id, tokens, 5, true);
}

QString CValidateNodeResult::Execute()
{
    const QString p = CommandPrefix();
    const CNode* node = theModel.nodeByName(m_object);
    if (!node)
        return QStringLiteral("Failed: %1NODE: Node '%2' does not exist.").arg(p, object());
    const CResult* result = nullptr;
    if (QString failure = FindResult(node, "NODE", result); !failure.isEmpty())
        return failure;
    // The parser accepts words for members and plates too, so this refuses them before nodeValue
    // would turn them into a wrong force index.
    if (m_direction < 1 || m_direction > 12)
        return QStringLiteral("Failed: %1NODE: Result invalid direction '%2'.").arg(p, directionWord());
    return CheckValue(nodeValue(*result, m_direction));
}

// ---------------------------------------------------------------------------------------------
// Springs

QString CValidateSpringResult::Describe() const
{
    return QStringLiteral("%1SPRING '%2' '%3', Expected %4: %5")
        .arg(CommandPrefix(), object(), resultCase(), directionWord(), number(m_expected));
}

QString CValidateSpringResult::Parse(const CStringArrayEx& tokens)
{
    return ParseCommon(m_id, tokens, 5, true);
}

QString CValidateSpringResult::Execute()
{
    const QString p = CommandPrefix();
    const CElement* spring = theModel.element(eeSpring, m_object);
    if (!spring)
        return QStringLiteral("Failed: %1SPRING: Spring '%2' does not exist.").arg(p, object());
    const CResult* result = nullptr;
    if (QString failure = FindResult(spring, "SPRING", result); !failure.isEmpty())
        return failure;
    // A spring is read only along and about its own x: dx, rx, fx and mx. The other words parse
    // but are refused here.
    switch (m_direction) {
    case 1:
        return CheckValue(result->displacement(edX, 0, false));
    case 4:
        return CheckValue(result->displacement(edRX, 0, false));
    case 7:
        return CheckValue(result->force(edX, 0, false));
    case 10:
        return CheckValue(result->force(edRX, 0, false));
    default:
        return QStringLiteral("Failed: %1SPRING: Result for direction '%2', is not supported!").arg(p, directionWord());
    }
}

// ---------------------------------------------------------------------------------------------
// Members

QString CValidateMemberResult::Describe() const
{
    const QString p = CommandPrefix();
    // The case name tells the forms apart: Parse empties it for the unity forms, and the value
    // name then separates the named value from the plain one.
    if (!m_case.isEmpty())
        return QStringLiteral("%1MEMBER '%2' '%3', Expected %4 %5: %6")
            .arg(p, object(), resultCase(), directionWord(), QString::fromLatin1(gMemberOffsets[m_offset]),
                 number(m_expected));
    if (!m_unityName.isEmpty())
        return QStringLiteral("%1MEMBER '%2', Expected unity: %3 %4")
            .arg(p, object(), EscapeForLog(m_unityName), number(m_expected));
    return QStringLiteral("%1MEMBER '%2', Expected unity: %3").arg(p, object(), number(m_expected));
}

QString CValidateMemberResult::Parse(const CStringArrayEx& tokens)
{
    const int n = int(tokens.size());
    if (n < 4 || n > 6)
        return QStringLiteral("%1MEMBER '%2': invalid format!").arg(CommandPrefix(), Describe());
    // Only the six-token form carries a direction, so the shared parser looks for one only then.
    if (QString error = ParseCommon(m_id, tokens, n, n == 6); !error.isEmpty())
        return error;
    if (n < 6) {
        // In the short forms the third token is a plain word that ParseCommon has stored as the
        // case. It is cleared so that Describe picks the unity text, and direction 0 sends Execute
        // to the unity branch.
        m_case.clear();
        m_direction = 0;
        if (n == 5)
            m_unityName = tokens[3];
        return QString();
    }
    const int offset = tableIndex(gMemberOffsets, tokens[4]);
    if (offset < 0)
        return QStringLiteral("%1MEMBER: unrecognized offset '%2'!").arg(CommandPrefix(), EscapeForLog(tokens[4]));
    m_offset = offset;
    return QString();
}

QString CValidateMemberResult::Execute()
{
    const QString p = CommandPrefix();
    const auto* member = dynamic_cast<const CMember*>(theModel.element(eeMember, m_object));
    if (!member)
        return QStringLiteral("Failed: %1MEMBER: Member '%2' does not exist.").arg(p, object());
    if (m_direction == 0) {
        // The design unity value. The data library keeps whether a design group's unity checks
        // are valid, not the values of its members' checks: those belong to the design modules,
        // and without them there is no value to compare.
        const CDesignGroup* group = theGroupManager.groupOf(member);
        // Both outcomes of this branch are failures, for get commands too, so no variable is
        // stored; they differ only in the reason given.
        if (!group || !group->areUnityChecksValid())
            return checksNotAvailable(Describe());
        return unityValuesNeedTheDesignModule(Describe(), group->name());
    }
    // Unity has been dealt with above, so 1 to 17 remain; the plate words from 18 on are refused
    // here.
    if (m_direction < 0 || m_direction > 17)
        return QStringLiteral("Failed %1MEMBER: '%2' is an invalid result type.").arg(p, directionWord());
    const CResult* result = nullptr;
    if (QString failure = FindResult(member, "MEMBER", result); !failure.isEmpty())
        return failure;
    // Member locations count from 1, so the start is 1 and the end is the number of locations. For
    // min and max the location is not used: the sign picks the smallest or largest value over the
    // member instead.
    const int location = m_offset == 0 ? 1 : result->locations();
    const int sign = m_offset == 2 ? -1 : 1;
    const bool extreme = m_offset >= 2;
    double value = 0.0;
    if (m_direction <= 6) {
        const int dir = IntToETDir(m_direction - 1);
        value = extreme ? result->maxDisplacement(dir, sign) : result->displacement(dir, location, false);
    } else if (m_direction <= 12) {
        const int dir = IntToETDir(m_direction - 7);
        value = extreme ? result->maxForce(dir, sign) : result->force(dir, location, false);
    } else {
        // Stress kinds start at 0, so "fa" (13) becomes 0 and "fbzm" (17) becomes 4.
        const int kind = m_direction - 13;
        value = extreme ? result->maxStress(kind, sign) : result->stress(kind, location);
    }
    return CheckValue(value);
}

// ---------------------------------------------------------------------------------------------
// Plates

QString CValidatePlateResult::Describe() const
{
    const QString p = CommandPrefix();
    if (!m_case.isEmpty())
        return QStringLiteral("%1PLATE '%2' '%3', Expected %4 %5 %6: %7")
            .arg(p, object(), resultCase(), directionWord(), QString::fromLatin1(gPlateLocations[m_location]),
                 QString::fromLatin1(gPlatePlanes[m_plane]), number(m_expected));
    if (!m_unityName.isEmpty())
        return QStringLiteral("%1PLATE '%2', Expected %3: %4")
            .arg(p, object(), EscapeForLog(m_unityName), number(m_expected));
    return QStringLiteral("%1PLATE '%2', Expected unity: %3").arg(p, object(), number(m_expected));
}

QString CValidatePlateResult::Parse(const CStringArrayEx& tokens)
{
    const int n = int(tokens.size());
    // Six tokens fit neither the unity forms (4 or 5) nor the result form (7).
    if (n < 4 || n > 7 || n == 6)
        return QStringLiteral("%1PLATE '%2': invalid format!").arg(CommandPrefix(), Describe());
    if (QString error = ParseCommon(m_id, tokens, n, n == 7); !error.isEmpty())
        return error;
    if (n < 7) {
        m_case.clear();
        m_direction = 0;
        if (n == 5)
            m_unityName = tokens[3];
        return QString();
    }
    // Location and plane are both looked up before either is stored, so a bad word leaves the
    // defaults, centroid and mid, in place. The plane is required even for displacements and
    // forces, which do not use it.
    const int location = tableIndex(gPlateLocations, tokens[4]);
    if (location < 0)
        return QStringLiteral("%1PLATE: unrecognized location '%2'!").arg(CommandPrefix(), EscapeForLog(tokens[4]));
    const int plane = tableIndex(gPlatePlanes, tokens[5]);
    if (plane < 0)
        return QStringLiteral("%1PLATE: unrecognized plane '%2'!").arg(CommandPrefix(), EscapeForLog(tokens[5]));
    m_location = location;
    m_plane = plane;
    return QString();
}

QString CValidatePlateResult::Execute()
{
    const QString p = CommandPrefix();
    const auto* plate = dynamic_cast<const CPlanar*>(theModel.element(eePlanar, m_object));
    int number = 0;
    // A plate in the model takes precedence; only if there is none is the name tried as area, dot
    // and number. Past the next test exactly one of plate and area is set.
    const CArea* area = plate ? nullptr : meshedPlateArea(m_object, number);
    if (!plate && !area)
        return QStringLiteral("Failed: %1PLATE: Plate '%2' does not exist.").arg(p, object());
    if (m_direction == 0) {
        // As for members: plate unity values belong to the design modules.
        const CPlanar* designed = plate ? plate : meshedPlate(*area, number);
        // Mesh indexes start at 1, and 0 stands for no design mesh, which is also used when the
        // meshed plate was not found.
        const int index = designed ? theMeshManager.isPlateMeshed(designed) : 0;
        const CDesignMesh* mesh = index > 0 ? theMeshManager.mesh(index, false) : nullptr;
        if (!mesh || !mesh->areUnityChecksValid())
            return checksNotAvailable(Describe());
        return unityValuesNeedTheDesignModule(Describe(), mesh->name());
    }
    const CResult* result = nullptr;
    if (plate) {
        if (QString failure = FindResult(plate, "PLATE", result); !failure.isEmpty())
            return failure;
    } else {
        // The plates of an area's mesh carry the area's identifier in the results, in the order
        // of the mesh.
        const CResultCase* rc = FindResultCase();
        if (!rc)
            return QStringLiteral("Failed: %1PLATE: Case '%2' is not available.").arg(p, resultCase());
        // The name counts plates from 1 and the results from 0, so "Wall.3" reads index 2.
        result = rc->meshedPlateResult(area->id(), number - 1);
        if (!result)
            return QStringLiteral("Failed: %1PLATE: Result for '%2', '%3' is missing.").arg(p, object(), resultCase());
    }
    if (!result->isPlate() || m_direction < 18 || m_direction > 45)
        return QStringLiteral("%1PLATE direction '%2', is not supported!").arg(p, directionWord());
    // Corners come first among a plate's result locations, the centre last.
    const int location = m_location == 0 ? plCentre : m_location - 1;
    // Each range is reduced to an offset from its first word: "pltxy" is 26 and gives stress 2.
    // The "pl" and "pg" words read the same calls with the last stress flag, or the first force
    // flag, false or true. The sums on pfMx and pfQx need those enumerators to stay consecutive,
    // while pfMz and pfQz are named directly. Only stresses and principal stresses take the plane.
    const int d = m_direction;
    double value = 0.0;
    if (d == 18)
        value = result->displacement(edZ, location);
    else if (d <= 23)
        value = result->force(ETPlanarForce(pfMx + (d - 19)), location, false, false);
    else if (d <= 29)
        value = result->stress(ETPlanarStress(d - 24), location, m_plane, false);
    else if (d <= 32)
        value = result->principalStress(ETPrincipalStress(d - 30), location, m_plane);
    else if (d <= 35)
        value = result->force(ETPlanarForce(pfMx + (d - 33)), location, true, false);
    else if (d == 36)
        value = result->force(pfMz, location, true, false);
    else if (d <= 39)
        value = result->force(d == 39 ? pfQz : ETPlanarForce(pfQx + (d - 37)), location, true, false);
    else
        value = result->stress(ETPlanarStress(d - 40), location, m_plane, true);
    return CheckValue(value);
}

// ---------------------------------------------------------------------------------------------
// Cables

QString CValidateCableResult::Describe() const
{
    return QStringLiteral("%1CABLE '%2' '%3', Expected %4: %5")
        .arg(CommandPrefix(), object(), resultCase(), directionWord(), number(m_expected));
}

QString CValidateCableResult::Parse(const CStringArrayEx& tokens)
{
    // The count is tested before ParseCommon so that a wrong one gets the cable's own message.
    if (tokens.size() != 5)
        return QStringLiteral("%1CABLE '%2': invalid format!").arg(CommandPrefix(), Describe());
    return ParseCommon(m_id, tokens, 5, true);
}

QString CValidateCableResult::Execute()
{
    const QString p = CommandPrefix();
    const CElement* cable = theModel.element(eeCable, m_object);
    if (!cable)
        return QStringLiteral("Failed: %1CABLE: Cable '%2' does not exist.").arg(p, object());
    const CResult* result = nullptr;
    if (QString failure = FindResult(cable, "CABLE", result); !failure.isEmpty())
        return failure;
    // Only "fx" gives a number, the maximum along the cable; "dx" is answered as a check that is
    // not available, and other words are refused.
    if (m_direction == 1)
        return checksNotAvailable(Describe());
    if (m_direction == 7)
        return CheckValue(result->maxForce(IntToETDir(0), 1));
    return QStringLiteral("%1CABLE direction '%2', is not supported!").arg(p, directionWord());
}

// ---------------------------------------------------------------------------------------------
// Two nodes

QString CEquateNodeResults::Describe() const
{
    return QStringLiteral("EQNODE '%1' '%2' %3 '%4'")
        .arg(object(), resultCase(), directionWord(), EscapeForLog(m_second));
}

QString CEquateNodeResults::Parse(const CStringArrayEx& tokens)
{
    if (tokens.size() != 5)
        return QStringLiteral("EQNODE '%1': invalid format!").arg(Describe());
    CStringArrayEx firstFour;
    // The second node is held back from the shared parser, which requires exactly the item count
    // it is given.
    firstFour.append(tokens.mid(0, 4));
    if (QString error = ParseCommon(m_id, firstFour, 4, true, true); !error.isEmpty())
        return error;
    m_second = tokens[4];
    if (m_second.isEmpty())
        return QStringLiteral("EQNODE '%1': missing 2nd object name.").arg(Describe());
    return QString();
}

QString CEquateNodeResults::Execute()
{
    const CNode* first = theModel.nodeByName(m_object);
    if (!first)
        return QStringLiteral("Failed: EQNODE: Node '%1' does not exist.").arg(object());
    const CNode* second = theModel.nodeByName(m_second);
    if (!second)
        return QStringLiteral("Failed: EQNODE: Node '%1' does not exist.").arg(EscapeForLog(m_second));
    const CResultCase* rc = FindResultCase();
    if (!rc)
        return QStringLiteral("Failed: EQNODE: Case '%1' is not available.").arg(resultCase());
    const CResult* r1 = rc->result(first);
    if (!r1)
        return QStringLiteral("Failed: EQNODE: Result for '%1', '%2' is missing.").arg(object(), resultCase());
    const CResult* r2 = rc->result(second);
    if (!r2)
        return QStringLiteral("Failed: EQNODE: Result for '%1', '%2' is missing.")
            .arg(EscapeForLog(m_second), resultCase());
    if (m_direction < 1 || m_direction > 12)
        return QStringLiteral("Failed: EQNODE: Result invalid direction '%1'.").arg(directionWord());
    // The first node's value takes the place of the expected one, so it decides whether the
    // relative or the absolute tolerance applies.
    m_expected = nodeValue(*r1, m_direction);
    const double percent = gPercentTolerance;
    // The relative tolerance is doubled for this one comparison; the absolute one is not. With
    // 0.01 set, values of 100 and 101.5 differ by 0.015 and count as equal, since the limit is
    // 0.02. The tolerance is shared by the whole script, so it must be put back before returning
    // or later checks would run with the doubled one.
    gPercentTolerance = 2.0 * percent;
    const QString failure = CheckValue(nodeValue(*r2, m_direction));
    gPercentTolerance = percent;
    if (failure.isEmpty())
        return QString();
    // The text from CheckValue serves only as a yes or no; the log gets the two node names and not
    // the values.
    return QStringLiteral("Failed (Not Equal!): %1").arg(Describe());
}
