#pragma once
// The envelope of a project's results: for every value the result cases carry (node displacements
// and reactions, member forces, deflections and stresses at every result station, member end
// forces, spring, cable and plate results), the largest and the smallest over the result cases of
// the project's load cases and combinations, each value with the result case it came from
// (CResultCase::Governing).
//
// The envelope lives in a load case of its own, CEnvelopeCase, which the project keeps apart from
// its lists of cases (CProject::envelopeLoadCase): its result cases at kEnvelopeMaxResultTime and
// kEnvelopeMinResultTime (kind ercEnvelope) are the maximum and the minimum. The analysis makes it
// when the project asks for envelopes (CProject::calculateEnvelopes); it goes with the results it
// was taken over (CProject::invalidateEnvelopes) and is saved with them (CResultRecord).
#include "QMTData/LoadCase.h"
#include "QMTData/ResultCase.h"

#include <vector>

class CProject;

// The two result cases of an envelope: the maximum (1) and the minimum (2).
class CEnvelopeResultCase
{
public:
    CEnvelopeResultCase(CResultCase* maximum, CResultCase* minimum) : m_cases{maximum, minimum} {}
    CResultCase* resultCase(int k) const { return k == 1 || k == 2 ? m_cases[k - 1] : nullptr; }
    CResultCase* maximum() const { return m_cases[0]; }
    CResultCase* minimum() const { return m_cases[1]; }
    bool isValid() const { return m_cases[0]->isValid() && m_cases[1]->isValid(); }

private:
    CResultCase* m_cases[2];
};

class CEnvelopeCase : public CLoadCase
{
public:
    CEnvelopeCase();
    CEnvelopeCase(const CEnvelopeCase& other);
    CEnvelopeCase& operator=(const CEnvelopeCase&) = delete;

    CData* clone() const override { return new CEnvelopeCase(*this); }
    // Of no kind of the project's lists of cases.
    static constexpr ETLoadCase kKind = ETLoadCase(kLoadCaseKinds);
    ETLoadCase kind() const override { return kKind; }
    QString defaultNamePrefix() const override { return QStringLiteral("Envelope "); }
    bool hasEnvelopeCase() const override { return true; }
    const CEnvelopeResultCase* envelopeCase() const override { return &m_envelope; }

    // Takes the envelope of the sources (see MakeEnvelope); false, with the case left without
    // results, when there is nothing to take it over.
    bool make(const std::vector<const CResultCase*>& sources);
    // Gives the case results read back from a project file (CResultRecord): the values and
    // governing cases of the maximum and the minimum; false (the case left without results) when
    // they do not fit the layout.
    bool restore(std::shared_ptr<const CResultLayout> layout, CResultCase::Values maximum,
                 CResultCase::Governing maximumFrom, CResultCase::Values minimum, CResultCase::Governing minimumFrom);

private:
    CEnvelopeResultCase m_envelope;
};

// The result cases an envelope of the project is taken over: the static results of every service
// case, combination and superposition (second-order where the case has them, else first-order or
// nonlinear), and the maximum and the minimum of the cases that keep their own (moving-load and
// time-history cases). Mode shapes, response spectra and single time steps are left out. Only
// result cases laid out as the first are taken.
std::vector<const CResultCase*> EnvelopeSources(const CProject& project);

// The largest (high) and smallest (low) of every value over the sources, which share one layout's
// counts, with the index among the sources of the case each came from (the first on a tie). False
// when there is no source.
bool MakeEnvelope(const std::vector<const CResultCase*>& sources, CResultCase::Values& high,
                  CResultCase::Governing& highFrom, CResultCase::Values& low, CResultCase::Governing& lowFrom);
