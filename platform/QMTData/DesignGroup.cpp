/*
 * Keeps a design group as a list of member identifiers, a design type with the parameters object
 * that fits it, and the results of the last check. Identifiers are resolved through modelLookup at
 * each call, so a held member that is not in the model is skipped rather than dropped. Methods
 * that change the list of an existing group step one counter shared by all groups. Each group owns
 * its parameters object, so copying clones it. Check results travel apart from the main record:
 * read() clears them and readCheckResults() must follow it.
 */
#include "QMTData/DesignGroup.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"
#include "QMTData/DesignNames.h"
#include "QMTData/GroupManager.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/SharedRecords.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

// One count for all groups: a change in one of them outdates an index built over the others too.
std::uint64_t CDesignGroup::smMembership = 0;

namespace {

// 2: the automatic kind.
constexpr int kVersion = 2;

} // namespace

CDesignGroup::CDesignGroup(const char* name, int designType)
{
    CData::name(name);
    // Goes through the setter, which also creates the parameters; a type out of range leaves the
    // group at -1 without any.
    this->designType(designType);
}

CDesignGroup::CDesignGroup(const CDesignGroup& other)
    : CMember(other), m_members(other.m_members), m_designType(other.m_designType),
      m_parameters(other.m_parameters ? other.m_parameters->clone() : nullptr),
      m_reductionFactor(other.m_reductionFactor), m_overstrength(other.m_overstrength),
      m_designSelection(other.m_designSelection), m_unityChecksValid(other.m_unityChecksValid),
      m_automatic(other.m_automatic)
{
}

CDesignGroup& CDesignGroup::operator=(const CDesignGroup& other)
{
    // Self-assignment returns before the counter steps, so indexes of grouped members stay
    // current.
    if (this == &other)
        return *this;
    CMember::operator=(other);
    m_members = other.m_members;
    m_designType = other.m_designType;
    // The clone is complete before reset() deletes the old parameters.
    m_parameters.reset(other.m_parameters ? other.m_parameters->clone() : nullptr);
    m_reductionFactor = other.m_reductionFactor;
    m_overstrength = other.m_overstrength;
    m_designSelection = other.m_designSelection;
    m_unityChecksValid = other.m_unityChecksValid;
    m_automatic = other.m_automatic;
    membershipChanged();
    return *this;
}

CDesignGroup::~CDesignGroup() = default;

void CDesignGroup::designType(int type)
{
    if (type < -1 || type >= ecvCount)
        return;
    // A new object is built at each call just to learn which class the type needs. If the present
    // parameters are of that class they are kept with their settings and the new object is
    // discarded; otherwise it replaces them. For -1 there is none, so the group loses its
    // parameters.
    std::unique_ptr<CParameters> fresh = CParameters::create(type);
    const bool sameClass = fresh && m_parameters && typeid(*fresh) == typeid(*m_parameters);
    if (!sameClass)
        m_parameters = std::move(fresh);
    // Runs for kept and for new parameters, but only when the type really changes: setting the
    // same concrete type again leaves a member type chosen since then alone. The test needs the
    // old m_designType, so that is assigned last.
    if (m_parameters && m_designType != type && (type == ecvConcreteBeam || type == ecvConcreteColumn))
        m_parameters->designMemberType(type == ecvConcreteBeam ? edmBeam : edmColumn);
    m_designType = type;
}

QString CDesignGroup::designName() const
{
    return CorvaneName(m_designType);
}

int CDesignGroup::members() const
{
    // Can be less than m_members.size(): three identifiers with one member out of the model give
    // 2.
    return int(std::count_if(m_members.begin(), m_members.end(),
                             [](std::uint32_t id) { return modelLookup::member(id) != nullptr; }));
}

CMember* CDesignGroup::member(int i) const
{
    if (i < 1)
        return nullptr;
    // i falls only for members found, because && stops before --i on a null. With identifiers 7,
    // 9, 12 and 9 not in the model, member(2) passes 7 (i becomes 1), skips 9 and returns 12.
    for (std::uint32_t id : m_members)
        if (CMember* m = modelLookup::member(id); m && --i == 0)
            return m;
    return nullptr;
}

int CDesignGroup::memberIndex(const CMember* member) const
{
    if (!member)
        return 0;
    int place = 0;
    // Counts as member() does, so member(memberIndex(m)) leads back to m. A held member that is
    // out of the model gives 0.
    for (std::uint32_t id : m_members) {
        if (!modelLookup::member(id))
            continue;
        ++place;
        if (id == member->id())
            return place;
    }
    return 0;
}

bool CDesignGroup::addMember(const CMember* member, bool keepSection)
{
    // Searches the raw identifiers, so a member that is out of the model for now still counts as
    // held and is not entered twice.
    if (!member || std::find(m_members.begin(), m_members.end(), member->id()) != m_members.end())
        return false;
    // Must run before push_back, after which the new member would itself be counted. members()
    // sees only those in the model, so a group whose members have all left it takes its section
    // and material from the next one added.
    if (!keepSection && members() == 0) {
        property(member->property(1), 1);
        property(member->property(2), 2);
        material(member->material());
    }
    m_members.push_back(member->id());
    membershipChanged();
    return true;
}

bool CDesignGroup::removeMember(const CMember* member)
{
    if (!member)
        return false;
    auto it = std::find(m_members.begin(), m_members.end(), member->id());
    if (it == m_members.end())
        return false;
    // The others keep their order. The section and material stay, even when the last member goes.
    m_members.erase(it);
    membershipChanged();
    return true;
}

void CDesignGroup::removeAllMembers()
{
    m_members.clear();
    membershipChanged();
}

void CDesignGroup::setCheckResults(const QString& selection, bool unityChecksValid)
{
    m_designSelection = selection;
    m_unityChecksValid = unityChecksValid;
}

bool CDesignGroup::hasDesignChanged() const
{
    // Compares with the group's own start section, not with the members' sections: a selection of
    // W12X26 on a group with W12X30 answers true. An empty selection means no design, hence no
    // change.
    return !m_designSelection.isEmpty() && m_designSelection != property(1).name();
}

void CDesignGroup::invalidateDesign()
{
    m_unityChecksValid = false;
}

void CDesignGroup::writeCheckResults(obfstream& out) const
{
    out << m_designSelection << m_unityChecksValid;
}

bool CDesignGroup::readCheckResults(ibfstream& in)
{
    // Read into locals first, so a failed stream leaves the present results as they were.
    QString selection;
    bool valid = false;
    in >> selection >> valid;
    if (!in)
        return false;
    m_designSelection = selection;
    m_unityChecksValid = valid;
    return true;
}

void CDesignGroup::copy(const CData& src)
{
    // The member's own field groups (releases, nodes, ...) share numbers with the design
    // parameters' flags and mean nothing for a group: only CData's are taken.
    CData::copy(src);
    // A source of another class has given its CData part above and nothing more.
    auto* s = dynamic_cast<const CDesignGroup*>(&src);
    if (!s || s == this)
        return;
    // CMember's copy is bypassed, so the section and material are set by hand here. The type is
    // assigned directly because the cloned parameters already fit it.
    if (isCopyNormal()) {
        m_members = s->m_members;
        m_designType = s->m_designType;
        m_parameters.reset(s->m_parameters ? s->m_parameters->clone() : nullptr);
        m_reductionFactor = s->m_reductionFactor;
        m_overstrength = s->m_overstrength;
        m_designSelection = s->m_designSelection;
        m_unityChecksValid = s->m_unityChecksValid;
        m_automatic = s->m_automatic;
        property(s->property(1), 1);
        property(s->property(2), 2);
        material(s->material());
        membershipChanged();
        return;
    }
    if (copies(flagMembers)) {
        m_members = s->m_members;
        m_automatic = s->m_automatic;
        membershipChanged();
    }
    if (copies(flagOverstrength))
        m_overstrength = s->m_overstrength;
    // The exact classes are compared, as the parameters may be replaced or copied field by field
    // below.
    const bool sameModule = m_parameters && s->m_parameters && typeid(*m_parameters) == typeid(*s->m_parameters);
    // With 504 and 503 both set, the checks go out of date and the overstrength flag is copied,
    // but the reduction factor stays and the parameters follow their own flags further down.
    if (copies(flagChecksOutOfDate)) {
        m_unityChecksValid = false;
        if (countSetFlags() == 1) {
            // The flag alone paints every design setting of the source onto this group.
            m_reductionFactor = s->m_reductionFactor;
            m_overstrength = s->m_overstrength;
            if (sameModule)
                m_parameters.reset(s->m_parameters->clone());
            // The parameters were replaced whole, so the copy by flags below has nothing left to
            // do.
            return;
        }
    }
    // One module's parameters never go onto a group of another module.
    if (sameModule)
        m_parameters->copy(*s->m_parameters);
}

bool CDesignGroup::bCanFormatPaint(const CDesignGroup* source, const CMember* target, QString& message,
                                   int& targetGroup)
{
    // The tests run from the most basic to the most specific, and the first that fails supplies
    // the message. Nothing is painted here.
    targetGroup = 0;
    if (!source || !target) {
        message = QStringLiteral("Copy a member of a design group, then select a member of the design group to "
                                 "paint.");
        return false;
    }
    // Set before the remaining tests, so the caller gets the group's index even when one of them
    // refuses.
    targetGroup = theGroupManager.isMemberGrouped(target);
    const CDesignGroup* to = theGroupManager.group(targetGroup, false);
    if (!to) {
        message = QStringLiteral("Member %1 is not in a design group.  Select a member of the design group to paint.")
                      .arg(target->name());
        return false;
    }
    if (to == source) {
        message = QStringLiteral("Member %1 is in design group %2, whose design parameters were copied.  Select a "
                                 "member of another design group to paint.")
                      .arg(target->name(), source->name());
        return false;
    }
    // Comes before the comparison of types, since two groups without a type would otherwise pass
    // as equal. After it only the target can be undefined, which is why the next message covers
    // that case for the target alone.
    if (source->designType() < 0) {
        message = QStringLiteral("Design group %1 has no design type, so it has no design parameters to paint.")
                      .arg(source->name());
        return false;
    }
    if (to->designType() != source->designType()) {
        message = QStringLiteral("Design group %1 is a %2 group and design group %3 a %4 group.  Design parameters "
                                 "are painted only between groups of the same design type.")
                      .arg(source->name(), source->designName(), to->name(),
                           to->designType() < 0 ? QStringLiteral("undefined") : to->designName());
        return false;
    }
    message = QStringLiteral("Copy the design parameters of design group %1 to design group %2?  The unity checks of "
                             "%2 will be out of date.")
                  .arg(source->name(), to->name());
    return true;
}

bool CDesignGroup::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CDesignGroup*>(&other);
    if (!o || !CData::isEqual(other))
        return false;
    // Equal when both groups lack parameters or both have them and they match; one with and one
    // without differ.
    const bool sameParameters = (!m_parameters && !o->m_parameters)
        || (m_parameters && o->m_parameters && m_parameters->isEqual(*o->m_parameters));
    // Identifiers are compared in order, so 7, 9 and 9, 7 are different groups. The section and
    // material are listed because CData::isEqual is called in place of CMember's.
    return sameParameters && m_members == o->m_members && m_designType == o->m_designType
        && m_reductionFactor == o->m_reductionFactor && m_overstrength == o->m_overstrength
        && m_designSelection == o->m_designSelection && m_unityChecksValid == o->m_unityChecksValid
        && m_automatic == o->m_automatic && property(1) == o->property(1) && property(2) == o->property(2)
        && material() == o->material();
}

QString CDesignGroup::checkIntegrity() const
{
    if (name().trimmed().isEmpty())
        return QStringLiteral("A design group needs a name.");
    // designType() tests only the range of the type, so a plate type is refused here.
    if (IsPlateDesign(m_designType))
        return QStringLiteral("Design group %1 has a plate design type; plates are designed in design meshes.")
            .arg(name());
    // The isfinite test is needed because NaN would pass both comparisons. 1.0 is accepted and 0.0
    // refused.
    if (!std::isfinite(m_reductionFactor) || m_reductionFactor <= 0.0 || m_reductionFactor > 1.0)
        return QStringLiteral("The live load reduction factor of design group %1 must lie above 0 and not above 1.")
            .arg(name());
    return {};
}

QString CDesignGroup::list(int field, int a, int b, int c, int d) const
{
    if (field == 12)
        return m_designSelection.isEmpty() ? QStringLiteral("None") : m_designSelection;
    if (field == 13)
        return designName();
    return CData::list(field, a, b, c, d);
}

void CDesignGroup::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    // The order of these writes is the record layout that read() follows. A new value goes at the
    // end under a higher kVersion, as the automatic kind does.
    out << std::int32_t(m_designType) << m_reductionFactor << m_overstrength;
    out << std::int32_t(m_members.size());
    for (std::uint32_t id : m_members)
        out << id;
    CSharedRecords::write(out, property(1));
    CSharedRecords::write(out, property(2));
    CSharedRecords::write(out, material());
    out << bool(m_parameters);
    if (m_parameters)
        m_parameters->write(out);
    out << std::int32_t(m_automatic);
}

bool CDesignGroup::read(ibfstream& in)
{
    if (!CData::read(in))
        return false;
    const int version = readVersion(in, kVersion);
    if (version == 0)
        return false;
    // From here on everything is read into locals and assigned only after the last check, so a bad
    // record leaves these fields as they were. CData's part has been read by then.
    std::int32_t type = 0, count = 0;
    double factor = 1.0;
    bool overstrength = false;
    in >> type >> factor >> overstrength >> count;
    // The count is checked before it sizes the vector; 4 is the size in bytes of one identifier.
    if (!in || type < -1 || type >= ecvCount || !std::isfinite(factor) || count < 0 || !in.canHold(count, 4)) {
        in.setFailed();
        return false;
    }
    std::vector<std::uint32_t> ids(size_t(count), 0);
    for (std::uint32_t& id : ids) {
        in >> id;
        // The object must also be a CMember, so the identifier of some other kind of object fails
        // the stream. The loop runs on, and the record is refused further down.
        if (!CDataLinks::findAs<CMember>(id))
            in.setFailed(); // a member that is not in the stream's model
    }
    CProperty start, end;
    CMaterial mat;
    bool hasParameters = false;
    if (!CSharedRecords::read(in, start) || !CSharedRecords::read(in, end) || !CSharedRecords::read(in, mat))
        return false;
    in >> hasParameters;
    std::unique_ptr<CParameters> parameters = CParameters::create(type);
    // The stored flag must agree with the type: parameters for a type that has none, or none for a
    // type that needs them, would shift everything read after it.
    if (!in || hasParameters != bool(parameters)) {
        in.setFailed();
        return false;
    }
    if (parameters && !parameters->read(in))
        return false;
    // Version 1 records end before this value, so their groups count as made by the user.
    std::int32_t automatic = eagNone;
    if (version >= 2)
        in >> automatic;
    if (!in || automatic < eagNone || automatic > eagStressCheck) {
        in.setFailed();
        return false;
    }
    m_automatic = automatic;
    // Set directly: designType() could replace the parameters or change their member type.
    m_designType = type;
    m_reductionFactor = factor;
    m_overstrength = overstrength;
    m_members = std::move(ids);
    property(start, 1);
    property(end, 2);
    material(mat);
    m_parameters = std::move(parameters);
    // The results belong to the former contents; readCheckResults() fills them again when the
    // record carries them.
    m_designSelection.clear();
    m_unityChecksValid = false;
    membershipChanged();
    return in.good();
}

void CDesignGroup::toggleSelectMembers(const CMember* except)
{
    // members() and member() search the model again on each pass, so the work grows with the
    // square of the group's size.
    for (int i = 1; i <= members(); ++i)
        if (CMember* m = member(i); m != except)
            m->toggleSelect();
}
