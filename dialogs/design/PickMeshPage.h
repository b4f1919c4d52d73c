#pragma once
// The page of the design-mesh picker: every design mesh with its type and plane. Each mesh's
// selection flag is first set to whether it holds a selected plate; leaving the page writes the
// list's selection back to the meshes' flags and wants one mesh (only one when single-select).
#include "dialogs/design/DesignListPage.h"

class CDesignMesh;

class TPickMeshPage : public TDesignListPage
{
    Q_OBJECT

public:
    enum ETColumn : int { colName, colType, colFactor, colPlane, colPerpendicular, kColumns };
    static const int smHelpContext[];

    explicit TPickMeshPage(bool multiSelect);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override { return TRUE; }
    void OnReset() override {}

    static QString cellText(const CDesignMesh& mesh, int column);
    static int compare(LPARAM a, LPARAM b, int column);

private:
    bool m_multi;
};
