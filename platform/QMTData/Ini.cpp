/*
 * Runs loading, saving and resetting over the settings sections. Reading and writing share one
 * walk and combine the results, while resetting names its sections by hand, so a new section must
 * be added in both places.
 */
#include "QMTData/Ini.h"

namespace {

// Calls f on every section of the settings, in a fixed order.
template <class I, class F>
void eachSection(I& i, F&& f)
{
    f(i.analysis());
    f(i.color());
    f(i.data());
    f(i.design());
    f(i.desktop());
    f(i.file());
    f(i.filter());
    f(i.font());
    f(i.graphics());
    f(i.objectColors());
    f(i.report());
    f(i.size());
}

} // namespace

bool CIni::read(const QString& base)
{
    // Every section is read even when an earlier one refused a value.
    bool ok = true;
    // The call stands left of &&, since a false ok in its place would skip the remaining sections.
    eachSection(*this, [&](auto& section) { ok = section.read(base) && ok; });
    return ok;
}

bool CIni::write(const QString& base) const
{
    bool ok = true;
    eachSection(*this, [&](const auto& section) { ok = section.write(base) && ok; });
    return ok;
}

void CIni::restoreDefaults(bool appearance, bool behavior)
{
    if (appearance) {
        mColor.restoreDefaults();
        mObjectColors.restoreDefaults();
        mFont.restoreDefaults();
        mGraphics.restoreDefaults();
        mSize.restoreDefaults();
        mFilter.restoreDefaults();
    }
    if (behavior) {
        mAnalysis.restoreDefaults();
        mData.restoreDefaults();
        mDesign.restoreDefaults();
        mDesktop.restoreDefaults();
        mReport.restoreDefaults();
        // Both paths are copied before the whole section is reset and put back after, so they
        // survive.
        const QString folder = mFile.projectFolder;
        const QString project = mFile.currentProjectPath;
        mFile.restoreDefaults();
        mFile.projectFolder = folder;
        mFile.currentProjectPath = project;
    }
}
