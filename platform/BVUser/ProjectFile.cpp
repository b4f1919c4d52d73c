#include "BVUser/ProjectFile.h"

#include "BVFile/ProjectFileHeader.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Area.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "toolkit/core/PrivateMessages.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace {

constexpr std::uint32_t kModel = CProjectFile::tag("MODL");
constexpr std::uint32_t kStructure = CProjectFile::tag("STRC");
constexpr std::uint32_t kProject = CProjectFile::tag("PROJ");
constexpr std::uint32_t kLayout = CProjectFile::tag("LAYT");
constexpr std::uint32_t kEnd = CProjectFile::tag("END!");

// Writes one record: tag, length, then what body writes.
void writeRecord(obfstream& out, std::uint32_t tag, const std::function<void()>& body)
{
    out << tag;
    const std::int64_t lengthAt = out.tellp();
    out << std::uint64_t(0);
    body();
    const std::int64_t end = out.tellp();
    if (!out)
        return;
    out.seekp(lengthAt);
    out << std::uint64_t(end - lengthAt - 8);
    out.seekp(end);
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Multiplies every coordinate of the model by scale.
void scaleModel(CModel& model, double scale)
{
    for (int i = 1; i <= model.nodes(false); ++i) {
        CNode* n = model.node(i, false);
        n->set(n->x() * scale, n->y() * scale, n->z() * scale);
    }
    for (int i = 1; i <= model.areas(false); ++i) {
        CArea* a = model.area(i, false);
        CChain c = a->boundary();
        for (int k = 1; k <= c.points(); ++k) {
            CCoordinate* p = c.point(k);
            p->set(p->x() * scale, p->y() * scale, p->z() * scale);
        }
        a->boundary(c);
    }
}

} // namespace

bool CProjectFile::write(const QString& path, const WriteOptions& options, QString* error)
{
    obfstream payload;
    payload << options.programVersion;
    writeRecord(payload, kModel, [&] { theModel.write(payload); });
    writeRecord(payload, kStructure, [&] { theStructure.write(payload); });
    writeRecord(payload, kProject, [&] { theProject.write(payload, options.withLoads); });
    bool layoutWritten = false;
    if (options.withLayout && options.layoutWindow) {
        writeRecord(payload, kLayout, [&] {
            const LRESULT r = sendMessage(options.layoutWindow, WM_WRITE_WINDOW_LAYOUT, 0, LPARAM(&payload));
            if (r != 0)
                payload.setFailed();
        });
        layoutWritten = true;
    }
    writeRecord(payload, kEnd, [] {});
    if (!payload)
        return fail(error, QStringLiteral("The project could not be written: the window layout was not written."));

    CProjectFileHeader header;
    header.content = (options.withLoads ? CProjectFileHeader::withLoads : 0u) | (layoutWritten ? CProjectFileHeader::withLayout : 0u)
        | (options.recovery ? CProjectFileHeader::recoveryCopy : 0u);
    const QByteArray bytes = payload.data();
    header.payloadLength = std::uint64_t(bytes.size());
    header.payloadCrc = CProjectFileHeader::crc(bytes.constData(), bytes.size());

    obfstream file(path);
    const QByteArray head = header.toBytes();
    file.write(head.constData(), head.size());
    file.write(bytes.constData(), bytes.size());
    if (!file.close())
        return fail(error, QStringLiteral("Could not write '%1'.  Check for available disk space and make sure the "
                                          "file and its folder are not read-only.")
                               .arg(QFileInfo(path).fileName()));
    return true;
}

bool CProjectFile::read(const QString& path, const ReadOptions& options, bool* layoutRead, QString* error)
{
    if (layoutRead)
        *layoutRead = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Could not open '%1'.").arg(QFileInfo(path).fileName()));
    CProjectFileHeader header;
    QString why;
    if (!header.fromBytes(file.read(CProjectFileHeader::kSize), &why))
        return fail(error, why);
    const std::int64_t left = file.size() - CProjectFileHeader::kSize;
    if (header.payloadLength > std::uint64_t(left))
        return fail(error, QStringLiteral("The project file is truncated."));
    if (header.payloadLength < std::uint64_t(left))
        return fail(error, QStringLiteral("The project file is damaged (it holds more than it says)."));
    const QByteArray bytes = file.read(left);
    if (bytes.size() != left)
        return fail(error, QStringLiteral("The project file could not be read to its end."));
    if (CProjectFileHeader::crc(bytes.constData(), bytes.size()) != header.payloadCrc)
        return fail(error, QStringLiteral("The project file is damaged (its contents do not match their checksum)."));

    const QString damaged = QStringLiteral("The project file is damaged or incomplete.");
    ibfstream in(bytes);
    QString version;
    in >> version;
    auto model = std::make_unique<CModel>();
    CStructure structure;
    CProject project;
    std::int64_t layoutAt = -1;
    bool haveModel = false, haveProject = false, haveEnd = false;
    while (in && !haveEnd) {
        std::uint32_t tag = 0;
        std::uint64_t length = 0;
        in >> tag >> length;
        if (!in || length > std::uint64_t(in.remaining()))
            return fail(error, damaged);
        const std::int64_t start = in.tellg();
        const std::int64_t end = start + std::int64_t(length);
        bool ok = true;
        if (tag == kModel) {
            ok = model->read(in) && in.tellg() == end;
            haveModel = ok;
        } else if (tag == kStructure) {
            ok = structure.read(in) && in.tellg() == end;
        } else if (tag == kProject) {
            ok = project.readStaged(in) && in.tellg() == end;
            haveProject = ok;
        } else if (tag == kLayout) {
            layoutAt = start;
        } else if (tag == kEnd) {
            haveEnd = true;
        }
        if (!ok)
            return fail(error, damaged);
        in.seekg(end);
    }
    if (!in || !haveModel || !haveProject || !haveEnd)
        return fail(error, damaged);

    if (!options.withLoads)
        project.removeAllLoadCases();

    // Everything was read: the model, the project and the structure take their new contents.
    theModel.swap(*model);
    model->clear();
    theProject.adopt(project);
    theStructure = structure;
    if (options.scale > 0 && options.scale != 1.0)
        scaleModel(theModel, options.scale);

    if (options.withLayout && options.layoutWindow && layoutAt >= 0) {
        in.seekg(layoutAt);
        const LRESULT r = sendMessage(options.layoutWindow, WM_READ_WINDOW_LAYOUT, 0, LPARAM(&in));
        if (layoutRead)
            *layoutRead = r == 0;
    }
    return true;
}
