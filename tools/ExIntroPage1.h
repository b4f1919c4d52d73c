#pragma once
// CExIntroPage1 (8001): the first page of the file transfer: import or export, and the file name,
// whose extension chooses STAAD (".std") or SDNF (".sdnf"). Its Next writes a STAAD file at once
// (-> finish), goes on to the SDNF export texts, reads a STAAD file (-> finish) or scans an SDNF
// file (-> the import summary). A missing or unsuitable name, a file that cannot be opened,
// written or read, and a file that is not what its extension says keep the user on the page with
// the reason. Started to import (RequestFileTransferImport), it offers Import and no file name.
#include "tools/ToolPage.h"

class CFileEditCtrl;
class CFileExchangeSheet;

class CExIntroPage1 : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 8001,
        IDC_EXPORT = 801,
        IDC_IMPORT = 802,
        IDC_FILE = 8049,
        IDC_PROGRESS = 8038,
        IDC_NOTE = 8053,
    };
    static const int smHelpContext[];

    CExIntroPage1();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CFileEditCtrl* fileEdit() const { return m_file; }

    // The name the file edit starts with: the open project's file, else its title, else
    // "ExportBV", with the extension ".std" (in the project folder when it names no folder).
    static QString DefaultFileName();

private:
    CFileExchangeSheet& sheet() const;
    LRESULT exportFile(bool staad);
    LRESULT importFile(bool staad);

    CFileEditCtrl* m_file = nullptr;
};
