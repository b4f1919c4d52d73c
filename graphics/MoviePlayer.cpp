/*
 * Plays a recorded movie in a dialog that runs in a modal loop. Menu items and shortcut keys end
 * in OnCommand, which changes the playing state through setPlaying or chooses a frame through
 * showFrame. While the movie plays, m_clock calls advance, which works out the next position and
 * hands it to showFrame; m_reader supplies the picture and m_shown keeps it. Frames can be shown
 * only after openMovie has succeeded, and closeMovie returns the player to its empty state, which
 * is also where every opening starts.
 */
#include "graphics/MoviePlayer.h"

#include "QMTCore/SafeFileDevice.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MessageBox.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kTitle = QStringLiteral("Movie Player");

} // namespace

CMoviePlayer::CMoviePlayer(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Ties the dialog to its size hint, so the window follows the size that openMovie gives
    // m_screen.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    // Returns the action so that the call can be nested in addAction or assigned to m_play.
    const auto command = [this](QAction* action, int id) {
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        return action;
    };
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    command(file->addAction(QStringLiteral("&Save...")), IDM_SAVE);
    file->addSeparator();
    command(file->addAction(QStringLiteral("E&xit")), IDM_EXIT);
    QMenu* movie = menus->addMenu(QStringLiteral("&Movie"));
    m_play = command(movie->addAction(QStringLiteral("&Play")), IDM_PLAY);
    m_play->setShortcut(Qt::Key_Space);
    // Disabling the item also disables its Space key until openMovie succeeds.
    m_play->setEnabled(false);
    QMenu* help = menus->addMenu(QStringLiteral("&Help"));
    command(help->addAction(QStringLiteral("&About")), IDM_ABOUT);
    // The keys of the commands without a menu item.
    const std::pair<int, QKeySequence> keys[] = {{IDM_REVERSE, QKeySequence(Qt::SHIFT | Qt::Key_Space)},
                                                 {IDM_HOME, QKeySequence(Qt::Key_Home)},
                                                 {IDM_END, QKeySequence(Qt::Key_End)},
                                                 {IDM_STEP, QKeySequence(Qt::Key_Right)},
                                                 {IDM_BACKSTEP, QKeySequence(Qt::Key_Left)}};
    for (const auto& [id, key] : keys) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        // A shortcut fires only when its action belongs to a widget; these have no menu to belong
        // to, so the dialog takes them.
        addAction(command(action, id));
    }
    m_screen = new QLabel(this);
    m_screen->setObjectName(QStringLiteral("movie"));
    m_screen->setAlignment(Qt::AlignCenter);
    m_screen->setMinimumSize(240, 1);
    layout->addWidget(m_screen);
    connect(&m_clock, &QTimer::timeout, this, &CMoviePlayer::advance);
}

CMoviePlayer::~CMoviePlayer() = default;

bool CMoviePlayer::openMovie(const QString& path)
{
    // Closing first means that a failed open leaves an empty player, not the previous movie.
    closeMovie();
    if (!m_reader.open(path)) {
        AfxMessageBox(QStringLiteral("Unable to open Movie"), MB_ICONEXCLAMATION);
        return false;
    }
    m_screen->setFixedSize(m_reader.width(), m_reader.height());
    // Milliseconds per frame, rounded: 30 frames a second give 33. Above 2000 frames a second the
    // rounding gives 0, and a timer with interval 0 fires whenever the event loop is idle, hence
    // the floor of 1.
    m_clock.setInterval(std::max(1, int(std::lround(1000.0 / m_reader.frameRate()))));
    m_play->setEnabled(true);
    showFrame(0);
    updateTitle();
    return true;
}

// The clock stops before the reader closes, so that no tick asks a closed reader for a frame. The
// call may be repeated (Exit and PlayMovie can both make it for one showing), so each step must
// also work on an empty player.
void CMoviePlayer::closeMovie()
{
    setPlaying(false, false);
    m_reader.close();
    m_shown = QImage();
    m_position = 0;
    m_screen->clear();
    // setFixedSize in openMovie set both the minimum and the maximum, so both have to be lifted
    // here.
    m_screen->setMinimumSize(240, 1);
    m_screen->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_play->setEnabled(false);
    updateTitle();
}

void CMoviePlayer::updateTitle()
{
    if (movieOpen())
        setWindowTitle(QStringLiteral("%1 - %2").arg(kTitle, QFileInfo(m_reader.fileName()).fileName()));
    else
        setWindowTitle(kTitle);
}

void CMoviePlayer::showFrame(int i)
{
    if (!movieOpen())
        return;
    // An index out of range moves to the nearer end, which keeps m_position valid for the reader;
    // wrapping round is left to advance.
    m_position = std::clamp(i, 0, frameCount() - 1);
    m_shown = m_reader.frame(m_position);
    m_screen->setPixmap(QPixmap::fromImage(m_shown));
}

// Changes m_playing, m_reverse and the clock together so that they stay in step. A request to play
// without a movie leaves the player stopped; the reverse key needs this, because it stays active
// when no movie is open.
void CMoviePlayer::setPlaying(bool on, bool reverse)
{
    m_playing = on && movieOpen();
    m_reverse = reverse;
    if (m_playing)
        m_clock.start();
    else
        m_clock.stop();
}

void CMoviePlayer::advance()
{
    if (!m_playing)
        return;
    const int n = frameCount();
    // Wraps at both ends. With 5 frames, backwards from 0 gives (0 + 5 - 1) % 5 = 4; without the
    // added n the operand would be -1, which % leaves negative.
    showFrame(m_reverse ? (m_position + n - 1) % n : (m_position + 1) % n);
}

bool CMoviePlayer::OnCommand(int id)
{
    switch (id) {
    case IDM_PLAY:
    case IDM_REVERSE: {
        const bool reverse = id == IDM_REVERSE;
        // A second press of the same command stops; the other command turns the direction.
        setPlaying(!(m_playing && m_reverse == reverse), reverse);
        return true;
    }
    case IDM_HOME:
    case IDM_END:
        // Playback stops first, otherwise the next tick would move off the chosen frame.
        setPlaying(false, false);
        showFrame(id == IDM_HOME ? 0 : frameCount() - 1);
        return true;
    case IDM_STEP:
    case IDM_BACKSTEP:
        setPlaying(false, false);
        // Single steps halt at the ends instead of wrapping: a step forward from the last frame
        // shows the last frame again.
        if (movieOpen())
            showFrame(id == IDM_STEP ? std::min(m_position + 1, frameCount() - 1) : std::max(m_position - 1, 0));
        return true;
    case IDM_EXIT:
        closeMovie();
        reject();
        return true;
    case IDM_SAVE:
        OnSave();
        return true;
    case IDM_ABOUT:
        OnAbout();
        return true;
    default:
        return false;
    }
}

bool CMoviePlayer::saveMovie(const QString& path)
{
    if (!movieOpen() || path.isEmpty())
        return false;
    QString target = path;
    // Only the file name is tested, so a dot in a folder name does not count: "v1.2/run" becomes
    // "v1.2/run.avi", while "run.mov" stays as it is.
    if (!QFileInfo(target).fileName().contains(QLatin1Char('.')))
        target += QStringLiteral(".avi");
    QFile source(m_reader.fileName());
    CSafeFileDevice copy(target);
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)) {
        AfxMessageBox(QStringLiteral("Unable to save the movie as %1.").arg(QDir::toNativeSeparators(target)),
                      MB_ICONEXCLAMATION);
        return false;
    }
    bool ok = true;
    // Copies in blocks of 1 MiB, so a long movie is never held in memory whole. An empty block
    // before the end of the source, or a short write, counts as a failure.
    while (ok && !source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        ok = !block.isEmpty() && copy.write(block) == block.size();
    }
    // The commit is reached only when every block was written.
    if (!ok || !copy.commit()) {
        AfxMessageBox(QStringLiteral("Unable to save the movie as %1: %2")
                          .arg(QDir::toNativeSeparators(target), copy.errorString()),
                      MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CMoviePlayer::OnSave()
{
    if (!movieOpen())
        return;
    // Both values are read before setPlaying overwrites them. The dialog runs its own event loop,
    // in which the clock would otherwise go on ticking; afterwards a movie that was playing
    // resumes in its old direction.
    const bool wasPlaying = m_playing, reverse = m_reverse;
    setPlaying(false, false);
    QFileDialog dialog(this, QStringLiteral("Save"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Video for Windows(*.avi)"));
    if (AfxRunModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        saveMovie(dialog.selectedFiles().first());
    if (wasPlaying)
        setPlaying(true, reverse);
}

void CMoviePlayer::OnAbout()
{
    AfxMessageBox(QStringLiteral("Movie Player\n\nPlays the animations recorded from Brevant's result views."),
                  MB_ICONINFORMATION);
}

void CMoviePlayer::closeEvent(QCloseEvent* event)
{
    closeMovie();
    QDialog::closeEvent(event);
}

int PlayMovie(QWidget* owner, const QString& path, int y, int x)
{
    CMoviePlayer player(owner);
    player.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // If the movie cannot be opened, the empty player is still shown and the call still waits
    // until it is closed.
    if (player.openMovie(path))
        player.OnCommand(CMoviePlayer::IDM_PLAY);
    player.move(x, y);
    AfxRunModal(player);
    // Covers the ways of ending the dialog that do not pass through closeMovie themselves.
    player.closeMovie();
    return 0;
}
