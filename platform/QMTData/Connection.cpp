/*
 * Keeps a connection's tool and member identifier through copying, comparing and streaming. The
 * member pointer is looked up from the identifier at each call, so no pointer is stored that could
 * dangle. write() and read() must keep the same field order: base data, version, tool, member.
 */
#include "QMTData/Connection.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"
#include "QMTData/Member.h"
#include "QMTData/ModelLookup.h"

namespace {

constexpr int kVersion = 1;

} // namespace

CConnection::CConnection(const QString& name, int tool, const CMember* member) : CData(name)
{
    connectionTool(tool);
    this->member(member);
}

void CConnection::connectionTool(int tool)
{
    // ectAny is only a filter value, so it is ignored here and the old tool stays.
    if (tool == ectShear || tool == ectMoment)
        m_tool = tool;
}

CMember* CConnection::member() const
{
    return modelLookup::member(m_member);
}

void CConnection::member(const CMember* member)
{
    m_member = member ? member->id() : 0;
}

void CConnection::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CConnection*>(&src);
    if (!s || !isCopyNormal())
        return;
    m_tool = s->m_tool;
    m_member = s->m_member;
}

bool CConnection::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CConnection*>(&other);
    return o && CData::isEqual(other) && m_tool == o->m_tool && m_member == o->m_member;
}

void CConnection::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_tool) << m_member;
}

bool CConnection::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t tool = 0;
    std::uint32_t member = 0;
    in >> tool >> member;
    // Identifier 0 means no member; another value must already resolve to a CMember, so members
    // have to be read before connections.
    if (!in || (tool != ectShear && tool != ectMoment) || (member != 0 && !CDataLinks::findAs<CMember>(member))) {
        in.setFailed();
        return false;
    }
    m_tool = tool;
    m_member = member;
    return true;
}
