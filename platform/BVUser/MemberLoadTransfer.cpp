/*
 * Works out which loads the new members must carry when members are split or combined, without
 * changing any service case. Both directions walk the loads of the old members, rebind a copy of
 * each to the new member, convert its positions and values, and collect it in out together with
 * its case. The caller then has the complete list or, after a refusal, an empty one. Lengths along
 * the members link the two sides, so the pieces' from and to must fit the length of the whole.
 */
#include "BVUser/MemberLoadTransfer.h"

#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"

#include <algorithm>
#include <cmath>

namespace {

// Point positions are compared with this as an absolute length; distributed loads scale it by the
// member length when that exceeds 1, so a length of 20 gives 2e-8.
constexpr double kTol = 1e-9;

bool coversWholeMember(ETMemberLoad type)
{
    return type == mlTempChange || type == mlTempGradient || type == mlWind || type == mlIce;
}

bool isPattern(ETMemberLoad type)
{
    return type == mlEvenPoints || type == mlFractionalPoints;
}

// The member loads on member, case by case.
template <class F>
void forEachLoadOn(const CMember& member, F f)
{
    // Cases and loads are counted from 1. The callback must not add or remove member loads, as
    // that would shift the indices being walked; this is why results are gathered in out.
    for (int c = 1; c <= theProject.loadCases(lcService); ++c) {
        auto* lc = static_cast<CServiceCase*>(theProject.loadCase(lcService, c));
        for (int i = 1; i <= lc->loads(lkMember); ++i) {
            auto* l = static_cast<CMemberLoad*>(lc->load(lkMember, i));
            if (l->objectId() == member.id())
                f(lc, *l);
        }
    }
}

// A copy of l bound to member, without a name (the case names it).
std::unique_ptr<CMemberLoad> copyOnto(const CMemberLoad& l, const CMember& member)
{
    auto copy = std::make_unique<CMemberLoad>(l, &member);
    copy->newId();
    copy->name(QString());
    copy->unSelect();
    return copy;
}

// A distributed load from a to b (positions on the member it is for) with values va, vb; full
// when it covers the member of length L.
void setSpan(CMemberLoad& l, double a, double b, double va, double vb, double L)
{
    const bool uniform = l.type() == mlUniform;
    // A span that reaches both ends within the tolerance is stored as full length with exact end
    // offsets, so rounding from the cuts does not leave a load a hair short of the member.
    l.setFullLength(a <= kTol * std::max(1.0, L) && b >= L - kTol * std::max(1.0, L));
    l.offset(l.fullLength() ? 0.0 : a, 0);
    l.offset(l.fullLength() ? L : b, 1);
    l.magnitude(va, 0);
    l.magnitude(uniform ? va : vb, 1);
}

bool sameWholeLoad(const CMemberLoad& a, const CMemberLoad& b)
{
    // Values are compared exactly, with no tolerance: loads that differ in the last digit count as
    // different and make combine refuse.
    return a.type() == b.type() && a.direction() == b.direction() && a.isGlobal() == b.isGlobal()
        && a.magnitude(0) == b.magnitude(0) && a.magnitude(1) == b.magnitude(1)
        && a.onProjectedLength() == b.onProjectedLength() && a.useASCE7IceWind() == b.useASCE7IceWind()
        && a.iceThickness() == b.iceThickness() && a.windPressure() == b.windPressure()
        && a.reverseASCE7WindDirection() == b.reverseASCE7WindDirection() && a.Cf() == b.Cf();
}

QString patternRefusal(const CMember& m)
{
    return QStringLiteral(
               "Member %1 carries a pattern of concentrated loads; split the pattern into single loads first.")
        .arg(m.name());
}

} // namespace

bool CMemberLoadTransfer::isLoaded(const CMember& member)
{
    bool loaded = false;
    forEachLoadOn(member, [&](CServiceCase*, const CMemberLoad&) { loaded = true; });
    return loaded;
}

bool CMemberLoadTransfer::split(const CMember& whole, const std::vector<Piece>& pieces, std::vector<Placed>& out,
                                QString* reason)
{
    const double L = whole.length();
    bool ok = true;
    forEachLoadOn(whole, [&](CServiceCase* lc, const CMemberLoad& l) {
        // A return here ends only the visit to this one load; the walk goes on, so after a refusal
        // the remaining loads are passed over by this test.
        if (!ok)
            return;
        const ETMemberLoad type = l.type();
        if (isPattern(type)) {
            ok = false;
            if (reason)
                *reason = patternRefusal(whole);
            return;
        }
        for (size_t p = 0; p < pieces.size(); ++p) {
            const Piece& piece = pieces[p];
            const bool last = p + 1 == pieces.size();
            if (coversWholeMember(type)) {
                out.push_back({lc, copyOnto(l, *piece.member)});
            } else if (type == mlPoint) {
                const double a = l.offset(0);
                // A load on a cut goes to the later piece: with pieces 0 to 4 and 4 to 10, a load
                // at 4 fails the first test and lands at offset 0 of the second. The last piece
                // also takes a load at the far end, and the break prevents a second copy.
                if (a >= piece.from - kTol && (a < piece.to - kTol || last)) {
                    auto copy = copyOnto(l, *piece.member);
                    copy->offset(std::clamp(a - piece.from, 0.0, piece.to - piece.from), 0);
                    out.push_back({lc, std::move(copy)});
                    break;
                }
            } else {
                const double a = l.fullLength() ? 0.0 : l.offset(0);
                const double b = l.fullLength() ? L : l.offset(1);
                const double lo = std::max(a, piece.from), hi = std::min(b, piece.to);
                // Pieces that the load misses, or only touches at an end, get no load of zero
                // length.
                if (hi - lo <= kTol * std::max(1.0, L))
                    continue;
                // Linear between the load's own ends, not the member's. A load from 0 to 10 with
                // values 0 and 20, cut at 4, gives 0 to 8 on the first piece and 8 to 20 on the
                // second.
                auto value = [&](double x) {
                    return b - a > 0 ? l.magnitude(0) + (l.magnitude(1) - l.magnitude(0)) * (x - a) / (b - a)
                                     : l.magnitude(0);
                };
                auto copy = copyOnto(l, *piece.member);
                setSpan(*copy, lo - piece.from, hi - piece.from, value(lo), value(hi), piece.to - piece.from);
                out.push_back({lc, std::move(copy)});
            }
        }
    });
    // Copies made before the refusal are dropped too, along with anything the caller already had
    // in out.
    if (!ok)
        out.clear();
    return ok;
}

bool CMemberLoadTransfer::combine(const std::vector<Piece>& pieces, const CMember& into, std::vector<Placed>& out,
                                  QString* reason)
{
    const double L = into.length();
    auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why;
        out.clear();
        return false;
    };
    // Temperature, wind and ice loads must lie alike on every piece: they become one load.
    for (size_t p = 0; p < pieces.size(); ++p) {
        QString why;
        forEachLoadOn(*pieces[p].member, [&](CServiceCase* lc, const CMemberLoad& l) {
            if (!why.isEmpty() || !coversWholeMember(l.type()))
                return;
            // Each such load on each piece is looked for on all pieces in the same case. Checking
            // from every piece, not just the first, also finds a load that only a later piece
            // carries.
            for (const Piece& other : pieces) {
                bool found = false;
                forEachLoadOn(*other.member, [&](CServiceCase* olc, const CMemberLoad& o) {
                    found = found || (olc == lc && sameWholeLoad(l, o));
                });
                if (!found)
                    why = QStringLiteral("A temperature, wind or ice load lies on member %1 but not alike on every "
                                         "member to combine.")
                              .arg(pieces[p].member->name());
            }
            // Only the first piece supplies copies; taking them from the others too would multiply
            // the load on the joined member.
            if (p == 0 && why.isEmpty())
                out.push_back({lc, copyOnto(l, into)});
        });
        if (!why.isEmpty())
            return refuse(why);
    }
    for (const Piece& piece : pieces) {
        const double len = piece.to - piece.from;
        // Turns a position on the piece into one on the joined member. For a reversed piece from 6
        // to 10, offset 1 becomes 10 - 1 = 9.
        auto at = [&](double x) { return piece.reversed ? piece.to - x : piece.from + x; };
        QString why;
        forEachLoadOn(*piece.member, [&](CServiceCase* lc, const CMemberLoad& l) {
            if (!why.isEmpty() || coversWholeMember(l.type()))
                return;
            if (isPattern(l.type())) {
                why = patternRefusal(*piece.member);
                return;
            }
            // Of the local directions, only the one along the member is carried over from a
            // reversed piece, since there a change of sign is enough. Global loads do not depend
            // on which way the member runs.
            if (piece.reversed && !l.isGlobal() && l.direction() != edX) {
                why = QStringLiteral("Member %1 runs the other way and carries loads in its local axes; reverse its "
                                     "local axes first.")
                          .arg(piece.member->name());
                return;
            }
            auto copy = copyOnto(l, into);
            // The local x axis points the other way on the joined member, so the sign changes to
            // keep the force's direction. This comes before va and vb are read from the copy
            // below.
            if (piece.reversed && !l.isGlobal() && l.direction() == edX)
                copy->magnitude(-l.magnitude(0), 0), copy->magnitude(-l.magnitude(1), 1);
            if (l.type() == mlPoint) {
                copy->offset(std::clamp(at(l.offset(0)), 0.0, L), 0);
            } else {
                const double a = l.fullLength() ? 0.0 : l.offset(0);
                const double b = l.fullLength() ? len : l.offset(1);
                double xa = at(a), xb = at(b), va = copy->magnitude(0), vb = copy->magnitude(1);
                // Reversal puts the start beyond the end. On the piece from 6 to 10, a load from 1
                // to 3 maps to 9 and 7; swapping the values along with the positions keeps each
                // value at its place.
                if (xa > xb)
                    std::swap(xa, xb), std::swap(va, vb);
                setSpan(*copy, xa, xb, va, vb, L);
            }
            out.push_back({lc, std::move(copy)});
        });
        if (!why.isEmpty())
            return refuse(why);
    }
    return true;
}
