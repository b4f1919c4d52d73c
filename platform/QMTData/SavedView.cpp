#include "QMTData/SavedView.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/LoadCase.h"

#include <cstdint>

namespace {
constexpr int kVersion = 1;
}

void CSavedView::setFilter(const CWindowFilter& filter)
{
    m_filter = filter;
    name(filter.name());
}

namespace {
// The part of a filter that its record keeps, without the link.
CWindowFilter recorded(const CWindowFilter& f)
{
    CWindowFilter r;
    r.copyWindowFilter(f, CWindowFilter::copySettings | CWindowFilter::copyCamera);
    return r;
}
std::uint32_t linkOf(const CLoadCase* lc)
{
    return lc ? lc->id() : 0;
}
} // namespace

bool CSavedView::isEqual(const CData& other) const
{
    // The load case compares by its identifier (a project read back holds other case objects).
    auto* o = dynamic_cast<const CSavedView*>(&other);
    return o && CData::isEqual(other) && recorded(m_filter) == recorded(o->m_filter)
        && linkOf(m_filter.loadCase()) == linkOf(o->m_filter.loadCase());
}

void CSavedView::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    m_filter.write(out);
}

bool CSavedView::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion) || !m_filter.read(in))
        return false;
    if (m_filter.name() != name()) {
        in.setFailed();
        return false;
    }
    return in.good();
}
