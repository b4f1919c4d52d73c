/*
 * Writes the support reactions of nodes to a temporary XML file and starts the footing program on
 * it. The command entry checks for results and a selection, then hands over to the export, which
 * looks up the program, decides between service cases and combinations, builds the document in
 * memory and saves it in one go. One of two writers walks the result cases for a supported node,
 * and both pass what they find to the same force writer. The program found and the name of the
 * last export live in one file-wide record, so a later export can delete the earlier file.
 */
#include "shell/FootingExport.h"

#include "QMTCore/IniKeys.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/LoadCase.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/NodeIterator.h"
#include "QMTData/Project.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultTypes.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "results/ProjectTitle.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <cmath>

namespace {
// The searched flag tells "not looked yet" from "looked and found nothing", which an empty path
// alone cannot.
struct FoundProgram
{
    QString path;
    bool searched = false;
    bool rectangular = false;
    QString exportFile;
};
FoundProgram gProgram;

// The six direction bits together: 1 + 2 + 4 + 8 + 16 + 32. A node free in all of them has no
// support.
constexpr int kAllDirections = 63;

// A value of "Software/QMT/Path" in the machine settings; empty when not set.
QString pathSetting(const char* name)
{
    return CSettingsStore::value(ETSettingsScope::Machine,
                                 normalizedIniPath(QStringLiteral("Software/QMT/Path/") + QLatin1String(name)))
        .toString()
        .trimmed();
}

// The second setting is read only when the first is empty. The path is put together from the
// folder without looking at the disk, so a missing program shows up only when the export tries to
// start it.
void findProgram()
{
    if (!gProgram.path.isEmpty() || gProgram.searched)
        return;
    // Set before the lookup, so a machine with neither setting is searched once; a setting added
    // later is seen only after reset().
    gProgram.searched = true;
    if (const QString folder = pathSetting("Padloft2"); !folder.isEmpty()) {
        gProgram.path = QDir(QDir::fromNativeSeparators(folder)).filePath(QStringLiteral("Padloft2.exe"));
    } else if (const QString rect = pathSetting("Padrect10"); !rect.isEmpty()) {
        gProgram.path = QDir(QDir::fromNativeSeparators(rect)).filePath(QStringLiteral("Padrect.exe"));
        gProgram.rectangular = true;
    }
}

bool usableTimeType(const CResultCase& rc)
{
    const ETResultTime t = rc.timeType();
    return t == ertFirstOrder || t == ertSecondOrder || t == ertNonlinear;
}
} // namespace

QString CFootingExport::programPath()
{
    findProgram();
    return gProgram.path;
}

bool CFootingExport::isRectangularProgram()
{
    findProgram();
    return gProgram.rectangular;
}

QString CFootingExport::exportFileName()
{
    return gProgram.exportFile;
}

// Only the name of the export file is forgotten: the file stays on disk, and the next export no
// longer removes it.
void CFootingExport::reset()
{
    gProgram = FoundProgram();
}

// The rows follow the order of ETFootingForce and must change with it, since the force is used as
// an index unchecked. With Y up, axial reads direction 2 and shearX direction 1; with Z up they
// read 4 and 2.
int CFootingExport::footingDirection(ETFootingForce force, int vertical)
{
    // Per vertical axis (X, Y, Z): the direction of each element.
    static const int map[5][3] = {
        {1, 2, 4},   // axial: force along the vertical
        {32, 8, 16}, // momentX
        {16, 32, 8}, // momentZ
        {4, 1, 2},   // shearX
        {2, 4, 1},   // shearZ
    };
    // An axis outside 0 to 2 counts as Y up.
    const int v = vertical >= 0 && vertical <= 2 ? vertical : 1;
    return map[force][v];
}

// Turns a code cyclically within its own block, so it never leaves 10 to 15, 16 to 27 or 28 to 33.
// With Y up, an unknown axis or a code outside 10 to 33, the source comes back unchanged.
int CFootingExport::footingSourceCode(int source, int vertical)
{
    if (source < 10 || source > 33 || vertical == 1 || vertical < 0 || vertical > 2)
        return source;
    const bool zUp = vertical == 2;
    // The signs alternate, so a shift of 2 or 4 changes the axis and keeps the sign. Source 15
    // with Z up gives 10 + (5 + 2) % 6 = 11.
    if (source <= 15) // the six plain winds: +X -X +Y -Y +Z -Z
        return 10 + (source - 10 + (zUp ? 2 : 4)) % 6;
    // The family turns and the place within it stays. Source 21 is family 1, member 1: with Z up
    // it becomes 16 + 4 * 2 + 1 = 25, with X up 16 + 4 * 0 + 1 = 17.
    if (source <= 27) { // three families of four skewed winds
        const int family = (source - 16) / 4, member = (source - 16) % 4;
        return 16 + 4 * ((family + (zUp ? 1 : 2)) % 3) + member;
    }
    return 28 + (source - 28 + (zUp ? 2 : 4)) % 6; // the six seismic directions
}

QString CFootingExport::footingSourceName(int source, int vertical)
{
    // Codes outside 10 to 33 pass through the remapping as they are, so the index is checked
    // before it reaches the name table.
    const int code = footingSourceCode(source, vertical);
    return code >= 0 && code < kLoadSources ? QString::fromLatin1(LoadSourceName[code]) : QString();
}

QString CFootingExport::footingValue(double value, bool negate)
{
    // Negating comes before rounding down, so the two signs differ: 1.2345 gives 1234, but negated
    // it gives -1235.
    const double scaled = std::floor((negate ? -value : value) * 1000.0);
    // Whole numbers in full, however large; never "-0".
    return QString::number(scaled == 0 ? 0.0 : scaled, 'f', 0);
}

void CFootingExport::writeNodeForces(QXmlStreamWriter& out, const CResult& result, int vertical)
{
    static const char* const names[5] = {"axial", "momentX", "momentZ", "shearX", "shearZ"};
    for (int f = ffAxial; f <= ffShearZ; ++f) {
        const auto force = ETFootingForce(f);
        const int dir = footingDirection(force, vertical);
        // A direction without displacement gets no element at all rather than a zero.
        if (!theStructure.canNodesDisplace(dir))
            continue;
        out.writeTextElement(QLatin1String(names[f]), footingValue(result.force(dir, 0, false), isNegated(force)));
    }
}

// Returns whether at least one "loads" element was written. Cases without a usable result for the
// node leave no trace in the file.
bool CFootingExport::writeServiceLoads(QXmlStreamWriter& out, const CNode& node, int vertical)
{
    bool wrote = false;
    const int cases = theProject.loadCases(lcService, true);
    for (int i = 1; i <= cases; ++i) {
        const auto* lc = dynamic_cast<const CServiceCase*>(theProject.loadCase(lcService, i, true));
        if (!lc)
            continue;
        // The case's own result cases.
        const int count = lc->resultCaseCount(false);
        for (int j = 1; j <= count; ++j) {
            const CResultCase* rc = lc->resultCase(j);
            if (!rc || !usableTimeType(*rc))
                continue;
            // A second-order result is taken only when it is the case's single result case. With a
            // first-order and a second-order one, count is 2 and just the first-order one is
            // written. The count includes result cases of unusable time types.
            if (rc->timeType() == ertSecondOrder && count != 1)
                continue;
            const CResult* result = rc->result(&node);
            if (!result)
                continue;
            out.writeStartElement(QStringLiteral("loads"));
            out.writeAttribute(QStringLiteral("source"), footingSourceName(lc->loadSource(), vertical));
            writeNodeForces(out, *result, vertical);
            out.writeEndElement();
            wrote = true;
        }
    }
    return wrote;
}

// Same contract as writeServiceLoads(), but it walks the project's result cases directly and
// passes over those with combination type 0.
bool CFootingExport::writeCombinationLoads(QXmlStreamWriter& out, const CNode& node, int vertical)
{
    bool wrote = false;
    const ETStaticAnalysisType analysis = theProject.designCriteria().staticAnalysisType();
    // Under these two analysis types the first-order results of the combinations are left out,
    // although usableTimeType() accepts them.
    const bool skipFirstOrder = analysis == 1 || analysis == 2;
    const int count = theProject.resultCases(true);
    for (int j = 1; j <= count; ++j) {
        const CResultCase* rc = theProject.resultCase(j, true);
        if (!rc || !usableTimeType(*rc) || rc->combinationType() == 0)
            continue;
        if (skipFirstOrder && rc->timeType() == ertFirstOrder)
            continue;
        const CResult* result = rc->result(&node);
        if (!result)
            continue;
        out.writeStartElement(QStringLiteral("loads"));
        out.writeAttribute(QStringLiteral("combination"), rc->name());
        // Type 3 is the stability case; any other type that got this far is written as strength.
        out.writeAttribute(QStringLiteral("type"),
                           rc->combinationType() == 3 ? QStringLiteral("STABILITY") : QStringLiteral("STRENGTH"));
        writeNodeForces(out, *result, vertical);
        out.writeEndElement();
        wrote = true;
    }
    return wrote;
}

// The selection is only checked for being empty here. Whether a selected node is supported comes
// out later, in exportFootingLoads(), which has its own message for it.
QString CFootingExport::onFootingExport()
{
    if (!theProject.haveAnyResults()) {
        const QString text =
            QStringLiteral("You must have analysis results to export to Padloft, enable these in Analysis Options.");
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return text;
    }
    if (theModel.nodes(EScope::Selected).size() == 0) {
        const QString text = QStringLiteral("For the best results, please select some supported nodes first, then try "
                                            "again!");
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return text;
    }
    return exportFootingLoads(true);
}

QString CFootingExport::exportFootingLoads(bool selectedOnly)
{
    const auto fail = [](const QString& text, UINT icon = MB_ICONEXCLAMATION) {
        AfxMessageBox(text, MB_OK | icon);
        return text;
    };
    findProgram();
    if (gProgram.path.isEmpty())
        return fail(QStringLiteral("QMT Padrect is not installed, purchase this tool Today!"));

    // Which results: the service cases when any has results; else the combinations, unless the
    // design works on service cases.
    bool combinations = false;
    // Service cases win whenever there are any, whatever the design setting says. If there are
    // none and the design does not use combinations, the service writer below finds nothing and
    // the export ends with "Nothing was exported".
    if (theProject.loadCases(lcService, true) == 0) {
        if (gProgram.rectangular)
            return fail(QStringLiteral("You must have service case results available to export to Padloft 1.0. "
                                       "Enable these in Load Case Manager on the Service Cases tab."));
        combinations = theProject.designCriteria().useCombinationsForDesign();
    }

    // The file of the previous export goes; this one stays for the footing program to read.
    if (!gProgram.exportFile.isEmpty())
        QFile::remove(gProgram.exportFile);
    // Cleared before the new file is opened, so a failed open does not leave the name of a deleted
    // file behind.
    gProgram.exportFile.clear();
    const QString folder = QDir::tempPath(); // empty when the folder does not exist
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("BV8XXXXXX.xml")));
    // Otherwise the destructor would delete the file on return, while the separately running
    // program may not have read it yet.
    file.setAutoRemove(false);
    if (folder.isEmpty() || !file.open())
        return fail(
            QStringLiteral("Unable to export to:\r\n'%1'\r\n, please check to see if this file is open in another "
                           "application!")
                .arg(QDir::toNativeSeparators(file.fileTemplate())));
    const QString fileName = file.fileName();
    // Recorded before anything is written, so the next export removes this file even if a later
    // step fails.
    gProgram.exportFile = fileName;

    const int vertical = theProject.designCriteria().getVerticalDirection();
    QByteArray text;
    // Collected in memory first, so that the leading line break can be cut off and the size
    // written can be compared with the whole.
    QXmlStreamWriter out(&text);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(-1); // one tab per level
    out.writeStartElement(QStringLiteral("import_info"));
    out.writeStartElement(QStringLiteral("Padrect"));
    out.writeTextElement(QStringLiteral("project_name"), ProjectFileTitle());
    bool sawSupported = false, exported = false;
    for (CNodeIterator it(selectedOnly); it; ++it) {
        const CNode& node = **it;
        if (node.isFree(kAllDirections))
            continue;
        // Kept apart from exported to tell two failures from each other: no supported node at all,
        // or supported nodes without results.
        sawSupported = true;
        out.writeStartElement(QStringLiteral("load_set"));
        out.writeAttribute(QStringLiteral("name"), QStringLiteral("Node ") + node.name());
        out.writeAttribute(QStringLiteral("prefactored"),
                           combinations ? QStringLiteral("true") : QStringLiteral("false"));
        // A supported node without results still gets its "load_set", just an empty one.
        const bool wrote = combinations && !gProgram.rectangular ? writeCombinationLoads(out, node, vertical)
                                                                 : writeServiceLoads(out, node, vertical);
        exported = exported || wrote;
        out.writeEndElement();
    }
    out.writeEndElement();
    out.writeEndElement();
    // The writer starts the first element on a line of its own; the file starts with it.
    while (text.startsWith('\n'))
        text.remove(0, 1);
    text += '\n';
    // The write may only fill a buffer that close() flushes, so the file's error is looked at
    // after closing.
    const bool written = file.write(text) == text.size();
    file.close();
    if (out.hasError() || !written || file.error() != QFileDevice::NoError)
        return fail(
            QStringLiteral("Unable to export to:\r\n'%1'\r\n, please check to see if this file is open in another "
                           "application!")
                .arg(QDir::toNativeSeparators(fileName)));

    // By now the file is complete on disk; these two checks only keep the program from being
    // started on it.
    if (!sawSupported)
        return fail(QStringLiteral("Please select some supported nodes, with service-case results, before selecting "
                                   "this command!"));
    if (!exported)
        return fail(QStringLiteral("Nothing was exported. Please ensure you have results available."));
    // The program gets its arguments as they are: no shell sees them.
    if (!QFileInfo(gProgram.path).isExecutable()
        || !QProcess::startDetached(gProgram.path, {QStringLiteral("/import"), QDir::toNativeSeparators(fileName)}))
        return fail(
            QStringLiteral("There was a problem with the export, you might try to manually import the file from "
                           "within Padloft, or edit the file and then import it."),
            MB_ICONSTOP);
    return {};
}
