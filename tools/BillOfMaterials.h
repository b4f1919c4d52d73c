#pragma once
// The bill of materials (tool 0): the take-off of the model's members and plates per material and
// section or thickness, the material price file that prices it, and the report written into the
// tool report stream.
//
// Quantities are kept in internal units: lengths in inches, areas in square inches, volumes in
// cubic inches and weights in kips. Prices are dollars per pound (per board foot for wood) and,
// for forms, dollars per square foot.
#include <QString>

#include <iosfwd>
#include <vector>

class CElement;
class CMember;
class CNode;

// One material of the take-off (and of the price file).
struct BillMaterial
{
    QString name = QStringLiteral("unknown");
    double materialCost = 1;
    double beamSimpleConnectionCost = 1;
    double columnSimpleConnectionCost = 1;
    double beamMomentConnectionCost = 1;
    double columnMomentConnectionCost = 1;
    double wallFormCost = 1;
    double columnFormCost = 1;
    double beamFormCost = 1;
    double slabFormCost = 1;
    bool isConcrete = false;
    bool isWood = false;
    bool included = true;
    bool hasSelected = false;
    // Price file only: the price line as the file held it when it could not be read; it is
    // written back as it stands until the take-off gives the material its prices.
    QString unreadPrices;
};

// One item of the take-off: a member section or a plate thickness of one material (also a unit
// price of the price file).
struct BillItem
{
    QString materialName = QStringLiteral("unknown");
    QString itemName = QStringLiteral("unknown");
    double unitCost = 1;
    double previousUnitCost = 1;
    double selectedLength = 0;
    double totalLength = 0;
    double area = 0; // members: the section (wood: nominal) area; plates: the sum of plate areas
    double thickness = 0;
    double weightDensity = 0;
    double selectedArea = 0;
    bool isPlate = false;
    bool isConcrete = false;
    bool isWood = false;
    int simpleBeamConnections = 0, selectedSimpleBeamConnections = 0;
    int beamMomentConnections = 0, selectedBeamMomentConnections = 0;
    int simpleBaseConnections = 0, selectedSimpleBaseConnections = 0;
    int baseMomentConnections = 0, selectedBaseMomentConnections = 0;
    double beamFormArea = 0, selectedBeamFormArea = 0;
    double columnFormArea = 0, selectedColumnFormArea = 0;
    double wallFormArea = 0, selectedWallFormArea = 0;
    double slabFormArea = 0, selectedSlabFormArea = 0;
    // Price file only: the whole line as the file held it when its cost could not be read; it is
    // written back as it stands until the take-off gives the item its cost.
    QString unreadLine;
};

struct BillOptions
{
    bool quantities = true;
    bool estimatedCost = true;
    bool selectedOnly = false;
    bool connectionsAndForms = true;
    int verticalAxis = 1; // 0 x, 1 y, 2 z
};

extern std::vector<BillMaterial> theBillMaterials;
extern std::vector<BillItem> theBillItems;
extern BillOptions theBillOptions;

// ---- take-off ---------------------------------------------------------------------------------
// True when the first blank-delimited word of the name is "Concrete" (exact case); sets the
// record's flag.
bool IsConcreteName(const QString& name);
// Whether a member touches a node: one of its end nodes or one of its sub-nodes.
bool MemberTouchesNode(const CMember& member, const CNode* node);
// Rebuilds the take-off lists from the model (and empties the price lists). The vertical axis of
// the project's design criteria, read here, tells columns from beams and walls from slabs.
void TakeOffModel();
// Sorts the materials by name and the items stably by item name (byte-wise).
void SortTakeOff();

// ---- wizard -----------------------------------------------------------------------------------
// Tool 0 as the user runs it: makes sure of the price file (0 when the user declines a new one),
// then runs the wizard "Bill Of Materials". 1 when it ended with Finish, else 0.
int RunBillOfMaterials();

// ---- report -----------------------------------------------------------------------------------
// Writes the bill of materials report from the take-off lists into the tool report stream; nothing
// without a stream.
void WriteBillOfMaterialsReport();
// The same into a given stream.
void WriteBillOfMaterialsReport(std::ostream& out);

// ---- price file -------------------------------------------------------------------------------
extern std::vector<BillMaterial> thePriceMaterials;
extern std::vector<BillItem> thePriceItems;

// The price file's path: "Material-Prices.txt" in the user's data folder, unless set.
QString PriceFilePath();
void SetPriceFilePath(const QString& path);
// Makes sure there is a price file to read: takes over an older ".dat" file of the same name, or
// asks whether a new one may be made and makes it, empty. False when the user declines.
bool OpenPriceFile();
// Reads the price file into the price lists and merges its prices into the take-off. Messages for
// a missing or corrupt file; what could be read is kept, and so are the lines that could not.
void ReadPriceFile();
// Merges the take-off's prices into the price lists and writes the file whole (a new file renamed
// over the old one). False, with the message shown, when it cannot be written.
bool WritePriceFile();
// The two lines of one material.
void WritePriceMaterial(const BillMaterial& material, std::ostream& out);

// The parts of the reader and writer that work on text, for the file functions and tests.
struct PriceFileContents
{
    std::vector<BillMaterial> materials;
    std::vector<BillItem> items;
    bool corrupt = false; // a line could not be read (it is kept in its record)
};
PriceFileContents ParsePriceText(const QString& text);
// Merges the file's prices into the take-off lists.
void MergePricesIntoTakeOff(const PriceFileContents& file);
// Merges the take-off's prices into the file's lists (both sorted afterwards) and gives the text.
QString FormatPriceText(std::vector<BillMaterial>& materials, std::vector<BillItem>& items);
