/*
 * Holds a cross-section and works out or stores its areas, inertias, section moduli, depth, width
 * and principal angle. For a standard shape the dimensions lead: compute() hands them to
 * standardValues(), which builds most shapes from rectangles summed by integrate(), and stores the
 * result only if usable() accepts it. Sections from the database, custom input or typed values
 * bring their own numbers, which compute() leaves alone because it acts only on eptStandard. The
 * kind thus decides where the values come from, and the setters change it together with them.
 * Checks and tapers evaluate the same dimension slots again without changing the section.
 */
#include "QMTData/Property.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/ShapeDatabase.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Dimension slots of each standard shape, box by box:
//   square: side; rectangle: width, depth; round: diameter; pipe: inside, outside diameter;
//   angle and spandrel: height, vertical leg thickness, width, horizontal leg thickness;
//   tee, I, channel, zee: flange width, flange thickness, web thickness, depth;
//   tube: width, depth, flange (top and bottom wall) thickness, web (side wall) thickness.
const char* const standardNames[estCount] = {"Square",  "Rectangle", "Round", "Pipe", "Angle",   "Tee",
                                             "I-Shape", "Channel",   "Tube",  "Zee",  "Spandrel"};

// Rows follow the order of standardNames and columns the box order of kSlots, so the tables must
// change together. A null label marks a box the shape does not use; the & marks the keyboard
// shortcut in a Qt label.
const char* const stdDimName[estCount][4] = {
    {"&Width:", nullptr, nullptr, nullptr},
    {"&Width:", "&Depth:", nullptr, nullptr},
    {"&Diameter:", nullptr, nullptr, nullptr},
    {"&Inside diameter:", "&Outside diameter:", nullptr, nullptr},
    {"&Height:", "&Vertical leg thickness:", "&Width:", "H&orizontal leg thickness:"},
    {"&Flange width:", "Flange &thickness:", "&Web thickness:", "&Depth:"},
    {"&Flange width:", "Flange &thickness:", "&Web thickness:", "&Depth:"},
    {"&Flange width:", "Flange &thickness:", "&Web thickness:", "&Depth:"},
    {"&Width:", "&Depth:", "&Flange thickness:", "W&eb thickness:"},
    {"&Flange width:", "Flange &thickness:", "&Web thickness:", "&Depth:"},
    {"&Height:", "&Vertical leg thickness:", "&Width:", "H&orizontal leg thickness:"},
};

namespace {

// Version 2 renumbered the section kinds (see ETPropertyType).
constexpr std::uint16_t kVersion = 2;

// A section kind as version 1 numbered it, in this version's numbers; -100 for none.
int kindOfVersion1(int type)
{
    // The numbers -1, 0 and 1 kept their meaning, while -3, -2 and 2 moved. Anything else becomes
    // -100, which read() then refuses through isKind().
    switch (type) {
    case -3:
        return eptDatabaseBuiltUp;
    case -2:
        return eptDatabaseComposite;
    case 2:
        return eptDatabase;
    case -1:
    case 0:
    case 1:
        return type;
    default:
        return -100;
    }
}

bool isKind(int type)
{
    // Kinds are tested as two runs of numbers; a new kind outside both would be ignored by type()
    // and refused by read().
    return (type >= eptWood && type <= eptCustom) || (type >= eptDatabaseBuiltUp && type <= eptSTAADDatabase);
}
constexpr double kPi = 3.14159265358979323846;

// Maps a shape's box to its index in m_dims. Unused boxes are -1 and come after the used ones, so
// the count from dimensionSlots() is also the number of leading valid entries.
const int kSlots[estCount][4] = {
    {esdSquareSide, -1, -1, -1},
    {esdRectWidth, esdRectDepth, -1, -1},
    {esdRoundDiameter, -1, -1, -1},
    {esdPipeInside, esdPipeOutside, -1, -1},
    {esdAngleHeight, esdAngleVertThick, esdAngleWidth, esdAngleHorzThick},
    {esdTeeFlangeWidth, esdTeeFlangeThick, esdTeeWebThick, esdTeeDepth},
    {esdIFlangeWidth, esdIFlangeThick, esdIWebThick, esdIDepth},
    {esdChannelFlangeWidth, esdChannelFlangeThick, esdChannelWebThick, esdChannelDepth},
    {esdTubeWidth, esdTubeDepth, esdTubeFlangeThick, esdTubeWebThick},
    {esdZeeFlangeWidth, esdZeeFlangeThick, esdZeeWebThick, esdZeeDepth},
    {esdSpandrelHeight, esdSpandrelVertThick, esdSpandrelWidth, esdSpandrelHorzThick},
};

// A rectangle of a section: centre (z, y), size b along z and h along y; sign -1 for a hole.
struct Rect
{
    double z, y, b, h;
    double sign = 1;
};

// Torsion constant of a solid rectangle.
double rectJ(double b, double h)
{
    const double a = std::max(b, h), t = std::min(b, h);
    if (a <= 0)
        return 0;
    // The factor falls from 1/3 for a very thin strip to about 0.141 for a square: with b = h =
    // 12, r is 1 and J is 0.1408 * 12^4, about 2920.
    const double r = t / a;
    return (1.0 / 3.0 - 0.21 * r * (1 - std::pow(r, 4) / 12)) * a * t * t * t;
}

struct Values
{
    // The zeros are what compute() stores when the dimensions are unusable. S holds the moduli at
    // the +z, -z, +y and -y fibres, in that order.
    double A = 0, Ay = 0, Az = 0, J = 0, Iy = 0, Iz = 0, depth = 0, width = 0, alpha = 0;
    double S[4] = {0, 0, 0, 0};
};

// Area, centroid, inertias, extreme fibres and section moduli of a set of rectangles.
void integrate(const std::vector<Rect>& parts, Values& v)
{
    double A = 0, Sz = 0, Sy = 0;
    for (const Rect& r : parts) {
        const double a = r.sign * r.b * r.h;
        A += a;
        Sz += a * r.z;
        Sy += a * r.y;
    }
    // Without net area there is no centroid; v keeps its zeros, which usable() turns down.
    if (A <= 0)
        return;
    const double zc = Sz / A, yc = Sy / A;
    double Iy = 0, Iz = 0, Iyz = 0;
    double zmin = 1e300, zmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const Rect& r : parts) {
        const double a = r.sign * r.b * r.h;
        // Each part adds its own inertia and the parallel-axis term about the common centroid. The
        // sign of a hole makes both terms subtract.
        Iz += r.sign * r.b * r.h * r.h * r.h / 12 + a * (r.y - yc) * (r.y - yc);
        Iy += r.sign * r.h * r.b * r.b * r.b / 12 + a * (r.z - zc) * (r.z - zc);
        Iyz += a * (r.y - yc) * (r.z - zc);
        // Only solid parts set the extreme fibres; a hole lies within them.
        if (r.sign > 0) {
            zmin = std::min(zmin, r.z - r.b / 2);
            zmax = std::max(zmax, r.z + r.b / 2);
            ymin = std::min(ymin, r.y - r.h / 2);
            ymax = std::max(ymax, r.y + r.h / 2);
        }
    }
    v.A = A;
    v.Iy = Iy;
    v.Iz = Iz;
    v.depth = ymax - ymin;
    v.width = zmax - zmin;
    // A product of inertia that is only rounding noise counts as zero. Otherwise a symmetric
    // section with Iy above Iz would get atan2 of nearly zero and a negative number, and so an
    // angle of about 90 degrees instead of 0.
    v.alpha = std::fabs(Iyz) < 1e-12 * (Iy + Iz) ? 0 : 0.5 * std::atan2(-2 * Iyz, Iz - Iy);
    auto modulus = [](double I, double c) { return c > 0 ? I / c : 0; };
    v.S[0] = modulus(Iy, zmax - zc);
    v.S[1] = modulus(Iy, zc - zmin);
    v.S[2] = modulus(Iz, ymax - yc);
    v.S[3] = modulus(Iz, yc - ymin);
}

// Values of standard shape st from its dimensions (slots as in kSlots); false when the
// dimensions do not make the shape.
bool standardValues(int st, const double* d, Values& v)
{
    // Written as not greater than zero so that a NaN is refused along with zero and negative
    // dimensions. Only the slots of this shape are looked at.
    for (int i = 0; i < 4; ++i)
        if (kSlots[st][i] >= 0 && !(d[kSlots[st][i]] > 0))
            return false;
    auto dim = [&](int box) { return d[kSlots[st][box]]; };
    std::vector<Rect> parts;
    switch (st) {
    case estSquare:
    case estRectangle: {
        const double b = dim(0), h = st == estSquare ? dim(0) : dim(1);
        parts = {{0, 0, b, h}};
        integrate(parts, v);
        v.J = rectJ(b, h);
        v.Ay = v.Az = v.A * 5 / 6;
        return true;
    }
    case estRound:
    case estPipe: {
        const double Do = st == estRound ? dim(0) : dim(1), Di = st == estRound ? 0 : dim(0);
        if (Di >= Do)
            return false;
        v.A = kPi * (Do * Do - Di * Di) / 4;
        v.Iy = v.Iz = kPi * (std::pow(Do, 4) - std::pow(Di, 4)) / 64;
        // For a circular section the torsion constant is the polar inertia, the sum of the two
        // equal bending inertias.
        v.J = 2 * v.Iy;
        v.depth = v.width = Do;
        for (double& s : v.S)
            s = v.Iy / (Do / 2);
        v.Ay = v.Az = v.A * (st == estRound ? 0.9 : 0.5);
        return true;
    }
    case estAngle:
    case estSpandrel: {
        const double H = dim(0), tv = dim(1), W = dim(2), th = dim(3);
        if (tv >= W || th >= H)
            return false;
        // Vertical leg at z = 0 .. tv; horizontal leg at the bottom (angle) or the top (spandrel).
        const double yLeg = st == estAngle ? th / 2 : H - th / 2;
        const double yVert = st == estAngle ? th + (H - th) / 2 : (H - th) / 2;
        // The horizontal leg owns the corner and the vertical leg is only H - th long, so the
        // corner counts once: with H 6, W 4 and both legs 0.5 the area is 2 + 2.75 = 4.75.
        parts = {{(W) / 2, yLeg, W, th}, {tv / 2, yVert, tv, H - th}};
        integrate(parts, v);
        // Sums length times thickness cubed over 3 for each leg, the thin-strip limit of rectJ().
        v.J = (W * th * th * th + (H - th) * tv * tv * tv) / 3;
        v.Ay = H * tv;
        v.Az = W * th;
        return true;
    }
    case estTee: {
        const double bf = dim(0), tf = dim(1), tw = dim(2), D = dim(3);
        if (tw >= bf || tf >= D)
            return false;
        // Here y runs from the bottom of the stem to the top of the flange, unlike the I-shape,
        // which is centred on 0. The origin does not matter, because integrate() refers everything
        // to the centroid.
        parts = {{0, D - tf / 2, bf, tf}, {0, (D - tf) / 2, tw, D - tf}};
        integrate(parts, v);
        v.J = (bf * tf * tf * tf + (D - tf) * tw * tw * tw) / 3;
        v.Ay = D * tw;
        v.Az = bf * tf * 5 / 6;
        return true;
    }
    case estIBeam:
    case estChannel:
    case estZee: {
        const double bf = dim(0), tf = dim(1), tw = dim(2), D = dim(3);
        // Equality is refused as well: with 2 * tf equal to D no web would be left between the
        // flanges.
        if (tw >= bf || 2 * tf >= D)
            return false;
        const double hw = D - 2 * tf;
        // Offsets of the flange centres from the web, which stays at z = 0. With bf 4 and tw 0.5
        // the offset is 1.75: a channel's flanges run from -0.25 to 3.75, so it is 4 wide, while
        // the opposite offsets of a zee make it 7.5 wide.
        double zTop = 0, zBottom = 0;
        if (st == estChannel)
            zTop = zBottom = bf / 2 - tw / 2; // flanges run from the web to one side
        else if (st == estZee) {
            zTop = bf / 2 - tw / 2;
            zBottom = -zTop; // flanges run to opposite sides
        }
        parts = {{zTop, D / 2 - tf / 2, bf, tf}, {zBottom, -D / 2 + tf / 2, bf, tf}, {0, 0, tw, hw}};
        integrate(parts, v);
        v.J = (2 * bf * tf * tf * tf + hw * tw * tw * tw) / 3;
        v.Ay = D * tw;
        v.Az = 2 * bf * tf * 5 / 6;
        return true;
    }
    case estTube: {
        const double B = dim(0), D = dim(1), tf = dim(2), tw = dim(3);
        if (2 * tw >= B || 2 * tf >= D)
            return false;
        parts = {{0, 0, B, D}, {0, 0, B - 2 * tw, D - 2 * tf, -1}};
        integrate(parts, v);
        // A closed tube carries torsion as shear flow round its wall, so J is 4 times the squared
        // mid-line area over the sum of wall length by thickness. A 4 by 6 tube with 0.5 walls
        // gives 4 * 19.25^2 / (14 + 22), about 41.2.
        const double am = (B - tw) * (D - tf);
        v.J = 4 * am * am / (2 * (B - tw) / tf + 2 * (D - tf) / tw);
        v.Ay = 2 * D * tw;
        v.Az = 2 * B * tf;
        return true;
    }
    default:
        return false;
    }
}

bool finite(const double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

// Values a section can be analysed with: finite, with area and stiffnesses above zero. Dimensions
// that are each valid can still give others (a side of 1e80 in has an infinite inertia, one of
// 1e-300 in no area).
bool usable(const Values& v)
{
    const double all[] = {v.A, v.Ay, v.Az, v.J, v.Iy, v.Iz, v.depth, v.width, v.alpha, v.S[0], v.S[1], v.S[2], v.S[3]};
    return finite(all, int(std::size(all))) && v.A > 0 && v.Ay > 0 && v.Az > 0 && v.J > 0 && v.Iy > 0 && v.Iz > 0;
}

} // namespace

CProperty::CProperty()
{
    // Every new section starts as the same square: its values are worked out once.
    static const QSharedDataPointer<Data> square = [] {
        // The default constructor cannot be used here: it would enter this same static again while
        // it is still being initialised.
        CProperty p(nullptr);
        p.d = new Data;
        p.d->m_dims[esdSquareSide] = 12;
        p.compute();
        return p.d;
    }();
    // New sections share this one block. The shared pointer copies it when a section is first
    // written to, so the common square itself stays as it is.
    d = square;
}

bool CProperty::operator==(const CProperty& other) const
{
    // Sections that still share one block are equal without looking at their fields.
    return d == other.d || static_cast<const Fields&>(*d) == static_cast<const Fields&>(*other.d);
}

bool IsDatabaseSectionType(int type)
{
    return type == eptWood || type == eptDatabase || type >= eptDatabaseBuiltUp;
}

void CProperty::type(int kind)
{
    if (!isKind(kind))
        return;
    d->m_type = kind;
    // Turning a section into a standard one replaces its values by those of the stored dimensions.
    // A change to another kind keeps the values it has.
    if (d->m_type == eptStandard)
        compute();
}

void CProperty::standardType(int st, bool makeStandard)
{
    if (st < 0 || st >= estCount)
        return;
    d->m_standardType = st;
    if (makeStandard) {
        // A name that only repeated the database shape's goes with the shape: the standard
        // section is not that shape.
        if (!d->m_dbShape.isEmpty() && d->m_name == d->m_dbShape)
            d->m_name.clear();
        // The kind has to be eptStandard before compute() runs below; otherwise the values of the
        // former database shape would stay. Without makeStandard a section of another kind changes
        // only its outline shape and keeps its values.
        d->m_type = eptStandard;
        d->m_dbShape.clear();
        d->m_hasCrossSection = true;
        d->m_shapeCode = 0;
    }
    compute();
}

double CProperty::dimension(int index) const
{
    return index >= 0 && index < esdCount ? d->m_dims[index] : 0;
}

void CProperty::dimension(double value, int index, bool recompute)
{
    if (index < 0 || index >= esdCount)
        return;
    d->m_dims[index] = value;
    // Without recompute a caller can set several dimensions first, but the stored values lag
    // behind them until compute() runs.
    if (recompute)
        compute();
}

int CProperty::dimensionSlots(int st, int out[4])
{
    // For an unknown shape out is left untouched; otherwise all four entries are written, with -1
    // for unused boxes.
    if (st < 0 || st >= estCount)
        return 0;
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        out[i] = kSlots[st][i];
        if (out[i] >= 0)
            ++n;
    }
    return n;
}

// Dimensions that make a shape whose values are not usable (see usable) are refused too.
QString CProperty::checkDimensions() const
{
    // Works from the dimensions and not from the stored values, whatever the kind of section. The
    // shape is tested first, so the second message is given only for dimensions that fit together;
    // an empty text means both tests passed.
    Values v;
    if (!standardValues(d->m_standardType, d->m_dims.data(), v))
        return QStringLiteral("The dimensions of the %1 section do not make a valid shape.")
            .arg(QLatin1String(standardNames[d->m_standardType]));
    if (!usable(v))
        return QStringLiteral("The dimensions of the %1 section are too large or too small to work out its properties.")
            .arg(QLatin1String(standardNames[d->m_standardType]));
    return {};
}

// Tests a shape's box values before a section takes them. The table gives a specific message for
// known conflicts; a scratch section then runs checkDimensions() for the rest, such as a tube
// whose walls meet or a pipe with inside diameter 0. The boxes are in the order of kSlots, and an
// empty text means they are accepted.
QString CProperty::checkStandardBoxes(int st, const double b[4])
{
    struct Check
    {
        int type, small, large; // box numbers (1-based); large < 0: half of that box
        const char* message;
    };
    static const Check checks[] = {
        {estPipe, 1, 2, "Pipe inside diameter >= outside diameter."},
        {estAngle, 2, 3, "Angle vertical leg is thicker than the angle width."},
        {estAngle, 4, 1, "Angle horizontal leg is thicker than the angle height."},
        {estTee, 3, 1, "Tee web thickness is greater than the flange width."},
        {estTee, 2, 4, "Tee flange thickness is greater than the tee depth."},
        {estIBeam, 2, -4, "I flange thickness is greater than half the depth."},
        {estIBeam, 3, 1, "I web width is greater than flange width."},
        {estChannel, 3, 1, "Channel web thickness is greater than the flange width."},
        {estChannel, 2, -4, "Channel flange thickness is greater than half the depth."},
        {estSpandrel, 2, 3, "Spandrel vertical leg is thicker than the spandrel width."},
        {estSpandrel, 4, 1, "Spandrel horizontal leg is thicker than the spandrel height."},
    };
    if (st < 0 || st >= estCount)
        return QStringLiteral("Unknown standard shape.");
    for (const Check& c : checks) {
        if (c.type != st)
            continue;
        // A row with large -4 compares with half of box 4: an I-shape 10 deep has the limit 5, so
        // a flange thickness of 5 is refused and 4.9 passes. The negated comparison also refuses a
        // NaN.
        const double limit = c.large < 0 ? b[-c.large - 1] / 2 : b[c.large - 1];
        if (!(b[c.small - 1] < limit))
            return QString::fromLatin1(c.message);
    }
    CProperty p;
    p.standardType(st, true);
    for (int i = 0; i < 4; ++i)
        if (kSlots[st][i] >= 0)
            p.d->m_dims[kSlots[st][i]] = b[i];
    p.compute();
    return p.checkDimensions();
}

void CProperty::compute()
{
    if (d->m_type != eptStandard)
        return;
    Values v;
    // Unusable dimensions store zeros, so that the values of the previous dimensions do not pass
    // for those of the new ones. checkDimensions() gives the reason.
    if (!standardValues(d->m_standardType, d->m_dims.data(), v) || !usable(v))
        v = Values();
    d->m_area = {v.A, v.Ay, v.Az};
    d->m_inertia = {v.J, v.Iy, v.Iz};
    d->m_modulus = {v.S[0], v.S[1], v.S[2], v.S[3]};
    d->m_depth = v.depth;
    d->m_width = v.width;
    d->m_alpha = v.alpha;
    d->m_hasCrossSection = true;
}

// Mind the argument order: Az comes before Ay, Iz before Iy, and J last, unlike setValues() and
// setUpFromDatabase(). All are doubles, so the compiler does not notice a swap.
void CProperty::setUpAsCustom(double A, double Az, double Ay, double Iz, double Iy, double J, double syPlusZ,
                              double syMinusZ, double szPlusY, double szMinusY)
{
    const auto fibre = [](double I, double S) { return S > 0 ? I / S : 0.0; };
    d->m_type = eptCustom;
    d->m_dbShape.clear();
    d->m_hasCrossSection = false;
    d->m_shapeCode = 0;
    d->m_area = {A, Ay, Az};
    d->m_inertia = {J, Iy, Iz};
    d->m_modulus = {syPlusZ, syMinusZ, szPlusY, szMinusY};
    // I / S is the distance from the centroid to a fibre, so the two distances add up to the
    // depth: Iz 100 with moduli 20 and 25 gives 5 + 4 = 9. A modulus of zero adds nothing.
    d->m_depth = fibre(Iz, szPlusY) + fibre(Iz, szMinusY);
    d->m_width = fibre(Iy, syPlusZ) + fibre(Iy, syMinusZ);
    d->m_alpha = 0;
}

void CProperty::setUpFromDatabase(const QString& shapeName, int st, const std::array<double, 4>& dims, double A,
                                  double Ay, double Az, double J, double Iy, double Iz, double depth, double width,
                                  int kind)
{
    if (!IsDatabaseSectionType(kind))
        kind = eptDatabase;
    d->m_type = kind;
    d->m_shapeCode = 0;
    d->m_dbShape = shapeName;
    d->m_name = shapeName;
    // The dimensions serve only as an outline here; the values are taken as passed. With st out of
    // range there is no outline, and the square is stored so that lookups by standard type stay
    // within the tables.
    d->m_hasCrossSection = st >= 0 && st < estCount;
    d->m_standardType = d->m_hasCrossSection ? st : estSquare;
    if (d->m_hasCrossSection)
        for (int i = 0; i < 4; ++i)
            if (kSlots[st][i] >= 0)
                d->m_dims[kSlots[st][i]] = dims[i];
    setValues(A, Ay, Az, J, Iy, Iz, depth, width);
    d->m_type = kind;
}

void CProperty::SetUpFromDBShape(const ShapeDB::CShape& shape)
{
    using namespace ShapeDB;
    const auto v = [&shape](const char* key) { return shape.GetPropertyValue(QString::fromLatin1(key)); };
    int st = -1;
    std::array<double, 4> dims{};
    // Each case lists dims in the box order that kSlots has for the chosen shape. A type without a
    // case leaves st at -1, which gives a section with values but no outline.
    switch (shape.type()) {
    case kShapeI:
        st = estIBeam;
        dims = {v("bf"), v("tf"), v("tw"), v("d")};
        break;
    case kShapeChannel:
        st = estChannel;
        dims = {v("bf"), v("tf"), v("tw"), v("d")};
        break;
    case kShapeTee:
        st = estTee;
        dims = {v("bf"), v("tf"), v("tw"), v("d")};
        break;
    // Long leg vertical, as the shape is drawn.
    case kShapeAngle:
        st = estAngle;
        dims = {shape.depth(), v("t"), shape.width(), v("t")};
        break;
    case kShapeRectTube:
        st = estTube;
        dims = {v("B"), v("Ht"), v("tdes"), v("tdes")};
        break;
    case kShapeRoundTube:
        st = estPipe;
        // The pipe wants its inside diameter first, so it is derived from the wall: an outside
        // diameter of 4 with a 0.25 wall gives 3.5.
        dims = {v("OD") - 2.0 * v("tdes"), v("OD"), 0, 0};
        break;
    case kShapeRectangle:
        st = estRectangle;
        dims = {v("b"), v("d"), 0, 0};
        break;
    default:
        break;
    }
    // The x axis of the database is the z axis of the section, so inertiaX() is passed as Iz and
    // the moduli of index 0 below become the Sz pair.
    setUpFromDatabase(shape.name(), st, dims, shape.area(), shape.shearArea(1), shape.shearArea(0),
                      shape.torsionConstant(), shape.inertiaY(), shape.inertiaX(), shape.depth(), shape.width());
    // Must follow setUpFromDatabase(), whose setValues() call fills in moduli for a symmetric
    // section and would overwrite these.
    setSectionModuli(shape.sectionModulus(1, true), shape.sectionModulus(1, false), shape.sectionModulus(0, true),
                     shape.sectionModulus(0, false));
    // Narrows the kind that setUpFromDatabase() has just set, so it has to come last. A shape that
    // uses a material counts as composite even if it also has a lumber property set.
    if (shape.UseMaterial())
        d->m_type = eptDatabaseComposite;
    else if (shape.SupportsPropertySet(spsSawnLumber) || shape.SupportsPropertySet(spsGlulam)
             || shape.SupportsPropertySet(spsLumberPly))
        d->m_type = eptWood;
}

const ShapeDB::CShape* CProperty::GetDBShape() const
{
    // A name left over on a section of another kind is not looked up. The search goes by the
    // stored shape name and not by the section's own name.
    if (d->m_dbShape.isEmpty() || !IsDatabaseSectionType(d->m_type))
        return nullptr;
    return ShapeDB::g_ShapeDatabase.FindShape(d->m_dbShape);
}

void CProperty::setValues(double A, double Ay, double Az, double J, double Iy, double Iz, double depth, double width)
{
    // A standard section becomes user-defined, because the next compute() would otherwise replace
    // these values by those of the dimensions.
    if (d->m_type == eptStandard)
        d->m_type = eptUser;
    d->m_area = {A, Ay, Az};
    d->m_inertia = {J, Iy, Iz};
    d->m_depth = depth;
    d->m_width = width;
    d->m_alpha = 0;
    // Assumes the centroid at mid-depth and mid-width, so opposite fibres get equal moduli: Iz 100
    // with depth 10 gives 20 for both. A caller with unequal moduli sets them afterwards with
    // setSectionModuli().
    d->m_modulus = {width > 0 ? 2 * Iy / width : 0, width > 0 ? 2 * Iy / width : 0, depth > 0 ? 2 * Iz / depth : 0,
                    depth > 0 ? 2 * Iz / depth : 0};
}

void CProperty::setParametricValues(double A, double Ay, double Az, double J, double Iy, double Iz, double depth,
                                    double width)
{
    setValues(A, Ay, Az, J, Iy, Iz, depth, width);
    // Put back after setValues(), which turns a standard section into a user-defined one. The
    // section is then standard with values that need not follow from its dimensions, and they last
    // only until the next compute().
    d->m_type = eptStandard;
}

void CProperty::setSectionModuli(double syPlusZ, double syMinusZ, double szPlusY, double szMinusY)
{
    d->m_modulus = {syPlusZ, syMinusZ, szPlusY, szMinusY};
}

void CProperty::setStiffnessFactor(double factor, int coord)
{
    if (coord >= 0 && coord < 3)
        d->m_factor[coord] = factor;
}

bool CProperty::canTaper() const
{
    // A taper rebuilds the shape from its outline at another depth (see valuesAtDepth), so a
    // section without an outline, or one with typed or custom values, cannot have one.
    if (!d->m_hasCrossSection || isRigid() || d->m_type == eptUser || d->m_type == eptCustom)
        return false;
    switch (d->m_standardType) {
    case estRectangle:
    case estTee:
    case estIBeam:
    case estChannel:
    case estTube:
    case estZee:
        return true;
    default:
        return false;
    }
}

double CProperty::taperDepth(int end) const
{
    // An end depth of zero or less means no taper, and the end then has the depth of the start.
    if (end == 2 && d->m_taperDepth2 > 0)
        return d->m_taperDepth2;
    return d->m_depth;
}

namespace {
// The dimension slot that holds each standard shape's depth.
const int kDepthSlot[estCount] = {esdSquareSide,  esdRectDepth, esdRoundDiameter, esdPipeOutside,
                                  esdAngleHeight, esdTeeDepth,  esdIDepth,        esdChannelDepth,
                                  esdTubeDepth,   esdZeeDepth,  esdSpandrelHeight};
} // namespace

void CProperty::setTaperDepth(double value, bool atStart)
{
    if (!atStart) {
        d->m_taperDepth2 = value;
        return;
    }
    // The start depth is the section's own depth, so setting it changes the shape's depth
    // dimension and all values with it. For other kinds, whose values do not come from dimensions,
    // it is ignored.
    if (d->m_type == eptStandard)
        dimension(value, kDepthSlot[d->m_standardType], true);
}

// Gives the values of a tapered section where it has this depth, by working out the outline twice:
// own at the stored dimensions and there at the new depth. On false the outputs are left
// untouched, since they are assigned only after the checks; S may be null.
bool CProperty::valuesAtDepth(double depth, double& A, double& J, double& Iy, double& Iz, double* S) const
{
    if (!canTaper() || !(depth > 0) || !std::isfinite(depth))
        return false;
    const int st = d->m_standardType;
    std::array<double, esdCount> dims = d->m_dims;
    Values own, there;
    if (!standardValues(st, dims.data(), own))
        return false;
    dims[size_t(kDepthSlot[st])] = depth;
    if (!standardValues(st, dims.data(), there) || !(there.A > 0) || !(there.J > 0) || !(there.Iy > 0)
        || !(there.Iz > 0))
        return false;
    if (d->m_type == eptStandard) {
        A = there.A;
        J = there.J;
        Iy = there.Iy;
        Iz = there.Iz;
        if (S)
            std::copy(there.S, there.S + 4, S);
        return true;
    }
    if (!(own.A > 0) || !(own.J > 0) || !(own.Iy > 0) || !(own.Iz > 0))
        return false;
    // The outline misses details such as fillets, so other kinds do not take its values directly
    // but scale their own by its ratio: a listed area of 10.3 with outline areas of 10 here and 12
    // there gives 12.36.
    A = area(0) * there.A / own.A;
    J = momentOfInertia(0) * there.J / own.J;
    Iy = momentOfInertia(1) * there.Iy / own.Iy;
    Iz = momentOfInertia(2) * there.Iz / own.Iz;
    if (S)
        for (int i = 0; i < 4; ++i)
            S[i] = own.S[i] > 0 && principalSectionModulus(i) > 0 ? principalSectionModulus(i) * there.S[i] / own.S[i]
                                                                  : there.S[i];
    return true;
}

bool CProperty::hasSameShape(const CProperty& o) const
{
    // Narrower than operator==: the name, section moduli, angles and stiffness factors are left
    // out, so two sections that differ only in those count as the same shape. Numbers must match
    // exactly.
    return d->m_type == o.d->m_type && d->m_shapeCode == o.d->m_shapeCode && d->m_standardType == o.d->m_standardType
        && d->m_dims == o.d->m_dims && d->m_dbShape == o.d->m_dbShape && d->m_area == o.d->m_area
        && d->m_inertia == o.d->m_inertia && d->m_depth == o.d->m_depth && d->m_width == o.d->m_width
        && d->m_taperDepth2 == o.d->m_taperDepth2;
}

QString CProperty::list(int item) const
{
    switch (item) {
    case 1:
        return d->m_name;
    case 2:
        if (isRigid())
            return QStringLiteral("Rigid");
        switch (d->m_type) {
        case eptUser:
            return QStringLiteral("User Defined");
        case eptCustom:
            return QStringLiteral("Custom");
        default:
            return QLatin1String(standardNames[d->m_standardType]);
        }
    case 3:
        return d->m_dbShape.isEmpty() ? d->m_name : d->m_dbShape;
    default:
        return {};
    }
}

void CProperty::write(obfstream& out) const
{
    // read() takes the fields in exactly this order. The number of dimension slots is not written,
    // so adding a slot changes the layout just as a new field does and needs a new version with a
    // branch in read().
    out << kVersion << d->m_name << std::int32_t(d->m_type) << std::int32_t(d->m_shapeCode)
        << std::int32_t(d->m_standardType);
    for (double v : d->m_dims)
        out << v;
    out << d->m_dbShape << d->m_hasCrossSection;
    for (double v : d->m_area)
        out << v;
    for (double v : d->m_inertia)
        out << v;
    for (double v : d->m_modulus)
        out << v;
    out << d->m_depth << d->m_width << d->m_alpha << d->m_beta;
    for (double v : d->m_factor)
        out << v;
    out << d->m_taperDepth2;
}

bool CProperty::read(ibfstream& in)
{
    std::uint16_t version = 0;
    std::int32_t type = 0, code = 0, st = 0;
    in >> version >> d->m_name >> type >> code >> st;
    // Must come before the isKind() test, which knows only the current numbers.
    if (version == 1)
        type = kindOfVersion1(type);
    if (version < 1 || version > kVersion || !isKind(type) || st < 0 || st >= estCount)
        in.setFailed();
    d->m_type = type;
    d->m_shapeCode = code;
    // The standard type indexes the shape tables, so a failed stream leaves 0 here instead of a
    // number out of range.
    d->m_standardType = in ? st : 0;
    for (double& v : d->m_dims)
        in >> v;
    in >> d->m_dbShape >> d->m_hasCrossSection;
    for (double& v : d->m_area)
        in >> v;
    for (double& v : d->m_inertia)
        in >> v;
    for (double& v : d->m_modulus)
        in >> v;
    in >> d->m_depth >> d->m_width >> d->m_alpha >> d->m_beta;
    for (double& v : d->m_factor)
        in >> v;
    in >> d->m_taperDepth2;
    // The bytes of a damaged record can form a NaN or an infinity, which would spread through
    // everything calculated from the section, so one such number fails the stream.
    const double scalars[] = {d->m_depth, d->m_width, d->m_alpha, d->m_beta, d->m_taperDepth2};
    if (!finite(d->m_dims.data(), esdCount) || !finite(d->m_area.data(), 3) || !finite(d->m_inertia.data(), 3)
        || !finite(d->m_modulus.data(), 4) || !finite(d->m_factor.data(), 3) || !finite(scalars, 5))
        in.setFailed();
    // The stored values are kept without calling compute(), because a section from
    // setParametricValues() is standard yet has values its dimensions do not give. The fields are
    // filled as they are read, so false leaves the section changed.
    return in.good();
}
