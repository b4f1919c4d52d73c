#pragma once
// CMember: a frame member between two nodes: its section at each end (CProperty), end releases,
// taper, end zones, centerline offsets, semi-rigid ends, beta angle (in the section), framing type
// and the rigid-link and drag-strut kinds.
//
// Ends are 1 and 2. Releases are ETDirection bit sets in local axes per end (a set bit: the end
// does not carry that force or moment). Semi-rigid ends exist about local y (ETDirection 16) and
// z (32).
//
// Copy flags (besides CData's and CElement's 300, 301):
//   700 .. 705 release at end 1 in Fx, Fy, Fz, Mx, My, Mz; 706 .. 711 the same at end 2 (taken
//   when 712, the release group, is set); 713 both release codes; 714, 715 node 1, node 2;
//   716 taper; 717, 718 end zone at end 1, end 2; 719, 720 centerline offset z, y; 721 the
//   stiffness factors of the sections; 722 .. 725 semi-rigid end 1 about y, end 1 about z,
//   end 2 about y, end 2 about z; 729 framing type; 1700 the sections (shape, rigid link and drag
//   strut included); 1701 the orientation (beta angle). The sub-nodes go with 714 and 715.
#include "QMTCore/ObjectPool.h"
#include "QMTData/Direction.h"
#include "QMTData/Element.h"
#include "QMTData/Property.h"
#include "QMTData/SemiRigidConnection.h"

#include <optional>

enum ETTaper : int { etNone = 0, etSingle = 1, etDouble = 2, etSingleHaunch = 3, etDoubleHaunch = 4, etCount = 5 };
enum ETEndZone : int { eezNone = 0, eezRigid = 1, eezFlexible = 2, eezCount = 3 };
enum ETFraming : int { efUnknown = 0, efBeam = 10, efColumn = 20, efBrace = 100 };

extern const char* const TaperName[etCount];
extern const char* const EndZoneName[eezCount];
extern const char* const FramingName[4];
extern const char* const SemiRigidName[3];

class CMember : public CElement
{
    BV_POOLED_ALLOCATION(CMember)

public:
    enum : int {
        flagReleaseStart = 700, // + 0-based direction, end 1; + 6 for end 2
        flagReleaseGroup = 712,
        flagReleaseCodes = 713,
        flagNode1 = 714,
        flagNode2 = 715,
        flagTaper = 716,
        flagEndZone1 = 717,
        flagEndZone2 = 718,
        flagOffsetZ = 719,
        flagOffsetY = 720,
        flagStiffness = 721,
        flagSemiRigid1Y = 722,
        flagSemiRigid1Z = 723,
        flagSemiRigid2Y = 724,
        flagSemiRigid2Z = 725,
        flagFraming = 729,
        flagSection = 1700,
        flagOrientation = 1701
    };

    CMember() = default;
    CMember(CNode* n1, CNode* n2);

    ETElement elementType() const override { return eeMember; }
    int nodeSlots() const override { return 2; }
    int prefixKind() const override { return pkMember; }

    // --- sections: setting end 1 sets the member's section (both ends); end 2 alone differs.
    const CProperty& property(int end) const { return m_property[end == 2 ? 1 : 0]; }
    void property(const CProperty& p, int end);
    // Changes attributes of both sections; a null pointer leaves that attribute as it is.
    void changePropertyAttributes(const double* beta, const double* factorZ, const double* factorY,
                                  const double* factorX);

    bool isARigidLink() const { return m_rigidLink; }
    void setAsRigidLink(bool on) { m_rigidLink = on; }
    bool isADragStrut() const { return m_dragStrut; }
    // Whether a design module can design the member: rigid links and drag struts are not designed.
    bool isDesignable() const { return !m_rigidLink && !m_dragStrut; }
    void setAsDragStrut(bool on) { m_dragStrut = on; }

    // --- releases
    int releaseCode(int end) const { return m_release[end == 2 ? 1 : 0]; }
    void releaseCode(int end, int code) { m_release[end == 2 ? 1 : 0] = code & edAll; }
    bool isReleased(int end, int dir) const { return (releaseCode(end) & dir) == dir && dir != 0; }
    void setRelease(int end, int dir, bool released);
    // False when the releases leave the member a mechanism (both ends free in one direction, or
    // both ends free to rotate while a shear release frees its translation).
    bool isStable() const;

    // --- taper
    int taperType() const { return m_taperType; }
    bool isTapered() const { return m_taperType != etNone; }
    double taperStartOffset() const { return m_taperStart; }
    double taperEndOffset() const { return m_taperEnd; }
    void setTaper(int type, double start, double end);
    double taperDepth(int end) const { return property(1).taperDepth(end); }
    void setTaperDepth(double depth2);

    // --- end zones (width in inches, percent as a fraction of the member's stiffness)
    int endZoneType(int end) const { return m_zoneType[end == 2 ? 1 : 0]; }
    double endZonePercent(int end) const { return m_zonePercent[end == 2 ? 1 : 0]; }
    double endZoneDistance(int end) const { return m_zoneWidth[end == 2 ? 1 : 0]; }
    void setEndZone(int type, int end, double width, double fraction);
    // End 1, 2, or -1 for either end.
    bool hasEndZone(int end) const;

    // --- centerline offsets in local y (ETDirection 2) and z (4), inches
    double centerlineOffset(int dir) const { return dir == edY ? m_offsetY : dir == edZ ? m_offsetZ : 0; }
    void setCenterlineOffset(int dir, double value);
    bool hasCenterlineOffset() const { return m_offsetY != 0 || m_offsetZ != 0; }

    // --- semi-rigid ends (end 1 or 2, rotation 16 about y or 32 about z)
    const CSemiRigidConnection* semiRigidConnection(int end, int rot) const;
    bool isSemiRigid(int end, int rot) const { return semiRigidConnection(end, rot) != nullptr; }
    void setSemiRigid(int end, int rot, const CSemiRigidConnection& c);
    void removeSemiRigid(int end, int rot);

    int framingType() const { return m_framing; }
    void setFramingType(int type) { m_framing = type; }

    // Swaps the ends: nodes, sub-nodes and everything given per end.
    void reverseNodes();

    // Sub-nodes (CElement): a member with exposed sub-nodes is a combined member. They are copied
    // with the node groups (714, 715) and by a normal copy.
    const CSubNodes* subNodeList() const override { return &m_subNodes; }
    CSubNodes* subNodeList() override { return &m_subNodes; }
    // Part of a combined (physical) member: a chain of elements edited and reported as one piece.
    bool isCombinedMember() const { return hasExposedSubNodes(); }

    // Local axes as rows (x, y, z) in global terms; the identity when the nodes are missing or
    // coincide. Local x runs from node 1 to node 2; local y lies in the vertical plane through x
    // (global Y up; a vertical member, by MEMBER_VERTICAL_TOLERANCE, takes local z along global Z),
    // then both turn by beta. The axes are orthonormal.
    void OrientationMatrix(double m[3][3]) const;

    double weight() const override;

    CData* clone() const override { return new CMember(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    static int rotIndex(int rot) { return rot == edRY ? 0 : rot == edRZ ? 1 : -1; }

    CProperty m_property[2];
    int m_release[2] = {0, 0};
    bool m_rigidLink = false;
    bool m_dragStrut = false;
    int m_taperType = etNone;
    double m_taperStart = 0;
    double m_taperEnd = 0;
    int m_zoneType[2] = {eezNone, eezNone};
    double m_zonePercent[2] = {0.75, 0.75};
    double m_zoneWidth[2] = {0, 0};
    double m_offsetY = 0;
    double m_offsetZ = 0;
    std::optional<CSemiRigidConnection> m_semi[2][2]; // [end][about y, about z]
    int m_framing = efUnknown;
    CSubNodes m_subNodes;
};
