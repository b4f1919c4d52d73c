/*
 * Keeps an ordered list of typed pointers to the fields of another object and walks it to copy,
 * compare, write and read them. The list holds addresses, not values, so it must not outlive that
 * object, and its const methods still change the fields it points to. Copying and comparing pair
 * two lists by position, and the stream carries no field tags, so the order of the add calls is
 * also the record layout.
 */
#include "QMTData/DesignFieldList.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <cmath>
#include <cstdint>

void CDesignFieldList::add(int flag, bool& value)
{
    m_fields.push_back({flag, &value});
}

void CDesignFieldList::add(int flag, int& value, int low, int high)
{
    // Only read() applies low and high; copyFrom() and equals() take the integer as it is.
    m_fields.push_back({flag, &value, low, high});
}

void CDesignFieldList::add(int flag, double& value)
{
    m_fields.push_back({flag, &value});
}

void CDesignFieldList::add(int flag, QString& value)
{
    m_fields.push_back({flag, &value});
}

void CDesignFieldList::add(int flag, std::vector<double>& values)
{
    m_fields.push_back({flag, &values});
}

void CDesignFieldList::copyFrom(const CDesignFieldList& src, const std::function<bool(int)>& takes) const
{
    if (src.m_fields.size() != m_fields.size())
        return;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const Field& to = m_fields[i];
        const Field& from = src.m_fields[i];
        // The kinds must agree before std::get below, which throws for another pointer type. The
        // flag asked about is the target's.
        if (to.value.index() != from.value.index() || !takes(to.flag))
            continue;
        // Copies the value pointed to, not the pointer, so strings and vectors stay separate
        // objects.
        std::visit(
            [&](auto* target) {
                using P = decltype(target);
                *target = *std::get<P>(from.value);
            },
            to.value);
    }
}

bool CDesignFieldList::equals(const CDesignFieldList& other) const
{
    if (other.m_fields.size() != m_fields.size())
        return false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const Field& a = m_fields[i];
        const Field& b = other.m_fields[i];
        if (a.value.index() != b.value.index())
            return false;
        const bool same = std::visit(
            [&](auto* left) {
                using P = decltype(left);
                // Doubles are compared exactly, so 0.1 + 0.2 does not equal 0.3.
                return *left == *std::get<P>(b.value);
            },
            a.value);
        if (!same)
            return false;
    }
    return true;
}

void CDesignFieldList::write(obfstream& out) const
{
    for (const Field& f : m_fields) {
        if (auto* b = std::get_if<bool*>(&f.value))
            out << **b;
        else if (auto* i = std::get_if<int*>(&f.value))
            out << std::int32_t(**i);
        else if (auto* d = std::get_if<double*>(&f.value))
            out << **d;
        else if (auto* s = std::get_if<QString*>(&f.value))
            out << **s;
        else if (auto* v = std::get_if<std::vector<double>*>(&f.value)) {
            // The count goes first, since read() needs it to size the vector.
            out << std::int32_t((*v)->size());
            for (double x : **v)
                out << x;
        }
    }
}

bool CDesignFieldList::read(ibfstream& in) const
{
    // Values go straight into the fields, so a failure halfway leaves the earlier ones
    // overwritten; a caller that must keep its old values reads into a fresh object.
    for (const Field& f : m_fields) {
        if (!in)
            return false;
        if (auto* b = std::get_if<bool*>(&f.value)) {
            in >> **b;
        } else if (auto* i = std::get_if<int*>(&f.value)) {
            std::int32_t v = 0;
            in >> v;
            // Tested before storing: with a range of 0 .. 3, a 7 fails the stream and leaves the
            // field alone.
            if (v < f.low || v > f.high)
                in.setFailed();
            else
                **i = v;
        } else if (auto* d = std::get_if<double*>(&f.value)) {
            in >> **d;
            if (!std::isfinite(**d))
                in.setFailed();
        } else if (auto* s = std::get_if<QString*>(&f.value)) {
            in >> **s;
        } else if (auto* v = std::get_if<std::vector<double>*>(&f.value)) {
            std::int32_t n = 0;
            in >> n;
            // Checked before assign() allocates: a damaged count of 2000000000, taken at its word,
            // would ask for 16 GB.
            if (n < 0 || !in.canHold(n, 8)) {
                in.setFailed();
                return false;
            }
            (*v)->assign(size_t(n), 0.0);
            for (double& x : **v) {
                in >> x;
                if (!std::isfinite(x))
                    in.setFailed();
            }
        }
    }
    // Catches a failure in the last field, which the test at the top of the loop does not see.
    return in.good();
}
