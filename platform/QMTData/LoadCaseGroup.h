#pragma once
// CLoadCaseGroup: a named group of automatic building-code combinations (one per building code
// chosen in the Load Case Manager).
#include <QString>

class CLoadCaseGroup
{
public:
    CLoadCaseGroup() = default;
    explicit CLoadCaseGroup(const QString& name) : m_name(name) {}
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    bool operator==(const CLoadCaseGroup&) const = default;

private:
    QString m_name;
};
