#pragma once
// A change of the project-wide settings that live beside the model and the cases: the groups of
// automatic building-code combinations, the envelope setting, the automatic mode shapes and the
// settings of the dynamic analysis. It holds them as they were before and after, and undo and redo
// put one or the other back.
#include "BVUser/Change.h"
#include "QMTData/ResponseCase.h"

#include <QString>
#include <vector>

class CProjectSettingsChange : public CChange
{
public:
    struct Settings
    {
        std::vector<QString> groups;
        bool envelopes = false;
        bool autoModes = false;
        int modeCount = 0;
        CResponseCase::Settings dynamic;
        bool operator==(const Settings& other) const;
    };
    // The project's settings now, and putting them in place.
    static Settings capture();
    static void restore(const Settings& settings);

    CProjectSettingsChange(Settings before, Settings after) : m_before(std::move(before)), m_after(std::move(after)) {}

    void undo() override { restore(m_before); }
    void redo() override { restore(m_after); }
    ETChangeCode code() const override { return ccModify; }

private:
    Settings m_before;
    Settings m_after;
};
