/*
 * Supplies the texts for design types, codes and design options, with small functions that check
 * or convert an index. The public tables have no bounds check of their own, and a row's position
 * is its meaning, so inserting or reordering rows changes what an existing index shows. A new row
 * also needs the extent in the header changed. The header has to be included here because its
 * extern declarations give these const arrays external linkage.
 */
#include "QMTData/DesignNames.h"

namespace {

// The design modules, one name per design type.
const char* const kDesignTypeNames[ecvCount] = {
    "Concrete Beam",        // 0
    "Concrete Column",      // 1
    "Concrete Wall/Slab",   // 2
    "Generic Stress Check", // 3
    "Cold-Formed Steel",    // 4
    "Wood",                 // 5
    "Steel",                // 6
    "Steel (Earlier)",      // 7
    "Aluminum",             // 8
};

} // namespace

QString CorvaneName(int designType)
{
    // Catches ecvNone (-1) and ecvCount (9), which would otherwise read outside the nine-entry
    // table.
    if (designType < 0 || designType >= ecvCount)
        return {};
    return QString::fromLatin1(kDesignTypeNames[designType]);
}

bool IsPlateDesign(int designType)
{
    return designType == ecvConcreteSlab;
}

const char SteelCodeNames[3][24] = {"CSA S16-09", "AISC 360-10 ASD", "AISC 360-10 LRFD"};

int mapInt2SteelCode(int index)
{
    // Index 0 gives code 2 and index 2 gives code 4; -1 or 3 gives 0, which no valid entry maps
    // to.
    return index >= 0 && index < 3 ? index + 2 : 0;
}

const char DesignMemberTypeName[3][14] = {"Column", "Beam", "Beam-Column"};
const char SeismicCompactName[4][24] = {"Not Checked", "Special Moment Frame", "Buckling-Restr. Brace",
                                        "Seismically Compact"};
const char BraceTypeNames[8][22] = {"Unbraced",    "Max. Unbraced Length", "Fractions of Length",
                                    "Continuous",  "At Third Points",      "At Quarter Points",
                                    "At Mid-Span", "At Member Nodes"};
const char DeflectionTypeName[5][18] = {"None", "Span Ratio", "Absolute Limit", "Total Span Ratio", "Total Abs. Limit"};
const char ConcreteName[3][20] = {"Normal Weight", "Lightweight", "Sand-Lightweight"};
const char DeckName[3][20] = {"No Deck", "Perpendicular Deck", "Parallel Deck"};
const char StudName[6][20] = {"3/4\" Headed Stud", "5/8\" Headed Stud", "1/2\" Headed Stud",
                              "7/8\" Headed Stud", "C3x4.1 Channel",    "C4x5.4 Channel"};
const char TorsionBCName[3][12] = {"Fixed", "Pinned", "Free"};
// Years run newest first, but the 2001 and 1996 editions have no LSD row, so three rows per
// edition does not hold throughout: 1996 ASD is index 8, not 9.
const char ColdSpecificationName[10][26] = {
    "AISI S100-07 ASD", "AISI S100-07 LRFD", "AISI S100-07 LSD", "AISI S100-04 ASD", "AISI S100-04 LRFD",
    "AISI S100-04 LSD", "AISI 2001 ASD",     "AISI 2001 LRFD",   "AISI 1996 ASD",    "AISI 1996 LRFD"};
const char WoodCodeNames[2][17] = {"NDS 2005 ASD", "NDS 2005 LRFD"};
const char WoodBeamName[3][20] = {"Sawn Lumber", "Glulam", "Struct. Composite"};
// Indexes 4 to 8 follow a pattern, i - 2 equal loads at 1/(i - 1) points: index 5 is three loads
// at 1/4 points. Index 9 takes seven loads and up.
const char WoodLoadingPatternName[13][50] = {
    "Cantilever, uniform load",
    "Cantilever, concentrated load at free end",
    "Single span, uniform load",
    "Single span, concentrated load at center",
    "Single span, two equal loads at 1/3 points",
    "Single span, three equal loads at 1/4 points",
    "Single span, four equal loads at 1/5 points",
    "Single span, five equal loads at 1/6 points",
    "Single span, six equal loads at 1/7 points",
    "Single span, seven or more equal loads",
    "Single span, equal end moments",
    "Single span, concentrated load away from center",
    "Other loading",
};
const char WoodNotchName[3][25] = {"No Notch", "Square Notch", "Tapered Notch"};
const char WoodKMName[2][24] = {"2300 (seasoned)", "1200 (unseasoned)"};
const char WoodTempName[3][24] = {"Up to 100 F", "100 F to 125 F", "125 F to 150 F"};
const char AluminumCodeNames[2][17] = {"ADM 2010 ASD", "ADM 2010 LRFD"};
const char AluminumStructureTypeNames[2][20] = {"Building", "Bridge"};
// Bar sizes with # fill 0 to 10 and metric ones 11 to 18. Three characters and the terminating
// null fill a row, so a longer name needs a wider array.
const char RebarSizeName[19][4] = {"#3",  "#4",  "#5",  "#6",  "#7",  "#8",  "#9",  "#10", "#11", "#14",
                                   "#18", "10M", "15M", "20M", "25M", "30M", "35M", "45M", "55M"};
const char ColumnRebarPattern[7][28] = {
    "Rectangular, Bars 4 Faces", "Rectangular, Bars 2 Faces", "Circular, Tied",      "Circular, Spiral",
    "Circular, Spiral Seismic",  "Square, Bars 4 Faces",      "Square, Bars 2 Faces"};
const char ColumnSpliceNames[4][25] = {"Class A Tension Lap", "Class B Tension Lap", "Compression Lap",
                                       "Mechanical Splice"};
// Row 0 is one layer, so a layer count of 1 or 2, as CDesignSection keeps it, must be reduced by
// one to index this.
const char SlabLayersName[2][20] = {"One Layer", "Two Layers"};
const char OutsideLayerName[2][20] = {"x Bars Outside", "y Bars Outside"};
const char ConnectionTypeName[2][30] = {"Shear Connection", "Moment Connection"};
