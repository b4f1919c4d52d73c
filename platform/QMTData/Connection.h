#pragma once
// CConnection: a steel connection at an end of a member, made by a connection tool
// (ETConnectionTool 0 shear, 1 moment; 2 stands for every tool where a caller filters by tool).
// The member is held by identifier.
#include "QMTData/Data.h"

class CMember;

enum ETConnectionTool : int { ectShear = 0, ectMoment = 1, ectAny = 2 };

class CConnection : public CData
{
public:
    explicit CConnection(const QString& name = {}, int tool = ectShear, const CMember* member = nullptr);

    int connectionTool() const { return m_tool; }
    void connectionTool(int tool);
    // The member the connection belongs to; null when it is not in the model.
    CMember* member() const;
    std::uint32_t memberId() const { return m_member; }
    void member(const CMember* member);

    CData* clone() const override { return new CConnection(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    int m_tool = ectShear;
    std::uint32_t m_member = 0;
};
