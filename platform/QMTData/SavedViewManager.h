#pragma once
// CSavedViewManager: the named views. Project views (kind 0: filters, zoom, rotation, layers)
// belong to the project and are written with it; global styles (kind 1: filters only, reusable)
// belong to the user and serve every project: they are kept in the user's data folder and written
// there at every change. Kind -1 addresses both, the project views first. Views are copies of
// window filters, found by their names; positions count from 1.
//
// A global style keeps no load case: it outlives the project whose cases it would name.
#include "QMTData/WindowFilter.h"

#include <QString>
#include <vector>

class CSavedItems;

// The kinds of saved view.
enum ETSavedView : int { svAll = -1, svProject = 0, svGlobal = 1 };

class CSavedViewManager
{
public:
    static constexpr int kNotFound = int(0x80000000);

    // Over the project's list of project views.
    explicit CSavedViewManager(CSavedItems& projectViews);

    // Reads the global styles of the user's file (none when there is no file). False when the file
    // cannot be read; the global styles are then empty and error says why.
    bool initialize(QString* error = nullptr);

    int views(int kind) const;
    // View i of a kind; null when out of range.
    CWindowFilter* view(int kind, int i) const;
    // The position of the view of that name among the views of a kind; kNotFound when none.
    int findView(int kind, const QString& name) const;

    // Adds a copy of the filter under its name. False for a kind other than 0 and 1, an empty name,
    // a name that a view of either kind already has, or a global style that cannot be written.
    bool addView(int kind, const CWindowFilter& filter);
    // Replaces the view of the filter's name (a project view before a global style) by a copy of the
    // filter. False when no view has that name or a global style cannot be written.
    bool updateView(const CWindowFilter& filter);
    // Removes the views of that name; false when there is none (or the styles cannot be written).
    bool removeView(const QString& name);

    // The user's file of global styles (empty when the user's data folder is not known).
    static QString globalStylesPath();
    // Forgets the global styles without touching the file (tests).
    static void resetGlobalStyles();

private:
    static bool saveGlobalStyles(const std::vector<CWindowFilter>& styles);
    static CWindowFilter asGlobalStyle(const CWindowFilter& filter);

    CSavedItems& m_project;
};
