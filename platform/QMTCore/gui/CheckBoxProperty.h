#pragma once
// A row of a property group with an on/off value (BaseProperty.h). Style 1 shows a check box that
// the user clicks; any other style shows "Yes" or "No", which the user also changes by clicking.
#include "QMTCore/gui/BaseProperty.h"

class CCheckBoxProperty : public CBaseProperty
{
public:
    CCheckBoxProperty(const QString& name, int style, const QString& description);

    int style() const { return m_style; }
    bool state() const { return m_state; }
    void state(bool on) { m_state = on; }

    bool isHeading() const override { return false; }
    QString text() const override;
    // "Yes", "No", "1", "0", "true" or "false" in any letter case.
    bool setText(const QString& text, QString* error) override;

private:
    int m_style;
    bool m_state = false;
};
