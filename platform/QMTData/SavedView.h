#pragma once
// CSavedView: a project view as the project keeps it: a copy of a window's filter under its name.
#include "QMTData/Data.h"
#include "QMTData/WindowFilter.h"

class CSavedView : public CData
{
public:
    CSavedView() = default;
    explicit CSavedView(const CWindowFilter& filter) : CData(filter.name()), m_filter(filter) {}

    const CWindowFilter& filter() const { return m_filter; }
    CWindowFilter& filter() { return m_filter; }
    // Takes another filter; the view takes its name.
    void setFilter(const CWindowFilter& filter);

    CData* clone() const override { return new CSavedView(*this); }
    bool isEqual(const CData& other) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    CWindowFilter m_filter;
};
