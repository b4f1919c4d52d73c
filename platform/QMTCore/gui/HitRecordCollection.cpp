/*
 * Decodes an OpenGL selection buffer by stepping through its variable-length records, and finds
 * the nearest hit by a linear scan.
 */
#include "QMTCore/gui/HitRecordCollection.h"

#include <limits>

int CHitRecordCollection::nearest() const
{
    int best = -1;
    // The strict comparison keeps the earliest record when near depths tie.
    for (int i = 0; i < count(); ++i)
        if (best < 0 || m_records[size_t(i)].nearDepth < m_records[size_t(best)].nearDepth)
            best = i;
    return best;
}

int LoadHitRecordCollection(CHitRecordCollection& collection, int hits, const std::uint32_t* buffer, int bufferSize)
{
    collection.clear();
    if (hits <= 0 || !buffer)
        return 0;
    // Depths are stored scaled to the whole range of an unsigned 32-bit value.
    constexpr double kScale = double(std::numeric_limits<std::uint32_t>::max());
    long long at = 0;
    // With a negative size only the hit count ends the loop.
    const long long end = bufferSize < 0 ? std::numeric_limits<long long>::max() : bufferSize;
    for (int h = 0; h < hits; ++h) {
        if (at + 3 > end)
            break;
        const std::uint32_t names = buffer[at];
        // The sum is taken in 64 bits, so a huge name count cannot wrap past this test.
        if (at + 3 + names > end)
            break;
        CHitRecord r;
        r.nearDepth = buffer[at + 1] / kScale;
        r.farDepth = buffer[at + 2] / kScale;
        r.names.assign(buffer + at + 3, buffer + at + 3 + names);
        collection.add(std::move(r));
        at += 3 + names;
    }
    return collection.count();
}
