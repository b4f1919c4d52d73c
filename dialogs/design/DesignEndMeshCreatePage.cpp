/*
 * Supplies the closing text, help keywords and picture name for the mesh wizard; TDesignEndPage
 * lays them out, sets the buttons and accepts Finish.
 */
#include "dialogs/design/DesignEndMeshCreatePage.h"

TDesignEndMeshCreatePage::TDesignEndMeshCreatePage()
    : TDesignEndPage(IDD, "design;mesh",
                     QStringLiteral("You have just created a generic design plate mesh.\n\nWhen you press the finish "
                                    "button Corvane will present the specific parameters for this type of design.\n\n"
                                    "Choose cancel if you want to terminate the creation process."),
                     QStringLiteral("IDB_SETUP_WIZ"))
{
}
