#pragma once
// What the program knows of newer builds: the update check fills it from the maker's update list;
// until a list has been read nothing newer is known.
#include <QString>

class UpdateInfo
{
public:
    // The product's line was found in the update list.
    static bool known();
    // The latest build of the list; 0 while the product is not known.
    static int latestBuild();
    // Records what the update list says of the product.
    static void setLatest(const QString& productCode, int latestBuild);
    static void reset();
};

// True when no newer build than the given one is known.
bool NoNewerBuildKnown(int build);
