#pragma once
// CLoadCase: the base of every load case (service cases, combinations, mode-shape, response and
// superposition cases). A case has a name, an ignore flag (not analysed), and knows its kind.
//
// Copy flags of load cases (CData's 1 is the name):
//   101 the ignore flag (include in analysis)
// Each subclass lists its own flags in its header.
#include <memory>

#include "QMTData/Data.h"
#include "QMTData/LoadTypes.h"

class CEnvelopeResultCase;
class CResultCase;
class CResultCaseList;

class CLoadCase : public CData
{
public:
    enum : int { flagIgnore = 101 };

    CLoadCase();
    explicit CLoadCase(const QString& name);
    // A copy has no results of its own; assignment keeps the case's results.
    CLoadCase(const CLoadCase& other);
    CLoadCase& operator=(const CLoadCase& other);
    ~CLoadCase() override;

    // A new, empty case of a kind (null for a kind out of range); the project's reader uses it.
    static CLoadCase* create(ETLoadCase kind);

    virtual ETLoadCase kind() const = 0;

    // True: the case is not analysed.
    bool ignoreFlag() const { return m_ignore; }
    void ignoreFlag(bool ignore) { m_ignore = ignore; }
    void setIgnoreFlag(bool ignore) { m_ignore = ignore; }

    // Service cases answer these; every other case is static and has no moving loads.
    virtual bool isTimeStep() const { return false; }
    virtual bool haveMovingLoads() const { return false; }
    // Harmonic amplitude and circular frequency of a time-history case (0 otherwise).
    virtual double Ao() const { return 0.0; }
    virtual double omega() const { return 0.0; }
    // Design category and seismic category (combinations answer their own).
    virtual ETCombination combinationType() const { return cmbNone; }
    virtual ETSeismicCombination seismicType() const { return scNone; }
    bool isDesignStrengthCase() const { return combinationType() == cmbStrength; }
    bool isDesignDeflectionCase() const { return combinationType() == cmbDeflection; }
    // Whether the design checks use the case: a combination of a design category.
    bool isDesignCase() const { return combinationType() >= cmbStrength && combinationType() <= cmbDeflection; }

    // The case's result sets (see CResultCaseList); they live as long as the case and are not
    // written with the project.
    CResultCaseList& results() { return *m_results; }
    const CResultCaseList& results() const { return *m_results; }
    bool areAnyResultsValid() const;
    // Results of result case k (from 1), or of the result case under a time key.
    bool areResultsValid(int k) const;
    bool areResultsValid(double time) const;
    int resultCaseCount(bool withEnvelopes = true) const;
    // Whether the last static analysis of the case did not converge (its iteration over one-way
    // elements, P-delta or cables ended without settling), so that its static results are not
    // there. Set by the analysis engine; cleared when it stores the case's static results.
    bool haveNonConvergedStaticResults() const { return m_nonConverged; }
    void setNonConvergedStaticResults(bool on) { m_nonConverged = on; }
    double resultCaseTime(int k) const;
    CResultCase* resultCase(int k) const;
    CResultCase* resultCase(double time) const;
    // The envelope query: true for a case whose results are the envelope of other cases', kept as
    // its result cases at the times -3 (maximum) and -4 (minimum), which envelopeCase gives (null
    // for the other cases).
    virtual bool hasEnvelopeCase() const { return false; }
    virtual const CEnvelopeResultCase* envelopeCase() const { return nullptr; }
    // True when the case holds valid maximum and minimum results: an envelope, or the envelope of
    // a moving-load or time-history case over its steps.
    bool isAnEnvelopedCase() const;
    // The result case a window shows first: the valid second-order, first-order or envelope
    // results, else the first valid result case; null without valid results.
    CResultCase* firstShownResultCase() const;

    // Gives the case the first free default name of its kind among the project's cases
    // ("Service Case 3", "Combination 2", ...).
    void giveDefaultName();
    // The text the default names of the kind begin with.
    virtual QString defaultNamePrefix() const = 0;

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    // Fields: 1 the name, 2 the design category, 3 the seismic category, 4 "Yes" or "No" for valid
    // results, 5 the kind's name.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    bool m_ignore = false;
    bool m_nonConverged = false;
    std::unique_ptr<CResultCaseList> m_results;
};
