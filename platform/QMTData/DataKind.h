#pragma once
// The kinds of the data library's objects, and what the rest of the program knows of each kind:
// one row of a table per kind. Code that does something different for each kind of object (the
// controller's checks, messages and seeds, copying, loads on copies, tips) asks the object's kind
// (KindOf) and reads its row, rather than trying one class after another: a new kind of
// object is a new class and a row in this table, never another branch in those places.
//
// The numbers 0 to 26 are the object types of the project bar's Modify tab (its inspector
// factory numbers them so; 15, an object node, is a node seen another way and no kind of its own);
// the kinds the tab does not show follow from 27.
#include <QString>

#include <vector>

class CData;
class CNode;

enum ETDataKind : int {
    dkNone = -1, // an object of no kind of this table
    dkNode = 0,
    dkMember = 1,
    dkPlate = 2,
    dkSpring = 3,
    dkDesignCriteria = 4,
    dkEquationCombination = 5, // CFactoredSourceCase
    dkFactoredCombination = 6, // CFactoredCase
    dkResponseCase = 7,
    dkNodalLoad = 8,
    dkMemberLoad = 9,
    dkMovingLoad = 10,
    dkPlateLoad = 11,
    dkAreaSideLoad = 12,
    dkDesignGroup = 13,
    dkDesignMesh = 14,
    dkRigidDiaphragm = 16,
    dkCable = 17,
    dkReport = 18,
    dkAreaLoad = 19,
    dkRigidDiaphragmLoad = 20,
    dkArea = 21,
    dkFoundation = 22,
    dkAreaVertex = 23,   // CCoordinate: a vertex of an area's boundary, holes or corridors
    dkHoleCorridor = 24, // CChain
    dkAreaSide = 25,
    dkConnectionGroup = 26,
    dkServiceCase = 27,
    dkModeShapeCase = 28,
    dkSuperCase = 29,
    dkEnvelopeCase = 30,
    dkStructure = 31,
    dkConnection = 32,
    dkSavedView = 33,
    dkTruck = 34,
    dkCount = 35
};

// The controller's seeds: the objects new ones are made like (see CController). The first five
// change only when the user enters an object in its own property sheet, the others follow the
// last object of their kind added or changed.
enum ETSeedSlot : int {
    ssNone = -1,
    ssNode = 0,
    ssMember,
    ssPlate,
    ssSpring,
    ssCable,
    ssArea,
    ssNodalLoad,
    ssMemberLoad,
    ssPlateLoad,
    ssAreaLoad,
    ssAreaSideLoad,
    ssRigidDiaphragmLoad,
    ssMovingLoad,
    ssCount
};
// The slots that follow the property sheets alone.
constexpr bool IsSheetSeed(ETSeedSlot slot)
{
    return slot >= ssNode && slot <= ssCable;
}

// What an object of a kind is to the project.
enum ETKindFamily : int {
    kfOther = 0,    // none of the below
    kfModel = 1,    // one of the model's own objects: it lives in one of the model's lists
    kfLoad = 2,     // a load (CLoad), held by a service case
    kfLoadCase = 3, // a load case (CLoadCase), held by the project
    kfDesign = 4,   // a design group, design mesh or connection group, held by its manager
};

// One kind's row.
struct SKindTraits
{
    ETDataKind kind = dkNone;
    // The word the controller's messages and undo steps name one object of the kind by ("Node",
    // "Load Case"; "Object" for kinds it names no further).
    const char* label = "Object";
    // The entry of the name-prefix table (smPrefix) whose prefix names new objects; -1: none.
    int prefix = -1;
    // What it is to the project; kfModel: the kind is a model object.
    ETKindFamily family = kfOther;
    // A model kind's list in the model: how many objects it holds (the selected ones only, or
    // all) and the i-th of them (1-based); null for the other kinds. Elements each have the list
    // of their element type.
    int (*count)(bool selectedOnly) = nullptr;
    CData* (*at)(int i, bool selectedOnly) = nullptr;
    // The controller's seed of the kind; ssNone when it has none. An object seeds only a slot of
    // its own exact kind.
    ETSeedSlot seed = ssNone;
    // The nodes an object of the kind refers to (an element's node slots that are filled and the
    // nodes along it, a diaphragm's or foundation's nodes), in that order; null for a kind that
    // refers to none.
    std::vector<const CNode*> (*nodes)(const CData& object) = nullptr;
    // The Modify tab's object type that shows the kind; -1: none.
    int inspector = -1;
    // The report table (ETTable) whose rows list the objects of the kind; -1: none, or several.
    int table = -1;
    // For a load: the kind of object it acts on, and what puts a load of the kind on an object of
    // that kind (dkNone and null for other kinds).
    ETDataKind loadsOn = dkNone;
    void (*attach)(CData& load, CData& target) = nullptr;
};

// The kind of an object: the kind of its own class (a design group is a design group, not a
// member); dkNone for a class of no kind of the table.
ETDataKind KindOf(const CData& object);

// The row of a kind; the row of dkNone (no list, no seed, no nodes, "Object") for a number out of
// range or a number that stands for no kind.
const SKindTraits& KindTraits(int kind);
// The row of an object's kind (KindOf).
const SKindTraits& KindTraits(const CData& object);

// Shorthands of the rows.
inline bool IsModelKind(const CData& object)
{
    return KindTraits(object).family == kfModel;
}
inline bool IsKindOf(const CData& object, ETKindFamily family)
{
    return KindTraits(object).family == family;
}
inline QString KindLabel(const CData& object)
{
    return QString::fromLatin1(KindTraits(object).label);
}
std::vector<const CNode*> NodesOf(const CData& object);
// Puts the load on target when target is of the kind the load acts on; false (and nothing
// changed) otherwise.
bool AttachLoad(CData& load, CData& target);
