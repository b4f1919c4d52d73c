#pragma once
// CGridManager (global theGridManager): the drawing grids of the open project, one-based. A
// project always has at least one grid; a new project, and a project file written before grids
// were kept in it, get the default grid: "Grid 1", an X-Y grid of ten 10-foot spaces each way,
// hidden until the user shows it.
//
// The manager is a plain value: the controller keeps a copy to record grid edits as undo steps,
// and the project file reads into a fresh manager that is put in place only when the whole file
// was read.
#include "QMTCore/GraphicGrid.h"

#include <memory>
#include <vector>

class CLine3D;
class ibfstream;
class obfstream;

class CGridManager
{
public:
    CGridManager();
    CGridManager(const CGridManager& other);
    CGridManager& operator=(const CGridManager& other);
    ~CGridManager();

    int gridCount() const { return int(m_grids.size()); }
    // Grid index (1-based); null outside 1..gridCount.
    CGraphicGrid* grid(int index) const;
    // A new grid of the type (1 to 13) at the end of the list; null for another type.
    CGraphicGrid* addGrid(ETGraphicGridType type, const QString& name);
    // Removes grid index; the last remaining grid is never removed (false).
    bool removeGrid(int index);
    // The type column's text of grid index.
    QString getGridTypeString(int index, int verticalDirection) const;

    // Only the default grid again.
    void reset();
    // The point of the visible grids nearest to the ray and its distance (BIG when none).
    CPoint3D closestGridPoint(const CLine3D& ray, double& distance) const;
    // Lengths multiplied by scale.
    void scale(double scale);

    // The record of the project file; read is false (and the manager unchanged) when the record is
    // damaged.
    void write(obfstream& out) const;
    bool read(ibfstream& in);

    bool operator==(const CGridManager& other) const;
    bool operator!=(const CGridManager& other) const { return !(*this == other); }

    // A grid of the kind the type names, not yet in any manager; null for type 0 or an unknown one.
    static std::unique_ptr<CGraphicGrid> makeGrid(ETGraphicGridType type);

private:
    std::vector<std::unique_ptr<CGraphicGrid>> m_grids;
};

extern CGridManager& theGridManager; // a member of the model state, QMTData/ModelState.h
