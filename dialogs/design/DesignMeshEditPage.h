#pragma once
// The first page of "Create New Design Mesh": the mesh's name (a free "DM<n>" proposed) and its
// plate design type, checked and stored in the scratch mesh on Next.
#include "dialogs/design/DesignDefinitionPage.h"

class CDesignMesh;

class TDesignMeshEditPage : public TDesignDefinitionPage
{
    Q_OBJECT

public:
    explicit TDesignMeshEditPage(CDesignMesh& mesh);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    // The first free name "DM<n>", n from the count of design meshes plus one.
    static QString proposedName();

private:
    CDesignMesh& m_mesh;
};
