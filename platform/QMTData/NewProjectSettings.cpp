#include "QMTData/NewProjectSettings.h"

#include "QMTData/Ini.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"

#include <utility>
#include <vector>

namespace {

// Load sources of the wind cases along +axis and -axis, of the seismic ones, and of the first of
// the four skewed wind cases in the plane normal to the vertical axis.
constexpr ETLoadSource kWindPlusX = 10;
constexpr ETLoadSource kSeismicPlusX = 28;
// Skewed wind in the plane normal to X (Y-Z), to Y (Z-X) and to Z (X-Y).
constexpr ETLoadSource kSkewedNormalTo[3] = {20, 24, 16};

enum ServiceChoice { kNoCases = 0, kDeadLive = 1, kWithWind = 2, kWithSeismic = 3 };

} // namespace

QStringList ApplyNewProjectSettings(CProject& project, const CStructure& structure, const CIni& settings)
{
    CDesignCriteria criteria = project.designCriteria();
    criteria.setVerticalDirection(settings.data().verticalAxis);
    criteria.setNorthAxis(settings.data().northDirection);
    criteria.setStaticAnalysisType(settings.analysis().staticAnalysisType);
    criteria.setAutoCreateDesignGroups(settings.data().autoDesignGroups);
    criteria.setAutoCreateStressCheckGroups(settings.design().stressCheckGroups);
    criteria.setAutoCreateConnectionGroups(settings.data().autoConnectionGroups);
    project.designCriteria(criteria);
    const bool modes = settings.desktop().calculateModeShapes && settings.desktop().modeShapes > 0;
    project.setAutoModeShapes(modes, modes ? settings.desktop().modeShapes : 0);

    const int choice = settings.desktop().generateServiceCases;
    const int vertical = criteria.getVerticalDirection();
    // The horizontal axes the structure lets its nodes move along.
    std::vector<int> horizontal;
    for (int axis = 0; axis < 3; ++axis)
        if (axis != vertical && structure.canNodesDisplace(1 << axis))
            horizontal.push_back(axis);

    std::vector<std::pair<ETLoadSource, int>> sources; // source, self weight
    if (choice >= kDeadLive) {
        sources.emplace_back(lsDead, swVertical);
        sources.emplace_back(lsLive, swNone);
    }
    if (choice >= kWithWind) {
        for (int axis : horizontal) {
            sources.emplace_back(kWindPlusX + 2 * axis, swNone);
            sources.emplace_back(kWindPlusX + 2 * axis + 1, swNone);
        }
        if (settings.data().skewedWindCases && horizontal.size() == 2)
            for (int k = 0; k < 4; ++k)
                sources.emplace_back(kSkewedNormalTo[vertical] + k, swNone);
    }
    if (choice >= kWithSeismic)
        for (int axis : horizontal) {
            sources.emplace_back(kSeismicPlusX + 2 * axis, swNone);
            sources.emplace_back(kSeismicPlusX + 2 * axis + 1, swNone);
        }

    QStringList added;
    for (const auto& [source, weight] : sources) {
        auto* lc = new CServiceCase(QString::fromLatin1(LoadSourceName[source]).trimmed());
        lc->setLoadSource(source);
        lc->selfWeight(weight);
        if (weight == swVertical)
            lc->gravityFactor(vertical == 0 ? -1.0 : 0.0, vertical == 1 ? -1.0 : 0.0, vertical == 2 ? -1.0 : 0.0);
        if (project.add(lc, true))
            added << lc->name();
        else
            delete lc;
    }
    return added;
}
