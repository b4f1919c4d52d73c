#pragma once
// CProjectFile: reading and writing the project file (.bvp).
//
// The file is the 32-byte header of CProjectFileHeader (BVFile) and a payload, written through
// obfstream (little-endian):
//   QString   the program version that wrote it
//   records   back to back, each what its writer wrote:
//     "MODL"  the model (CModel::write)
//     "STRC"  the structure type (CStructure::write)
//     "PROJ"  the project: settings, load cases and loads (CProject::write)
//     "DSGN"  the design groups, design meshes, connection groups and waiting connections
//             (CDesignObjects::write), with their check results when written with design data;
//             a file without it opens with no design objects
//     "GRID"  the drawing grids (CGridManager::write); a file without it opens with the default
//             grid
//     "RSLT"  the analysis results (CResultRecord), when written with results
//     "LAYT"  the main frame's window layout record, written by the frame itself in answer to
//             WM_WRITE_WINDOW_LAYOUT (lParam: the obfstream) and read back by it in answer to
//             WM_READ_WINDOW_LAYOUT (lParam: the ibfstream at the record's start)
//   table     uint32 count, then for each record uint32 tag (four characters, first in the lowest
//             byte), uint64 start and uint64 length (positions in the payload), in file order;
//             a reader passes over a tag it does not know
//   uint64    where the table starts (the payload's last eight bytes)
// Files of format version 1 have each record's tag and uint64 length in front of it and end with
// an empty record "END!"; they are still read.
//
// Writing streams the payload into a temporary file beside the target, keeping its checksum as
// the bytes go out, then fills in the header and renames the file over the target only when
// everything was written (a failure leaves the old file as it was). Reading checks size, header
// and checksum first, reads model, structure and project into fresh objects and puts them in
// place only when all of them were read; the window layout is read last and its failure does not
// fail the project.
#include "toolkit/core/Message.h"

#include <QString>

#include <cstdint>

class CDesignObjects;
class CModel;
class CProject;
class CResultRecord;
class CStructure;

class CProjectFile
{
public:
    struct WriteOptions
    {
        // Without loads the project is written without its load cases and loads.
        bool withLoads = true;
        // With design data the design objects' check results are written with them.
        bool withDesign = false;
        bool withLayout = true;
        // With results the valid results of the project are written too (never without loads).
        bool withResults = true;
        // Bytes the file may reach with its results: results that would take it beyond are left
        // out (and resultsLeftOut set). Negative: no limit.
        std::int64_t resultsLimit = -1;
        bool recovery = false;
        HWND layoutWindow = nullptr;
        QString programVersion = QStringLiteral("10.0");
    };
    struct ReadOptions
    {
        // Without loads the project is opened without the load cases and loads of the file.
        bool withLoads = true;
        bool withLayout = true;
        HWND layoutWindow = nullptr;
        double scale = 1.0;
        // Where the results record goes when it is to be read (null: results are not read). It is
        // kept aside for the caller to apply once the project is in place; a record that cannot be
        // read is left out and the project read all the same (resultsUnreadable, when given, is
        // then set).
        CResultRecord* results = nullptr;
        bool* resultsUnreadable = nullptr;
    };

    // False with the reason in error when the file could not be written. resultsLeftOut (when
    // given) tells whether results were left out for the size limit.
    static bool write(const QString& path, const WriteOptions& options, QString* error, bool* resultsLeftOut = nullptr);
    // False with the reason in error when the file could not be read; the open project is then
    // left as it was. layoutRead tells whether the window layout record was read.
    static bool read(const QString& path, const ReadOptions& options, bool* layoutRead, QString* error);
    // Whether the file at path is a whole project file: its header is one of ours and its
    // contents have the length and checksum the header gives (what a save checks before the new
    // file replaces the old one).
    static bool isWhole(const QString& path);
    // Puts a model, project, structure and design objects read completely into fresh objects in
    // place of the open ones; model is left empty (the old model's objects are deleted).
    static void install(CModel& model, CProject& project, const CStructure& structure, CDesignObjects& design);

    static constexpr std::uint32_t tag(const char (&t)[5])
    {
        return std::uint32_t(std::uint8_t(t[0])) | std::uint32_t(std::uint8_t(t[1])) << 8
            | std::uint32_t(std::uint8_t(t[2])) << 16 | std::uint32_t(std::uint8_t(t[3])) << 24;
    }
};
