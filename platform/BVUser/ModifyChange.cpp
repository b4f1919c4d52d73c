#include "BVUser/ModifyChange.h"

#include "QMTData/Data.h"
#include "QMTData/ServiceCase.h"

CModifyChange::CModifyChange(CData* object, std::unique_ptr<CData> before)
    : m_object(object), m_state(std::move(before))
{
}

CModifyChange::~CModifyChange() = default;

std::unique_ptr<CData> CModifyChange::stateOf(const CData& object)
{
    // A service case's loads change on their own: its state is its settings.
    if (auto* lc = dynamic_cast<const CServiceCase*>(&object))
        return std::make_unique<CServiceCase>(*lc);
    return std::unique_ptr<CData>(object.clone());
}

void CModifyChange::assignState(CData& object, const CData& state)
{
    // A normal copy (no flag marked) takes every field group; the caller's marked flags are kept.
    const std::vector<int> flags = CData::copyFlagSet();
    CData::resetCopyFlags();
    object.copy(state);
    CData::setCopyFlagSet(flags);
    if (state.isSelected())
        object.select();
    else
        object.unSelect();
}

void CModifyChange::swapState()
{
    std::unique_ptr<CData> current = stateOf(*m_object);
    assignState(*m_object, *m_state);
    m_state = std::move(current);
}
