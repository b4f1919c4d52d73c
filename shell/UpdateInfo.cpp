/*
 * Keeps what is known of the latest build in variables shared by all callers; setLatest fills them
 * and reset empties them. Until filled, latestBuild gives 0 and NoNewerBuildKnown is true.
 */
#include "shell/UpdateInfo.h"

namespace {
bool gKnown = false;
int gLatestBuild = 0;
QString gProductCode;
} // namespace

bool UpdateInfo::known()
{
    return gKnown;
}

int UpdateInfo::latestBuild()
{
    return gKnown ? gLatestBuild : 0;
}

void UpdateInfo::setLatest(const QString& productCode, int latestBuild)
{
    gProductCode = productCode;
    gKnown = true;
    gLatestBuild = latestBuild;
}

void UpdateInfo::reset()
{
    gKnown = false;
    gLatestBuild = 0;
    gProductCode.clear();
}

bool NoNewerBuildKnown(int build)
{
    return !UpdateInfo::known() || build >= UpdateInfo::latestBuild();
}
