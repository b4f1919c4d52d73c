#pragma once
// A row of a property group with a number between a lowest and a highest value (BaseProperty.h).
// The user types the number; a leading dollar sign and blanks are allowed. A text that is not a
// number, or a number outside the limits, is refused with a message that names the limits.
#include "QMTCore/gui/BaseProperty.h"

class CDoubleProperty : public CBaseProperty
{
public:
    CDoubleProperty(const QString& name, const QString& description, double value, double lowest, double highest);

    double value() const { return m_value; }
    void value(double v) { m_value = v; }
    double lowest() const { return m_lowest; }
    double highest() const { return m_highest; }

    bool isHeading() const override { return false; }
    // Up to ten significant digits, without trailing zeros.
    QString text() const override;
    bool setText(const QString& text, QString* error) override;

private:
    double m_value;
    double m_lowest;
    double m_highest;
};
