#pragma once
// CStructure (global theStructure): the structure type and what it lets the model do: the
// directions in which nodes move and turn, the member end forces it carries, whether plates bend
// or only stretch, and the coordinates it uses.
//
//   type             nodes move in            members carry        Z   plates
//   1 plane truss    X, Y                     axial                no  stretch
//   2 plane frame    X, Y, about Z            axial, Vy, Mz        no  stretch
//   3 space truss    X, Y, Z                  axial                yes stretch
//   4 space frame    all six                  all six              yes bend and stretch
//
// The flags are public fields that follow the type (setType keeps them in step): truss (members
// carry no bending), frame, space (the structure uses Z) and planar (the structure lies in the
// global X-Y plane). The engine reads activeDirections for the degrees of freedom of every node.
#include "QMTData/Data.h"
#include "QMTData/Direction.h"

enum ETStructure : int {
    esUnknown = 0,
    esPlaneTruss = 1,
    esPlaneFrame = 2,
    esSpaceTruss = 3,
    esSpaceFrame = 4,
    esCount = 5
};

// Names of the structure types, by ETStructure.
extern const char* const StructureName[esCount];

// A standard support type: its fixity mask (-1: "other") and its row of SupportTypeName.
struct _SNodeSupport
{
    int state;
    int nameIndex;
};
// Names of the support types.
extern const char* const SupportTypeName[14];
// Number of standard support types of each structure type, and the types themselves.
extern const int StructureSupportTypes[esCount];
extern const _SNodeSupport StructureSupportType[esCount][10];

// What a window draws on members (CMemberFilter::resultType), cables, plates and area sides.
enum ETMemberResult : int {
    emrNone = 0,
    emrShearY = 1,
    emrMomentZ = 2,
    emrMomentY = 3,
    emrAxial = 4,
    emrShearZ = 5,
    emrTorsion = 6,
    emrDeflectionY = 7,
    emrDeflectionZ = 8,
    emrDeflectionX = 9,
    emrAxialStress = 10,
    emrBendingStressYPlusZ = 11,
    emrBendingStressYMinusZ = 12,
    emrBendingStressZPlusY = 13,
    emrBendingStressZMinusY = 14,
    emrCombinedStressMax = 15,
    emrCombinedStressMin = 16,
    emrTwist = 17,
    emrSlopeY = 18,
    emrSlopeZ = 19,
    emrDeflection = 20,
    emrRenderedStress = 21,
    emrCount = 22
};
enum ETCableResult : int { ecrNone = 0, ecrForce = 1, ecrStress = 2, ecrSag = 3, ecrCount = 4 };
// Plate results 7 to 15 and 23 to 28 are read on one plane of the plate (top, middle, bottom).
enum ETPlateResult : int { eprNone = 0, eprCount = 29 };
// Area-side results: what a side passes, by CAreaSideResults kind (the result type less one).
enum ETAreaResult : int {
    earNone = 0,
    earNormalForce = 1,
    earInPlaneShear = 2,
    earOutOfPlaneShear = 3,
    earBendingMoment = 4,
    earCount = 5
};
// The planes of plate results (CPlateFilter::plane): middle, top, bottom.
extern const char* const PlatePlaneName[3];
// The member graph styles (CMemberFilter::getMemberGraphStyle); planar structures offer the first three.
extern const char* const MemberGraphStyleName[6];
// How an area-side result is taken (CAreaFilter::resultKind): the force per length at each point,
// its average along the side, or the side's resultant.
extern const char* const AreaSubResultNames[3];
// The names of the results drawn on members, cables and plates, by ETMemberResult, ETCableResult
// and ETPlateResult; the long names of area-side results 1 to 4, by result type less one.
extern const char* const MemberResultsName[emrCount];
extern const char* const CableResultsName[ecrCount];
extern const char* const PlateResultsName[eprCount];
extern const char* const AreaResultLongNames[4];

class CStructure : public CData
{
public:
    CStructure() { setType(esSpaceFrame); }

    ETStructure type = esSpaceFrame;
    bool truss = false;
    bool frame = true;
    bool space = true;
    bool planar = false;

    // Sets the type and the flags that follow from it; another value leaves everything as it is.
    void setType(int t);

    // Directions (ETDirection bits) in which nodes can move or turn.
    int activeDirections() const;
    // Local directions in which member ends carry force.
    int memberDirections() const;
    // True when every direction of dir is possible.
    bool canNodesDisplace(int dir) const { return dir != 0 && (activeDirections() & dir) == dir; }
    bool canMembersDisplace(int dir) const { return dir != 0 && (memberDirections() & dir) == dir; }
    bool canPlanarsBend() const { return type == esSpaceFrame; }
    bool canPlanarsStretch() const { return type >= esPlaneTruss && type <= esSpaceFrame; }
    // The results a window can draw on members, cables, plates and area sides, as lists that hold
    // only what this structure type offers (entry 1 is always the "None" result, type 0). Each list
    // answers its length, the name of entry k (1-based; withUnits adds nothing here and is kept
    // for callers that choose), the entry of a result type (-1 when the structure does not offer
    // it) and the result type of entry k (0 outside the list). The member list ends with the
    // rendered stress result (memberRenderedStress), which only a picture view draws; the force
    // list is what influence graphs draw.
    int memberResults() const;
    int memberForceResults() const;
    QString memberResultName(int k, bool withUnits = false) const;
    int memberResultIndex(int type) const;
    int memberResultType(int k) const;
    int plateResults() const;
    QString plateResultName(int k, bool withUnits = false) const;
    int plateResultIndex(int type) const;
    int plateResultType(int k) const;
    int cableResults() const;
    QString cableResultName(int k, bool withUnits = false) const;
    int cableResultIndex(int type) const;
    int cableResultType(int k) const;
    // Area-side results: the membrane forces where plates stretch, the out-of-plane shear and the
    // moment where they bend.
    int areaResults() const;
    QString areaResultName(int k, bool withUnits = false) const;
    int areaResultIndex(int type) const;
    int areaResultType(int k) const;

    // True when the structure uses coordinate c (ETCoordinate 0 X, 1 Y, 2 Z).
    bool usesCoordinate(int c) const { return c == 0 || c == 1 || (c == 2 && space); }

    CData* clone() const override { return new CStructure(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;
};

extern CStructure& theStructure; // a member of the model state, QMTData/ModelState.h
