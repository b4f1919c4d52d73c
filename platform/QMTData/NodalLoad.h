#pragma once
// CNodalLoad: a load at a node: a force or moment, or a settlement or rotation of a supported
// node, along or about one global direction. Copy flags: those of CLoad.
#include "QMTCore/ObjectPool.h"
#include "QMTData/ConcentratedLoad.h"

class CNode;

class CNodalLoad : public CConcentratedLoad
{
    BV_POOLED_ALLOCATION(CNodalLoad)

public:
    CNodalLoad() = default;
    explicit CNodalLoad(const QString& name) : CConcentratedLoad(name) {}

    CData* clone() const override { return new CNodalLoad(*this); }
    ETLoadKind loadKind() const override { return lkNodal; }

    // The loaded node, or null when it is not in the model.
    CNode* node() const;
    void node(const CNode& node);
    void node(const CNode* node);
    bool hasObject() const override { return node() != nullptr; }

    // Fields: 3 the node's name, 4 the type and direction ("Force Y"), 5 the magnitude.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
};

// "Force X" ... "Rotation Z": the name of a nodal or side load's type and direction.
QString ConcentratedLoadName(int type, int direction);
