#pragma once
// Finds the model objects that loads refer to. A load keeps the identifier of the object it
// loads and looks it up in the model each time it is asked, so a load whose object has been
// removed from the model simply has none (no dangling pointer); it finds the object again when
// an undo puts it back.
#include <cstdint>

class CArea;
class CAreaSide;
class CElement;
class CMember;
class CNode;
class CPlanar;
class CRigidDiaphragm;

namespace modelLookup {
CNode* node(std::uint32_t id);
CElement* element(std::uint32_t id);
CMember* member(std::uint32_t id);
CPlanar* planar(std::uint32_t id);
CArea* area(std::uint32_t id);
CAreaSide* areaSide(std::uint32_t id);
CRigidDiaphragm* rigidDiaphragm(std::uint32_t id);
} // namespace modelLookup
