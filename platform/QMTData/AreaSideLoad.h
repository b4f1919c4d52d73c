#pragma once
// CAreaSideLoad: a load along one side of an area, spread evenly over the nodes of the side: a
// force or moment, or a settlement or rotation of a supported side, along or about one global
// direction. Copy flags: those of CLoad.
#include "QMTData/ConcentratedLoad.h"

class CAreaSide;

class CAreaSideLoad : public CConcentratedLoad
{
public:
    CAreaSideLoad() = default;
    explicit CAreaSideLoad(const QString& name) : CConcentratedLoad(name) {}

    CData* clone() const override { return new CAreaSideLoad(*this); }
    ETLoadKind loadKind() const override { return lkAreaSide; }

    // The loaded side, or null when it is not in the model.
    CAreaSide* side() const;
    void side(const CAreaSide& side);
    void side(const CAreaSide* side);
    bool hasObject() const override { return side() != nullptr; }

    // Fields: 3 the side's name, 4 the type and direction, 5 the magnitude.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
};
