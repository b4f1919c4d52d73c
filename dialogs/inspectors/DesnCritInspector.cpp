/*
 * Shows and edits the project-wide settings through a table of rows whose callbacks read and write
 * a scratch copy. Load captures the project's settings into the scratch, typed and chosen values
 * change only that copy, and Apply hands it to the controller as one change, together with any
 * service cases that must follow. Two rows step outside this path: the structure type and the
 * project notes reach the project as soon as they are chosen or confirmed. The hide rules and
 * Apply address rows by number, so the order in which makeRows adds them must agree with the row
 * constants of the class.
 */
#include "dialogs/inspectors/DesnCritInspector.h"

#include "BVUser/Controller.h"
#include "BVUser/NormalCopy.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/Element.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/framework/ProjectDialog.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"

#include <cmath>
#include <vector>

namespace {

using S = SDesignCriteriaScratch;
using Row = TInspectorRow<S>;
using R = TInspectorRows<S>;
using I = CDesnCritInspector;

// More plates than these are slow, or painfully slow, to generate.
constexpr int kSlowPlateCount = 2999;
// The limits sit one below the round figure because the test is "more than": 19999 plates still
// get the milder question, 20000 the stronger one.
constexpr int kPainfulPlateCount = 19999;
// The %d takes the limit that was passed, not the number typed, so a typed 5000 is reported as
// more than 2999.
constexpr const char* kSlowPlates = "Generating more than %d plates could be slow.";
constexpr const char* kPainfulPlates = "Generating more than %d plates could be painfully slow.";
// Appended directly to either warning; the two leading blanks separate the sentences.
constexpr const char* kContinueQuestion = "  Are you sure you wish to continue with this value?";

// One state for all inspectors of this class, made on first use. What Load collapses in it
// therefore holds for later instances too.
CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

// --- numbers typed into text rows

// A plain number in range; false with the unit library's message.
bool parseNumber(const QString& text, ETUnitRange range, double& value, QString& error)
{
    // The value is written even when the parse fails, so callers parse into a local and copy it to
    // the scratch only after success.
    ETUnitError why = ueNone;
    value = Units::parse(unNumber, text, why, range);
    if (why != ueNone) {
        error = Units::lastParseMessage();
        return false;
    }
    return true;
}

// A plain number between lo and hi; false with the unit library's message.
bool parseBetween(const QString& text, double lo, double hi, double& value, QString& error)
{
    // This form of the parse returns no error code, so the library's last error has to be read
    // before anything else is parsed.
    value = Units::parseRange(unNumber, text, lo, hi);
    if (Units::lastParseError() != ueNone) {
        error = Units::lastParseMessage();
        return false;
    }
    return true;
}

// Six significant digits without trailing zeros: 2.50 shows as 2.5 and 1.23456789 as 1.23457. Only
// the display is rounded; the scratch keeps its full value.
QString general(double v)
{
    return QString::asprintf("%lg", v);
}

// --- the structure types offered

// The structure types the model allows, in list order.
std::vector<int> structureTypes(const S& s)
{
    // Nodes off the XY plane rule out the plane types, and space features rule out both trusses.
    // With both conditions only the space frame is left.
    if (s.usesZ)
        return s.spaceFeatures ? std::vector<int>{esSpaceFrame} : std::vector<int>{esSpaceTruss, esSpaceFrame};
    return s.spaceFeatures ? std::vector<int>{esPlaneFrame, esSpaceFrame}
                           : std::vector<int>{esPlaneTruss, esPlaneFrame, esSpaceTruss, esSpaceFrame};
}

// The 1-based entry of the current type in the list that structureTypes gives for the same
// scratch; the two functions must change together. It relies on the types being numbered 1 to 4 in
// the order plane truss, plane frame, space truss, space frame. With usesZ and no space features,
// a space frame is 4 - 2 = entry 2.
int structureChoice(const S& s)
{
    const int type = theStructure.type;
    if (s.usesZ)
        return s.spaceFeatures ? 1 : std::max(1, type - 2);
    // The list is plane frame, space frame here, so a type that is no longer offered shows as
    // entry 1.
    if (s.spaceFeatures)
        return type == esSpaceFrame ? 2 : 1;
    // All four types are offered, so the type's own number is its entry.
    return type;
}

// A new structure type is a change of its own, made at once; the tabs reload from its notice.
bool chooseStructure(S& s, int index)
{
    // The same list the drop list was filled from, so the index picks the type whose name was
    // shown.
    const std::vector<int> types = structureTypes(s);
    // An entry outside the list, or the type already in force, makes no change and so leaves no
    // empty undo step.
    if (index < 1 || index > int(types.size()) || types[std::size_t(index - 1)] == theStructure.type)
        return false;
    // The change is prepared on a copy; the live structure is altered only through the controller,
    // which may refuse it.
    CStructure next = theStructure;
    next.setType(types[std::size_t(index - 1)]);
    const CNormalCopy normal;
    QString reason;
    // A refusal is shown as a tip only when the controller gives a reason for it.
    if (!DialogController().modify(&theStructure, next, &reason) && !reason.isEmpty())
        BVHelpPane.showTempTip(reason, true);
    // False even after a successful change: the scratch holds no structure type, so there is
    // nothing here for Apply to carry over.
    return false;
}

// --- axes

constexpr const char* kAxisNames[3] = {"X", "Y", "Z"};
// Indexed by the stored north value: value / 2 is the axis (0 X, 1 Y, 2 Z) and an odd value is the
// negative direction, so 5 is -Z.
constexpr const char* kNorthNames[6] = {"+X", "-X", "+Y", "-Y", "+Z", "-Z"};

// The north direction of entry index (1-based) of the four horizontal ones.
int northOf(int vertical, int index)
{
    // Z vertical leaves values 0 to 3, the X and Y directions, so entry 3 is value 2, +Y.
    if (vertical == 2)
        return index - 1;
    // X vertical drops values 0 and 1, so entries 1 to 4 become 2 to 5.
    if (vertical == 0)
        return index + 1;
    // Y vertical drops the middle pair 2 and 3: entries 1 and 2 give 0 and 1, entries 3 and 4 give
    // 4 and 5.
    return index <= 2 ? index - 1 : index + 1;
}

// The inverse of northOf for the same vertical axis: with Y vertical, +Z is value 4 and gives
// entry 3, which northOf turns back into 4. It presumes that north does not lie along the vertical
// axis, since such a value has no entry.
int northEntry(int vertical, int north)
{
    if (vertical == 2)
        return north + 1;
    if (vertical == 0)
        return north - 1;
    return north <= 1 ? north + 1 : north - 1;
}

// Looks at the whole model, not just the selection. Cables lock rows, hide one and count as a
// space feature.
bool hasCables()
{
    return theModel.elements(eeCable, EScope::All).size() > 0;
}

// The vertical axis (and the export results that follow it) stay while cables hang along Y.
ETCellType fixedWithCables(const R& rows, int row)
{
    return rows.scratch().criteria.getVerticalDirection() == 1 && hasCables() ? ctReadOnly : rows.rowOf(row).cell;
}

// The static method cannot be chosen while the model holds nonlinear elements; otherwise the row
// keeps the cell type given in the table.
ETCellType fixedWithNonlinear(const R& rows, int row)
{
    return theModel.hasNonlinearElements() ? ctReadOnly : rows.rowOf(row).cell;
}

// --- rows

Row section(const char* label)
{
    // A heading has no value callbacks. It gets the general help topic, which a caller may replace
    // afterwards, as the seismic section does.
    Row r;
    r.label = label;
    r.cell = ctSection;
    r.helpId = MODIFY_TAB_HELP_ID;
    return r;
}

// The caller must still supply the choices, their names, the current choice and the setter.
// Entries count from 1, while most of the stored settings count from 0, hence the + 1 and - 1 in
// the callbacks below.
Row drop(const char* label, unsigned helpId)
{
    Row r;
    r.label = label;
    r.cell = ctDropList;
    r.helpId = helpId;
    return r;
}

// The callbacks are plain function pointers, so the lambdas passed in cannot capture; they reach
// their data through the scratch or the globals.
Row check(const char* label, unsigned helpId, bool (*flag)(const S&), void (*setFlag)(S&, bool))
{
    Row r;
    r.label = label;
    r.cell = ctCheck;
    r.helpId = helpId;
    r.flag = flag;
    r.setFlag = setFlag;
    return r;
}

// A null setText makes the row read-only. Otherwise setText returns false and fills the error
// string to refuse a text, and must then leave the scratch as it was.
Row text(const char* label, unsigned helpId, QString (*value)(const S&), bool (*setText)(S&, const QString&, QString&))
{
    Row r;
    r.label = label;
    r.cell = setText ? ctText : ctReadOnly;
    r.helpId = helpId;
    r.text = value;
    r.setText = setText;
    return r;
}

// The axis is a template argument because a row takes a plain function pointer, which cannot carry
// an axis of its own. Values from 1 to 8 are accepted.
template <int Axis>
bool setOmega(S& s, const QString& t, QString& e)
{
    double v = 0.0;
    if (!parseBetween(t, 1.0, 8.0, v, e))
        return false;
    s.criteria.setOmega0(Axis, v);
    return true;
}

// Built like setOmega, one instance per axis, but accepts 0 to 2.
template <int Axis>
bool setRho(S& s, const QString& t, QString& e)
{
    double v = 0.0;
    if (!parseBetween(t, 0.0, 2.0, v, e))
        return false;
    s.criteria.setSeismicRho(Axis, v);
    return true;
}

// The plates the areas are meshed into now.
int meshedPlates()
{
    // Adds up the mesh of each area on every call, so the row follows the model without a stored
    // count.
    int n = 0;
    for (const CArea* a : theModel.areas(EScope::All))
        n += a->autoMeshPlateCount();
    return n;
}

// Rounds the typed number to a whole count and asks before taking a large one. 2999 is taken at
// once, 3000 brings the question and No is its default button. Only text that does not parse as a
// positive number returns false.
bool setAutoMesh(S& s, const QString& t, QString& e)
{
    double v = 0.0;
    if (!parseNumber(t, urPositive, v, e))
        return false;
    // Rounded before the limits are tested, so 2999.4 counts as 2999 and raises no question.
    const int n = int(std::lround(v));
    if (n > kSlowPlateCount) {
        const bool painful = n > kPainfulPlateCount;
        const QString question =
            QString::asprintf(painful ? kPainfulPlates : kSlowPlates, painful ? kPainfulPlateCount : kSlowPlateCount)
            + QString::fromLatin1(kContinueQuestion);
        // Declined: taken, but the count stays.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return true;
    }
    s.meshElementCount = n;
    return true;
}

// Builds the rows in display order. Inserting or moving one shifts the number of each row after
// it, so the row constants of the class must be changed along with it.
std::vector<Row> makeRows()
{
    std::vector<Row> t;
    t.push_back(section("Project"));

    Row type = drop("   Structure Type", 20420);
    // The list is worked out afresh from the scratch on each call, so count, names and choice
    // agree with each other.
    type.choices = [](const S& s) { return int(structureTypes(s).size()); };
    type.choiceName = [](const S& s, int i) {
        const std::vector<int> types = structureTypes(s);
        return i >= 1 && i <= int(types.size()) ? QString::fromLatin1(StructureName[types[std::size_t(i - 1)]])
                                                : QString::fromLatin1(ERROR_TEXT);
    };
    type.choice = &structureChoice;
    type.choose = &chooseStructure;
    t.push_back(type);

    Row vertical = drop("   Vertical Axis", 21057);
    vertical.cellOf = &fixedWithCables;
    // A plane structure lies in X and Y, so Z is offered as vertical only for a space structure.
    vertical.choices = [](const S&) { return theStructure.space ? 3 : 2; };
    vertical.choiceName = [](const S&, int i) {
        return QString::fromLatin1(i >= 1 && i <= 3 ? kAxisNames[i - 1] : ERROR_TEXT);
    };
    vertical.choice = [](const S& s) { return s.criteria.getVerticalDirection() + 1; };
    vertical.choose = [](S& s, int i) {
        // North moves off the new vertical axis (to +Y for X, else +X).
        s.criteria.setVerticalDirection(i - 1);
        return true;
    };
    t.push_back(vertical);

    Row north = drop("   North Axis", 21107);
    north.choices = [](const S&) { return 4; };
    north.choiceName = [](const S& s, int i) {
        // The names depend on the vertical axis in the scratch, so they change as soon as another
        // axis is chosen there, before any apply. Entry 3 reads +Y with Z vertical and +Z with Y
        // vertical.
        const int n = northOf(s.criteria.getVerticalDirection(), i);
        return QString::fromLatin1(i >= 1 && i <= 4 && n >= 0 && n < 6 ? kNorthNames[n] : ERROR_TEXT);
    };
    north.choice = [](const S& s) {
        return northEntry(s.criteria.getVerticalDirection(), int(s.criteria.getNorthAxis()));
    };
    north.choose = [](S& s, int i) {
        // The entry means nothing without the vertical axis, so it is turned into the absolute
        // direction before it is stored.
        s.criteria.setNorthAxis(northOf(s.criteria.getVerticalDirection(), i));
        return true;
    };
    t.push_back(north);

    Row occupancy = drop("   Occupancy Category", 20847);
    occupancy.choices = [](const S&) { return 4; };
    occupancy.choiceName = [](const S&, int i) {
        return QString::fromLatin1(i >= 1 && i <= 4 ? RiskNames[i - 1] : ERROR_TEXT);
    };
    occupancy.choice = [](const S& s) { return s.criteria.occupancyCategory() + 1; };
    occupancy.choose = [](S& s, int i) {
        s.criteria.setOccupancyCategory(i - 1);
        return true;
    };
    t.push_back(occupancy);

    t.push_back(section("Analysis"));
    Row method = drop("   Static Method:", 20272);
    method.cellOf = &fixedWithNonlinear;
    method.choices = [](const S&) { return 3; };
    method.choiceName = [](const S&, int i) {
        return QString::fromLatin1(i >= 1 && i <= 3 ? StaticAnalysisTypeNames[i - 1] : ERROR_TEXT);
    };
    method.choice = [](const S& s) { return int(s.criteria.staticAnalysisType()) + 1; };
    method.choose = [](S& s, int i) {
        s.criteria.setStaticAnalysisType(i - 1);
        return true;
    };
    t.push_back(method);
    t.push_back(text(
        "   Auto-Mesh Factor", 20063, [](const S& s) { return QString::number(s.meshElementCount); }, &setAutoMesh));
    // Read-only, since no setter is given. While the areas are being meshed the sum would be
    // incomplete, so a word is shown in its place.
    t.push_back(text(
        "      Meshed Plates", 20063,
        [](const S&) {
            return theAreaManager.meshingInProgress() ? QStringLiteral("Calculating") : QString::number(meshedPlates());
        },
        nullptr));
    // One number stands for two settings: 0 means that the automatic modes are off, whatever count
    // is stored.
    t.push_back(text(
        "   Mode Shapes?", 20594, [](const S& s) { return QString::number(s.autoModes ? s.modeCount : 0); },
        [](S& s, const QString& text, QString& error) {
            double v = 0.0;
            if (!parseNumber(text, urNonNegative, v, error))
                return false;
            // Rounded first, so 0.4 becomes 0 and switches the modes off, while 12 switches them
            // on with a count of 12.
            const int n = int(std::lround(v));
            s.autoModes = n > 0;
            s.modeCount = n;
            return true;
        }));
    t.push_back(check(
        "   Neglect Nonlinear?", 20625, [](const S& s) { return s.neglectNonlinear; },
        [](S& s, bool on) { s.neglectNonlinear = on; }));
    t.push_back(check(
        "   Calculate Envelopes?", 20135, [](const S& s) { return s.envelopes; },
        [](S& s, bool on) { s.envelopes = on; }));

    t.push_back(section("IBC Wind"));
    Row ground;
    ground.label = "   Ground Elevation";
    ground.cell = ctText;
    ground.helpId = 20402;
    ground.unit = unLength;
    ground.number = [](const S& s) { return s.criteria.getGroundElevation(); };
    ground.setNumber = [](S& s, double v) {
        s.criteria.setGroundElevation(v);
        return true;
    };
    t.push_back(ground);
    // Copied once the ground row is complete, to inherit its text cell and length unit. Label,
    // help topic and both callbacks must be replaced, or the row would edit the ground elevation.
    Row roof = ground;
    roof.label = "   Mean Roof Height";
    roof.helpId = 20486;
    roof.number = [](const S& s) { return s.criteria.getWindRoofHeight(); };
    roof.setNumber = [](S& s, double v) {
        s.criteria.setWindRoofHeight(v);
        return true;
    };
    t.push_back(roof);
    // Parsed as a plain number without unit conversion, which is why the label names the unit.
    t.push_back(text(
        "   Wind Speed (mph)", 20904, [](const S& s) { return general(s.criteria.getWindSpeed()); },
        [](S& s, const QString& text, QString& error) {
            double v = 0.0;
            if (!parseNumber(text, urAny, v, error))
                return false;
            s.criteria.setWindSpeed(v);
            return true;
        }));
    t.push_back(text(
        "   Gust Factor", 20408, [](const S& s) { return general(s.criteria.getWindGustFactor()); },
        [](S& s, const QString& text, QString& error) {
            double v = 0.0;
            if (!parseNumber(text, urAny, v, error))
                return false;
            s.criteria.setWindGustFactor(v);
            return true;
        }));
    t.push_back(check(
        "   Hurricane Prone?", 20446, [](const S& s) { return s.criteria.isHurricaneProne(); },
        [](S& s, bool on) { s.criteria.setHurricaneProne(on); }));

    Row seismic = section("IBC Seismic");
    seismic.helpId = 20265;
    t.push_back(seismic);
    t.push_back(text(
        "   SDS", 20863, [](const S& s) { return general(s.criteria.getSDS()); },
        [](S& s, const QString& text, QString& error) {
            double v = 0.0;
            if (!parseBetween(text, 0.0, 10.0, v, error))
                return false;
            s.criteria.setSDS(v);
            return true;
        }));
    Row category = drop("   Category", 20858);
    category.choices = [](const S&) { return 6; };
    category.choiceName = [](const S&, int i) {
        return QString::fromLatin1(i >= 1 && i <= 6 ? SeismicCategoryNames[i - 1] : ERROR_TEXT);
    };
    // Stored from 0, so the third entry is category 2, the one for which the hide rules leave the
    // Type 5 row visible.
    category.choice = [](const S& s) { return s.criteria.seismicCategory() + 1; };
    category.choose = [](S& s, int i) {
        s.criteria.setSeismicCategory(i - 1);
        return true;
    };
    t.push_back(category);
    t.push_back(check(
        "     Type 5 Irreg.", 20864, [](const S& s) { return s.criteria.isSeismicTypeFive(); },
        [](S& s, bool on) { s.criteria.setSeismicTypeFive(on); }));
    // The three overstrength rows must stay adjacent in the order X, Y, Z, and so must the three
    // redundancy rows: the hide rules reach Y and Z by adding 1 and 2 to the X row's number.
    t.push_back(text(
        "   Overstrength X", 20859, [](const S& s) { return general(s.criteria.getOmega0(0)); }, &setOmega<0>));
    t.push_back(text(
        "   Overstrength Y", 20859, [](const S& s) { return general(s.criteria.getOmega0(1)); }, &setOmega<1>));
    t.push_back(text(
        "   Overstrength Z", 20859, [](const S& s) { return general(s.criteria.getOmega0(2)); }, &setOmega<2>));
    t.push_back(text(
        "   X Redundancy", 20860, [](const S& s) { return general(s.criteria.seismicRho(0)); }, &setRho<0>));
    t.push_back(text(
        "   Y Redundancy", 20861, [](const S& s) { return general(s.criteria.seismicRho(1)); }, &setRho<1>));
    t.push_back(text(
        "   Z Redundancy", 20862, [](const S& s) { return general(s.criteria.seismicRho(2)); }, &setRho<2>));

    t.push_back(section("Design Checks"));
    t.push_back(check(
        "   Auto-Groups", 20261, [](const S& s) { return s.criteria.autoCreateDesignGroups(); },
        [](S& s, bool on) { s.criteria.setAutoCreateDesignGroups(on); }));
    t.push_back(check(
        "   Auto-Stress Checks", 22016, [](const S& s) { return s.criteria.autoCreateStressCheckGroups(); },
        [](S& s, bool on) { s.criteria.setAutoCreateStressCheckGroups(on); }));
    t.push_back(check(
        "   Auto-Connections", 30043, [](const S& s) { return s.criteria.autoCreateConnectionGroups(); },
        [](S& s, bool on) { s.criteria.setAutoCreateConnectionGroups(on); }));
    // Stays in the table although a rule always hides it, because the numbers of the rows after it
    // count on its place.
    Row mode = drop("   Check Mode", 20264);
    mode.choices = [](const S&) { return 3; };
    mode.choiceName = [](const S&, int i) {
        return QString::fromLatin1(i >= 1 && i <= 3 ? DesignModeNames[i - 1] : ERROR_TEXT);
    };
    mode.choice = [](const S& s) { return s.criteria.designMode() + 1; };
    mode.choose = [](S& s, int i) {
        s.criteria.setDesignMode(i - 1);
        return true;
    };
    t.push_back(mode);
    t.push_back(check(
        "   Metric Rebar Sizes", 30041, [](const S& s) { return s.criteria.useMetricRebar(); },
        [](S& s, bool on) { s.criteria.setUseMetricRebar(on); }));
    Row exported = drop("   Export Results Type", 30042);
    exported.cellOf = &fixedWithCables;
    exported.choices = [](const S&) { return 2; };
    exported.choiceName = [](const S&, int i) {
        return QString::fromLatin1(i >= 1 && i <= 2 ? ExportDesignResultTypeNames[i - 1] : ERROR_TEXT);
    };
    // Entry 1 is stored as 0, the value for which Apply also brings ignored service cases back
    // into the analysis.
    exported.choice = [](const S& s) { return s.criteria.exportResultsType() + 1; };
    exported.choose = [](S& s, int i) {
        s.criteria.setExportResultsType(i - 1);
        return true;
    };
    t.push_back(exported);

    t.push_back(section("Miscellaneous"));
    t.push_back(text(
        "   Title", 20419, [](const S& s) { return s.title; },
        [](S& s, const QString& text, QString&) {
            s.title = text;
            return true;
        }));
    t.push_back(text(
        "   Billing Reference", 20417, [](const S& s) { return s.billing; },
        [](S& s, const QString& text, QString&) {
            s.billing = text;
            return true;
        }));
    Row notes;
    notes.label = "   Project Notes";
    notes.cell = ctEllipsis;
    notes.helpId = 20418;
    notes.text = [](const S&) { return QStringLiteral("Edit/Add-->"); };
    notes.press = [](S& s) {
        // The dialog hands new notes to the controller itself, as a step of its own; the
        // scratch takes them so that a later apply keeps them.
        const int result = ProjectNotesDialog(dynamic_cast<QWidget*>(AfxGetMainWnd()));
        // Any other result leaves the scratch's notes alone.
        if (result == IDOK)
            s.annotation = theProject.annotation();
        return result;
    };
    t.push_back(notes);
    Row tolerance;
    tolerance.label = "   Nodal Tolerance";
    tolerance.cell = ctText;
    tolerance.helpId = 20657;
    tolerance.unit = unSmallLength;
    tolerance.limited = true;
    tolerance.minimum = 0.001;
    tolerance.maximum = 36.0;
    tolerance.number = [](const S& s) { return s.criteria.nodeTolerance(); };
    tolerance.setNumber = [](S& s, double v) {
        // Held to its bounds.
        s.criteria.setNodeTolerance(v);
        return true;
    };
    t.push_back(tolerance);
    t.push_back(check(
        "   Beam Top @ Nodes", 20095, [](const S& s) { return s.beamTop; }, [](S& s, bool on) { s.beamTop = on; }));
    t.push_back(check(
        "     Ignore Beam Offsets", 30039, [](const S& s) { return s.ignoreOffsets; },
        [](S& s, bool on) { s.ignoreOffsets = on; }));
    // Shown or hidden together with the creator's row, and by the creator's name: the rule looks
    // at that name, not at the date.
    Row created = text(
        "   File Created", 0, [](const S&) { return theProject.createDate(); }, nullptr);
    t.push_back(created);
    Row creator = text(
        "   File Created By", 0, [](const S&) { return theProject.creator(); }, nullptr);
    t.push_back(creator);
    // Checks the number of rows only, and only in builds with assertions on; two rows swapped by
    // mistake would pass.
    Q_ASSERT(int(t.size()) == I::rowCount);
    return t;
}

// Built once and kept for the life of the program. Anything that can change, such as the model or
// the project, must therefore be read inside a callback and not while the table is built.
const std::vector<Row>& rowTable()
{
    static const std::vector<Row> rows = makeRows();
    return rows;
}

// Each rule hides its rows while its condition holds. Most conditions ask the live model or
// project; those for Type 5 and the beam offsets ask the scratch, so they follow a choice that is
// not yet applied.
const std::vector<THideRule<S>>& hideRules()
{
    static const std::vector<THideRule<S>> rules = [] {
        std::vector<THideRule<S>> h;
        h.push_back({.when = [](const R&) { return theProject.creator().isEmpty(); },
                     .rows = {I::rowCreated, I::rowCreatedBy}});
        h.push_back({.when = [](const R&) { return !theController.designSoftwareIsPresent(); },
                     .rows = {I::rowDesignChecks, I::rowCheckMode, I::rowMetricRebar, I::rowExportResults}});
        // The check mode is chosen on the command bar; hurricane-prone regions are not asked for.
        h.push_back({.when = [](const R&) { return true; }, .rows = {I::rowCheckMode, I::rowHurricane}});
        // Overstrength and redundancy are asked for only in the directions in which the
        // structure's nodes can displace; this rule is for X, the next two for Y and Z.
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edX); },
                     .rows = {I::rowOverstrength, I::rowRedundancy}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edY); },
                     .rows = {I::rowOverstrength + 1, I::rowRedundancy + 1}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edZ); },
                     .rows = {I::rowOverstrength + 2, I::rowRedundancy + 2}});
        h.push_back(
            {.when = [](const R& r) { return r.scratch().criteria.seismicCategory() != 2; }, .rows = {I::rowTypeFive}});
        h.push_back({.when = [](const R&) { return theModel.areas(EScope::All).size() == 0; },
                     .rows = {I::rowAutoMesh, I::rowMeshedPlates}});
        h.push_back({.when = [](const R&) { return hasCables(); }, .rows = {I::rowNeglectNonlinear}});
        h.push_back({.when = [](const R&) { return theModel.hasNonlinearElements(); }, .rows = {I::rowModeShapes}});
        h.push_back({.when = [](const R& r) { return !r.scratch().beamTop; }, .rows = {I::rowIgnoreOffsets}});
        return h;
    }();
    return rules;
}

// Joins rows, rules and undo label once; the constructor gives the same table to each inspector.
const TInspectorTable<S>& table()
{
    static const TInspectorTable<S> t{.rows = rowTable(), .hide = hideRules(), .groupLabel = I::UndoLabel};
    return t;
}

// Tells whether a node lies off the XY plane by more than the tolerance, which takes the plane
// types off the list. A space frame drawn entirely at z = 0 gives false and may still become a
// plane frame.
bool usesZ()
{
    // A plane type needs no search through the nodes.
    if (theStructure.type != esSpaceTruss && theStructure.type != esSpaceFrame)
        return false;
    for (const CNode* n : theModel.nodes(EScope::All))
        if (n && !zero(n->z(), TOLERANCE))
            return true;
    return false;
}

// Tells whether the model holds something that rules out the truss types: areas, rigid diaphragms,
// cables, members with exposed sub-nodes or rigid links. The quick counts come first, so the
// members are walked only when those find nothing.
bool spaceFeatures()
{
    if (theModel.areas(EScope::All).size() > 0 || theModel.rigidDiaphragms(EScope::All).size() > 0 || hasCables())
        return true;
    for (CElement* e : theModel.elements(eeMember, EScope::All)) {
        const auto* m = dynamic_cast<const CMember*>(e);
        if (m && (m->hasExposedSubNodes() || m->isARigidLink()))
            return true;
    }
    return false;
}

// The project's settings as they stand.
S current()
{
    S s;
    // Fills just the settings part of the scratch; the two flags after it are the inspector's own
    // and have to be set separately. They are worked out here once, so the drop list does not
    // search the model each time it is drawn.
    static_cast<CProjectSettingsChange::Settings&>(s) = CProjectSettingsChange::capture();
    s.usesZ = usesZ();
    s.spaceFeatures = spaceFeatures();
    return s;
}

} // namespace

// The rows work on the shared table and class state; the inspector has no values to show until
// Load has run.
CDesnCritInspector::CDesnCritInspector() : m_rows(table(), state())
{
}

void CDesnCritInspector::Load()
{
    // Without the design add-on its section stays closed.
    if (!theController.designSoftwareIsPresent())
        m_rows.classState().setCollapsed(rowDesignChecks, true);
    // The project is a single object, so exactly one scratch is added between the begin and the
    // end of the load.
    m_rows.beginLoad();
    m_rows.add(current());
    m_rows.endLoad();
}

// Returns false when there is nothing to apply. Otherwise it takes a copy of the scratch, makes
// the grouped change, starts the analysis set-up if needed and clears the edit marks.
bool CDesnCritInspector::Apply()
{
    // Flags left over from an earlier edit elsewhere would otherwise bear on this change.
    CData::resetCopyFlags();
    // The notes row has applied its dialog already; the read-only rows never are edited.
    bool edited = false;
    for (int row = 1; row <= rowCount && !edited; ++row)
        edited = row != rowNotes && m_rows.isEdited(row);
    if (!edited)
        return false;
    // Takes only the settings part, by value, so the change no longer depends on the scratch while
    // it is carried out.
    const CProjectSettingsChange::Settings next = m_rows.scratch();
    // Service results exported: no service case may be left out of the analysis.
    const bool includeAllCases = m_rows.isEdited(rowExportResults) && next.criteria.exportResultsType() == 0;
    {
        // Keeps the settings and the service cases in one group. It ends with this block, before
        // the engine is asked to prepare the analysis.
        const CGroupChange group(QString::fromLatin1(UndoLabel), includeAllCases);
        // The callback holds next by reference, so it has to run before this method returns.
        DialogController().modifyProjectSettings([&next] { CProjectSettingsChange::restore(next); },
                                                 QString::fromLatin1(UndoLabel));
        if (includeAllCases)
            for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
                // Load cases count from 1. One that is not a service case, or is not ignored, is
                // passed over, so only real changes reach the controller.
                auto* lc = dynamic_cast<CServiceCase*>(theProject.loadCase(lcService, i));
                if (!lc || !lc->ignoreFlag())
                    continue;
                // Changed on a copy, as the controller needs the live case in its old state beside
                // the new one.
                CServiceCase included(*lc);
                included.ignoreFlag(false);
                // Done again for each case, so that the ignore flag is the only one set when the
                // case is modified.
                CData::resetCopyFlags();
                CData::setCopyFlag(CLoadCase::flagIgnore);
                DialogController().modify(lc, included, nullptr);
            }
        // Leaves no ignore flag behind for whichever change comes next.
        CData::resetCopyFlags();
    }
    // The background set-up prepares the analysis of the project as it now is.
    if (theEngine.isBackgroundFEAThreadDisabled())
        theEngine.doSetupFEAThreadedTask();
    // The next apply starts from the project as it now is.
    for (int row = 1; row <= rowCount; ++row)
        m_rows.setEdited(row, false);
    return true;
}
