/*
 * Builds the maximum and minimum over many result cases, recording for every value which source
 * gave it. EnvelopeSources picks the project's usable cases, MakeEnvelope computes extremes and
 * governing indices, and CEnvelopeCase stores them in its two result cases. Whole-model arrays are
 * compared directly, while member stations are first read or recovered one member at a time. The
 * order of the sources matters throughout: index 0 seeds the extremes, and each governing index
 * points into the recorded source list.
 */
#include "QMTData/Envelope.h"

#include "QMTData/MemberRecovery.h"
#include "QMTData/Project.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/WorkShares.h"

#include <algorithm>
#include <cstdint>

namespace {

using Values = CResultCase::Values;
using Governing = CResultCase::Governing;

// Whether two layouts have the same objects in the same places: results laid out by one read the
// same values by the other.
bool sameCounts(const CResultLayout& a, const CResultLayout& b)
{
    return &a == &b
        || (a.nodeCount() == b.nodeCount() && a.memberCount() == b.memberCount() && a.stationCount() == b.stationCount()
            && a.springCount() == b.springCount() && a.cableCount() == b.cableCount()
            && a.diaphragmCount() == b.diaphragmCount() && a.plateCount() == b.plateCount());
}

// The values of one member at its stations in one result case: per station 6 forces, 3
// translations, 3 rotations and the stresses.
struct Stations
{
    // Scratch buffers, resized for each member so that one object can serve many members and
    // sources.
    std::vector<double> force, translation, rotation, stress, x;

    void read(const CResultCase& rc, int member)
    {
        const CResultLayout& layout = *rc.layout();
        const Values& v = rc.values();
        const int n = layout.memberStations(member);
        const auto first = std::size_t(layout.memberFirstStation(member)), count = std::size_t(n);
        force.resize(6 * count);
        translation.resize(3 * count);
        rotation.resize(3 * count);
        stress.resize(std::size_t(emsCount) * count);
        // Stored station values are preferred. Only the force array is tested, so the displacement
        // and rotation arrays must be filled along with it. Otherwise the values are recovered
        // from node displacements and member end forces, or set to zero when the layout has no
        // recovery.
        if (!v.stationForce.empty()) {
            std::copy_n(&v.stationForce[6 * first], 6 * count, force.begin());
            std::copy_n(&v.stationDisplacement[3 * first], 3 * count, translation.begin());
            std::copy_n(&v.stationRotation[3 * first], 3 * count, rotation.begin());
        } else if (const CMemberRecovery* recovery = layout.memberRecovery()) {
            const CMemberRecovery::Case c{v.nodeDisplacement.data(), v.memberEndForce.data(),
                                          v.memberDeformation.empty() ? nullptr : v.memberDeformation.data(),
                                          &v.memberLoads};
            x.resize(count);
            for (int k = 0; k < n; ++k)
                x[std::size_t(k)] = layout.stationPosition(member, k);
            for (int k = 0; k < n; ++k)
                recovery->forces(c, member, x[std::size_t(k)], &force[6 * std::size_t(k)]);
            recovery->displacementsAlong(c, member, x.data(), n, translation.data(), rotation.data());
        } else {
            std::fill(force.begin(), force.end(), 0.0);
            std::fill(translation.begin(), translation.end(), 0.0);
            std::fill(rotation.begin(), rotation.end(), 0.0);
        }
        if (!v.stationStress.empty()) {
            std::copy_n(&v.stationStress[std::size_t(emsCount) * first], std::size_t(emsCount) * count, stress.begin());
            return;
        }
        // Without stored stresses they are computed from the forces just placed in the buffer,
        // with the section at each station, so this must follow the force step.
        for (int k = 0; k < n; ++k)
            MemberStresses(&force[6 * std::size_t(k)], layout.memberSection(member, k),
                           &stress[std::size_t(emsCount) * std::size_t(k)]);
    }
};

// Takes count values of source k into the extremes (source 0 sets them), noting where each came from.
void take(const double* values, std::size_t count, std::uint16_t k, double* hi, double* lo, std::uint16_t* hiFrom,
          std::uint16_t* loFrom)
{
    for (std::size_t j = 0; j < count; ++j) {
        const double x = values[j];
        // Source 0 always sets the value; otherwise the zeros from resize would win wherever all
        // sources are negative. The strict comparison keeps the earliest source on a tie: values
        // 3, 5, 5 give a high of 5 from source 1 and a low of 3 from source 0.
        if (k == 0 || x > hi[j]) {
            hi[j] = x;
            hiFrom[j] = k;
        }
        if (k == 0 || x < lo[j]) {
            lo[j] = x;
            loFrom[j] = k;
        }
    }
}

} // namespace

CEnvelopeCase::CEnvelopeCase()
    : CLoadCase(QStringLiteral("Envelope")),
      m_envelope(results().obtain(kEnvelopeMaxResultTime, ercEnvelope, ertEnvelopeMax),
                 results().obtain(kEnvelopeMinResultTime, ercEnvelope, ertEnvelopeMin))
{
}

// The copy obtains its own maximum and minimum cases from its own results(), rather than taking
// over the other envelope's pair.
CEnvelopeCase::CEnvelopeCase(const CEnvelopeCase& other)
    : CLoadCase(other), m_envelope(results().obtain(kEnvelopeMaxResultTime, ercEnvelope, ertEnvelopeMax),
                                   results().obtain(kEnvelopeMinResultTime, ercEnvelope, ertEnvelopeMin))
{
}

bool CEnvelopeCase::make(const std::vector<const CResultCase*>& sources)
{
    // Old results go first, so a failed make leaves no outdated envelope looking valid.
    results().invalidate();
    Values high, low;
    Governing highFrom, lowFrom;
    if (!MakeEnvelope(sources, high, highFrom, low, lowFrom))
        return false;
    // The envelope shares the first source's layout, which the arrays from MakeEnvelope are sized
    // by.
    return restore(sources.front()->sharedLayout(), std::move(high), std::move(highFrom), std::move(low),
                   std::move(lowFrom));
}

bool CEnvelopeCase::restore(std::shared_ptr<const CResultLayout> layout, Values maximum, Governing maximumFrom,
                            Values minimum, Governing minimumFrom)
{
    results().invalidate();
    // An identifier above every case's, those read from a file included.
    newId();
    CResultCase* hi = m_envelope.maximum();
    CResultCase* lo = m_envelope.minimum();
    // The steps stop at the first failure, and both cases are then invalidated, so a maximum is
    // not left without its minimum.
    if (!hi->setResults(name() + QStringLiteral(" Max"), layout, std::move(maximum))
        || !hi->setGoverning(std::move(maximumFrom))
        || !lo->setResults(name() + QStringLiteral(" Min"), layout, std::move(minimum))
        || !lo->setGoverning(std::move(minimumFrom))) {
        results().invalidate();
        return false;
    }
    return true;
}

std::vector<const CResultCase*> EnvelopeSources(const CProject& project)
{
    std::vector<const CResultCase*> sources;
    const CResultLayout* first = nullptr;
    const auto add = [&](const CResultCase* rc) {
        if (!rc || !rc->isValid() || !rc->layout())
            return;
        // The first accepted case fixes the object counts; later cases with other counts are
        // passed over, since their arrays would not line up.
        if (first && !sameCounts(*first, *rc->layout()))
            return;
        first = first ? first : rc->layout();
        sources.push_back(rc);
    };
    // This order of kinds sets the source indices, and so which case is named when values tie.
    for (ETLoadCase kind : {lcService, lcFactoredSource, lcFactored, lcSuper})
        for (int i = 1; const CLoadCase* lc = project.loadCase(kind, i); ++i) {
            // An enveloped case contributes both its extremes as separate sources.
            if (lc->isAnEnvelopedCase()) {
                add(lc->resultCase(kEnvelopeMaxResultTime));
                add(lc->resultCase(kEnvelopeMinResultTime));
                continue;
            }
            if (lc->isTimeStep())
                continue;
            // Second-order results are tried first, and the break keeps a case from entering with
            // both analyses.
            for (double time : {kSecondOrderResultTime, kFirstOrderResultTime})
                if (lc->areResultsValid(time)) {
                    add(lc->resultCase(time));
                    break;
                }
        }
    return sources;
}

bool MakeEnvelope(const std::vector<const CResultCase*>& sources, Values& high, Governing& highFrom, Values& low,
                  Governing& lowFrom)
{
    // Governing indices are 16-bit, so at most 65535 sources fit, numbered 0 to 65534.
    if (sources.empty() || sources.size() > 0xFFFF || !sources.front()->layout())
        return false;
    high = Values();
    low = Values();
    highFrom = Governing();
    lowFrom = Governing();
    for (const CResultCase* rc : sources) {
        // Entry k here describes sources[k], so both lists must keep the order of sources. A case
        // without an owner is recorded with identifier 0.
        const CResultCase::Source s{rc->owner() ? rc->owner()->id() : 0u, rc->time(), rc->name()};
        highFrom.sources.push_back(s);
        lowFrom.sources.push_back(s);
    }
    // Arrays taken as they stand; an array some source lacks (an older file's cable tensions) is
    // left out.
    for (const auto& [values, from] : CResultCase::envelopeArrays) {
        // Station arrays are left to the member loop, because a source may not store them and
        // needs recovery instead.
        if (values == &Values::stationForce || values == &Values::stationDisplacement
            || values == &Values::stationRotation || values == &Values::stationStress)
            continue;
        // The first source sets the expected size. If it is empty or any source differs, the array
        // stays empty in all four outputs.
        const std::size_t n = (sources.front()->values().*values).size();
        if (n == 0 || std::any_of(sources.begin(), sources.end(), [&, values = values](const CResultCase* rc) {
                return (rc->values().*values).size() != n;
            }))
            continue;
        (high.*values).resize(n);
        (low.*values).resize(n);
        (highFrom.*from).resize(n);
        (lowFrom.*from).resize(n);
        for (std::size_t k = 0; k < sources.size(); ++k)
            take((sources[k]->values().*values).data(), n, std::uint16_t(k), (high.*values).data(),
                 (low.*values).data(), (highFrom.*from).data(), (lowFrom.*from).data());
    }
    // Along the members, station by station (on a few threads: the members are independent and
    // each has its own stations).
    const CResultLayout& layout = *sources.front()->layout();
    const auto stations = std::size_t(layout.stationCount());
    // Everything is sized before the threads start, so the shares only write into their own
    // station ranges and nothing is reallocated under them.
    for (Values* v : {&high, &low}) {
        v->stationForce.resize(6 * stations);
        v->stationDisplacement.resize(3 * stations);
        v->stationRotation.resize(3 * stations);
        v->stationStress.resize(std::size_t(emsCount) * stations);
    }
    for (Governing* g : {&highFrom, &lowFrom}) {
        g->stationForce.resize(6 * stations);
        g->stationDisplacement.resize(3 * stations);
        g->stationRotation.resize(3 * stations);
        g->stationStress.resize(std::size_t(emsCount) * stations);
    }
    RunInShares(layout.memberCount(), 200, [&](int from, int to) {
        // Each share has its own scratch, since read() overwrites the buffers.
        Stations at;
        for (int m = from; m < to; ++m) {
            // A member with first station 10 and 5 stations covers force values 60 to 89 and
            // translations 30 to 44.
            const auto s = std::size_t(layout.memberFirstStation(m)), n = std::size_t(layout.memberStations(m));
            // Sources run in order within each member, because take() relies on source 0 coming
            // first.
            for (std::size_t k = 0; k < sources.size(); ++k) {
                // Each source is read by its own layout but written at the first source's offsets,
                // so the layouts must agree on every member's stations.
                at.read(*sources[k], m);
                const auto K = std::uint16_t(k);
                take(at.force.data(), 6 * n, K, &high.stationForce[6 * s], &low.stationForce[6 * s],
                     &highFrom.stationForce[6 * s], &lowFrom.stationForce[6 * s]);
                take(at.translation.data(), 3 * n, K, &high.stationDisplacement[3 * s], &low.stationDisplacement[3 * s],
                     &highFrom.stationDisplacement[3 * s], &lowFrom.stationDisplacement[3 * s]);
                take(at.rotation.data(), 3 * n, K, &high.stationRotation[3 * s], &low.stationRotation[3 * s],
                     &highFrom.stationRotation[3 * s], &lowFrom.stationRotation[3 * s]);
                const std::size_t e = std::size_t(emsCount) * s;
                take(at.stress.data(), std::size_t(emsCount) * n, K, &high.stationStress[e], &low.stationStress[e],
                     &highFrom.stationStress[e], &lowFrom.stationStress[e]);
            }
        }
    });
    return true;
}
