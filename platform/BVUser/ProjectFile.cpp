#include "BVUser/ProjectFile.h"

#include "BVFile/ProjectFileHeader.h"
#include "QMTCore/GridManager.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Area.h"
#include "QMTData/DataLinks.h"
#include "QMTData/DesignObjects.h"
#include "QMTData/LayerManager.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultRecord.h"
#include "QMTData/Structure.h"
#include "toolkit/core/PrivateMessages.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kModel = CProjectFile::tag("MODL");
constexpr std::uint32_t kStructure = CProjectFile::tag("STRC");
constexpr std::uint32_t kProject = CProjectFile::tag("PROJ");
constexpr std::uint32_t kLayout = CProjectFile::tag("LAYT");
constexpr std::uint32_t kDesign = CProjectFile::tag("DSGN");
constexpr std::uint32_t kResults = CProjectFile::tag("RSLT");
constexpr std::uint32_t kGrids = CProjectFile::tag("GRID");
constexpr std::uint32_t kLayers = CProjectFile::tag("LAYR");
constexpr std::uint32_t kEnd = CProjectFile::tag("END!");

// Where a record lies in the payload.
struct Record
{
    std::uint32_t tag = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// The records of a payload of format version 1: each has its tag and length in front, and the
// record "END!" ends them. False when they do not fit the payload.
bool recordsBefore2(ibfstream& in, std::vector<Record>& records)
{
    bool haveEnd = false;
    while (in && !haveEnd) {
        std::uint32_t tag = 0;
        std::uint64_t length = 0;
        in >> tag >> length;
        if (!in || length > std::uint64_t(in.remaining()))
            return false;
        const std::int64_t start = in.tellg();
        records.push_back({tag, start, start + std::int64_t(length)});
        haveEnd = tag == kEnd;
        in.seekg(records.back().end);
    }
    return in.good() && haveEnd;
}

// The records of a payload of format version 2 from the table at its end: a count and, for each
// record, its tag, start and length (uint32, uint64, uint64), then the table's own start (uint64)
// as the last eight bytes. The records follow each other after bodyStart, in order, and end where
// the table begins. False when the table does not fit the payload.
bool records2(ibfstream& in, std::int64_t bodyStart, std::vector<Record>& records)
{
    const std::int64_t size = in.size();
    std::uint64_t tableAt = 0;
    in.seekg(size - 8) >> tableAt;
    if (!in || tableAt < std::uint64_t(bodyStart) || tableAt > std::uint64_t(size - 12))
        return false;
    in.seekg(std::int64_t(tableAt));
    std::uint32_t count = 0;
    in >> count;
    if (!in.canHold(count, 20) || std::int64_t(tableAt) + 4 + 20 * std::int64_t(count) != size - 8)
        return false;
    std::int64_t next = bodyStart;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t tag = 0;
        std::uint64_t start = 0, length = 0;
        in >> tag >> start >> length;
        if (!in || start != std::uint64_t(next) || length > tableAt - start)
            return false;
        next = std::int64_t(start + length);
        records.push_back({tag, std::int64_t(start), next});
    }
    return next == std::int64_t(tableAt);
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Reads the header and the payload of a project file and checks them against each other (length
// and checksum). False, with the reason, when they do not agree.
bool readChecked(QFile& file, CProjectFileHeader& header, QByteArray& payload, QString* why)
{
    if (!header.fromBytes(file.read(CProjectFileHeader::kSize), why))
        return false;
    const std::int64_t left = file.size() - CProjectFileHeader::kSize;
    if (header.payloadLength > std::uint64_t(left))
        return fail(why, QStringLiteral("The project file is truncated."));
    if (header.payloadLength < std::uint64_t(left))
        return fail(why, QStringLiteral("The project file is damaged (it holds more than it says)."));
    payload = file.read(left);
    if (payload.size() != left)
        return fail(why, QStringLiteral("The project file could not be read to its end."));
    if (CProjectFileHeader::crc(payload.constData(), payload.size()) != header.payloadCrc)
        return fail(why, QStringLiteral("The project file is damaged (its contents do not match their checksum)."));
    return true;
}

// True when the open project holds design objects or connections waiting for a group.
bool hasDesignObjects()
{
    return theGroupManager.groups(false) > 0 || theMeshManager.meshes(false) > 0
        || theConnectionManager.groups(false) > 0 || CConnectionGroup::waitingListCount(false) > 0;
}

// Multiplies every coordinate of the model by scale.
void scaleModel(CModel& model, double scale)
{
    for (int i = 1; i <= model.nodes(false); ++i) {
        CNode* n = model.node(i, false);
        n->set(n->x() * scale, n->y() * scale, n->z() * scale);
    }
    for (int i = 1; i <= model.areas(false); ++i)
        model.area(i, false)->scale(scale);
    for (int i = 1; i <= theMeshManager.meshes(false); ++i)
        theMeshManager.mesh(i, false)->scale(scale);
}

} // namespace

bool CProjectFile::write(const QString& path, const WriteOptions& options, QString* error, bool* resultsLeftOut)
{
    if (resultsLeftOut)
        *resultsLeftOut = false;
    obfstream out(path);
    auto cannotWrite = [&] {
        // The stream's own reason names the disk's complaint (no space, no permission...).
        if (!out.errorString().isEmpty())
            return fail(error, out.errorString());
        return fail(error,
                    QStringLiteral("Could not write '%1'.  Check for available disk space and make sure the "
                                   "file and its folder are not read-only.")
                        .arg(QFileInfo(path).fileName()));
    };
    // Before it replaces the old file, the new one is read back from the disk and must carry the
    // length and checksum that were written.
    out.setContentCheck([](const QString& written) {
        QFile file(written);
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        CProjectFileHeader header;
        QByteArray payload;
        QString why;
        return readChecked(file, header, payload, &why) ? QString() : why;
    });
    // The payload goes straight to the file after room for the header; its checksum is taken as
    // its bytes go to the file, which they do once each and in order.
    std::uint32_t crc = 0;
    std::int64_t checked = CProjectFileHeader::kSize;
    bool inOrder = true;
    out.setFileObserver([&](std::int64_t pos, const char* bytes, std::int64_t count) {
        if (pos < CProjectFileHeader::kSize) { // the header, or the room for it
            const std::int64_t skip = std::min<std::int64_t>(CProjectFileHeader::kSize - pos, count);
            pos += skip;
            bytes += skip;
            count -= skip;
            if (count == 0)
                return;
        }
        if (pos != checked) {
            inOrder = false;
            return;
        }
        crc = CProjectFileHeader::crc(bytes, count, crc);
        checked += count;
    });
    const char room[CProjectFileHeader::kSize] = {};
    out.write(room, sizeof(room));
    if (!out)
        return cannotWrite();

    auto payloadPos = [&] { return out.tellp() - CProjectFileHeader::kSize; };
    std::vector<Record> records;
    auto record = [&](std::uint32_t tag, const std::function<void()>& body) {
        const std::int64_t start = payloadPos();
        body();
        records.push_back({tag, start, payloadPos()});
    };
    out << options.programVersion;
    record(kModel, [&] { theModel.write(out); });
    record(kStructure, [&] { theStructure.write(out); });
    record(kProject, [&] { theProject.write(out, options.withLoads); });
    record(kDesign, [&] { CDesignObjects::write(out, options.withDesign); });
    record(kGrids, [&] { theGridManager.write(out); });
    record(kLayers, [&] { theLayerManager.write(out); });
    bool withResults = options.withResults && options.withLoads && CResultRecord::hasResults(theProject);
    if (withResults && options.resultsLimit >= 0) {
        // The results are written aside first: they join the file only when it stays within the
        // limit with them. The writer stops as soon as they pass the room left: results that do
        // not fit cost neither their memory nor the time of working them all out.
        const std::int64_t room = options.resultsLimit - out.tellp();
        obfstream aside;
        if (room > 0)
            CResultRecord::write(aside, theModel, theProject, theStructure.type, room);
        withResults = room > 0 && aside.good() && aside.size() <= room;
        if (withResults)
            record(kResults, [&] { out.write(aside.constData(), aside.size()); });
        else if (resultsLeftOut)
            *resultsLeftOut = true;
    } else if (withResults) {
        record(kResults, [&] { CResultRecord::write(out, theModel, theProject, theStructure.type); });
    }
    bool layoutWritten = false;
    if (options.withLayout && options.layoutWindow) {
        bool layoutFailed = false;
        record(kLayout,
               [&] { layoutFailed = sendMessage(options.layoutWindow, WM_WRITE_WINDOW_LAYOUT, 0, LPARAM(&out)) != 0; });
        if (layoutFailed) {
            out.cancel();
            return fail(error, QStringLiteral("The project could not be written: the window layout was not written."));
        }
        layoutWritten = true;
    }
    const std::int64_t tableAt = payloadPos();
    out << std::uint32_t(records.size());
    for (const Record& r : records)
        out << r.tag << std::uint64_t(r.start) << std::uint64_t(r.end - r.start);
    out << std::uint64_t(tableAt);
    const std::int64_t payloadLength = payloadPos();
    if (!out.flush() || !inOrder || checked != out.size()) {
        out.cancel();
        return cannotWrite();
    }

    CProjectFileHeader header;
    header.content = (options.withLoads ? CProjectFileHeader::withLoads : 0u)
        | (withResults ? CProjectFileHeader::withResults : 0u) | (layoutWritten ? CProjectFileHeader::withLayout : 0u)
        | (hasDesignObjects() ? CProjectFileHeader::withDesign : 0u)
        | (options.recovery ? CProjectFileHeader::recoveryCopy : 0u);
    header.payloadLength = std::uint64_t(payloadLength);
    header.payloadCrc = crc;
    const QByteArray head = header.toBytes();
    out.seekp(0);
    out.write(head.constData(), head.size());
    if (!out.close())
        return cannotWrite();
    return true;
}

bool CProjectFile::isWhole(const QString& path)
{
    if (!FileAccessProblem(path).isEmpty())
        return false;
    QFile file(path);
    CProjectFileHeader header;
    QByteArray payload;
    return file.open(QIODevice::ReadOnly) && readChecked(file, header, payload, nullptr);
}

void CProjectFile::install(CModel& model, CProject& project, const CStructure& structure, CDesignObjects& design)
{
    theModel.swap(model);
    model.clear();
    theProject.adopt(project);
    theStructure = structure;
    design.adopt();
}

bool CProjectFile::read(const QString& path, const ReadOptions& options, bool* layoutRead, QString* error)
{
    if (layoutRead)
        *layoutRead = false;
    // Nothing but a regular file is opened: a pipe named like a project would wait for ever.
    const QString problem = FileAccessProblem(path);
    if (!problem.isEmpty())
        return fail(error, problem);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error,
                    QStringLiteral("Could not open '%1': %2").arg(QFileInfo(path).fileName(), file.errorString()));
    CProjectFileHeader header;
    QByteArray bytes;
    if (!readChecked(file, header, bytes, error))
        return false;

    const QString damaged = QStringLiteral("The project file is damaged or incomplete.");
    ibfstream in(bytes);
    QString version;
    in >> version;
    auto model = std::make_unique<CModel>();
    CStructure structure;
    CProject project;
    // A file written before grids were kept in it opens with the default grid.
    CGridManager grids;
    // A file written before cut views were kept in it has none of the user's.
    CLayerManager layers;
    std::int64_t layoutAt = -1;
    const Record* design = nullptr;
    std::vector<Record> records;
    const bool framed = header.formatVersion >= 2 ? records2(in, in.tellg(), records) : recordsBefore2(in, records);
    if (!in || !framed)
        return fail(error, damaged);
    bool haveModel = false, haveProject = false;
    if (options.results)
        options.results->clear();
    if (options.resultsUnreadable)
        *options.resultsUnreadable = false;
    for (const Record& r : records) {
        in.seekg(r.start);
        bool ok = true;
        if (r.tag == kModel) {
            ok = model->read(in) && in.tellg() == r.end;
            haveModel = ok;
        } else if (r.tag == kStructure) {
            ok = structure.read(in) && in.tellg() == r.end;
        } else if (r.tag == kProject) {
            ok = project.readStaged(in) && in.tellg() == r.end;
            haveProject = ok;
        } else if (r.tag == kGrids) {
            ok = grids.read(in) && in.tellg() == r.end;
        } else if (r.tag == kLayers) {
            ok = layers.read(in) && in.tellg() == r.end;
        } else if (r.tag == kLayout) {
            layoutAt = r.start;
        } else if (r.tag == kDesign) {
            design = &r; // read once the model is known
        } else if (r.tag == kResults && options.results && options.withLoads) {
            // Results that cannot be read are left out; the project opens without them.
            ibfstream body(QByteArray::fromRawData(bytes.constData() + r.start, qsizetype(r.end - r.start)));
            if (!options.results->read(body) || !body.atEnd()) {
                options.results->clear();
                if (options.resultsUnreadable)
                    *options.resultsUnreadable = true;
            }
        }
        if (!ok)
            return fail(error, damaged);
    }
    if (!in || !haveModel || !haveProject)
        return fail(error, damaged);
    // The design objects refer to the members, plates and areas of the model just read.
    CDesignObjects designObjects;
    if (design) {
        CDataLinks links;
        for (int kind : {int(eeMember), int(eePlanar)})
            for (int i = 1; i <= model->elements(kind, false); ++i)
                CDataLinks::add(model->element(kind, i, false));
        for (int i = 1; i <= model->areas(false); ++i)
            CDataLinks::add(model->area(i, false));
        in.seekg(design->start);
        if (!designObjects.read(in) || in.tellg() != design->end)
            return fail(error, damaged);
    }

    if (!options.withLoads)
        project.removeAllLoadCases();

    // Everything was read: the model, the project and the structure take their new contents.
    install(*model, project, structure, designObjects);
    theGridManager = grids;
    theLayerManager.adopt(layers);
    if (options.scale > 0 && options.scale != 1.0) {
        scaleModel(theModel, options.scale);
        theGridManager.scale(options.scale);
        theLayerManager.scale(options.scale);
    }

    if (options.withLayout && options.layoutWindow && layoutAt >= 0) {
        in.seekg(layoutAt);
        const LRESULT r = sendMessage(options.layoutWindow, WM_READ_WINDOW_LAYOUT, 0, LPARAM(&in));
        if (layoutRead)
            *layoutRead = r == 0;
    }
    return true;
}
