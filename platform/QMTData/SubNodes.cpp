/*
 * Keeps the ordered list of nodes between an element's two ends. Operations that alter which nodes
 * are held report it through CElement::linksChanged; sort and reverse change only the order and do
 * not. Positions given to callers count from 1, with 0 for not found, so the vector index is one
 * less.
 */
#include "QMTData/SubNodes.h"

#include "QMTData/DataLinks.h"
#include "QMTData/Element.h"
#include "QMTData/Node.h"

#include <algorithm>

CSubNodes& CSubNodes::operator=(const CSubNodes& other)
{
    if (this != &other) {
        m_entries = other.m_entries;
        CElement::linksChanged();
    }
    return *this;
}

void CSubNodes::clear()
{
    m_entries.clear();
    CElement::linksChanged();
}

int CSubNodes::exposedCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.exposed; }));
}

bool CSubNodes::operator==(const CSubNodes& other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].node->id() != other.m_entries[i].node->id()
            || m_entries[i].exposed != other.m_entries[i].exposed)
            return false;
    return true;
}

int CSubNodes::indexOf(const CNode* n) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].node == n)
            return int(i) + 1;
    return 0;
}

bool CSubNodes::insert(CNode* n, const Order& order, bool exposed)
{
    if (!n || contains(n))
        return false;
    const double d = order(*n);
    // Finds the first entry lying strictly farther, so a node at an equal distance goes after
    // those already there: with 2, 5, 5, 9 a new 5 lands before the 9. The list must already be in
    // order, so call sort first if nodes have moved.
    auto at = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return order(*e.node) > d; });
    m_entries.insert(at, Entry{n, exposed});
    CElement::linksChanged();
    return true;
}

bool CSubNodes::remove(const CNode* n)
{
    const int i = indexOf(n);
    if (i == 0)
        return false;
    m_entries.erase(m_entries.begin() + (i - 1));
    CElement::linksChanged();
    return true;
}

void CSubNodes::removeExposed()
{
    if (std::erase_if(m_entries, [](const Entry& e) { return e.exposed; }) > 0)
        CElement::linksChanged();
}

void CSubNodes::removeMeshed()
{
    if (std::erase_if(m_entries, [](const Entry& e) { return !e.exposed; }) > 0)
        CElement::linksChanged();
}

void CSubNodes::replace(const CNode* from, CNode* to)
{
    const int i = indexOf(from);
    if (i == 0)
        return;
    // If to already has a slot, it keeps that place and exposed mark and the slot of from goes.
    // Otherwise to takes over the slot together with its mark.
    if (contains(to))
        m_entries.erase(m_entries.begin() + (i - 1));
    else
        m_entries[size_t(i - 1)].node = to;
    CElement::linksChanged();
}

void CSubNodes::sort(const Order& order)
{
    // A stable sort keeps nodes at equal distances in their present order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [&](const Entry& a, const Entry& b) { return order(*a.node) < order(*b.node); });
}

void CSubNodes::reverse()
{
    std::reverse(m_entries.begin(), m_entries.end());
}

void CSubNodes::write(obfstream& out) const
{
    out << std::int32_t(m_entries.size());
    for (const Entry& e : m_entries)
        out << e.node->id() << e.exposed;
}

bool CSubNodes::read(ibfstream& in)
{
    m_entries.clear();
    CElement::linksChanged();
    std::int32_t count = 0;
    in >> count;
    // An entry takes 5 bytes, a 4-byte identifier and the exposed mark, so an impossible count is
    // caught before the loop.
    if (count < 0 || !in.canHold(count, 5))
        in.setFailed();
    for (int i = 0; in && i < count; ++i) {
        std::uint32_t id = 0;
        bool exposed = true;
        in >> id >> exposed;
        CNode* n = CDataLinks::findAs<CNode>(id);
        if (!n || contains(n))
            in.setFailed();
        else
            m_entries.push_back(Entry{n, exposed});
    }
    // A failure partway drops the entries read so far, leaving no partial list.
    if (!in)
        m_entries.clear();
    return in.good();
}
