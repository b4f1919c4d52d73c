#pragma once
// CDesignGroup: members designed together by one design module. A group is a CMember: its section
// (property(1)) and material are those its members are designed with, taken from the first
// member it was given until a design selects another. It holds:
//   - its members, by identifier as loads hold their objects: a member that leaves the model
//     drops out of the group (members() and member() no longer see it) and is back when an undo
//     puts the member back;
//   - its design type (ETCorvane, -1 not defined) and the parameters of that design module
//     (CParameters::create; none for -1);
//   - the live load reduction factor and whether the seismic overstrength combinations apply;
//   - the check results of the last design (the design selection and whether its unity checks
//     are valid): empty while no design module has checked the group;
//   - whether the program made it (ETAutoGroup): an automatic design group or an automatic
//     stress-check group, which the automatic set-ups fill (AutoDesignObjects.h).
//
// Copy flags (besides CData's 1 name, 2 disabled): 502 the members (and the automatic kind), 503 the overstrength flag,
// 504 the group's unity checks become out of date (its design selection stays), and the flags of
// the parameters class (CParameters and its module's class), which carry from a copy of the same
// module only. 504 set alone is the format paint: every design setting of the copy (parameters of
// the same module, live load reduction factor, overstrength flag) and out-of-date checks; members,
// name, section and design selection stay. A normal copy (no flag) takes everything. The
// member-release flags of CMember do not apply to a group.
#include "QMTData/DesignNames.h"
#include "QMTData/Member.h"
#include "QMTData/Parameters.h"

#include <memory>
#include <vector>

// Who made a design group: the user, the automatic design groups or the automatic stress checks.
enum ETAutoGroup : int { eagNone = 0, eagDesign = 1, eagStressCheck = 2 };

class CDesignGroup : public CMember
{
public:
    enum : int { flagMembers = 502, flagOverstrength = 503, flagChecksOutOfDate = 504 };

    explicit CDesignGroup(const char* name = nullptr, int designType = -1);
    CDesignGroup(const CDesignGroup& other);
    CDesignGroup& operator=(const CDesignGroup& other);
    ~CDesignGroup() override;

    int prefixKind() const override { return -1; }

    // --- design type and parameters
    int designType() const { return m_designType; }
    // Sets the design type; parameters of another module's class are replaced by new ones with
    // the defaults of the settings. Values outside -1 .. 8 are ignored.
    void designType(int type);
    // The design type's name; empty while it is not defined.
    QString designName() const;
    const CParameters* parameters() const { return m_parameters.get(); }
    CParameters* non_const_parameters() { return m_parameters.get(); }
    double reductionFactor() const { return m_reductionFactor; }
    void reductionFactor(double factor) { m_reductionFactor = factor; }
    bool useSeismicOverstrength() const { return m_overstrength; }
    void useSeismicOverstrength(bool on) { m_overstrength = on; }

    // --- made by the program (ETAutoGroup)
    int automaticKind() const { return m_automatic; }
    bool isAutomatic() const { return m_automatic != eagNone; }
    void setAutomaticKind(int kind) { m_automatic = kind == eagDesign || kind == eagStressCheck ? kind : eagNone; }

    // --- members (1-based over the members that are in the model)
    int members() const;
    CMember* member(int i) const;
    // 1-based place of the member among members(); 0 when the group does not hold it.
    int memberIndex(const CMember* member) const;
    // Adds a member of the model; false when it is null or held already. The first member gives
    // the group its section and material, unless keepSection.
    bool addMember(const CMember* member, bool keepSection = false);
    bool removeMember(const CMember* member);
    // Toggles the selection of every member of the group but one (null: all of them).
    void toggleSelectMembers(const CMember* except);
    void removeAllMembers();
    // Every identifier the group holds, also those of members not in the model now.
    const std::vector<std::uint32_t>& memberIds() const { return m_members; }
    // Counts every change of any group's members (an index of grouped members built at one count
    // is current as long as the count has not moved).
    static std::uint64_t membershipGeneration() { return smMembership; }

    // --- check results
    bool areUnityChecksValid() const { return m_unityChecksValid; }
    // The design selection of the last design (a shape name); empty when none.
    const QString& designSelection() const { return m_designSelection; }
    void setCheckResults(const QString& selection, bool unityChecksValid);
    // True when a design selected a section the members do not have yet.
    bool hasDesignChanged() const;
    // Marks the unity checks out of date (the design selection stays).
    void invalidateDesign();
    void writeCheckResults(obfstream& out) const;
    bool readCheckResults(ibfstream& in);

    // Whether the design settings of source may be painted onto the design group of the member
    // target (flag 504 alone, Edit > Format Painter in a design window): target's group must be
    // another group of the same design type. targetGroup receives the 1-based index of target's
    // group (0 when none); message the question to ask when true, else why not.
    static bool bCanFormatPaint(const CDesignGroup* source, const CMember* target, QString& message, int& targetGroup);

    CData* clone() const override { return new CDesignGroup(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    // Field 12: the design selection ("None" without one); 13: the design type's name.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    // Reads a group; its members must be members of the stream's model (CDataLinks).
    bool read(ibfstream& in) override;

private:
    static void membershipChanged() { ++smMembership; }

    std::vector<std::uint32_t> m_members;
    int m_designType = -1;
    std::unique_ptr<CParameters> m_parameters;
    double m_reductionFactor = 1.0;
    bool m_overstrength = false;
    QString m_designSelection;
    bool m_unityChecksValid = false;
    int m_automatic = eagNone;

    static std::uint64_t smMembership;
};
