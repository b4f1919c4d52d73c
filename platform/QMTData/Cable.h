#pragma once
// CCable: a cable element between two nodes with its section (a round standard shape given by its
// diameter, or a cable shape of the shape database) and its catenary (unstressed hanging) length.
// A catenary length not longer than the chord means a taut, straight cable.
//
// The cable hangs under gravity along -verticalAxis (ETCoordinate, global Y unless the project
// says otherwise).
//
// Copy flags (besides CData's and CElement's 300): 2200, 2201 node 1, node 2; 2202 the catenary
// length; 1700 the section.
#include "QMTData/Coordinate.h"
#include "QMTData/Element.h"
#include "QMTData/Property.h"

class CCable : public CElement
{
public:
    enum : int { flagNode1 = 2200, flagNode2 = 2201, flagCatenary = 2202, flagSection = 1700 };
    // The global axis that points up (ETCoordinate), for every cable.
    static int verticalAxis;

    // A round section of 1 in diameter.
    CCable();
    CCable(CNode* n1, CNode* n2);

    ETElement elementType() const override { return eeCable; }
    int nodeSlots() const override { return 2; }
    int prefixKind() const override { return pkCable; }

    const CProperty& property() const { return m_property; }
    void property(const CProperty& p) { m_property = p; }

    // The catenary length; a taut cable answers its straight length.
    double catenaryLength() const;
    // The catenary length as given: the cable's unstressed length, which may be shorter than its
    // chord (a cable pretensioned by the stretch to its nodes).
    double givenCatenaryLength() const { return m_catenary; }
    void catenaryLength(double value) { m_catenary = value; }

    // The point at fraction t (0 .. 1) of the horizontal span from node 1; arcLength receives the
    // cable's length from node 1 to it and sag its height above the chord (negative below).
    CCoordinate catenaryLocation(double t, double* arcLength = nullptr, double* sag = nullptr) const;
    // The cable's length between the fractions f0 and f1 of the horizontal span.
    double fractionCatenaryLength(double f0, double f1) const;

    // Sub-nodes (CElement): a cable with sub-nodes is split into segments at them. They lie on
    // the hanging curve and are ordered by their place along the horizontal span; they are copied
    // with the node groups (2200, 2201) and by a normal copy.
    const CSubNodes* subNodeList() const override { return &m_subNodes; }
    CSubNodes* subNodeList() override { return &m_subNodes; }
    bool liesOnElement(const CNode& n, double tol = 0) const override;
    double placeAlong(const CNode& n) const override;

    double weight() const override { return m_property.area(0) * catenaryLength() * material().weightDensity(); }

    CData* clone() const override { return new CCable(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    // Shape of the hanging cable: false for a straight (taut or vertical) one.
    struct Shape
    {
        double h = 0, dv = 0, a = 0, x0 = 0, c = 0;
        double horizontal[3] = {0, 0, 0};
    };
    bool shape(Shape& s) const;

    CProperty m_property;
    double m_catenary = 0;
    CSubNodes m_subNodes;
};
