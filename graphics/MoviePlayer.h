#pragma once
// CMoviePlayer: the small window "Movie Player" that plays a recorded animation (an AVI file of
// JPEG frames, CAVIReader) over and over, forwards or backwards, steps through it frame by frame
// and saves a copy of it. PlayMovie shows one at a window position and returns when it is closed.
//
// Its commands keep their numbers: 3 Exit, 5 Save..., 10 Play (on and off), 11 and 12 to the
// first or last frame, 13 and 14 one frame forward or back, 15 Play backwards (on and off),
// 20 About. Playing repeats: past the last frame (or, backwards, the first) it starts again.
#include "QMTCore/gui/AVIReader.h"

#include <QDialog>
#include <QTimer>

class QAction;
class QLabel;

class CMoviePlayer : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDM_EXIT = 3,
        IDM_SAVE = 5,
        IDM_PLAY = 10,
        IDM_HOME = 11,
        IDM_END = 12,
        IDM_STEP = 13,
        IDM_BACKSTEP = 14,
        IDM_REVERSE = 15,
        IDM_ABOUT = 20,
    };

    explicit CMoviePlayer(QWidget* parent = nullptr);
    ~CMoviePlayer() override;

    // Opens a movie in the window, sized to its pictures, showing its first frame; a file that
    // cannot be read shows "Unable to open Movie" and leaves the player empty.
    bool openMovie(const QString& path);
    void closeMovie();
    bool movieOpen() const { return m_reader.isOpen(); }
    const QString& movieFile() const { return m_reader.fileName(); }
    int frameCount() const { return m_reader.frameCount(); }
    // The frame shown (from 0).
    int position() const { return m_position; }
    bool playing() const { return m_playing; }
    bool playingBackwards() const { return m_playing && m_reverse; }
    // The picture shown.
    QImage picture() const { return m_shown; }

    // Runs a command (the numbers above); false for a number the player does not know.
    bool OnCommand(int id);
    // One tick of the playback clock: the next frame (or the previous one backwards).
    void advance();
    // Copies the movie to a file (".avi" appended to a name without a dot), replacing it; false,
    // with the reason shown, when the copy failed (an old file of the name stays whole).
    bool saveMovie(const QString& path);
    // The item of the Movie menu (enabled only while a movie is open).
    QAction* playAction() const { return m_play; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setPlaying(bool on, bool reverse);
    void showFrame(int i);
    void updateTitle();
    void OnSave();
    void OnAbout();

    CAVIReader m_reader;
    QLabel* m_screen = nullptr;
    QAction* m_play = nullptr;
    QTimer m_clock;
    QImage m_shown;
    int m_position = 0;
    bool m_playing = false;
    bool m_reverse = false;
};

// Shows the movie player with a file at a window position (top left, global pixels), playing,
// above the program's windows; returns when the player is closed (0).
int PlayMovie(QWidget* owner, const QString& path, int y, int x);
