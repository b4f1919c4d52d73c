#pragma once
// The design types (ETCorvane) and the name tables of the design parameters. Each table is an
// array of fixed-width texts indexed by its enumeration value; the inspectors' drop lists show
// them in index order.
//
// Design types: 0 concrete beam, 1 concrete column, 2 concrete wall and slab (the plate design,
// done on design meshes), 3 generic stress check, 4 cold-formed steel, 5 wood, 6 steel, 7 steel
// of the earlier steel module (kept for older projects; not offered for new groups), 8 aluminum.
// -1 stands for a group whose design type is not defined yet.
#include <QString>

enum ETCorvane : int {
    ecvNone = -1,
    ecvConcreteBeam = 0,
    ecvConcreteColumn = 1,
    ecvConcreteSlab = 2,
    ecvGeneric = 3,
    ecvColdFormed = 4,
    ecvWood = 5,
    ecvSteel = 6,
    ecvSteelEarlier = 7,
    ecvAluminum = 8,
    ecvCount = 9
};

// The name of a design type; empty for -1 and any value outside 0 .. 8.
QString CorvaneName(int designType);
// True for the design types that design plates (design meshes): the concrete wall and slab design.
bool IsPlateDesign(int designType);

// Steel specifications, by specification code - 2 (codes 2, 3 and 4).
extern const char SteelCodeNames[3][24];
// The steel specification code of a 0-based entry of SteelCodeNames (2, 3 or 4; 0 outside).
int mapInt2SteelCode(int index);
extern const char DesignMemberTypeName[3][14];
extern const char SeismicCompactName[4][24];
extern const char BraceTypeNames[8][22];
extern const char DeflectionTypeName[5][18];
extern const char ConcreteName[3][20];
extern const char DeckName[3][20];
extern const char StudName[6][20];
extern const char TorsionBCName[3][12];
extern const char ColdSpecificationName[10][26];
extern const char WoodCodeNames[2][17];
extern const char WoodBeamName[3][20];
extern const char WoodLoadingPatternName[13][50];
extern const char WoodNotchName[3][25];
extern const char WoodKMName[2][24];
extern const char WoodTempName[3][24];
extern const char AluminumCodeNames[2][17];
extern const char AluminumStructureTypeNames[2][20];
extern const char RebarSizeName[19][4];
extern const char ColumnRebarPattern[7][28];
extern const char ColumnSpliceNames[4][25];
extern const char SlabLayersName[2][20];
extern const char OutsideLayerName[2][20];
// Connection tools (ETConnectionTool 0 and 1).
extern const char ConnectionTypeName[2][30];
