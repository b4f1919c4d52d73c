/*
 * Turns the clipboard exchange text into model objects and loads, and words the summary of an
 * import. read() cuts the text into one table per section, then parses each row into an object of
 * its own or refuses it; the accepted objects wait in the importer's lists. Nodes must come first,
 * because member, plate and spring rows look up their nodes among those just parsed before they
 * turn to the model. Loads keep only the names of their target and load case. messagesText() puts
 * the raised messages, load counts, row notes and refused row counts into one text, while
 * resetSummary() clears only the part that does not come from reading.
 */
#include "tools/ClipboardImport.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/CoordinateLimit.h"
#include "QMTData/Material.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Property.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Spring.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

// The position in this table is the message's number: messagesText() pairs entry i with
// m_raised[i] and prints in this order. Inserting or moving a text therefore shifts which flag
// shows which message.
const char* const CClipboardImport::messageTexts[messageCount] = {
    "At least one node was ignored because its name and position conflicted with different nodes currently in the "
    "model",
    "At least one node was ignored because a support was in the same direction as a spring attached to the "
    "corresponding node currently in the model",
    "At least one member was ignored because its name and position conflicted with different members currently in "
    "the model",
    "At least one plate was ignored because its name and position conflicted with different plates currently in the "
    "model",
    "At least one spring was ignored because the node to which it is attached has a support in the same direction as "
    "the spring acts",
    "At least one spring was ignored because its name and position conflicted with different springs currently in "
    "the model",
    "At least one node had supports in a direction which is not allowed for this project's structure type.  The "
    "inappropriate supports were removed",
    "At least one spring's direction had a component not allowed for this project's structure type.  The "
    "inappropriate component was removed",
    "At least one spring was ignored because it is a rotational spring and your project's structure type is a "
    "truss.  Rotational springs are not allowed in trusses",
    "At least one plate was ignored because its geometry is poorly defined (negative area)",
    "At least one node was ignored because its Z-coordinate was non-zero and your project is a plane structure.  All "
    "nodes imported into a plane structure must be in the (X-Y) plane",
    "At least one member was ignored because one of the nodes to which it is connected was ignored",
    "At least one plate was ignored because one of the nodes to which it is connected was ignored",
    "At least one spring was ignored because the node to which it is connected was ignored",
    "At least one nodal load was ignored because its direction is not allowed in the current model",
    "At least one member load was ignored because its direction is not allowed in the current model",
    "At least one plate load was ignored because its direction is not allowed in the current model",
    "At least one nodal load was ignored because its associated node could not be found",
    "At least one member load was ignored because its associated member element could not be found",
    "At least one plate load was ignored because its associated planar element could not be found",
    "At least one load was ignored because it names no load case and the project has no service case to put it in",
};

namespace {

// The two header words of each section.
const char* const kHeaderWords[exKindCount][2] = {
    {"Name", "X"},    {"Name", "Material"}, {"Name", "Material"}, {"Name", "Node"},
    {"Node", "Type"}, {"Member", "Type"},   {"Plate", "PR1"},
};

// Compares the whole cell and trims nothing: "force" matches "FORCE", but " FORCE" with a leading
// blank does not.
bool sameWord(const QString& cell, const char* word)
{
    return cell.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The direction bit of "DX" .. "RZ" (without regard to case); 0 for any other text.
int directionOf(QStringView word)
{
    // The order of the words is the numbering IntToETDir takes, 0 for DX up to 5 for RZ. The
    // support and release cells of node and member rows use the same numbering by column.
    static const char* const words[6] = {"DX", "DY", "DZ", "RX", "RY", "RZ"};
    for (int k = 0; k < 6; ++k)
        if (word.compare(QLatin1String(words[k]), Qt::CaseInsensitive) == 0)
            return IntToETDir(k);
    return 0;
}

// The database material a cell names, by its path (as the export writes it) or by its name.
const MatDB::CDBMaterial* databaseMaterial(const QString& cell)
{
    // A blank cell is never looked up. Null tells the caller to keep the material the object
    // already has, so it is not an error.
    if (cell.trimmed().isEmpty())
        return nullptr;
    if (const MatDB::CDBMaterial* m = MatDB::g_MaterialDatabase.FindMaterialByPath(cell))
        return m;
    return MatDB::g_MaterialDatabase.FindMaterial(cell);
}

// Finds a database shape in the same way as databaseMaterial: by path first, then by name, with
// null for a blank cell. On null the member row goes on to try the other meanings of the cell.
const ShapeDB::CShape* databaseShape(const QString& cell)
{
    if (cell.trimmed().isEmpty())
        return nullptr;
    if (const ShapeDB::CShape* s = ShapeDB::g_ShapeDatabase.FindShapeByPath(cell))
        return s;
    return ShapeDB::g_ShapeDatabase.FindShape(cell);
}

// Reads up to count numbers joined by "x" after the name at the start of text, as
// sscanf(text, "<name> %lg x %lg ...") would; answers how many were read.
int readDimensions(const QString& text, const char* name, double* values, int count)
{
    const QByteArray bytes = text.toLatin1();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    const size_t nameLength = std::strlen(name);
    // The name has to stand at the very start of the text and match in case; otherwise nothing is
    // read and the caller's values stay as they were.
    if (size_t(end - p) < nameLength || std::strncmp(p, name, nameLength) != 0)
        return 0;
    p += nameLength;
    auto skipBlanks = [&] {
        while (p < end && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
    };
    // Reading stops at the first thing that does not fit, and only values actually read are
    // stored. From "24 x 12" after the name come 24 and 12; from "24 by 12" only 24, so the second
    // value keeps what the caller put there.
    int read = 0;
    for (int i = 0; i < count; ++i) {
        skipBlanks();
        if (i > 0) {
            if (p >= end || *p != 'x')
                break;
            ++p;
            skipBlanks();
        }
        // std::from_chars does not take a leading plus sign, which sscanf would, so it is stepped
        // over here.
        if (p < end && *p == '+')
            ++p;
        double v = 0;
        // from_chars always uses a point as the decimal sign, whatever the locale. It also takes
        // "inf" and "nan", which is why the result must be finite as well as free of errors.
        const auto result = std::from_chars(p, end, v, std::chars_format::general);
        if (result.ec != std::errc() || !std::isfinite(v))
            break;
        p = result.ptr;
        values[i] = v;
        ++read;
    }
    return read;
}

// The standard shape a shape cell names (the first standard name it contains, in the order below),
// set on section; false when it names none.
bool setStandardShape(const QString& cell, CProperty& section)
{
    // The order decides when a cell contains more than one of the names, since the search ends at
    // the first hit. The search is case-sensitive and finds the name anywhere in the cell.
    static const int order[] = {estSquare, estRectangle, estRound,   estPipe, estAngle, estSpandrel,
                                estTee,    estIBeam,     estChannel, estTube, estZee};
    int type = -1;
    for (int t : order)
        if (cell.contains(QLatin1String(standardNames[t]))) {
            type = t;
            break;
        }
    if (type < 0)
        return false;
    // Defaults for dimensions the cell does not give: an angle with only "6 x 4" after its name
    // becomes 6, 4, 0.2 and 0.2.
    double v[4] = {1, 1, 0.2, 0.2};
    // The dimensions in box order (the boxes of the shape page).
    double boxes[4] = {0, 0, 0, 0};
    int used = 0;
    switch (type) {
    case estSquare:
    case estRound:
        readDimensions(cell, standardNames[type], v, 1);
        boxes[0] = v[0];
        used = 1;
        break;
    case estRectangle:
        // The text gives the dimensions in the opposite order to the boxes: "Rectangle 24 x 12"
        // puts 24 in box 1 and 12 in box 0.
        readDimensions(cell, standardNames[type], v, 2);
        boxes[1] = v[0];
        boxes[0] = v[1];
        used = 2;
        break;
    case estPipe: {
        // Outside diameter and wall thickness.
        double bt[2] = {1, 0.1};
        readDimensions(cell, standardNames[type], bt, 2);
        // The boxes hold inside and outside diameter, so the wall is taken off twice: "Pipe 4 x
        // 0.25" gives 4 - 2 * 0.25 = 3.5 in box 0 and 4 in box 1.
        boxes[0] = bt[0] - 2 * bt[1];
        boxes[1] = bt[0];
        used = 2;
        break;
    }
    case estAngle:
    case estSpandrel:
        readDimensions(cell, standardNames[type], v, 4);
        for (int i = 0; i < 4; ++i)
            boxes[i] = v[i];
        used = 4;
        break;
    case estTee:
    case estIBeam:
    case estChannel:
        readDimensions(cell, standardNames[type], v, 4);
        // The first two numbers go to the last two boxes in reverse order, the other two to the
        // first boxes: 12 x 8 x 0.5 x 0.3 fills the boxes with 0.5, 0.3, 8, 12.
        boxes[3] = v[0];
        boxes[2] = v[1];
        boxes[0] = v[2];
        boxes[1] = v[3];
        used = 4;
        break;
    // These differ from the tee group only in the first two numbers, which keep their order: 12 x
    // 8 x 0.5 x 0.3 fills the boxes with 0.5, 0.3, 12, 8.
    default: // tube and zee
        readDimensions(cell, standardNames[type], v, 4);
        boxes[2] = v[0];
        boxes[3] = v[1];
        boxes[0] = v[2];
        boxes[1] = v[3];
        used = 4;
        break;
    }
    // The section stores its dimensions by slot, and which slot a box belongs to depends on the
    // type. A negative slot means the box has no place in this type and is skipped.
    int dimSlots[4];
    CProperty::dimensionSlots(type, dimSlots);
    section.standardType(type, true);
    for (int i = 0; i < used; ++i)
        if (dimSlots[i] >= 0)
            section.dimension(boxes[i], dimSlots[i], i == used - 1);
    return true;
}

} // namespace

CClipboardImport::CClipboardImport() = default;

CClipboardImport::~CClipboardImport() = default;

// One matching header word is enough, in the first or the second cell, so a header row is still
// recognised when one of its two words was changed. read() uses this to keep header rows out of
// the refused count.
bool CClipboardImport::isHeaderRow(const QStringList& row, ETExchangeKind kind)
{
    return (!row.isEmpty() && sameWord(row[0], kHeaderWords[kind][0]))
        || (row.size() > 1 && sameWord(row[1], kHeaderWords[kind][1]));
}

// The common first test of the row parsers: at least minimum cells, a name that is not blank, and
// neither header word in its place. As a result an object whose name is the section's first header
// word cannot be imported; its row passes for a header.
bool CClipboardImport::rowAllowed(const QStringList& row, ETExchangeKind kind, int minimum)
{
    if (row.size() < minimum || row.isEmpty() || row[0].trimmed().isEmpty())
        return false;
    if (sameWord(row[0], kHeaderWords[kind][0]))
        return false;
    return row.size() < 2 || !sameWord(row[1], kHeaderWords[kind][1]);
}

// Looks among the nodes of the text first and in the model second, so a node row overrides a model
// node of the same name. match matters when the text repeats a name: members take the first such
// row, springs the last, plates the last without regard to case. The pointer is borrowed from
// m_nodes or from the model; null means the name is in neither.
CNode* CClipboardImport::findNode(const QString& name, ETNodeMatch match) const
{
    const QHash<QString, CNode*>& parsed = match == firstExact ? m_firstNode
        : match == lastExact                                   ? m_lastNode
                                                               : m_lastNodeAnyCase;
    // The keys of the any-case map are stored in lower case, so the name must be lowered the same
    // way. The model is still asked for the name as written.
    const QString key = match == lastAnyCase ? name.toLower() : name;
    if (CNode* n = parsed.value(key))
        return n;
    return theModel.nodeByName(name);
}

// Takes exactly ten cells: name, X, Y, Z and six supports in the order DX to RZ. One bad cell
// refuses the whole row, and the unique_ptr then frees the half-filled node.
std::unique_ptr<CNode> CClipboardImport::ParseNodeRow(const QStringList& row) const
{
    if (row.size() != 10 || !rowAllowed(row, exNodes, 10))
        return nullptr;
    auto node = std::make_unique<CNode>();
    node->name(row[0]);
    double xyz[3];
    for (int i = 0; i < 3; ++i)
        if (!ParseNumberCell(row[1 + i], xyz[i]))
            return nullptr;
    // A place the model cannot hold (1e300, whose squares overflow) is refused with the row.
    if (!CoordinateProblem(xyz[0], xyz[1], xyz[2]).isEmpty())
        return nullptr;
    node->x(xyz[0]);
    node->y(xyz[1]);
    node->z(xyz[2]);
    for (int k = 0; k < 6; ++k) {
        // Support cells are compared as text, not read as numbers: "1" fixes, "0" frees, and
        // anything else, even "1.0", refuses the row.
        const QString& cell = row[4 + k];
        if (cell == QLatin1String("1"))
            node->fixSupport(IntToETDir(k));
        else if (cell == QLatin1String("0"))
            node->freeSupport(IntToETDir(k));
        else
            return nullptr;
    }
    return node;
}

// Needs name, material, shape and two end nodes; the angle and releases are optional. An unknown
// material or shape does not refuse the row, but an end node that cannot be found does.
std::unique_ptr<CMember> CClipboardImport::ParseMemberRow(const QStringList& row) const
{
    if (!rowAllowed(row, exMembers, 5))
        return nullptr;
    auto member = std::make_unique<CMember>();
    member->name(row[0]);
    // A member of the same name in the model supplies the starting material and section, so a cell
    // that names nothing known leaves those in force. The cast relies on the model returning only
    // members for eeMember.
    if (const auto* same = static_cast<const CMember*>(theModel.element(eeMember, row[0]))) {
        member->material(same->material());
        member->property(same->property(1), 1);
    }
    if (const MatDB::CDBMaterial* material = databaseMaterial(row[1]))
        member->non_const_material().SetupFromDBMaterial(*material);

    const QString& shapeCell = row[2];
    // Works on a copy that is put back only when a branch has changed it. The order of the tests
    // matters: a section of the model's own whose name contains a standard shape's name must be
    // recognised by its full name before setStandardShape could replace it.
    CProperty section = member->property(1);
    if (const ShapeDB::CShape* shape = databaseShape(shapeCell)) {
        section.SetUpFromDBShape(*shape);
        member->property(section, 1);
    } else if (!section.name().isEmpty() && shapeCell == section.name()) {
        // The cell names the section the member has already (a section of the model's own, which
        // the export writes by its name): it stays as it is.
    } else if (setStandardShape(shapeCell, section)) {
        member->property(section, 1);
    } else if (shapeCell.contains(QLatin1String("Rigid Link"))) {
        member->setAsRigidLink(true);
    }

    for (int end = 1; end <= 2; ++end) {
        CNode* n = findNode(row[2 + end], firstExact);
        if (!n)
            return nullptr;
        member->node(end, n);
    }

    // 18 cells are the five required ones, the angle and twelve releases. A row of another length
    // is accepted, but its angle and release cells are not looked at.
    if (row.size() == 18) {
        double beta = 0;
        if (!ParseNumberCell(row[5], beta))
            return nullptr;
        CProperty withBeta = member->property(1);
        // The cell is in degrees and the section takes radians: 90 becomes about 1.5708. This has
        // to follow the choice of the shape above, which can replace the whole section.
        withBeta.beta(M_PI * beta / 180.0);
        member->property(withBeta, 1);
        for (int end = 1; end <= 2; ++end) {
            member->releaseCode(end, 0);
            for (int k = 0; k < 6; ++k) {
                double v = 0;
                // Cells 6 to 11 belong to end 1 and 12 to 17 to end 2, so RY (k = 4) at end 2 is
                // cell 6 + 6 + 4 = 16. A positive number releases; zero, a negative number or an
                // unreadable cell leaves the direction held.
                if (ParseNumberCell(row[6 + (end - 1) * 6 + k], v) && v > 0)
                    member->setRelease(end, IntToETDir(k), true);
            }
        }
    }
    return member;
}

// Takes name, material, thickness and four node cells; the fourth must hold a node or "(none)". As
// with members, a plate of the same name in the model supplies the material when the cell names
// none.
std::unique_ptr<CPlanar> CClipboardImport::ParsePlateRow(const QStringList& row) const
{
    if (!rowAllowed(row, exPlates, 7))
        return nullptr;
    auto plate = std::make_unique<CPlanar>();
    plate->name(row[0]);
    if (const CElement* same = theModel.element(eePlanar, row[0]))
        plate->material(same->material());
    if (const MatDB::CDBMaterial* material = databaseMaterial(row[1]))
        plate->non_const_material().SetupFromDBMaterial(*material);
    double thickness = 0;
    ParseNumberCell(row[2], thickness);
    // A thickness of zero or less is not stored and does not refuse the row; the plate keeps the
    // thickness it was created with.
    if (thickness > 0)
        plate->thickness(thickness);
    for (int i = 1; i <= 3; ++i) {
        CNode* n = findNode(row[2 + i], lastAnyCase);
        if (!n)
            return nullptr;
        plate->node(i, n);
    }
    // "(none)" makes a triangle; a fourth node that is nowhere refuses the row.
    if (row[6].compare(QLatin1String("(none)"), Qt::CaseInsensitive) == 0) {
        plate->node(4, nullptr);
    } else {
        CNode* n = findNode(row[6], lastAnyCase);
        if (!n)
            return nullptr;
        plate->node(4, n);
    }
    return plate;
}

// Takes name, node, "T" or "R", three direction components and, as an optional seventh cell, the
// stiffness.
std::unique_ptr<CSpring> CClipboardImport::ParseSpringRow(const QStringList& row) const
{
    if (!rowAllowed(row, exSprings, 6))
        return nullptr;
    auto spring = std::make_unique<CSpring>();
    spring->name(row[0]);
    CNode* n = findNode(row[1], lastExact);
    if (!n)
        return nullptr;
    spring->node(1, n);
    if (sameWord(row[2], "T"))
        spring->direction(CSpring::displacement);
    else if (sameWord(row[2], "R"))
        spring->direction(CSpring::rotational);
    else
        return nullptr;
    double c[3];
    for (int i = 0; i < 3; ++i)
        if (!ParseNumberCell(row[3 + i], c[i]))
            return nullptr;
    const double length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    // Scales the components to unit length, so the text may give any vector: 3, 4, 0 becomes 0.6,
    // 0.8, 0. The test prevents a division by zero; three zeros are passed on unchanged.
    if (length > 0)
        for (double& v : c)
            v /= length;
    spring->cosines(c[0], c[1], c[2]);
    // An empty stiffness cell reads as a row without one.
    if (row.size() == 7 && !row[6].trimmed().isEmpty()) {
        double k = 0;
        // Only a number above 0.001 counts as a stiffness. Other text in the cell, such as a word
        // or "0", makes the spring infinitely stiff.
        if (ParseNumberCell(row[6], k) && k > 0.001)
            spring->stiffness(k);
        else
            spring->setInfinite(true);
    }
    return spring;
}

// Fills out only when the whole row is good, so a refused row leaves it untouched. The node is
// kept by name and not looked up here, so a load on an unknown node still counts as read.
bool CClipboardImport::ParseNodalLoadRow(const QStringList& row, TParsedLoad<CNodalLoad>& out) const
{
    if (!rowAllowed(row, exNodalLoads, 4))
        return false;
    auto load = std::make_unique<CNodalLoad>();
    if (sameWord(row[1], "FORCE"))
        load->type(nlLoad);
    else if (sameWord(row[1], "DISPLACEMENT"))
        load->type(nlSettlement);
    else
        return false;
    const int direction = directionOf(row[2]);
    if (!direction)
        return false;
    load->direction(direction);
    double magnitude = 0;
    if (!ParseNumberCell(row[3], magnitude))
        return false;
    load->magnitude(magnitude, 0);
    out.load = std::move(load);
    out.target = row[0];
    // The load case is the optional fifth cell; without it the name stays empty.
    out.caseName = row.size() == 5 ? row[4] : QString();
    return true;
}

// The cells are member, type, direction, two magnitudes, start, end and load case; which of them
// count depends on the type. The member is kept by name, as for nodal loads.
bool CClipboardImport::ParseMemberLoadRow(const QStringList& row, TParsedLoad<CMemberLoad>& out) const
{
    if (!rowAllowed(row, exMemberLoads, 4))
        return false;
    auto load = std::make_unique<CMemberLoad>();
    // Checks the length before reading, because the shortest rows allowed end at cell 3. False
    // covers both a missing cell and an invalid number.
    auto cell = [&](int i, double& v) { return i < row.size() && ParseNumberCell(row[i], v); };
    double a = 0, b = 0;
    const QString& type = row[1];
    if (sameWord(type, "CONCENTRATED")) {
        if (row.size() < 6)
            return false;
        load->type(mlPoint);
        if (cell(3, a))
            load->magnitude(a, 0);
        if (cell(5, b) && b > 0)
            load->offset(b, 0);
    } else if (sameWord(type, "UNIFORM") || sameWord(type, "LINEAR")) {
        if (row.size() < 7)
            return false;
        const bool linear = sameWord(type, "LINEAR");
        load->type(linear ? mlLinear : mlUniform);
        if (linear) {
            // Both end values must be readable before either is stored, so a linear load never
            // gets just one of them.
            if (cell(3, a) && cell(4, b)) {
                load->magnitude(a, 0);
                load->magnitude(b, 1);
            }
        } else if (cell(3, a)) {
            // A uniform load stores its single value at both ends.
            load->magnitude(a, 0);
            load->magnitude(a, 1);
        }
        double start = 0, end = 0;
        if (cell(5, start) && cell(6, end) && start >= 0 && end >= 0) {
            load->offset(start, 0);
            load->offset(end, 1);
            // Whether the extent is the whole member is settled when its member is known.
            load->setFullLength(false);
        }
    } else if (sameWord(type, "TEMPERATURE") || sameWord(type, "GRADIENT")) {
        load->type(sameWord(type, "TEMPERATURE") ? mlTempChange : mlTempGradient);
        if (cell(3, a))
            load->magnitude(a, 0);
    } else {
        return false;
    }
    QStringView direction(row[2]);
    bool global = true;
    bool projected = false;
    // A letter before the two-letter word sets the reference: "DY" is global, "LDY" local, and
    // "PDY" global on the projected length. The length test keeps two-letter words whole, and what
    // is left after the letter must still be a known direction.
    if (direction.size() == 3 && (direction[0] == QLatin1Char('L') || direction[0] == QLatin1Char('l'))) {
        global = false;
        direction = direction.mid(1);
    } else if (direction.size() == 3 && (direction[0] == QLatin1Char('P') || direction[0] == QLatin1Char('p'))) {
        projected = true;
        direction = direction.mid(1);
    }
    const int bit = directionOf(direction);
    if (!bit)
        return false;
    load->direction(bit);
    load->setGlobal(global);
    load->onProjectedLength(projected);
    out.load = std::move(load);
    out.target = row[0];
    out.caseName = row.size() == 8 ? row[7] : QString();
    return true;
}

// Takes the plate's name, four pressures and an optional load case. All four pressures must be
// valid numbers, so an empty cell among them refuses the row.
bool CClipboardImport::ParsePlateLoadRow(const QStringList& row, TParsedLoad<CPlanarLoad>& out) const
{
    if (!rowAllowed(row, exPlateLoads, 5))
        return false;
    double p[4];
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        if (!ParseNumberCell(row[1 + i], p[i]))
            return false;
        // Pressures within TOLERANCE of zero count as none; a row of four such values carries no
        // load and is refused.
        any = any || !zero(p[i], TOLERANCE);
    }
    if (!any)
        return false;
    auto load = std::make_unique<CPlanarLoad>();
    if (equal(p[0], p[1]) && equal(p[0], p[2])) {
        load->type(plUniform);
        load->magnitude(p[0], 0);
        load->setUniform(true);
    } else {
        // A pressure at each corner.
        load->type(plLinear);
        for (int i = 0; i < 4; ++i)
            load->magnitude(p[i], i);
    }
    out.load = std::move(load);
    out.target = row[0];
    out.caseName = row.size() == 6 ? row[5] : QString();
    return true;
}

// Drops what the last read() parsed. The three node maps hold plain pointers into m_nodes, so they
// must be emptied together with it. The tables, refused counts and row notes are not touched here;
// read() resets those itself.
void CClipboardImport::ReleaseParsedObjects()
{
    m_nodes.clear();
    m_firstNode.clear();
    m_lastNode.clear();
    m_lastNodeAnyCase.clear();
    m_members.clear();
    m_plates.clear();
    m_springs.clear();
    m_nodalLoads.clear();
    m_memberLoads.clear();
    m_plateLoads.clear();
}

// Starts from nothing each time, so a second call replaces the first one's results. step is called
// 20 times whatever the text holds: seven for the cuts, seven for the splits and six between the
// parsing stages; a progress range must match that.
void CClipboardImport::read(const QString& text, const std::function<void()>& step)
{
    // An empty function stands in for a missing step, since calling an empty std::function throws.
    const std::function<void()> tick = step ? step : [] {};
    ReleaseParsedObjects();
    std::array<bool, exKindCount> found{};
    for (int k = 0; k < exKindCount; ++k) {
        m_tables[size_t(k)].clear();
        QString section;
        found[size_t(k)] = CutExchangeSection(text, kExchangeTags[k], section) == 0;
        if (found[size_t(k)])
            SplitExchangeRows(section, m_tables[size_t(k)]);
        tick();
    }
    for (int k = 0; k < exKindCount; ++k)
        tick(); // the splits

    // Tells how many rows of each section were lost. A section that is absent has an empty table
    // and adds nothing.
    m_refused = {};
    // A refused row counts unless it is a header row.
    auto refused = [this](const QStringList& row, ETExchangeKind kind) {
        if (!isHeaderRow(row, kind))
            ++m_refused[size_t(kind)];
    };
    m_rowNotes.clear();
    for (size_t r = 0; r < m_tables[exNodes].size(); ++r) {
        const QStringList& row = m_tables[exNodes][r];
        if (auto n = ParseNodeRow(row)) {
            m_nodes.push_back(std::move(n));
            continue;
        }
        refused(row, exNodes);
        // A row refused for its place says which row and why.
        double xyz[3];
        // Tests the numbers again because ParseNodeRow gives no reason for refusing; a note is
        // written only when all three are readable and the place itself is the problem. The row
        // number counts the kept rows of the section from 1, header included. The last three texts
        // go into one arg() call so that a "%" sequence in a node's name is not taken for a place
        // marker.
        if (row.size() == 10 && ParseNumberCell(row[1], xyz[0]) && ParseNumberCell(row[2], xyz[1])
            && ParseNumberCell(row[3], xyz[2]))
            if (const QString why = CoordinateProblem(xyz[0], xyz[1], xyz[2]); !why.isEmpty())
                m_rowNotes << QStringLiteral("Row %1 of the %2 section (node %3) was not read: %4")
                                  .arg(r + 1)
                                  .arg(QLatin1String(kExchangeTags[exNodes]), row[0], why);
    }
    // The maps are built once all node rows are in and before any member is parsed. With rows
    // "N1", "N1" and "n1", "N1" leads to the first row in m_firstNode and to the second in
    // m_lastNode, while "n1" in m_lastNodeAnyCase leads to the third.
    for (auto& n : m_nodes) {
        if (!m_firstNode.contains(n->name()))
            m_firstNode.insert(n->name(), n.get());
        m_lastNode.insert(n->name(), n.get());
        m_lastNodeAnyCase.insert(n->name().toLower(), n.get());
    }
    tick();
    for (const QStringList& row : m_tables[exMembers]) {
        if (auto m = ParseMemberRow(row))
            m_members.push_back(std::move(m));
        else
            refused(row, exMembers);
    }
    tick();
    for (const QStringList& row : m_tables[exPlates]) {
        if (auto p = ParsePlateRow(row))
            m_plates.push_back(std::move(p));
        else
            refused(row, exPlates);
    }
    tick();
    for (const QStringList& row : m_tables[exSprings]) {
        if (auto s = ParseSpringRow(row))
            m_springs.push_back(std::move(s));
        else
            refused(row, exSprings);
    }
    tick();
    // The first row of a load section is its header: it is never read.
    const auto& nodal = m_tables[exNodalLoads];
    // Starting at 1 is also correct for an empty table, where the loop does not run. The skipped
    // first row is not counted as refused either.
    for (size_t i = 1; i < nodal.size(); ++i) {
        if (TParsedLoad<CNodalLoad> l; ParseNodalLoadRow(nodal[i], l))
            m_nodalLoads.push_back(std::move(l));
        else
            refused(nodal[i], exNodalLoads);
    }
    tick();
    const auto& member = m_tables[exMemberLoads];
    for (size_t i = 1; i < member.size(); ++i) {
        if (TParsedLoad<CMemberLoad> l; ParseMemberLoadRow(member[i], l))
            m_memberLoads.push_back(std::move(l));
        else
            refused(member[i], exMemberLoads);
    }
    tick();
    const auto& plate = m_tables[exPlateLoads];
    for (size_t i = 1; i < plate.size(); ++i) {
        if (TParsedLoad<CPlanarLoad> l; ParsePlateLoadRow(plate[i], l))
            m_plateLoads.push_back(std::move(l));
        else
            refused(plate[i], exPlateLoads);
    }
}

// Counts the objects waiting in the lists after read(), not rows: refused and header rows are left
// out.
int CClipboardImport::parsedCount(ETExchangeKind kind) const
{
    switch (kind) {
    case exNodes:
        return int(m_nodes.size());
    case exMembers:
        return int(m_members.size());
    case exPlates:
        return int(m_plates.size());
    case exSprings:
        return int(m_springs.size());
    case exNodalLoads:
        return int(m_nodalLoads.size());
    case exMemberLoads:
        return int(m_memberLoads.size());
    case exPlateLoads:
        return int(m_plateLoads.size());
    default:
        return 0;
    }
}

int CClipboardImport::parsedTotal() const
{
    int n = 0;
    for (int k = 0; k < exKindCount; ++k)
        n += parsedCount(ETExchangeKind(k));
    return n;
}

// True as soon as one kind has an object added or modified; the identical count alone does not
// make it true.
bool CClipboardImport::changedModel() const
{
    for (int k = 0; k < exKindCount; ++k)
        if (m_counts[size_t(k)].added > 0 || m_counts[size_t(k)].modified > 0)
            return true;
    return false;
}

// Builds the summary as paragraphs that each end with an empty line; the result is empty when
// there is nothing to tell.
QString CClipboardImport::messagesText() const
{
    QString text;
    for (int i = 0; i < messageCount; ++i)
        if (m_raised[size_t(i)])
            text += QLatin1String(messageTexts[i]) + QStringLiteral("\r\n\r\n");
    if (m_loadRefused)
        text += QStringLiteral("At least one load was ignored because the model refused it")
            + (m_loadRefusal.isEmpty() ? QString() : QStringLiteral(": ") + m_loadRefusal) + QStringLiteral("\r\n\r\n");
    // Imported loads are added to what a case holds, also when an identical load is there.
    QStringList doubles;
    const struct
    {
        ETExchangeKind kind;
        const char* one;
        const char* many;
    } loadKinds[] = {{exNodalLoads, "nodal load", "nodal loads"},
                     {exMemberLoads, "member load", "member loads"},
                     {exPlateLoads, "plate load", "plate loads"}};
    // Only kinds with a count above zero are named, in singular or plural: one nodal load and
    // three plate loads give "1 nodal load, 3 plate loads".
    for (const auto& k : loadKinds)
        if (const int n = m_counts[size_t(k.kind)].identical)
            doubles << QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? k.one : k.many));
    if (!doubles.isEmpty())
        text += QStringLiteral("Added although identical to a load the model already held (same object, case, type, "
                               "direction and values), so that both now act: %1\r\n\r\n")
                    .arg(doubles.join(QStringLiteral(", ")));
    for (const QString& note : m_rowNotes)
        text += note + QStringLiteral("\r\n\r\n");
    // A node row refused for its place appears twice: in its own note above and in this count.
    for (int k = 0; k < exKindCount; ++k)
        if (const int n = m_refused[size_t(k)])
            text += QStringLiteral("%1 row(s) of the %2 section could not be read: a wrong number of cells, an "
                                   "unknown word, an invalid number or a node that cannot be found\r\n\r\n")
                        .arg(n)
                        .arg(QLatin1String(kExchangeTags[k]));
    return text;
}

// Clears the counts, raised messages and load refusal. The refused row counts and row notes stay,
// because they describe the text last read and are reset by read().
void CClipboardImport::resetSummary()
{
    m_counts = {};
    m_raised = {};
    m_loadRefused = false;
    m_loadRefusal.clear();
}
