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

enum ETStructure : int { esUnknown = 0, esPlaneTruss = 1, esPlaneFrame = 2, esSpaceTruss = 3, esSpaceFrame = 4, esCount = 5 };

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
    // True when the structure uses coordinate c (ETCoordinate 0 X, 1 Y, 2 Z).
    bool usesCoordinate(int c) const { return c == 0 || c == 1 || (c == 2 && space); }

    CData* clone() const override { return new CStructure(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;
};

extern CStructure theStructure;
