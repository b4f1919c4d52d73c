#pragma once
// CHitRecordCollection: the hits of one OpenGL selection-buffer pick. Each record keeps the names
// on the name stack when the hit happened and its nearest and farthest depth (0 near to 1 far).
// LoadHitRecordCollection decodes a selection buffer into a collection.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

struct CHitRecord
{
    std::vector<std::uint32_t> names;
    double nearDepth = 0.0;
    double farDepth = 0.0;
};

class CHitRecordCollection
{
public:
    int count() const { return int(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }
    // The record at index (0-based); the caller keeps to 0 .. count() - 1.
    const CHitRecord& record(int index) const { return m_records[size_t(index)]; }
    // The index of the record nearest the eye; -1 when there is none.
    int nearest() const;
    void clear() { m_records.clear(); }
    void add(CHitRecord record) { m_records.push_back(std::move(record)); }
    // Moves the records of another collection to the end of this one.
    void append(CHitRecordCollection&& other)
    {
        if (m_records.empty())
            m_records = std::move(other.m_records);
        else
            m_records.insert(m_records.end(), std::make_move_iterator(other.m_records.begin()),
                             std::make_move_iterator(other.m_records.end()));
        other.m_records.clear();
    }
    // Drops the records the predicate takes, keeping the order of the others.
    template <typename Predicate>
    void removeIf(Predicate drop)
    {
        m_records.erase(std::remove_if(m_records.begin(), m_records.end(), drop), m_records.end());
    }

private:
    std::vector<CHitRecord> m_records;
};

// Replaces the collection's records by the hits of a selection buffer (hits as glRenderMode gave
// them; a negative count, which OpenGL gives when the buffer overflowed, loads nothing). A record
// that would run past the buffer's bufferSize values ends the decoding. Answers the records loaded.
int LoadHitRecordCollection(CHitRecordCollection& collection, int hits, const std::uint32_t* buffer,
                            int bufferSize = -1);
