/*
 * Runs the wizard step that names a new design mesh and picks its type. The mesh passed in holds
 * the accepted values: OnInitDialog seeds it with a free name, OnSetActive refills the name field
 * from it, and OnWizardNext stores the name and the type as each passes its check.
 */
#include "dialogs/design/DesignMeshEditPage.h"

#include "QMTData/DesignMesh.h"
#include "QMTData/DesignNames.h"
#include "QMTData/MeshManager.h"
#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/PropertySheet.h"

#include <QLineEdit>

namespace {

const QString kCheck = QStringLiteral("Design Check");

bool meshNamed(const QString& name)
{
    // Mesh numbers start at 1, and a number that yields no mesh is skipped.
    for (int i = 1; i <= theMeshManager.meshes(false); ++i)
        if (const CDesignMesh* m = theMeshManager.mesh(i, false); m && m->name() == name)
            return true;
    return false;
}

} // namespace

TDesignMeshEditPage::TDesignMeshEditPage(CDesignMesh& mesh) : TDesignDefinitionPage("design;mesh"), m_mesh(mesh)
{
}

QString TDesignMeshEditPage::proposedName()
{
    // With a count of two the search starts at DM3 and moves on to DM4 if that is taken.
    return DesignLists::proposeName("DM", theMeshManager.meshes(false), meshNamed);
}

BOOL TDesignMeshEditPage::OnInitDialog()
{
    TDesignDefinitionPage::OnInitDialog();
    ShowDialogPicture(m_picture, QStringLiteral("IDB_SETUP_WIZ"));
    m_mesh.name(proposedName());
    m_name->setText(m_mesh.name());
    for (int t = 0; t < ecvCount; ++t)
        if (IsPlateDesign(t))
            addType(CorvaneName(t), t);
    selectType(m_mesh.designType());
    m_factor->setText(QString::asprintf("%7.3f", 1.0));
    return TRUE;
}

BOOL TDesignMeshEditPage::OnSetActive()
{
    m_name->setText(m_mesh.name());
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    return TDesignDefinitionPage::OnSetActive();
}

LRESULT TDesignMeshEditPage::OnWizardNext()
{
    const QString name = enteredName();
    if (name.isEmpty()) {
        refuse(QStringLiteral("Please enter a name for the new mesh."), kCheck);
        return -1;
    }
    if (meshNamed(name)) {
        refuse(QStringLiteral("Please enter a name which is not used for another mesh."), kCheck);
        return -1;
    }
    // Stored before the type is checked, so the mesh keeps the new name even if Next is then
    // refused.
    m_mesh.name(name);
    int type = 0;
    if (!currentType(type)) {
        refuse(QStringLiteral("Please enter a valid design type."), QStringLiteral("Brevant"));
        return -1;
    }
    m_mesh.designType(type);
    double factor = 0.0;
    if (!enteredFactor(factor)) {
        refuse(QStringLiteral("Please enter a valid live load reduction factor."), QStringLiteral("Brevant"));
        return -1;
    }
    return 3013;
}
