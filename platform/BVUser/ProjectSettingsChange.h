#pragma once
// A change of the project-wide settings that live beside the model and the cases: the title texts
// and notes, the groups of automatic building-code combinations, the envelope setting, the
// analysis flags, the automatic mode shapes, the member-result performance, the nonlinear
// tolerances, the moving-load stepping points, the areas' mesh size, the design criteria and the settings of the
// dynamic analysis. It holds them as they were before and after, and undo and redo put one or the other back.
#include "BVUser/Change.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/ResponseCase.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <tuple>
#include <vector>

class CProjectSettingsChange : public CChange
{
public:
    struct Settings
    {
        // What results do not depend on.
        QString title, billing, company, engineer, annotation;
        // What they do.
        std::vector<QString> groups;
        bool envelopes = false;
        bool beamTop = false, ignoreOffsets = false, neglectNonlinear = false;
        bool autoModes = false;
        int modeCount = 0;
        int performance = 0;
        std::array<int, 4> sections{};
        double forceTolerance = 0.0, displacementTolerance = 0.0;
        int steppingPoints = 0;
        int meshElementCount = 0; // the plates the areas are meshed into, in all
        CDesignCriteria criteria;
        // The criteria as written, to compare them, without their design-check settings (the
        // automatic groups, the design mode, the rebar sizes), which no result depends on.
        QByteArray criteriaBytes;
        std::tuple<bool, bool, bool, int, bool> designChecks{};
        CResponseCase::Settings dynamic;
        bool operator==(const Settings& other) const;
        // Whether the two differ in anything the analysis results depend on.
        bool affectsResults(const Settings& other) const;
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
