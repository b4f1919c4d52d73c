/*
 * Supplies the text, help keywords and picture name of the design group wizard's last page; the
 * behaviour comes from TDesignEndPage.
 */
#include "dialogs/design/DesignEndGroupCreatePage.h"

TDesignEndGroupCreatePage::TDesignEndGroupCreatePage()
    : TDesignEndPage(IDD, "design;group",
                     QStringLiteral("Your Design Group is not quite ready!\n\nPress the Finish button, then define the "
                                    "material-specific parameters through the Project Manager."),
                     QStringLiteral("IDB_DE_SETUP"))
{
}
