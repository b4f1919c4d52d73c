#pragma once
// CLoad: the base of every load. A load belongs to a service case (its case) and refers to the
// model object it loads by that object's identifier (see ModelLookup.h): the link survives
// writing and reading, and a load whose object has left the model finds none.
//
// Copy flags of loads (besides CData's 1 name, 2 disabled):
//   600 the load case             601 everything the load kind carries, but its case and object
//   602 the type                  603 the direction (with the global and projected flags)
//   605 the magnitudes            606 the loaded object
// Each subclass lists further flags in its header.
#include <cstdint>

#include "QMTData/Data.h"
#include "QMTData/Direction.h"
#include "QMTData/LoadTypes.h"

class CLoadCase;

class CLoad : public CData
{
public:
    enum : int {
        flagCase = 600,
        flagAll = 601,
        flagType = 602,
        flagDirection = 603,
        flagMagnitude = 605,
        flagObject = 606,
    };

    CLoad() = default;
    explicit CLoad(const QString& name) : CData(name) {}

    // A new load of a kind (null for a kind out of range); the service case's reader uses it.
    static CLoad* create(ETLoadKind kind);

    virtual ETLoadKind loadKind() const = 0;

    // The case that holds the load: the project's case of the recorded identifier, or null.
    CLoadCase* loadCase() const;
    std::uint32_t loadCaseId() const { return m_caseId; }
    void loadCase(const CLoadCase& lc);
    void loadCase(const CLoadCase* lc);

    // Identifier of the loaded object (0: none).
    std::uint32_t objectId() const { return m_objectId; }
    // True when the loaded object is in the model.
    virtual bool hasObject() const = 0;

    // Multiplies every magnitude by factor and adds add (new = factor * old + add); false when the
    // load has no magnitude of its own to scale.
    virtual bool scaleMagnitude(double factor, double add = 0.0) = 0;

    // A template edited in a dialog (never part of a case).
    bool editDummy() const { return m_editDummy; }
    void editDummy(bool on) { m_editDummy = on; }

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

protected:
    // copy() takes a group when it is marked, or when flag 601 (everything) is.
    static bool copiesGroup(int flagId) { return copies(flagId) || isCopyFlagSet(flagAll); }
    void setObjectId(std::uint32_t id) { m_objectId = id; }
    // Reads an enumeration value in [low, high]; fails the stream otherwise.
    static int readCode(ibfstream& in, int low, int high);

private:
    friend class CServiceCase;
    // The load's position (from 1) in its case's list of its kind, kept by the case. A copy or an
    // assignment never carries it over: it belongs to this object in this list.
    struct CasePosition
    {
        int value = 0;
        CasePosition() = default;
        CasePosition(const CasePosition&) {}
        CasePosition& operator=(const CasePosition&) { return *this; }
    };

    std::uint32_t m_caseId = 0;
    std::uint32_t m_objectId = 0;
    bool m_editDummy = false;
    mutable CasePosition m_casePosition;
};

// True for a direction along an axis (1, 2, 4), false for one about an axis.
inline bool isTranslation(int direction)
{
    return direction == edX || direction == edY || direction == edZ;
}
inline bool isRotation(int direction)
{
    return direction == edRX || direction == edRY || direction == edRZ;
}
