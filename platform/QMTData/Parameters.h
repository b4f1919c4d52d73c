#pragma once
// CParameters: the design parameters of a design group or mesh, the base of one class per design
// module (CSteelParameters, CAluminumParameters, CCFSParameters, CWoodParameters,
// CGenericParameters, CConcreteParameters, CCoslParameters). The base holds what the member
// designs share: the shape category searched, the bracing at three locations, the deflection
// limits of both axes, the effective-length factors and sidesway, the depth and width limits of
// the design search and the design member type.
//
// Axes: false (or 0) the strong axis (z), true (or 1) the weak axis (y). Search limits by
// ETConstraint: 0 the width, 1 the depth; a limit keeps its stored minimum and maximum while it
// is switched off.
//
// Copy flags of the shared field groups (the class-wide set of CData):
//   600 the width limits (on, minimum, maximum)   601 the depth limits (on, minimum, maximum)
//   602 the width and depth increments            603 the bracing at all three locations
//   604 the deflection types and limits            605 sidesway of both axes
//   606 the manual-K checks and K factors          607 the shape category (and parametric search)
//   608 the design member type
// The wood parameters carry the increments with 600 and 601 instead of 602. Each module's class
// lists its own flags in its header; the same number means different fields in different
// classes. A copy with no flag set takes everything; copy() takes nothing from another class.
//
// New parameters take their defaults from the design section of the settings (ini.design()).
#include "QMTData/Bracing.h"

#include <QString>

#include <memory>
#include <vector>

class CDesignFieldList;
class CDesignSection;
class ibfstream;
class obfstream;

enum ETConstraint : int { ecWidth = 0, ecDepth = 1 };
enum ETDesignMemberType : int { edmColumn = 0, edmBeam = 1, edmBeamColumn = 2 };
enum ETDeflectionType : int {
    edtNone = 0,
    edtRatio = 1,
    edtAbsolute = 2,
    edtTotalRatio = 3,
    edtTotalAbsolute = 4,
    edtCount = 5
};

class CParameters
{
public:
    enum : int {
        flagWidthLimits = 600,
        flagDepthLimits = 601,
        flagIncrements = 602,
        flagBracing = 603,
        flagDeflections = 604,
        flagSidesway = 605,
        flagK = 606,
        flagShapeCategory = 607,
        flagMemberType = 608,
    };

    virtual ~CParameters();
    // The parameters class of a design type (ETCorvane); null for -1 and types without parameters.
    static std::unique_ptr<CParameters> create(int designType);

    virtual CParameters* clone() const = 0;
    // Copies the field groups that the copy flags mark (all with none marked) from src when src is
    // of the same class; from another class it takes nothing.
    void copy(const CParameters& src);
    // True when other is of the same class and every field is equal.
    bool isEqual(const CParameters& other) const;
    void write(obfstream& out) const;
    // Fails the stream for an implausible value; the object is then unchanged.
    bool read(ibfstream& in);

    // --- shape category searched by a design
    const QString& designAsCategory() const { return m_category; }
    void designAsCategory(const QString& category, int propertySet);
    int designAsPropSet() const { return m_propertySet; }
    bool searchParametricShapes() const { return m_parametric; }
    void searchParametricShapes(bool on) { m_parametric = on; }
    // The shape property sets whose shapes the module designs.
    virtual std::vector<int> supportedPropertySets() const { return {}; }

    // --- bracing (ETBraceLocation 0 .. 2)
    const CBracing& bracing(int location) const;
    void setBraceType(int location, int type);
    void specifyLu(int location, double length);
    void setFractions(int location, const std::vector<double>& fractions);

    // --- deflections (case types 0 .. 3 of DeflectionCaseTypeName)
    int deflectionType(bool weak) const { return m_deflectionType[weak]; }
    void deflectionType(bool weak, int type);
    // True when the axis limits deflections by span ratios (L / n).
    bool isRatioDeflection(bool weak) const;
    // The limit of a case type: a span ratio n for a ratio axis, else a deflection in inches. With
    // asDeflection set and span > 0, a ratio comes back as the deflection it allows (span / n).
    double deflectionLimit(bool weak, int caseType, bool asDeflection = false, double span = 0.0) const;
    void setDeflectionLimit(bool weak, int caseType, double value);

    // --- effective length and sidesway
    bool overrideK(bool weak) const { return m_overrideK[weak]; }
    void overrideK(bool weak, bool on) { m_overrideK[weak] = on; }
    bool sidesway(bool weak) const { return m_sidesway[weak]; }
    void sidesway(bool weak, bool on) { m_sidesway[weak] = on; }
    double K(bool weak) const { return m_k[weak]; }
    void setK(bool weak, double k) { m_k[weak] = k; }

    // --- search limits (ETConstraint)
    bool isConstrained(int c) const { return valid(c) && m_constrained[c]; }
    void constrain(int c, double low, double high);
    void unconstrain(int c);
    double minimum(int c) const { return valid(c) ? m_minimum[c] : 0.0; }
    void minimum(int c, double value);
    double maximum(int c) const { return valid(c) ? m_maximum[c] : 0.0; }
    void maximum(int c, double value);
    // Step of the design search; 0 fixes the dimension.
    double increment(int c) const { return valid(c) ? m_increment[c] : 0.0; }
    void setIncrement(int c, double value);

    int designMemberType() const { return m_memberType; }
    void designMemberType(int type);

    // The combination kind the design uses (ETCombination 1 LRFD, 2 ASD).
    virtual int caseType() const { return 1; }

protected:
    CParameters();
    CParameters(const CParameters&) = default;
    CParameters& operator=(const CParameters&) = default;

    // Lists every field with its copy flag; a class calls its base first, then adds its own.
    virtual void describe(CDesignFieldList& list);
    // The copy flag of the increment of a search limit.
    virtual int incrementFlag(int c) const
    {
        (void)c;
        return flagIncrements;
    }
    static bool valid(int c) { return c == ecWidth || c == ecDepth; }

private:
    QString m_category;
    int m_propertySet = 0;
    bool m_parametric = false;
    CBracing m_bracing[eblCount];
    int m_deflectionType[2] = {edtRatio, edtNone};
    double m_ratioLimit[2][4] = {};
    double m_absoluteLimit[2][4] = {};
    bool m_overrideK[2] = {false, false};
    bool m_sidesway[2] = {true, true};
    double m_k[2] = {1.0, 1.0};
    bool m_constrained[2] = {false, false};
    double m_minimum[2] = {-1.0, -1.0};
    double m_maximum[2] = {-1.0, -1.0};
    double m_increment[2] = {0.0, 0.0};
    int m_memberType = edmBeam;
};
