/*
 * Keeps the default spring, member and plate as binary records made by the objects' own write, and
 * rebuilds them with read when a new object asks for its defaults. Each setDefault method fills a
 * record and a name, which the matching default method applies to the caller's object. The
 * settings as a whole are stored, loaded and reset through the Ini functions.
 */
#include "QMTData/DataSection.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"
#include "QMTData/Member.h"
#include "QMTData/Planar.h"
#include "QMTData/Property.h"
#include "QMTData/Spring.h"

namespace {
template <class T>
void readRecord(const QByteArray& record, const QString& name, T& object)
{
    if (!record.isEmpty()) {
        // Objects register themselves while they are read; this scope takes those entries, so no
        // pointer to the temporary stays behind in an outer scope.
        CDataLinks scope;
        ibfstream in(record);
        // Reading into a temporary keeps the caller's object whole when the record turns out
        // damaged halfway.
        T read;
        if (read.read(in))
            object = read;
    }
    object.name(name);
}

QByteArray writeRecord(const CData& object)
{
    obfstream out;
    object.write(out);
    return out.data();
}
} // namespace

void CDataSection::defaultSpring(CSpring& spring) const
{
    readRecord(defaultSpringRecord, defaultSpringName, spring);
}

void CDataSection::defaultMember(CMember& member) const
{
    if (defaultMemberRecord.isEmpty()) {
        // No section of its own: a made-up one would weigh and stiffen the model unseen.
        CProperty none;
        none.setUpAsCustom(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        none.type(eptUser);
        for (int end = 1; end <= 2; ++end)
            member.property(none, end);
    }
    readRecord(defaultMemberRecord, defaultMemberName, member);
}

void CDataSection::defaultPlanar(CPlanar& planar) const
{
    readRecord(defaultPlanarRecord, defaultPlanarName, planar);
}

void CDataSection::setDefaultSpring(const CSpring& spring)
{
    defaultSpringRecord = writeRecord(spring);
    defaultSpringName = spring.name().left(kNameLength);
}

void CDataSection::setDefaultMember(const CMember& member)
{
    defaultMemberRecord = writeRecord(member);
    defaultMemberName = member.name().left(kNameLength);
}

void CDataSection::setDefaultPlanar(const CPlanar& planar)
{
    defaultPlanarRecord = writeRecord(planar);
    defaultPlanarName = planar.name().left(kNameLength);
}

CDataSection::CDataSection()
{
    restoreDefaults();
}

bool CDataSection::read(const QString& base)
{
    bool ok = IniReadSection(*this, base, "Data");
    // North and vertical must lie on different axes; a stored pair that breaks this is refused.
    if (northAxis(northDirection) == verticalAxis) {
        // Both values go back together, because one default could still clash with the other
        // stored value: vertical 2 with north 5 is refused (5 / 2 = 2), and the default north 4
        // would lie on axis 2 as well.
        const CDataSection d;
        verticalAxis = d.verticalAxis;
        northDirection = d.northDirection;
        ok = false;
    }
    return ok;
}

bool CDataSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "Data");
}
void CDataSection::restoreDefaults()
{
    IniDefaultSection(*this);
}
