#pragma once
// CExProgressPage1 (8002): the summary of an SDNF export (members written) or import (members
// added, modified and ignored), with the import's messages: nodes or members the model refused,
// and a plane structure that the import made a space frame.
#include "tools/SDNFFile.h"
#include "tools/ToolPage.h"

class CFileExchangeSheet;

class CExProgressPage1 : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 8002,
        IDC_COMPLETED = 8037,
        IDC_MESSAGES = 811,
        IDC_SUMMARY = 8048,
    };
    static const int smHelpContext[];

    CExProgressPage1();

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

    // The messages of an import, as the page shows them.
    static QString ImportMessages(const CSDNFImportResult& result);

private:
    CFileExchangeSheet& sheet() const;
};
