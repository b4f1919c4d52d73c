#pragma once
// The property sheet of the dialogs library, on which every multi-page dialog and wizard of the
// program runs (the tools library derives its wizard sheets from it). To the toolkit's sheet it
// adds the caption's context-help button (on every sheet, wizards included), an optional Print
// button at the left of the button row, and whether the user clicked OK.
//
// An entry function builds it on its stack, adds its pages, sets the header flags and runs it:
//
//     TPropertySheet sheet(QStringLiteral("Edit Node"), &parent, 0, 0);
//     TNodeLocationPage location(scratch, mode);
//     sheet.AddPage(&location);
//     sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP; // 0x288
//     const int result = int(sheet.DoModal());
//
// A wizard sets PSH_WIZARD (0x228 with help) and ends with ID_WIZFINISH.
#include "toolkit/PropertySheet.h"

class QPushButton;

class TPropertySheet : public CPropertySheet
{
    Q_OBJECT

public:
    enum : int { IDC_PRINT = 4999 };
    // The print command (the framework's ID_FILE_PRINT) that the Print button sends.
    static constexpr UINT PRINT_COMMAND = 0xE107;

    // withPrint: any nonzero value adds the Print button.
    TPropertySheet(const QString& caption, QWidget* parent = nullptr, UINT startPage = 0, int withPrint = 0);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The help-mode hit test: the help context of the page on show (DialogHelpContext of its
    // template id), or 1 when it has none, whatever the point.
    // Clicks on a page's controls get the page's help first; this answers the rest of the sheet
    // (the tabs, the button row, the frame and pages without help of their own).
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam) override;

    // True once the OK button was clicked, even when a page then kept the sheet open.
    bool WasOKPressed() const { return m_okPressed; }
    bool hasPrintButton() const { return m_withPrint; }

    // Sends the active page the print command (ID_FILE_PRINT, 0xE107): a page that prints
    // handles it; on the other pages the button does nothing.
    void OnButtonPrint();

protected:
    // Shift+F1 (also on a page) enters "What's This?" mode.
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_okPressed = false;
    bool m_withPrint;
    QPushButton* m_printButton = nullptr;
};
