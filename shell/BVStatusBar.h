#pragma once
// The main frame's status bar: the project line (pane 41106: the project's title, or the prompt or
// "not available" reason of the highlighted menu command), the cursor's model coordinates in the
// active graphic window (pane 41107), and a progress bar over the middle third for analysis and
// meshing progress.
#include "toolkit/core/WinTypes.h"

#include <QStatusBar>

class QLabel;
class QProgressBar;

class BVStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit BVStatusBar(QWidget* parent = nullptr);
    ~BVStatusBar() override;

    // Sets the two panes up: coordinates "    " (150 pixels), project line empty and stretching;
    // progress range 0 .. 100.
    void setupPanes();
    // The project line: the project's title while a project is open, else " ".
    void showProjectLine();
    // A highlighted menu command: its disabled reason, else the first line of its string; a
    // command 0 (the menu closed) shows the project's title again.
    void showMenuPrompt(UINT commandId);
    // The model point under the cursor in pane 41107 (x and y, and z in a space structure), as
    // lengths of the user's units; the pane widens to fit (it never narrows). Only while a
    // project is open.
    void showCoordinates(double x, double y, double z);
    // Progress in percent; anything above 100 hides the bar. A text is shown in the bar.
    void showProgress(unsigned percent, const QString& text = QString());
    void hideProgress();

    QString paneText(UINT paneId) const;
    bool menuPromptShown() const { return m_menuPrompt; }
    QProgressBar* progressBar() const { return m_progress; }

    // The program-wide status bar; null when none exists.
    static BVStatusBar* instance();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_project = nullptr;
    QLabel* m_coordinates = nullptr;
    QProgressBar* m_progress = nullptr;
    bool m_menuPrompt = false;
};
