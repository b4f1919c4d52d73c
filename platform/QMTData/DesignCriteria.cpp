/*
 * Guards, copies, compares and streams the project's design criteria. The checked setters ignore a
 * value out of range, except that the node tolerance is clamped, and read holds the stored values
 * to the same limits. Both ways keep the vertical and north axes apart. A new field has to go into
 * copy, isEqual, write and read alike, at the same place in the last two, because the stream
 * carries values without names.
 */
#include "QMTData/DesignCriteria.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int kVersion = 1;

// The axis a north direction lies on (0 X, 1 Y, 2 Z).
int northAxis(int north)
{
    // Two directions share each axis, so integer division finds it: 2 and 3 both give 1, the Y
    // axis.
    return north / 2;
}
} // namespace

void CDesignCriteria::setVerticalDirection(int axis)
{
    if (axis < 0 || axis > 2)
        return;
    // The vertical axis wins over north: when north lies on Z and Z becomes vertical, north moves
    // to ndPlusX. Only a vertical X sends it to ndPlusY. A north on another axis is kept.
    m_vertical = axis;
    // North must stay horizontal.
    if (northAxis(m_north) == axis)
        m_north = axis == 0 ? ndPlusY : ndPlusX;
}

void CDesignCriteria::setNorthAxis(int north)
{
    // A north on the vertical axis is refused rather than moving the vertical. To put north on Y
    // while Y is vertical, the caller must set another vertical axis first.
    if (north >= ndPlusX && north <= ndMinusZ && northAxis(north) != m_vertical)
        m_north = ETNorthDirection(north);
}

void CDesignCriteria::setOccupancyCategory(int category)
{
    if (category >= 0 && category < 4)
        m_occupancy = category;
}

void CDesignCriteria::setStaticAnalysisType(int type)
{
    if (type >= saFirstOrder && type <= saSecondOrder)
        m_staticAnalysis = ETStaticAnalysisType(type);
}

void CDesignCriteria::setNodeTolerance(double tolerance)
{
    // NaN is the one value unequal to itself, and std::clamp would let it through. Other values
    // are pulled into range: 0 becomes 0.001 and 50 becomes 36.
    if (tolerance == tolerance) // not NaN
        m_nodeTolerance = std::clamp(tolerance, 0.001, 36.0);
}

void CDesignCriteria::setSeismicCategory(int category)
{
    if (category >= 0 && category < 6)
        m_seismicCategory = category;
}

double CDesignCriteria::getOmega0(int axis) const
{
    // An axis outside 0 to 2 answers 0.0, which a caller can't tell from a stored zero.
    return axis >= 0 && axis < 3 ? m_omega0[size_t(axis)] : 0.0;
}

void CDesignCriteria::setOmega0(int axis, double v)
{
    if (axis >= 0 && axis < 3)
        m_omega0[size_t(axis)] = v;
}

double CDesignCriteria::seismicRho(int axis) const
{
    return axis >= 0 && axis < 3 ? m_rho[size_t(axis)] : 0.0;
}

void CDesignCriteria::setSeismicRho(int axis, double v)
{
    if (axis >= 0 && axis < 3)
        m_rho[size_t(axis)] = v;
}

void CDesignCriteria::setDesignMode(int mode)
{
    if (mode >= 0 && mode < 3)
        m_designMode = mode;
}

void CDesignCriteria::setExportResultsType(int type)
{
    if (type == 0 || type == 1)
        m_exportResults = type;
}

void CDesignCriteria::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CDesignCriteria*>(&src);
    if (!s)
        return;
    // The vertical and north axes share one flag, since copying just one of them could leave both
    // on the same axis.
    if (copies(flagGeneral)) {
        m_vertical = s->m_vertical;
        m_north = s->m_north;
        m_occupancy = s->m_occupancy;
        m_staticAnalysis = s->m_staticAnalysis;
        m_nodeTolerance = s->m_nodeTolerance;
        m_exportResults = s->m_exportResults;
        connectionResults = s->connectionResults;
    }
    if (copies(flagWind)) {
        m_groundElevation = s->m_groundElevation;
        m_roofHeight = s->m_roofHeight;
        m_windSpeed = s->m_windSpeed;
        m_gustFactor = s->m_gustFactor;
        m_hurricaneProne = s->m_hurricaneProne;
    }
    if (copies(flagSeismic)) {
        m_SDS = s->m_SDS;
        m_seismicCategory = s->m_seismicCategory;
        m_seismicTypeFive = s->m_seismicTypeFive;
        m_omega0 = s->m_omega0;
        m_rho = s->m_rho;
    }
    if (copies(flagDesign)) {
        m_autoGroups = s->m_autoGroups;
        m_autoStressChecks = s->m_autoStressChecks;
        m_autoConnections = s->m_autoConnections;
        m_designMode = s->m_designMode;
        m_metricRebar = s->m_metricRebar;
    }
}

bool CDesignCriteria::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CDesignCriteria*>(&other);
    // Compares every group whatever the copy flags say, and the doubles exactly, without a
    // tolerance.
    return o && CData::isEqual(other) && m_vertical == o->m_vertical && m_north == o->m_north
        && m_occupancy == o->m_occupancy && m_staticAnalysis == o->m_staticAnalysis
        && m_nodeTolerance == o->m_nodeTolerance && m_groundElevation == o->m_groundElevation
        && m_roofHeight == o->m_roofHeight && m_windSpeed == o->m_windSpeed && m_gustFactor == o->m_gustFactor
        && m_hurricaneProne == o->m_hurricaneProne && m_SDS == o->m_SDS && m_seismicCategory == o->m_seismicCategory
        && m_seismicTypeFive == o->m_seismicTypeFive && m_omega0 == o->m_omega0 && m_rho == o->m_rho
        && m_autoGroups == o->m_autoGroups && m_autoStressChecks == o->m_autoStressChecks
        && m_autoConnections == o->m_autoConnections && m_designMode == o->m_designMode
        && m_metricRebar == o->m_metricRebar && m_exportResults == o->m_exportResults
        && connectionResults == o->connectionResults;
}

void CDesignCriteria::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    // Integers and enumerations are written as 32-bit values, so that their size in the stream
    // does not depend on the platform; read takes them back as the same type.
    out << std::int32_t(m_vertical) << std::int32_t(m_north) << std::int32_t(m_occupancy)
        << std::int32_t(m_staticAnalysis) << m_nodeTolerance << m_groundElevation << m_roofHeight << m_windSpeed
        << m_gustFactor << m_hurricaneProne << m_SDS << std::int32_t(m_seismicCategory) << m_seismicTypeFive;
    // The factors alternate axis by axis, omega0 then rho for X, then Y, then Z, and read relies
    // on that order.
    for (int k = 0; k < 3; ++k)
        out << m_omega0[size_t(k)] << m_rho[size_t(k)];
    out << m_autoGroups << m_autoStressChecks << m_autoConnections << std::int32_t(m_designMode) << m_metricRebar
        << std::int32_t(m_exportResults) << std::int32_t(connectionResults);
}

bool CDesignCriteria::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    // Values with a limited range, apart from the tolerance, wait in locals until they are
    // checked. The doubles and flags go straight into the members, so a failed read can leave them
    // changed; a caller that must keep its object reads into a temporary.
    std::int32_t vertical = 0, north = 0, occupancy = 0, analysis = 0, category = 0, mode = 0, exportResults = 0,
                 connection = 0;
    in >> vertical >> north >> occupancy >> analysis >> m_nodeTolerance >> m_groundElevation >> m_roofHeight
        >> m_windSpeed >> m_gustFactor >> m_hurricaneProne >> m_SDS >> category >> m_seismicTypeFive;
    for (int k = 0; k < 3; ++k)
        in >> m_omega0[size_t(k)] >> m_rho[size_t(k)];
    in >> m_autoGroups >> m_autoStressChecks >> m_autoConnections >> mode >> m_metricRebar >> exportResults
        >> connection;
    // Tests the stream first, then each range, then the axes: vertical 1 with north 3 is refused
    // because 3 / 2 = 1. The tolerance test is a negated "inside" test, so that NaN, which fails
    // every comparison, is refused too.
    if (!in || vertical < 0 || vertical > 2 || north < ndPlusX || north > ndMinusZ || north / 2 == vertical
        || occupancy < 0 || occupancy > 3 || analysis < saFirstOrder || analysis > saSecondOrder || category < 0
        || category > 5 || mode < 0 || mode > 2 || (exportResults != 0 && exportResults != 1)
        || !(m_nodeTolerance >= 0.001 && m_nodeTolerance <= 36.0)) {
        // Failing the stream as well stops whatever is read from it after this object.
        in.setFailed();
        return false;
    }
    m_vertical = vertical;
    m_north = ETNorthDirection(north);
    m_occupancy = occupancy;
    m_staticAnalysis = ETStaticAnalysisType(analysis);
    m_seismicCategory = category;
    m_designMode = mode;
    m_exportResults = exportResults;
    // Taken without a range check, because any value other than 0 means factored results.
    connectionResults = connection;
    return true;
}
