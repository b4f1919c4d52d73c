/*
 * Holds the structure type and derives from it the flags and direction masks by which other code
 * decides what nodes and members can do. The constructor, copy and read all change the type
 * through setType, which keeps the flags in step. Only the type number is streamed, as the rest
 * follows from it.
 */
#include "QMTData/Structure.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

const char* const StructureName[esCount] = {"Unknown", "Plane Truss", "Plane Frame", "Space Truss", "Space Frame"};

const char* const SupportTypeName[14] = {"Free",      "Fixed",     "Fully Fixed", "Roller X", "Roller Y",
                                         "Guide X",   "Guide Y",   "Roller Z",    "Pinned",   "Roller XY",
                                         "Roller YZ", "Roller ZX", "Other",       "Varies"};

// Counts neither the free entry nor the closing one: the plane frame row below has eight entries
// and counts 6. A change to a row must be matched here.
const int StructureSupportTypes[esCount] = {0, 3, 6, 1, 2};

// The first entry of each type is the free node (not listed); -1 closes the list as "other".
const _SNodeSupport StructureSupportType[esCount][10] = {
    {{0, 0}, {-1, 12}},
    {{0, 0}, {3, 1}, {2, 3}, {1, 4}, {-1, 12}},
    {{0, 0}, {3, 8}, {0x23, 1}, {2, 3}, {1, 4}, {0x22, 5}, {0x21, 6}, {-1, 12}},
    {{0, 0}, {7, 1}, {-1, 12}},
    {{0, 0}, {7, 1}, {0x3F, 2}, {-1, 12}},
};

namespace {
constexpr int kVersion = 1;
}

void CStructure::setType(int t)
{
    if (t < esPlaneTruss || t > esSpaceFrame)
        return;
    type = ETStructure(t);
    truss = t == esPlaneTruss || t == esSpaceTruss;
    frame = !truss;
    space = t == esSpaceTruss || t == esSpaceFrame;
    planar = !space;
}

int CStructure::activeDirections() const
{
    switch (type) {
    case esPlaneTruss:
        return edX | edY;
    case esPlaneFrame:
        return edX | edY | edRZ;
    case esSpaceTruss:
        return edTranslations;
    case esSpaceFrame:
        return edAll;
    default:
        // An empty mask makes canNodesDisplace answer false for every direction.
        return 0;
    }
}

int CStructure::memberDirections() const
{
    switch (type) {
    case esPlaneTruss:
    case esSpaceTruss:
        // Members count in their local axes, so a space truss member carries only axial force
        // though its nodes move in X, Y and Z. This mask decides which member results are offered.
        return edX;
    case esPlaneFrame:
        return edX | edY | edRZ;
    case esSpaceFrame:
        return edAll;
    default:
        return 0;
    }
}

void CStructure::copy(const CData& src)
{
    CData::copy(src);
    if (auto* s = dynamic_cast<const CStructure*>(&src))
        setType(s->type);
}

bool CStructure::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CStructure*>(&other);
    // The flags are public and can be set apart from the type, so they are compared as well.
    return o && CData::isEqual(other) && type == o->type && truss == o->truss && frame == o->frame && space == o->space
        && planar == o->planar;
}

QString CStructure::list(int field, int a, int b, int c, int d) const
{
    if (field == 2)
        return QLatin1String(StructureName[type]);
    return CData::list(field, a, b, c, d);
}

void CStructure::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(type);
}

bool CStructure::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t t = 0;
    in >> t;
    // Tested here because setType ignores a number out of range without a word, and the read would
    // then seem to succeed with the old type kept.
    if (t < esPlaneTruss || t > esSpaceFrame)
        in.setFailed();
    else
        setType(t);
    return in.good();
}
