/*
 * Runs the preferences as one modal tree sheet working directly on the global settings `ini`. The
 * function keeps copies of the settings and of the name prefixes, builds the pages, runs the
 * sheet, and then either writes the live values out or puts both copies back. The controller is
 * told last, when the values are final.
 */
#include "dialogs/entry/CustomizeDialog.h"

#include "BVUser/Controller.h"
#include "QMTCore/gui/TreePropSheet.h"
#include "QMTData/Data.h"
#include "QMTData/Ini.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/IniAnalysisPage.h"
#include "dialogs/framework/IniColorsPage.h"
#include "dialogs/framework/IniConcretePage.h"
#include "dialogs/framework/IniCriteriaPage.h"
#include "dialogs/framework/IniDesktopPage.h"
#include "dialogs/framework/IniFilesPage.h"
#include "dialogs/framework/IniFiltersPage.h"
#include "dialogs/framework/IniFontsPage.h"
#include "dialogs/framework/IniGeneralPage.h"
#include "dialogs/framework/IniGraphicsPage.h"
#include "dialogs/framework/IniObjectColorsPage.h"
#include "dialogs/framework/IniReportsPage.h"
#include "dialogs/framework/IniSizesPage.h"
#include "dialogs/framework/IniSteelPage.h"
#include "dialogs/framework/IniWoodPage.h"
#include "dialogs/model/IniDataPage.h"
#include "toolkit/core/MessageBox.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

int CustomizeDialog(QWidget* parent)
{
    UseDialogResources();
    // Taken before the first page exists, because the pages edit `ini` itself. The prefixes are
    // held in `smPrefix`, outside `ini`, so they need a copy of their own.
    const CIni backup(ini);
    QString prefixes[pkCount];
    std::copy(std::begin(smPrefix), std::end(smPrefix), std::begin(prefixes));

    TreePropSheet::CTreePropSheet sheet(QStringLiteral("Preferences"), parent, 0);
    // The sheet gets raw pointers only; this vector owns the pages and keeps them alive through
    // DoModal.
    std::vector<std::unique_ptr<CPropertyPage>> pages;
    pages.push_back(std::make_unique<TIniAnalysisPage>());
    pages.push_back(std::make_unique<TIniCriteriaPage>());
    pages.push_back(std::make_unique<TIniColorsPage>());
    pages.push_back(std::make_unique<TIniObjectColorsPage>());
    pages.push_back(std::make_unique<TIniDataPage>());
    pages.push_back(std::make_unique<TIniDesktopPage>());
    pages.push_back(std::make_unique<TIniFilesPage>());
    pages.push_back(std::make_unique<TIniFontsPage>());
    pages.push_back(std::make_unique<TIniFiltersPage>());
    pages.push_back(std::make_unique<TIniReportsPage>());
    pages.push_back(std::make_unique<TIniSizesPage>());
    pages.push_back(std::make_unique<TIniGraphicsPage>());
    // The design defaults only with the design modules.
    if (theController.designSoftwareIsPresent()) {
        pages.push_back(std::make_unique<TIniGeneralPage>());
        pages.push_back(std::make_unique<TIniSteelPage>());
        pages.push_back(std::make_unique<TIniConcretePage>());
        pages.push_back(std::make_unique<TIniWoodPage>());
    }
    for (const auto& page : pages)
        sheet.AddPage(page.get());
    sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARDCONTEXTHELP;

    const int result = int(sheet.DoModal());
    // Any result other than IDOK takes the restoring branch. A failed write is only reported: the
    // new values stay live and the caller still gets IDOK.
    if (result == IDOK) {
        // The node prefix goes with the settings (a reset of every preference included).
        smartPrefix(pkNode, ini.data().nodePrefix);
        if (!ini.write())
            AfxMessageBox(QStringLiteral("The preferences could not be saved; they apply until the program ends."),
                          MB_ICONEXCLAMATION);
    } else {
        ini = backup;
        std::copy(std::begin(prefixes), std::end(prefixes), std::begin(smPrefix));
    }
    // Needed after a cancel too, since Apply may already have put the discarded values to use.
    theController.haveNewIniValues();
    return result;
}
