/*
 * Creates loads by kind and handles the fields every load shares: the case identifier, the object
 * identifier and the dialog-template flag. Both links are kept as numbers, so the case is looked
 * up in the project on each request instead of being held as a pointer. Copying, comparing,
 * writing and reading each combine the CData version with the fields of this class.
 */
#include "QMTData/Load.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/LoadCase.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/RigidDiaphragmLoad.h"

#include <cstdint>

namespace {
constexpr int kVersion = 1;
}

CLoad* CLoad::create(ETLoadKind kind)
{
    switch (kind) {
    case lkNodal:
        return new CNodalLoad;
    case lkMember:
        return new CMemberLoad;
    case lkPlanar:
        return new CPlanarLoad;
    case lkArea:
        return new CAreaLoad;
    case lkAreaSide:
        return new CAreaSideLoad;
    case lkRigidDiaphragm:
        return new CRigidDiaphragmLoad;
    case lkMoving:
        return new CMovingLoad;
    }
    return nullptr;
}

CLoadCase* CLoad::loadCase() const
{
    return theProject.loadCaseById(m_caseId);
}

void CLoad::loadCase(const CLoadCase& lc)
{
    m_caseId = lc.id();
}

void CLoad::loadCase(const CLoadCase* lc)
{
    m_caseId = lc ? lc->id() : 0;
}

void CLoad::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CLoad*>(&src);
    // A source that is not a load has already given its CData part by now; only the load fields
    // are left alone.
    if (!s)
        return;
    if (copies(flagCase))
        m_caseId = s->m_caseId;
    if (copies(flagObject))
        m_objectId = s->m_objectId;
    if (isCopyNormal())
        m_editDummy = s->m_editDummy;
}

bool CLoad::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CLoad*>(&other);
    // The template flag takes no part, so a template can equal a load of a case.
    return o && CData::isEqual(other) && o->loadKind() == loadKind() && m_caseId == o->m_caseId
        && m_objectId == o->m_objectId;
}

QString CLoad::checkIntegrity() const
{
    if (!hasObject())
        return QStringLiteral("The load's object is not in the model.");
    return CData::checkIntegrity();
}

int CLoad::readCode(ibfstream& in, int low, int high)
{
    std::int32_t code = 0;
    in >> code;
    // The caller still gets a value inside the range and must check the stream: with low 0 and
    // high 6, a code of 9 returns 0 and fails it.
    if (code < low || code > high) {
        in.setFailed();
        return low;
    }
    return code;
}

void CLoad::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    out << m_caseId << m_objectId;
}

bool CLoad::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    in >> m_caseId >> m_objectId;
    // The flag is not in the record, so an object that was a template before reading must lose it
    // here.
    m_editDummy = false;
    return in.good();
}
