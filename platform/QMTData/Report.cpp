#include "QMTData/Report.h"

CReport::CReport(const CReport& other) : m_name(other.m_name), m_type(other.m_type), m_filter(other.m_filter)
{
    m_objects.reserve(other.m_objects.size());
    for (const auto& o : other.m_objects)
        m_objects.push_back(o->clone());
}

CReport& CReport::operator=(const CReport& other)
{
    if (this != &other) {
        CReport copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CReport::~CReport() = default;

CReportObject* CReport::addObject(std::unique_ptr<CReportObject> object, int position)
{
    if (!object)
        return nullptr;
    CReportObject* added = object.get();
    if (position < 0 || position >= int(m_objects.size()))
        m_objects.push_back(std::move(object));
    else
        m_objects.insert(m_objects.begin() + position, std::move(object));
    return added;
}

CReportObject* CReport::object(int i) const
{
    return i >= 0 && i < int(m_objects.size()) ? m_objects[std::size_t(i)].get() : nullptr;
}

void CReport::create()
{
    for (const auto& o : m_objects)
        o->create(*this);
}

QString CReport::text() const
{
    QString out;
    for (const auto& o : m_objects) {
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += o->text();
    }
    return out;
}
