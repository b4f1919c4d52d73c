#pragma once
// CExFinishPage1 (8006): the end of a STAAD export or import. After an import that met a shape
// the shape database lacks or commands the reader passed over, its list tells so.
#include "tools/ToolPage.h"

class CFileExchangeSheet;

class CExFinishPage1 : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 8006,
        IDC_NOTES = 8052,
    };
    static const int smHelpContext[];

    CExFinishPage1();

    BOOL OnSetActive() override;

    // The lines of the list after a STAAD import: what the model holds, and every line of the file
    // that was left out (passedOver, as the read answered it), or that nothing was.
    static QStringList STAADImportNotes(const QStringList& passedOver);

private:
    CFileExchangeSheet& sheet() const;
};
