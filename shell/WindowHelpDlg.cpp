/*
 * Shows a read-only help text chosen by the kind of window the user is working in. The numeric
 * window type passes through kindOf, and both title and text choose by its result, so caption and
 * body stay in step. The constructor builds the controls and keeps the type; OnInitDialog then
 * sets colours and font and fills in the text. A new kind of help needs an enumerator, a case in
 * kindOf and a case in both title and text.
 */
#include "shell/WindowHelpDlg.h"

#include "toolkit/core/MessageBox.h"

#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QPalette>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// The help texts, one per kind of window.
const char* const kModelHelp = "Model View:\n"
                               "   Displays your model and a single Service Load Case.\n"
                               "   Use your Mouse or the Create tab to generate model objects.\n"
                               "   Use the Modify tab to edit selected model or load items.\n"
                               "   Use the Filter tab to change what is displayed.\n"
                               "   Hide items to avoid selecting them!\n"
                               "   Use the 'Quick Views' in the toolbar to save or re-use views you like.\n"
                               "\n"
                               "Mouse Commands:\n"
                               "   Click:        Selects an object, or unselects all.\n"
                               "   Shift+Click:  Selects all objects of a single type.\n"
                               "   Shift+Ctrl+Click: Selects all objects with a similar name.\n"
                               "   Ctrl+Click:   Adds/Removes objects to/from the selection.\n"
                               "\n"
                               "   Drag:       Draw an element based on draw mode.\n"
                               "   Shift+Drag: Draw a selection box\n"
                               "               Left-to-Right = objects must be fully enclosed\n"
                               "               Right-to-Left = objects may overlap the box\n"
                               "   Spacebar+Drag: Selection box without select on first click!\n"
                               "   Alt+Drag:   Draw crossing members without splitting.  \n"
                               "\n"
                               "   Mouse Wheel:            Zoom in/out at mouse.\n"
                               "   Drag Wheel Button:      Pan the model. \n"
                               "   Ctrl+Drag Wheel Button: Rotate the model. \n"
                               "\n"
                               "   Right Click: A menu sensitive to what exists or is selected.\n"
                               "\n"
                               "The Rotation Cube\n"
                               "   Click a face, corner, or edge to rotate your view of the model.\n"
                               "\n"
                               "Keyboard Shortcuts:\n"
                               "   Look at menu items for shortcut commands!\n"
                               "   Add custom keyboard 'hot keys' in Edit | Preferences, Desktop\n"
                               "\n"
                               "Toolbar and Menu:\n"
                               "   Hover over a toolbar item to see the command-name\n"
                               "   The status bar tells you why a menu item is disabled!\n"
                               "   If toolbars are missing, hold SHIFT when launching BV to reset!\n";

// Adjacent literals join into one string, so each line needs its own \n or it runs into the next.
// The selection, wheel and keyboard lines also stand in the model text, some of them in the design
// text too; a change to one of those commands has to be made in each.
const char* const kResultHelp = "Result View:\n"
                                "   Displays analysis results for a single load combination.\n"
                                "   Use the Filter to view displacements, forces, reactions, and diagrams.\n"
                                "   Use the Results tab to quickly inspect numerical values.\n"
                                "   Use the Quick Views item in the toolbar to save or re-use views you like.\n"
                                "\n"
                                "Mouse Commands:\n"
                                "   Click:        Selects an object, or unselects all.\n"
                                "   Shift+Click:  Selects all objects of a single type.\n"
                                "   Shift+Ctrl+Click: Selects all objects with a similar name.\n"
                                "   Ctrl+Click:   Adds/Removes objects to/from the selection.\n"
                                "   Double-Click: Creates a quick report for the selected object.\n"
                                "\n"
                                "   Shift+Drag: Draw a selection box\n"
                                "               Left-to-Right = objects must be fully enclosed\n"
                                "               Right-to-Left = objects may overlap the box\n"
                                "   Spacebar+Drag: Selection box without select on first click!\n"
                                "\n"
                                "   Mouse Wheel:            Zoom in/out at mouse.\n"
                                "   Drag Wheel Button:      Pan the model. \n"
                                "   Ctrl+Drag Wheel Button: Rotate the model. \n"
                                "\n"
                                "   Right Click: A menu sensitive to what exists or is selected.\n"
                                "\n"
                                "Keyboard Shortcuts:\n"
                                "   Look at menu items for shortcut commands!\n"
                                "   Add custom keyboard 'hot keys' in Edit | Preferences, Desktop\n"
                                "\n"
                                "Toolbar and Menu:\n"
                                "   Hover over a toolbar item to see the command-name\n"
                                "   The status bar tells you why a menu item is disabled!\n";

// Lists clicks and the context menu but none of the drag and wheel commands of the model and
// result texts.
const char* const kDesignHelp = "Design View:\n"
                                "   Displays unity checks and allows member resizing (design).\n"
                                "   Use Modify tab for design parameters: specification, bracing, size constraints...\n"
                                "   Checks are based on ALL design load cases (defined in Load Case Manager).\n"
                                "   Use Filter tab to change what is displayed.\n"
                                "\n"
                                "Mouse Commands:\n"
                                "   Click:        Selects an object or unselects all.\n"
                                "   Shift+Click:  Selects all objects of one type.\n"
                                "   Ctrl+Click:   Adds/Removes objects to/from the selection.\n"
                                "   Double-Click: Creates a quick design report for a selected object.\n"
                                "\n"
                                "   Right Click:  A context menu of design commands.\n"
                                "\n"
                                "Keyboard Shortcuts:\n"
                                "   Look at menu items for shortcut commands!\n"
                                "   Add custom keyboard 'hot keys' in Edit | Preferences, Desktop\n"
                                "\n"
                                "Toolbar and Menu:\n"
                                "   Hover over a toolbar item to see the command-name\n"
                                "   The status bar tells you why a menu item is disabled!\n";

// Has no keyboard or toolbar section, so a change to those shared lines does not concern this
// text.
const char* const kReportHelp = "Report View:\n"
                                "   Shows a customizable text and graphics report.\n"
                                "   Open or create a standard or saved report using the toolbar.\n"
                                "   Use the Modify tab to customize the active report.\n"
                                "   Paste Graphics from other Windows with Edit | Copy, Edit | Paste.\n"
                                "   Type custom text (temporary!) before printing or saving.\n"
                                "   Spreadsheet View (advanced) is toggled in Modify tab.\n"
                                "\n"
                                "Mouse Commands\n"
                                "   Click: Select a report item, see the Modify tab for options.\n"
                                "   Drag Table Borders: to resize rows or columns.\n"
                                "\n";

// Four window types, 4 to 7, show this same text, so its wording has to hold for each of them.
const char* const kGraphHelp = "Graph View:\n"
                               "   Displays a graph of one or more objects.\n"
                               "   Use the Filter tab to customize what is shown.\n"
                               "   Right-click for advanced customization options.\n"
                               "\n";

// The kinds that share a text: 1 result, 2 design, 3 report, 4 to 7 graphs, else the model view.
enum class HelpKind { Model, Result, Design, Report, Graph };
// Turns the raw window type into the kind whose help applies, for example 5 into Graph. Any number
// without a case, such as 0, 8 or a negative one, falls back to Model, so every input yields a
// title and a text.
HelpKind kindOf(int windowType)
{
    switch (windowType) {
    case 1:
        return HelpKind::Result;
    case 2:
        return HelpKind::Design;
    case 3:
        return HelpKind::Report;
    case 4:
    case 5:
    case 6:
    case 7:
        return HelpKind::Graph;
    default:
        return HelpKind::Model;
    }
}
} // namespace

// Builds the controls but leaves the text box empty. The window type is stored as given, without a
// range check, since kindOf accepts any number. The text box and the button row end up in the
// dialog's layout, and Qt's parent ownership deletes them with the dialog.
CWindowHelpDlg::CWindowHelpDlg(int windowType, QWidget* parent) : CDialog(IDD, parent), m_windowType(windowType)
{
    // A provisional caption; OnInitDialog replaces it with the one for the window type.
    setWindowTitle(QStringLiteral("Window Help"));
    auto* layout = new QVBoxLayout(this);
    m_richEdit = new QTextEdit(this);
    // This stops the user from editing but not the program: OnInitDialog can still insert text
    // through a cursor.
    m_richEdit->setReadOnly(true);
    // The help lines are indented and lined up with blanks, which wrapping would break apart. A
    // line wider than the box is reached by scrolling sideways instead.
    m_richEdit->setLineWrapMode(QTextEdit::NoWrap);
    // A lower limit, not a fixed size: the layout lets the text box grow with the dialog.
    m_richEdit->setMinimumSize(620, 460);
    layout->addWidget(SetDlgCtrlID(m_richEdit, IDC_HELP_TEXT));
    auto* buttons = new QHBoxLayout;
    // The stretch takes up the free width and so pushes the button to the right edge.
    buttons->addStretch();
    buttons->addWidget(addButton(IDOK, QStringLiteral("Close")));
    layout->addLayout(buttons);
}

CWindowHelpDlg::~CWindowHelpDlg() = default;

// Depends on the argument alone, so it gives the caption for any window type, whether or not that
// is the one this dialog shows.
QString CWindowHelpDlg::title(int windowType)
{
    // There is no default here on purpose of the compiler's switch warning, which can then point
    // out an enumerator added later without a case. Model breaks out to the final return, so every
    // path returns a caption.
    switch (kindOf(windowType)) {
    case HelpKind::Result:
        return QStringLiteral("Result View Help");
    case HelpKind::Design:
        return QStringLiteral("Design View Help");
    case HelpKind::Report:
        return QStringLiteral("Report View Help");
    case HelpKind::Graph:
        return QStringLiteral("Graph View Help");
    case HelpKind::Model:
        break;
    }
    return QStringLiteral("Model View Help");
}

// Follows the same pattern as title: window type 6 maps to Graph and gives the graph text, and an
// unknown type ends at the model text after the switch.
QString CWindowHelpDlg::text(int windowType)
{
    switch (kindOf(windowType)) {
    case HelpKind::Result:
        // fromLatin1 turns each byte into one character. The texts are plain ASCII; a character
        // outside it, saved as UTF-8 in this source, would appear as two or more wrong ones.
        return QString::fromLatin1(kResultHelp);
    case HelpKind::Design:
        return QString::fromLatin1(kDesignHelp);
    case HelpKind::Report:
        return QString::fromLatin1(kReportHelp);
    case HelpKind::Graph:
        return QString::fromLatin1(kGraphHelp);
    case HelpKind::Model:
        break;
    }
    return QString::fromLatin1(kModelHelp);
}

// Completes the dialog before it is used. It relies on the text box made in the constructor, and
// sets the font before inserting the text so that the text is laid out in it from the start.
BOOL CWindowHelpDlg::OnInitDialog()
{
    // Light yellow ground, Arial at 12 points, not bold.
    QPalette palette = m_richEdit->palette();
    // Background and text colour are set together: with a dark desktop theme the inherited text
    // could be light and hard to read on pale yellow. The other palette roles keep their current
    // values.
    palette.setColor(QPalette::Base, QColor(255, 255, 220));
    palette.setColor(QPalette::Text, Qt::black);
    m_richEdit->setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(false);
    m_richEdit->setFont(font);
    // The document's default font applies to text without a font of its own, which is what the
    // insertion below produces.
    m_richEdit->document()->setDefaultFont(font);
    setWindowTitle(title(m_windowType));
    // The text replaces the (empty) selection, as typed text would.
    m_richEdit->clear();
    QTextCursor cursor = m_richEdit->textCursor();
    // insertText takes the string as plain text, so characters such as < or & would not be read as
    // markup, and each \n starts a new paragraph.
    cursor.insertText(text(m_windowType));
    // Inserting leaves the text box's cursor behind the new text. Moving it to the start makes the
    // help open at its first line instead of scrolled to the end.
    m_richEdit->moveCursor(QTextCursor::Start);
    return TRUE;
}
