#pragma once
// CElementLoad: the base of the loads on elements, CMemberLoad and CPlanarLoad. The loaded
// element is kept by its identifier (see CLoad).
#include "QMTData/Element.h"
#include "QMTData/Load.h"

class CElementLoad : public CLoad
{
public:
    CElementLoad() = default;
    explicit CElementLoad(const QString& name) : CLoad(name) {}

    // The element kind the load goes on (eeMember or eePlanar).
    virtual ETElement elementKind() const = 0;
    // The loaded element, or null when it is not in the model.
    CElement* element() const;
    void element(const CElement* element);
};
