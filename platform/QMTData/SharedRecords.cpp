/*
 * Routes the static read and write calls to the tables of the active scope, or straight to the
 * value when there is none. Sections and materials are numbered separately, each from 0. No table
 * is stored in the stream: indices follow from the order of first appearance, so a reader must
 * open its scopes and read its values in the order they were written.
 */
#include "QMTData/SharedRecords.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Material.h"
#include "QMTData/Property.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// One per thread, so a scope has no effect on streams handled by other threads.
thread_local CSharedRecords* gActive = nullptr;

// The written values of one kind, and the values read.
template <class T>
struct Table
{
    std::unordered_map<QByteArray, std::uint32_t> indexOf;
    std::vector<T> values;
    // The bytes and index of the value met last: elements in a row mostly share it.
    QByteArray lastBytes;
    std::uint32_t lastIndex = 0;

    // Writes the value to scratch first, because its bytes are the key. Values A, A, B, A come out
    // as 0 with A's record, 0, 1 with B's record, 0.
    void write(obfstream& out, const T& value, obfstream& scratch)
    {
        scratch.clear();
        value.write(scratch);
        const std::int64_t n = scratch.size();
        const char* bytes = scratch.constData();
        // Before the first value lastBytes is empty and lastIndex means nothing, hence the test
        // for an empty table.
        if (!indexOf.empty() && n == lastBytes.size() && std::memcmp(bytes, lastBytes.constData(), size_t(n)) == 0) {
            out << lastIndex;
            return;
        }
        lastBytes = QByteArray(bytes, qsizetype(n));
        // The size is taken before the insertion, so a new value gets the next free index.
        auto [it, added] = indexOf.try_emplace(lastBytes, std::uint32_t(indexOf.size()));
        lastIndex = it->second;
        out << lastIndex;
        if (added)
            out.write(bytes, n);
    }

    bool read(ibfstream& in, T& value)
    {
        std::uint32_t index = 0;
        in >> index;
        if (in && index == values.size()) {
            if (!value.read(in))
                return false;
            // Stored only after a complete read, so a failed record takes no index.
            values.push_back(value);
            return true;
        }
        if (!in || index > values.size()) {
            in.setFailed();
            return false;
        }
        value = values[index];
        return true;
    }
};

} // namespace

struct CSharedRecords::Tables
{
    Table<CProperty> sections;
    Table<CMaterial> materials;
    obfstream scratch;
};

CSharedRecords::CSharedRecords() : m_tables(std::make_unique<Tables>()), m_outer(gActive)
{
    gActive = this;
}

CSharedRecords::~CSharedRecords()
{
    // Gives the enclosing scope its place back, which requires scopes to end in reverse order on
    // the thread that opened them.
    gActive = m_outer;
}

int CSharedRecords::sections() const
{
    // Writing fills indexOf and reading fills values, so the larger one is the count for a scope
    // used in one direction.
    return int(std::max(m_tables->sections.indexOf.size(), m_tables->sections.values.size()));
}

int CSharedRecords::materials() const
{
    return int(std::max(m_tables->materials.indexOf.size(), m_tables->materials.values.size()));
}

void CSharedRecords::write(obfstream& out, const CProperty& value)
{
    if (gActive)
        gActive->m_tables->sections.write(out, value, gActive->m_tables->scratch);
    else
        value.write(out);
}

void CSharedRecords::write(obfstream& out, const CMaterial& value)
{
    if (gActive)
        gActive->m_tables->materials.write(out, value, gActive->m_tables->scratch);
    else
        value.write(out);
}

bool CSharedRecords::read(ibfstream& in, CProperty& value)
{
    return gActive ? gActive->m_tables->sections.read(in, value) : value.read(in);
}

bool CSharedRecords::read(ibfstream& in, CMaterial& value)
{
    return gActive ? gActive->m_tables->materials.read(in, value) : value.read(in);
}
