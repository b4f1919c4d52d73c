/*
 * Owns the project's grids in one ordered list and hands out raw pointers into it. New grids come
 * from makeGrid, whether added by addGrid, restored by reset or read from a record, so a type it
 * does not know never enters the list. Copies clone each grid, which lets two managers be edited
 * apart. The list keeps at least one grid: the default constructor calls reset, removeGrid refuses
 * the last one and read rejects a count below 1.
 */
#include "QMTCore/GridManager.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/IrregularGrid.h"
#include "QMTCore/PolarGrid.h"
#include "QMTCore/RectangularGrid.h"
#include "QMTCore/SphericalGrid.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

namespace {
constexpr std::uint32_t kRecordVersion = 1;
// More grids than anyone draws: a count above it is a damaged record.
constexpr std::int32_t kMaxGrids = 10000;
} // namespace

CGridManager::CGridManager()
{
    reset();
}

// Does not call reset, so the copy holds just the clones and no additional default grid.
CGridManager::CGridManager(const CGridManager& other)
{
    for (const auto& g : other.m_grids)
        m_grids.push_back(g->clone());
}

CGridManager& CGridManager::operator=(const CGridManager& other)
{
    if (this != &other) {
        // The clones are built aside and swapped in, so an exception while cloning leaves the old
        // list whole.
        std::vector<std::unique_ptr<CGraphicGrid>> grids;
        for (const auto& g : other.m_grids)
            grids.push_back(g->clone());
        m_grids.swap(grids);
    }
    return *this;
}

CGridManager::~CGridManager() = default;

CGraphicGrid* CGridManager::grid(int index) const
{
    return index >= 1 && index <= gridCount() ? m_grids[std::size_t(index - 1)].get() : nullptr;
}

std::unique_ptr<CGraphicGrid> CGridManager::makeGrid(ETGraphicGridType type)
{
    switch (type) {
    case ggtIrregularXY:
    case ggtIrregular3D:
        return std::make_unique<CIrregularGrid>(type);
    case ggtRectXY:
    case ggtRectYZ:
    case ggtRectXZ:
    case ggtLineX:
    case ggtLineY:
    case ggtLineZ:
    case ggtRect3D:
        return std::make_unique<CRectangularGrid>(type);
    case ggtPolarZ:
    case ggtPolarX:
    case ggtPolarY:
        return std::make_unique<CPolarGrid>(type);
    case ggtSpherical:
        return std::make_unique<CSphericalGrid>();
    default:
        return nullptr;
    }
}

CGraphicGrid* CGridManager::addGrid(ETGraphicGridType type, const QString& name)
{
    std::unique_ptr<CGraphicGrid> g = makeGrid(type);
    if (!g)
        return nullptr;
    g->setName(name);
    m_grids.push_back(std::move(g));
    return m_grids.back().get();
}

bool CGridManager::removeGrid(int index)
{
    // A non-null grid(index) proves that index is in 1..gridCount, so the erase below stays in
    // range.
    if (gridCount() <= 1 || !grid(index))
        return false;
    m_grids.erase(m_grids.begin() + (index - 1));
    return true;
}

QString CGridManager::getGridTypeString(int index, int verticalDirection) const
{
    const CGraphicGrid* g = grid(index);
    return g ? getGridTypeName(g->type(), verticalDirection) : QString();
}

void CGridManager::reset()
{
    // Pointers earlier returned by grid() or addGrid() dangle after this.
    m_grids.clear();
    // Hidden until the user shows it: a new model view draws the model alone.
    addGrid(ggtRectXY, QStringLiteral("Grid 1"))->setVisibility(false);
}

CPoint3D CGridManager::closestGridPoint(const CLine3D& ray, double& distance) const
{
    distance = BIG;
    CPoint3D best;
    for (const auto& g : m_grids) {
        if (!g->isVisible())
            continue;
        CPoint3D p;
        const double d = g->closestPoint(ray, p);
        // Only a strictly nearer point wins, so on equal distances the earlier grid is kept, and a
        // grid without points, which reports BIG, cannot win.
        if (d < distance) {
            distance = d;
            best = p;
        }
    }
    return best;
}

void CGridManager::scale(double scale)
{
    for (const auto& g : m_grids)
        g->scale(scale);
}

void CGridManager::write(obfstream& out) const
{
    out << kRecordVersion << std::int32_t(m_grids.size());
    for (const auto& g : m_grids) {
        // Kind and type come before the grid's own fields, because read needs the type to build
        // the object that reads the rest.
        out << std::int32_t(g->kind()) << std::int32_t(g->type());
        g->write(out);
    }
}

bool CGridManager::read(ibfstream& in)
{
    std::uint32_t version = 0;
    std::int32_t count = 0;
    in >> version >> count;
    if (!in || version != kRecordVersion || count < 1 || count > kMaxGrids)
        return false;
    std::vector<std::unique_ptr<CGraphicGrid>> grids;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t kind = -1, type = -1;
        in >> kind >> type;
        if (!in || type <= ggtNone || type >= ggtCount)
            return false;
        std::unique_ptr<CGraphicGrid> g = makeGrid(ETGraphicGridType(type));
        // The stored kind must agree with the one the type leads to: a rectangular type stored
        // with kind 1 is refused.
        if (!g || g->kind() != kind || !g->read(in))
            return false;
        grids.push_back(std::move(g));
    }
    // Reached only after the whole record was read; an early return discards the local list and
    // leaves m_grids as it was.
    m_grids.swap(grids);
    return true;
}

bool CGridManager::operator==(const CGridManager& other) const
{
    if (gridCount() != other.gridCount())
        return false;
    for (std::size_t i = 0; i < m_grids.size(); ++i)
        if (*m_grids[i] != *other.m_grids[i])
            return false;
    return true;
}
