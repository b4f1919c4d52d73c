#pragma once
// CFootingExport: hands the support reactions of the selected supported nodes to the maker's
// companion footing program. The reactions are written into a temporary XML file, and the program
// found through the machine setting "Software/QMT/Path" (value "Padloft2": the folder of
// "Padloft2.exe"; else "Padrect10": the folder of "Padrect.exe") is started with "/import" and
// the file's name. The program is only started, never waited for.
//
// The file: an "import_info" element holding one "Padrect" element (whichever program was found)
// with the project's title in "project_name" and, per supported node, a "load_set" named
// "Node <name>" ("prefactored" "true" when combinations are exported) of "loads" elements, one per
// service case ("source": the load source's name) or combination ("combination": its name; "type"
// "STABILITY" or "STRENGTH"). Each holds "axial", "momentX", "momentZ", "shearX" and "shearZ":
// the reaction in the direction mapped by the vertical axis, in internal units times 1000,
// rounded down and written as a whole number in full (momentZ and shearZ negated first); a force
// is left out when the structure keeps the nodes from moving in its direction. One element per
// line, indented with tabs; names and titles are escaped.
#include <QString>

class CNode;
class CResult;
class CLoadCase;
class CResultCase;
class QXmlStreamWriter;

class CFootingExport
{
public:
    // The five force elements, in the order they are written.
    enum ETFootingForce { ffAxial, ffMomentX, ffMomentZ, ffShearX, ffShearZ };

    // The footing program (found once per run); empty when none is installed.
    static QString programPath();
    static bool isRectangularProgram();
    // The file of the last export; empty before the first.
    static QString exportFileName();
    // Forgets what was found and written (tests).
    static void reset();

    // The command: says why nothing can be exported, else exports the selected nodes. The reason
    // when nothing was exported or the program did not start (already said); empty on success.
    static QString onFootingExport();
    // Writes the file of the selected nodes (or all nodes) and starts the program; the reason
    // when it did not (already said), empty on success.
    static QString exportFootingLoads(bool selectedOnly);

    // The result direction (ETDirection bit) of a force element for a vertical axis (0 X, 1 Y,
    // 2 Z), and whether the element is the negated one.
    static int footingDirection(ETFootingForce force, int vertical);
    static bool isNegated(ETFootingForce force) { return force == ffMomentZ || force == ffShearZ; }
    // The load source code a service case's source becomes for a vertical axis.
    static int footingSourceCode(int source, int vertical);
    // Its name (LoadSourceName of the remapped code); empty for a code outside the table.
    static QString footingSourceName(int source, int vertical);
    // A force value as written: value times 1000 (negated first when asked), rounded down, in
    // full without exponent.
    static QString footingValue(double value, bool negate);

private:
    static void writeNodeForces(QXmlStreamWriter& out, const CResult& result, int vertical);
    static bool writeServiceLoads(QXmlStreamWriter& out, const CNode& node, int vertical);
    static bool writeCombinationLoads(QXmlStreamWriter& out, const CNode& node, int vertical);
};
