/*
 * Shows text in two label panes and lays a progress bar over them. The constructor creates the
 * widgets and registers the bar for instance(); setupPanes then puts the labels into the layout,
 * while resizeEvent places the progress bar by hand. The project line and the menu prompts write
 * to the same label, so whichever was called last is what the user sees. Without an open project
 * the panes are blanked and coordinates are ignored.
 */
#include "shell/BVStatusBar.h"

#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "shell/MainFrame.h"
#include "toolkit/MenuBuilder.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QFontMetrics>
#include <QStringList>

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <cmath>

namespace {
// A QPointer turns null by itself when the bar is destroyed, which is why the destructor has
// nothing to reset.
QPointer<BVStatusBar> gStatusBar;
}

BVStatusBar* BVStatusBar::instance()
{
    return gStatusBar;
}

BVStatusBar::BVStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("Brevant Status Bar"));
    setWindowTitle(objectName());
    setSizeGripEnabled(true);
    m_project = new QLabel(this);
    m_project->setObjectName(QString::number(ID_INDICATOR_PROJECT));
    m_coordinates = new QLabel(this);
    m_coordinates->setObjectName(QString::number(ID_INDICATOR_COORDINATES));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("40010"));
    m_progress->setTextVisible(true);
    m_progress->hide();
    gStatusBar = this;
}

BVStatusBar::~BVStatusBar() = default;

void BVStatusBar::setupPanes()
{
    m_coordinates->setText(QStringLiteral("    "));
    m_coordinates->setMinimumWidth(150);
    m_project->setText(QString());
    m_project->setMinimumWidth(300);
    addWidget(m_project, 1);
    addPermanentWidget(m_coordinates);
    // The progress bar is deliberately not added to the layout here: it floats over the panes, and
    // resizeEvent sets its geometry.
    m_progress->setRange(0, 100);
    CResourceHandleScope program(Brevant10Module());
    m_project->setToolTip(CMenuBuilder::tipOf(AfxLoadString(ID_INDICATOR_PROJECT)));
    m_coordinates->setToolTip(CMenuBuilder::tipOf(AfxLoadString(ID_INDICATOR_COORDINATES)));
}

void BVStatusBar::showProjectLine()
{
    CMainFrame* frame = GetMainFrame();
    if (frame && theController.isProjectOpen()) {
        // With all parts present the line reads "<title> - Created On: <date> by <creator> at
        // <company>"; the date appears only together with a creator.
        QString line = ProjectFileTitle();
        // The separator only when the creation data follows it.
        if (!line.isEmpty() && !(theProject.creator().isEmpty() && theProject.creatorCompany().isEmpty()))
            line += QStringLiteral(" - ");
        if (!theProject.creator().isEmpty())
            line += QStringLiteral("Created On: %1 by %2").arg(theProject.createDate(), theProject.creator());
        if (!theProject.creatorCompany().isEmpty())
            line += QStringLiteral(" at ") + theProject.creatorCompany();
        m_project->setText(line);
    } else {
        hideProgress();
        m_project->setText(QStringLiteral(" "));
        m_coordinates->setText(QStringLiteral(" "));
    }
}

void BVStatusBar::showMenuPrompt(UINT commandId)
{
    // Closing the menu brings back the title alone, without the creation data that showProjectLine
    // adds.
    if (commandId == 0) {
        CMainFrame* frame = GetMainFrame();
        m_project->setText(frame && theController.isProjectOpen() ? ProjectFileTitle() : QStringLiteral(" "));
        m_menuPrompt = false;
        return;
    }
    CMainFrame* frame = GetMainFrame();
    const QString reason = frame ? frame->disabledReasons().text(commandId) : QString();
    if (!reason.isEmpty()) {
        m_project->setText(reason);
    } else {
        CResourceHandleScope program(Brevant10Module());
        QString text;
        // When the command has no string, the pane keeps its previous text, yet the prompt still
        // counts as shown.
        if (AfxLoadString(commandId, text))
            m_project->setText(CMenuBuilder::promptOf(text));
    }
    m_menuPrompt = true;
}

void BVStatusBar::showProgress(unsigned percent, const QString& text)
{
    // The value is unsigned, so a negative number passed in wraps to a huge one and hides the bar
    // too; 100 itself still shows a full bar.
    if (percent > 100) {
        hideProgress();
        return;
    }
    // A darker bar on the face colour of the bar.
    const QColor face = palette().color(QPalette::Button);
    // Starts from the bar's own palette so that the other roles survive. A face component of 240
    // gives 180 for the highlight.
    QPalette colours = m_progress->palette();
    colours.setColor(QPalette::Highlight,
                     QColor(int(face.red() * 0.75), int(face.green() * 0.75), int(face.blue() * 0.75)));
    colours.setColor(QPalette::Base, face);
    colours.setColor(QPalette::Window, face);
    // Setting a palette triggers a repaint, so it is done only when a colour really differs.
    if (colours != m_progress->palette())
        m_progress->setPalette(colours);
    // A new value repaints the bar at once (QProgressBar), and a window with a graphic view is
    // then put together whole: the bar is drawn again with the window's next paint instead.
    const QString format = text.isEmpty() ? QStringLiteral("%p%") : text;
    if (m_progress->value() != int(percent) || m_progress->format() != format) {
        m_progress->setUpdatesEnabled(false);
        m_progress->setValue(int(percent));
        m_progress->setFormat(format);
        m_progress->setUpdatesEnabled(true);
    }
    // isHidden tests the bar's own hidden state, not whether its window is on screen. Raising it
    // keeps it above the labels it overlaps.
    if (m_progress->isHidden()) {
        m_progress->show();
        m_progress->raise();
    }
}

void BVStatusBar::hideProgress()
{
    m_progress->hide();
}

QString BVStatusBar::paneText(UINT paneId) const
{
    if (paneId == ID_INDICATOR_PROJECT)
        return m_project->text();
    if (paneId == ID_INDICATOR_COORDINATES)
        return m_coordinates->text();
    return {};
}

void BVStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    // The progress bar always covers the middle third of the bar.
    if (w > 0 && h >= 2)
        m_progress->setGeometry(w / 3, 2, 2 * w / 3 - w / 3, h - 2);
}

void BVStatusBar::showCoordinates(double x, double y, double z)
{
    if (!theController.isProjectOpen())
        return;
    double values[3] = {x, y, z};
    const int count = theStructure.usesCoordinate(2) ? 3 : 2;
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        // Tiny values become a plain zero, so -0.0004 does not show up as a negative zero. The
        // limit applies to the value as passed in, before it is formatted.
        const double v = std::fabs(values[i]) < 0.001 ? 0.0 : values[i];
        // Only the last value carries the unit.
        texts << Units::showFormat(unLength, v, i + 1 == count ? sfUnit : sfNumber);
    }
    const QString text = QStringLiteral(" %1 ").arg(texts.join(QStringLiteral(", ")));
    // The 8 extra pixels are a margin around the text: 160 pixels of text raise a minimum of 150
    // to 168, and shorter texts later leave it there, so the pane does not jitter as the cursor
    // moves.
    const int width = QFontMetrics(m_coordinates->font()).horizontalAdvance(text) + 8;
    if (width > m_coordinates->minimumWidth())
        m_coordinates->setMinimumWidth(width);
    m_coordinates->setText(text);
}
