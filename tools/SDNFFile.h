#pragma once
// Steel-detailing neutral files (".sdnf"): the title block (Packet 00) and the linear members
// (Packet 10) are read into a header and member records, the records are imported into the model
// as nodes and members, and the model's members are written back as such a file. Other packets
// are passed over on reading and never written.
//
// Files are written with CR LF line ends; a reader takes LF alone as well. Inside a packet a line
// whose first character is '#' is a comment. Every field is read on its own, with bounds: a quoted
// text that is not closed or is longer than SDNF_MAX_TEXT characters, a missing or malformed
// number and a record cut short make the scan fail with the line where it happened.
//
// Packet 10 in a file:
//     "inches" 2                                       unit name, number of members
//     1 0 0 0 "M1" "Piece Mark" 0                      number, cardinal point, status, class,
//                                                      type, piece mark, one integer
//     "W10X33" "Unknown Grade" 0 0 0                   section, grade, orientation, two flags
//     0 0 0 0 0 0 120 0 0 0 0                          three reals, start x y z, end x y z, two
//                                                      reals
//     0 0                                              offsets
//     0.00 0.00 0.00 0.00 0.00 0.00                    (not used)
//     0 0 0 0 0 0 0 0 0 0 0 1                          releases FX FY FZ MX MY MZ at each end
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <vector>

constexpr int SDNF_MAX_TEXT = 255;

// The title block: eight texts.
struct CSDNFHeader
{
    QString firm, client, structure, project;
    QString dateTime; // the date and the time joined by one blank
    QString revision, issueCode, designCode;
};

// One linear member of Packet 10. Point coordinates and offsets are in internal length units.
struct CSDNFMember
{
    int number = 0, cardinalPoint = 0, status = 0, memberClass = 0;
    QString type, pieceMark;
    int lastOfLine1 = 0;
    QString section, grade;
    double orientation = 0;
    bool flag1 = false, flag2 = false;
    // Line 3: three reals, the start point (x, y, z), the end point (x, y, z) and two reals.
    std::array<double, 11> line3{};
    std::array<double, 2> offsets{};
    // Start FX, FY, FZ, MX, MY, MZ, then the same at the end.
    std::array<bool, 12> releases{};

    double start(int axis) const { return line3[size_t(3 + axis)]; }
    double end(int axis) const { return line3[size_t(6 + axis)]; }
};

struct CSDNFContents
{
    CSDNFHeader header;
    std::vector<CSDNFMember> members;
};

// Internal length units in one unit of the name Packet 10 gives ("inches", "ft", "mm", ...,
// compared ignoring case); any other name counts as inches.
double SDNFLengthFactor(const QString& unitName);

// Tells the scan's progress: first (total, 0) once Packet 10 has more than 100 members, then
// (total, done) after each member.
using SDNFProgress = std::function<void(int total, int done)>;

// Reads the text of a file into contents (which it empties first). Returns a null text on
// success, else the message for the user, with the line the scan stopped at.
QString ScanSDNFText(const QByteArray& text, CSDNFContents& contents, const SDNFProgress& progress = {});
// Reads the file at path as ScanSDNFText does; a file that cannot be read gives its reason.
QString ScanSDNFFile(const QString& path, CSDNFContents& contents, const SDNFProgress& progress = {});

// What an import did.
struct CSDNFImportResult
{
    int added = 0, modified = 0, ignored = 0;
    bool nodeFailed = false;     // the controller refused a node
    bool memberFailed = false;   // the controller refused a member
    bool madeSpaceFrame = false; // a point off the plane turned the structure into a space frame
    bool sectionMissing = false; // a section the shape database does not have
};

// Imports the records into the model as one undo step ("Import From Steel Detailer File"): the
// header goes into the project's annotation; each record finds or makes its two nodes (by
// position, within the project's node tolerance) and adds a member between them unless one joins
// them already (then the record is ignored). A section the shape database lacks leaves the member
// its default section, and the user is told once per import. step is called after each record.
CSDNFImportResult ImportSDNFMembers(const CSDNFContents& contents, const std::function<void()>& step = {});

// The texts the user may give an export.
struct CSDNFExportOptions
{
    QString client, project, projectCont;
    int revision = 0; // 0 .. 1,000,000
    QString issueCode, designCode;
};

// The number of members an export writes: those (all, or the selected ones) that have both nodes.
int SDNFExportCount(bool selectedOnly);
// The export file's text for the model's members (all, or the selected ones), dated when. A member
// without both nodes is left out; the members written are numbered from 1.
QByteArray SDNFExportText(const CSDNFExportOptions& options, bool selectedOnly, const QDateTime& when,
                          int* written = nullptr, const std::function<void()>& step = {});
// Writes the export file at path (the old file stays whole when writing fails). Returns a null
// text on success, else why the file could not be written.
QString WriteSDNFFile(const QString& path, const CSDNFExportOptions& options, bool selectedOnly, int* written = nullptr,
                      const std::function<void()>& step = {});
