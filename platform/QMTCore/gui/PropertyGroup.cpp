/*
 * Keeps the rows in the order they were added and supplies the default answer to an edit.
 */
#include "QMTCore/gui/PropertyGroup.h"

#include "QMTCore/gui/BaseProperty.h"

CPropertyGroup::CPropertyGroup(const QString& title) : m_title(title)
{
}

// Defined here because deleting the rows needs the complete CBaseProperty, which the header only
// declares.
CPropertyGroup::~CPropertyGroup() = default;

int CPropertyGroup::add_property(CBaseProperty* property)
{
    property->user_id(int(m_rows.size()));
    m_rows.emplace_back(property);
    return int(m_rows.size()) - 1;
}

CBaseProperty* CPropertyGroup::property(int index) const
{
    return index >= 0 && index < count() ? m_rows[std::size_t(index)].get() : nullptr;
}

int CPropertyGroup::get_real_index(int index) const
{
    const CBaseProperty* row = property(index);
    return row ? row->user_id() : -1;
}

QString CPropertyGroup::applyChange(int index)
{
    if (property(index))
        m_modified = true;
    // A null text means accepted.
    return QString();
}

void CPropertyGroup::reset()
{
    m_modified = false;
}
