#include "QMTData/ModelLookup.h"

#include "QMTData/Area.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Element.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/RigidDiaphragm.h"

#include <unordered_map>

namespace {

// A cache of identifier -> (object, position) per kind. An entry is trusted only while the model
// still holds that very object at that position and the object still has that identifier (the
// check never touches an object that may have been deleted); otherwise the cache is built again
// from the model.
template <class T>
class Cache
{
public:
    template <class Count, class At>
    T* find(std::uint32_t id, Count count, At at)
    {
        if (id == 0)
            return nullptr;
        if (T* p = cached(id, at))
            return p;
        // Objects appended since the cache was built (a generator adds thousands, each looked up
        // by its loads) are entered without a walk over the others.
        const int n = count();
        if (n > m_built) {
            for (int i = m_built + 1; i <= n; ++i)
                if (T* p = at(i))
                    m_map[p->id()] = Entry{p, i};
            m_built = n;
            if (T* p = cached(id, at))
                return p;
        }
        m_map.clear();
        for (int i = 1; i <= n; ++i)
            if (T* p = at(i))
                m_map[p->id()] = Entry{p, i};
        m_built = n;
        return cached(id, at);
    }

private:
    struct Entry
    {
        T* object;
        int position;
    };

    template <class At>
    T* cached(std::uint32_t id, At at) const
    {
        auto it = m_map.find(id);
        if (it == m_map.end())
            return nullptr;
        T* live = at(it->second.position);
        return live && live == it->second.object && live->id() == id ? live : nullptr;
    }

    std::unordered_map<std::uint32_t, Entry> m_map;
    // The number of objects when the cache was last brought up to date.
    int m_built = 0;
};

Cache<CNode>& nodes()
{
    static Cache<CNode> cache;
    return cache;
}

Cache<CElement>& elements()
{
    static Cache<CElement> cache;
    return cache;
}

} // namespace

namespace modelLookup {

CNode* node(std::uint32_t id)
{
    return nodes().find(
        id, [] { return theModel.nodes(EScope::All).size(); }, [](int i) { return theModel.node(i, EScope::All); });
}

CElement* element(std::uint32_t id)
{
    // Elements of every kind share one cache; the count runs over the kinds in order.
    auto count = [] {
        int n = 0;
        for (int k = 0; k < eeCount; ++k)
            n += theModel.elements(k, EScope::All).size();
        return n;
    };
    auto at = [](int i) -> CElement* {
        for (int k = 0; k < eeCount; ++k) {
            const int n = theModel.elements(k, EScope::All).size();
            if (i <= n)
                return theModel.element(k, i, EScope::All);
            i -= n;
        }
        return nullptr;
    };
    return elements().find(id, count, at);
}

CMember* member(std::uint32_t id)
{
    return dynamic_cast<CMember*>(element(id));
}

CPlanar* planar(std::uint32_t id)
{
    return dynamic_cast<CPlanar*>(element(id));
}

CArea* area(std::uint32_t id)
{
    static Cache<CArea> cache;
    return cache.find(
        id, [] { return theModel.areas(EScope::All).size(); }, [](int i) { return theModel.area(i, EScope::All); });
}

CAreaSide* areaSide(std::uint32_t id)
{
    static Cache<CAreaSide> cache;
    return cache.find(
        id, [] { return theModel.areaSides(EScope::All).size(); },
        [](int i) { return theModel.areaSide(i, EScope::All); });
}

CRigidDiaphragm* rigidDiaphragm(std::uint32_t id)
{
    static Cache<CRigidDiaphragm> cache;
    return cache.find(
        id, [] { return theModel.rigidDiaphragms(EScope::All).size(); },
        [](int i) { return theModel.rigidDiaphragm(i, EScope::All); });
}

} // namespace modelLookup
