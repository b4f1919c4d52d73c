#pragma once
// CModeShapeCase: a case that holds one mode shape of the dynamic analysis (its number from 1).
#include "QMTData/LoadCase.h"

class CModeShapeCase : public CLoadCase
{
public:
    CModeShapeCase() = default;
    explicit CModeShapeCase(int mode);

    CData* clone() const override { return new CModeShapeCase(*this); }
    ETLoadCase kind() const override { return lcModeShape; }
    QString defaultNamePrefix() const override { return QStringLiteral("Mode "); }

    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode < 1 ? 1 : mode; }

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    int m_mode = 1;
};
