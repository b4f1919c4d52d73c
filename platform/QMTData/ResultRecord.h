#pragma once
// CResultRecord: the analysis results of a project as the project file keeps them, so that a
// project opened again shows its results without a new analysis.
//
// The record holds every valid result case of every load case (by the case's identifier and the
// result case's time key), the layouts they share, and a signature of the model and load cases
// the results were found for: the structure type, every node's identifier and position, every
// element's identifier and nodes, every load case's identifier, kind and name. Results along the
// members are kept at their result stations, in single precision (reopened results give their
// extremes over the stations).
//
// Reading keeps the record aside; apply() gives it to the open project only when the signature
// of the open model and project is the one recorded and every object and case it names is
// there, and otherwise changes nothing.
//
// Layout (little-endian, through obfstream):
//   uint16 version (kVersion; a part a later version added is read only from it on),
//   uint64 signature,
//   uint32 layouts, each: uint32 nodes {uint32 id, 3 double}, uint32 members {uint32 id,
//     9 double axes, uint32 stations, doubles, 5 double section}, uint32 springs {uint32 id,
//     bool rotational}, 4 double weight and centre;
//   uint32 result cases, each: uint32 load case id, double time, int32 type, int32 time type,
//     QString name, int32 combination type, int32 seismic type, bool bearing pressures,
//     uint32 layout index, 8 arrays (uint32 count, then the values: node displacements, reactions
//     and member end forces as doubles; station forces, displacements and rotations as floats;
//     spring forces and deformations as doubles), 6 double applied, 3 double self-weight;
//   (from version 10) bool envelope, and with it: uint32 layout index, then for the maximum and
//     the minimum: uint32 sources {uint32 load case id, double time, QString name}, and for each
//     array of CResultCase::envelopeArrays (from version 11) a bool "given by the cases", then
//     unless given its values (floats along the members, else doubles), and its governing indices
//     (uint32 count, uint16 each). The values of an array given by the cases are those that the
//     result cases above (each source by its load case and time) hold at the same places.
#include "QMTData/ResultCase.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CModel;
class CProject;
class CResultCase;
class CResultLayout;
class ibfstream;
class obfstream;

class CResultRecord
{
public:
    CResultRecord();
    ~CResultRecord();
    CResultRecord(const CResultRecord&) = delete;
    CResultRecord& operator=(const CResultRecord&) = delete;

    // True when the project holds valid results worth writing.
    static bool hasResults(const CProject& project);
    // Writes the valid results of the project over the model. With a limit (bytes; negative: none)
    // it stops as soon as the stream holds more, failing the stream: a writer that only wants
    // results within the limit neither keeps nor works out the rest (it holds at most the limit
    // and one result case more).
    static void write(obfstream& out, const CModel& model, const CProject& project, int structureType,
                      std::int64_t limit = -1);
    // Reads a record; false (and nothing kept) when it is damaged.
    bool read(ibfstream& in);
    bool isEmpty() const;
    // Gives the results to the project's cases (the record is empty afterwards); false, with
    // nothing changed, when the record does not belong to this model and project.
    bool apply(const CModel& model, CProject& project, int structureType);
    // Forgets what was read.
    void clear();

    // The signature of a model and its load cases (see above).
    static std::uint64_t signature(const CModel& model, const CProject& project, int structureType);

private:
    struct Case;
    struct Envelope;
    // Fills an envelope's array whose values the cases read give (see the layout above); false
    // when an index names no case read or a case has no such array.
    bool valuesFromCases(const CResultCase::Governing& governing, CResultCase::SourceArray indices,
                         CResultCase::ValueArray values, CResultCase::Values& envelope) const;
    std::uint64_t m_signature = 0;
    std::vector<std::shared_ptr<CResultLayout>> m_layouts;
    std::vector<Case> m_cases;
    std::unique_ptr<Envelope> m_envelope;
};
