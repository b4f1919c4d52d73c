// The response spectrum file: what listing, loading and appending make of files as they are found
// (written by the tool, edited by hand, damaged, missing), the messages they show, and that a
// refused append leaves the file byte for byte as it was.
#include "tools/SpectrumFile.h"

#include "QMTCore/DataFiles.h"
#include "QMTCore/SafeFile.h"
#include "QMTData/DataFolder.h"
#include "QMTData/DesignSpectra.h"
#include "QMTData/Ini.h"
#include "QMTData/SpectrumProblem.h"
#include "SpectrumTestSupport.h"
#include "common/ScriptedMessageBoxes.h"
#include "tools/ResponseSpectrum.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Listing and loading show this for a missing file; appending has a text of its own, spelled out
// where the missing file is tested.
const QString kNotFound = QStringLiteral("The response spectra definition file could not be found.  Check the path "
                                         "under Edit | Preferences.");
const QString kCorrupt = QStringLiteral("The spectrum file's data is corrupt.  Can not add to this file.");
const QString kAdded = QStringLiteral("The spectrum has been added to your spectrum file.");

// These satisfy what an append demands: periods ascending from 0 and one value for each. With at
// most one decimal they also survive being written to six decimals, so the values read back can be
// compared for exact equality.
const std::vector<double> kPeriods = {0, 0.1, 0.4};
const std::vector<double> kValues = {0.2, 0.5, 0.5};

using SpectrumFileTest = bvtest::SpectrumFileFixture;

// The first entry has the six-decimal form the tool writes, the second the short numbers of a hand
// edit, so both styles are covered wherever this content is used. They hold 2 and 3 points, which
// tells them apart after a load.
const QByteArray kTwo = "First\r\n2 2\r\n0.000000 0.100000\r\n0.500000 0.250000\r\n"
                        "Second\r\n3 2\r\n0 1\r\n1 2\r\n2 3\r\n";

// The three operations judge the same bytes with different strictness, so each case states a
// separate outcome for each. "Short" declares 3 points and has 2: it is listed, it loads with
// those 2 points, yet an append to it is refused.
TEST_F(SpectrumFileTest, FilesAsFoundAreListedLoadedAndAppendedTo)
{
    struct Case
    {
        const char* what;
        QByteArray file;
        QStringList titles;        // listed (an empty list: the empty-or-corrupt message)
        int load;                  // entry loaded
        int points;                // points then held (-1: the load fails)
        const char* appendRefusal; // null: the append is accepted
    };
    // In the case with a lone "0.5", the first entry declares 3 points but its second point line
    // has one number. That line is then taken as the title of a new entry with count line "2 2",
    // hence the titles "First" and "0.5". The empty file is the one case where listing and loading
    // complain but an append is accepted, since there is nothing in it to damage.
    const Case cases[] = {
        {"two entries", kTwo, {"First", "Second"}, 1, 3, nullptr},
        {"line feeds only, no break after the last line", "First\n2 2\n0 0.1\n0.5 0.25", {"First"}, 0, 2, nullptr},
        {"empty lines between and after entries",
         "\r\nFirst\r\n1 2\r\n0 1\r\n\r\n\r\n  \r\nSecond\r\n1 2\r\n0 2\r\n\r\n",
         {"First", "Second"},
         1,
         1,
         nullptr},
        {"a count line without the column count", "Only\n2\n0 1\n1 2\n", {"Only"}, 0, 2, nullptr},
        {"text after an empty line is damage, not cut away",
         kTwo + "\r\nNotes kept by hand\r\n",
         {"First", "Second"},
         0,
         2,
         "corrupt, stop"},
        {"a point line with one number ends the entry's points",
         "First\n3 2\n0 1\n0.5\n2 2\n0 1\n1 1\n",
         {"First", "0.5"},
         0,
         -1,
         "corrupt, stop"},
        {"a count line without a number", "First\nmany\n0 1\n", {}, 0, -1, "corrupt, stop"},
        {"a title line of 300 characters", QByteArray(300, 'x') + "\n1 2\n0 1\n", {}, 0, -1, "corrupt, exclamation"},
        {"an empty file", "", {}, 0, -1, nullptr},
        {"the file ends inside the points", "Short\n3 2\n0 1\n1 1\n", {"Short"}, 0, 2, "corrupt, stop"},
        {"descending periods", "Down\n3 2\n2 0.1\n1 0.2\n0 0.4\n", {"Down"}, 0, -1, "corrupt, stop"},
        {"a negative period", "Below\n2 2\n-1 0.1\n1 0.2\n", {"Below"}, 0, -1, "corrupt, stop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening for writing truncates, so each case starts from its own bytes and not from what
        // the previous append left.
        write(c.file);
        {
            bvtest::ScriptedMessageBoxes boxes;
            // A box is scripted only when no title is expected; a listing that finds titles has
            // none to answer.
            if (c.titles.isEmpty())
                boxes.expect(QStringLiteral("The response spectra definition file is empty or corrupt.  You may want "
                                            "to replace the file with a backup copy."),
                             IDOK);
            EXPECT_EQ(ReadSpectrumTitles(), c.titles);
        }
        {
            bvtest::ScriptedMessageBoxes boxes;
            // The wording of load failures is checked in other tests. Here it matters only whether
            // a box appeared at all.
            boxes.answerDefaults();
            SSpectrum held;
            const bool loaded = LoadSpectrumEntry(c.load, held);
            EXPECT_EQ(loaded, c.points >= 0);
            // A load is silent exactly when it succeeds: a failure without a message breaks this
            // check, and so does a message with a success.
            EXPECT_EQ(boxes.texts().isEmpty(), loaded);
            if (loaded) {
                EXPECT_EQ(int(held.periods.size()), c.points);
                EXPECT_EQ(held.title, c.titles.value(c.load));
            }
        }
        {
            bvtest::ScriptedMessageBoxes boxes;
            // One answer serves both outcomes, because an accepted append confirms with a box and
            // a refused one explains itself with a box.
            boxes.answer(IDOK);
            const bool appended = AppendSpectrumEntry(QStringLiteral("New"), kPeriods, kValues);
            EXPECT_EQ(appended, c.appendRefusal == nullptr);
            if (c.appendRefusal) {
                EXPECT_EQ(contents(), c.file);
                EXPECT_EQ(boxes.texts(), QStringList{kCorrupt});
                // The ending of the case's text picks the icon: "corrupt, stop" expects the stop
                // sign, "corrupt, exclamation" the exclamation mark. Only the 300-character title
                // expects the latter; the message text is the same for both.
                const UINT icon = QByteArray(c.appendRefusal).endsWith("stop") ? MB_ICONSTOP : MB_ICONEXCLAMATION;
                // The type also carries the button flags, so it is masked down to the icon before
                // comparing.
                EXPECT_EQ(boxes.requests().at(0).type & MB_ICONMASK, icon);
            } else {
                // Nothing the file held is lost, and the new entry comes last and reads back.
                EXPECT_EQ(boxes.texts(), QStringList{kAdded});
                // The old bytes must be an untouched prefix. Where the file ends in "0.5 0.25"
                // without a line break, the append has to supply one, or "New" would run into that
                // point line and be missing from the titles checked next.
                EXPECT_TRUE(contents().startsWith(c.file));
                QStringList titles = c.titles;
                titles << QStringLiteral("New");
                // The names are read through the class the load cases use, so the new entry must
                // suit that reader as well as the tool's own.
                EXPECT_EQ(CDesignSpectra::spectrumNames(m_path), titles);
                // Nothing is scripted here, as loading a sound entry shows no box.
                bvtest::ScriptedMessageBoxes quiet;
                SSpectrum held;
                // The new entry's index equals the number of titles before it: 2 after "First" and
                // "Second", 0 in a file that was empty.
                ASSERT_TRUE(LoadSpectrumEntry(int(titles.size()) - 1, held));
                EXPECT_EQ(held.title, QStringLiteral("New"));
                EXPECT_EQ(held.periods, kPeriods);
                EXPECT_EQ(held.accelerations, kValues);
            }
        }
    }
}

TEST_F(SpectrumFileTest, AnAppendedEntryIsTitleCountAndSixDecimalPoints)
{
    write("");
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(kAdded, IDOK);
    // The values have seven decimals so that rounding shows: 0.0533333 is written as 0.053333 and
    // 0.1333333 as 0.133333.
    ASSERT_TRUE(AppendSpectrumEntry(QStringLiteral("abc"), {0, 0.08, 0.4}, {0.0533333, 0.1333333, 0.1333333}));
    EXPECT_EQ(contents(), QByteArray("abc\r\n3 2\r\n0.000000 0.053333\r\n0.080000 0.133333\r\n0.400000 0.133333\r\n"));
    EXPECT_EQ(boxes.requests().at(0).caption, QStringLiteral("Response Spectrum"));
    EXPECT_EQ(boxes.requests().at(0).type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    // The load cases read it by the same rules.
    CDesignSpectra spectrum;
    // Name and point count mean nothing after a failed read, so the test stops here in that case.
    ASSERT_EQ(spectrum.read_from_file(m_path, 0), feNone);
    EXPECT_EQ(spectrum.name(), QStringLiteral("abc"));
    EXPECT_EQ(spectrum.points(), 3);
}

// Each refusal is caused by the arguments alone, since the file itself is sound; the file must
// come out of all of them unchanged.
TEST_F(SpectrumFileTest, RefusedAppendsLeaveTheFileAsItWas)
{
    write(kTwo);
    struct Case
    {
        const char* what;
        QString title;
        std::vector<double> periods, values;
        QString message;
    };
    const QString taken = QStringLiteral("The spectrum name you have specified is already in the spectrum file.  "
                                         "Please choose a different name.");
    const QString invalid = QStringLiteral("The spectrum cannot be added: it needs at least one point, and its "
                                           "periods must be numbers from 0 up in ascending order, each with an "
                                           "acceleration.");
    // "  sECOND " shows that surrounding blanks and letter case do not make a title new, and three
    // blanks count as no title. 255 characters is one over the limit of 254. The NaN period needs
    // its own case because every ordering comparison with NaN is false: a test that merely looks
    // for a period below the one before it would let {0, NaN, 1} pass.
    const Case cases[] = {
        {"a title already there", QStringLiteral("Second"), kPeriods, kValues, taken},
        {"a title already there but for letter case", QStringLiteral("  sECOND "), kPeriods, kValues, taken},
        {"an empty title", QStringLiteral("   "), kPeriods, kValues,
         QStringLiteral("Please enter a title for the response spectrum.")},
        {"a title too long", QString(255, QLatin1Char('t')), kPeriods, kValues,
         QStringLiteral("The title of a response spectrum is one line of at most 254 characters.")},
        {"no points", QStringLiteral("New"), {}, {}, invalid},
        {"periods descending", QStringLiteral("New"), {0, 0.4, 0.1}, kValues, invalid},
        {"a period without its acceleration", QStringLiteral("New"), kPeriods, {1, 2}, invalid},
        {"not a number", QStringLiteral("New"), {0, std::nan(""), 1}, kValues, invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bvtest::ScriptedMessageBoxes boxes;
        // The script is set before the call because the box is answered while the append is still
        // running.
        boxes.expect(c.message, IDOK);
        EXPECT_FALSE(AppendSpectrumEntry(c.title, c.periods, c.values));
        EXPECT_EQ(contents(), kTwo);
    }
}

TEST_F(SpectrumFileTest, AMissingFileIsReportedByEachOperation)
{
    // The folder "nowhere" is never created, so the path lacks its folder as well as its file. The
    // fixture puts the saved setting back afterwards.
    ini.file().spectrumFile = m_dir.filePath(QStringLiteral("nowhere/Spectrum.txt"));
    bvtest::ScriptedMessageBoxes boxes;
    // The texts stand in the order of the calls below: listing, loading, appending.
    boxes.expect(kNotFound, IDOK)
        .expect(kNotFound, IDOK)
        .expect(QStringLiteral("The spectrum file you have specified is invalid, please correct or press CANCEL"),
                IDOK);
    EXPECT_TRUE(ReadSpectrumTitles().isEmpty());
    SSpectrum held;
    EXPECT_FALSE(LoadSpectrumEntry(0, held));
    EXPECT_FALSE(AppendSpectrumEntry(QStringLiteral("New"), kPeriods, kValues));
    // Listing and loading share the text but not the caption.
    EXPECT_EQ(boxes.requests().at(0).caption, QStringLiteral("Brevant - Spectrum Tool"));
    EXPECT_EQ(boxes.requests().at(1).caption, QStringLiteral("Brevant"));
    // The refused append must not have created the file either.
    EXPECT_FALSE(QFile::exists(ini.file().spectrumFile));
}

TEST_F(SpectrumFileTest, ALoadNamesTheDamagedLine)
{
    write("First\n2 2\n0 1\n1 1\nSecond\n2 2\n0 1\nbroken\n");
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Error reading one of the data points in spectrum file: %1\n\n\t- This error occurred "
                                "at or near line: 8\n\t- Please inspect and repair this file by opening it in a text "
                                "editor such as Notepad.")
                     .arg(QDir::toNativeSeparators(m_path)),
                 IDOK);
    // The entry asked for was read before the damage was met.
    SSpectrum held;
    // Entry 0 is sound, but the bad point in the entry after it still fails the load. The result
    // is filled all the same, so a caller has to go by the return value and not by whether points
    // are present.
    EXPECT_FALSE(LoadSpectrumEntry(0, held));
    EXPECT_EQ(held.periods.size(), 2u);
    EXPECT_EQ(boxes.requests().at(0).caption, QStringLiteral("Brevant - Spectrum Tool"));
}

// Periods that descend would be read as if they ascended: the load names the line and takes
// nothing; a response case picking that spectrum is refused with the line, and keeps its own.
TEST_F(SpectrumFileTest, DescendingPeriodsAreRefusedWithTheirLine)
{
    write("Up\n2 2\n0 0.4\n1 0.2\nDown\n3 2\n0 0.4\n2 0.2\n1 0.3\n");
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("The periods of a spectrum must ascend from 0 in spectrum file: %1\n\n\t- This error "
                                "occurred at or near line: 9\n\t- Please inspect and repair this file by opening it "
                                "in a text editor such as Notepad.")
                     .arg(QDir::toNativeSeparators(m_path)),
                 IDOK);
    SSpectrum held;
    EXPECT_FALSE(LoadSpectrumEntry(1, held));
    // The scan by itself classifies the damage as one of order, apart from the message the load
    // shows.
    EXPECT_EQ(ScanSpectrumFile(contents()).fault, sfOrder);

    CDesignSpectra spectrum;
    // A name set beforehand makes it visible whether a refused read touches the object.
    spectrum.setName(QStringLiteral("Kept"));
    EXPECT_EQ(spectrum.read_from_file(m_path, 1), feFormat);
    // This report quotes the entry's title and the text of the offending line, which the load's
    // message box does not.
    EXPECT_EQ(SpectrumFileProblem(m_path, 1),
              QStringLiteral("Line 9: the periods of the spectrum 'Down' must ascend from 0: 1 0.3"));
    EXPECT_EQ(spectrum.name(), QStringLiteral("Kept"));
    EXPECT_EQ(spectrum.points(), 0);
    // Reading entry 0 of the same file succeeds, so a fault in a later entry does not bar a
    // response case from an earlier one.
    EXPECT_EQ(spectrum.read_from_file(m_path, 0), feNone) << "the spectrum before it is sound";
    EXPECT_EQ(SpectrumFileProblem(m_path, 0), QString());
}

// Each case makes one step of the safe write fail. Whichever step it is, the user gets one
// message, the old content stays and no working file is left beside it.
TEST_F(SpectrumFileTest, AFileThatCannotBeWrittenIsReportedAndKept)
{
    struct Case
    {
        const char* what;
        CSafeFile::Step step;
        // This is either an errno value for the step to fail with or the special kDropBytes, which
        // stands for data that is lost after being handed over.
        int fault;
    };
    const Case cases[] = {
        {"a folder that takes no new file", CSafeFile::Step::Create, EACCES},
        {"a full disk", CSafeFile::Step::Write, ENOSPC},
        {"a disk that loses what it was given", CSafeFile::Step::Write, CSafeFile::kDropBytes},
        {"a rename that fails", CSafeFile::Step::Rename, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(kTwo);
        bvtest::ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        // The hook returns 0 for every step but the chosen one, which lets those go ahead
        // normally. It holds a reference to the loop's case, so it must be cleared before that
        // case goes out of scope.
        CSafeFile::setFaultForTests(
            [&c](CSafeFile::Step step, std::int64_t, std::int64_t) { return step == c.step ? c.fault : 0; });
        EXPECT_FALSE(AppendSpectrumEntry(QStringLiteral("New"), kPeriods, kValues));
        // The hook is static and would outlive this test. It is cleared before the assertions,
        // since a failing ASSERT returns at once and would leave the fault set for whatever runs
        // next.
        CSafeFile::setFaultForTests({});
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts().at(0).startsWith(QStringLiteral("The spectrum could not be added: the spectrum "
                                                                  "file ")))
            << boxes.texts().at(0).toStdString();
        EXPECT_EQ(contents(), kTwo);
        // A temporary file left behind by the failed write would appear here as a second name.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Spectrum.txt")});
    }
}

TEST_F(SpectrumFileTest, TheShippedFileStaysAsShippedAndTheUsersCopyTakesNewSpectra)
{
    // A shared data folder of this test's own that ships kTwo.
    const QString shared = m_dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    const QString shipped = QDir(shared).filePath(QStringLiteral("Spectrum.txt"));
    {
        // The inner scope closes the file, so its bytes are on disk before anything reads them.
        QFile f(shipped);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kTwo);
    }
    // The variable belongs to the whole process, so its value is kept for the end of the test.
    const QByteArray keptDataDir = qgetenv("BREVANT_DATA_DIR");
    qputenv("BREVANT_DATA_DIR", shared.toLocal8Bit());
    // The data files are set up again once the variable names this test's folder, and once more at
    // the end after it is restored.
    ASSERT_TRUE(SetupQMTDataFiles());
    const QString copy = QDir(QMTUserDataFolder()).filePath(QStringLiteral("Spectrum.txt"));
    // A copy left from an earlier run would spoil the check that a refused append creates none.
    QFile::remove(copy);
    ini.file().spectrumFile = QDir::toNativeSeparators(shipped);
    // The fixture's contents() reads m_path, which is neither of the two files compared here.
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    bvtest::ScriptedMessageBoxes boxes;
    // A title of the shipped file is taken, and nothing is written anywhere.
    boxes.expect(QStringLiteral("The spectrum name you have specified is already in the spectrum file.  Please choose "
                                "a different name."),
                 IDOK);
    // "first" differs from the shipped "First" only in case, so it counts as taken. The refusal
    // has to come before the copy is made, which the next check confirms.
    EXPECT_FALSE(AppendSpectrumEntry(QStringLiteral("first"), kPeriods, kValues));
    EXPECT_FALSE(QFile::exists(copy));
    // A new one goes into the user's copy, which starts as the shipped file and is the settings'
    // file from then on; the next one follows it there.
    boxes.expect(kAdded, IDOK).expect(kAdded, IDOK);
    EXPECT_TRUE(AppendSpectrumEntry(QStringLiteral("Mine"), kPeriods, kValues));
    // The setting may hold native separators while the expected path has forward slashes, so it is
    // converted before comparing.
    EXPECT_EQ(QDir::fromNativeSeparators(ini.file().spectrumFile), copy);
    // This append starts from the setting the previous one changed. Its entry landing after "Mine"
    // in the copy proves that the change took effect.
    EXPECT_TRUE(AppendSpectrumEntry(QStringLiteral("Mine too"), kPeriods, kValues));
    EXPECT_EQ(read(shipped), kTwo);
    EXPECT_EQ(read(copy),
              kTwo + SpectrumEntryText(QStringLiteral("Mine"), kPeriods, kValues)
                  + SpectrumEntryText(QStringLiteral("Mine too"), kPeriods, kValues));
    EXPECT_EQ(CDesignSpectra::spectrumNames(ini.file().spectrumFile),
              (QStringList{"First", "Second", "Mine", "Mine too"}));

    QFile::remove(copy);
    // An empty saved value is taken to mean the variable was not set.
    if (keptDataDir.isEmpty())
        qunsetenv("BREVANT_DATA_DIR");
    else
        qputenv("BREVANT_DATA_DIR", keptDataDir);
    SetupQMTDataFiles();
}

} // namespace

namespace {

// The spectra shipped in the shared data folder are the generator's own curves.
TEST(ShippedSpectra, AreTheGeneratorsCurves)
{
    const QString saved = ini.file().spectrumFile;
    ini.file().spectrumFile = BVDataFilePath(QStringLiteral("Spectrum.txt"));
    struct Case
    {
        const char* title;
        bool ibc;
        int classOrZone, soil, source;
        double Ss, S1, km;
    };
    // The order must be that of the shipped file, because a case's position is also the index of
    // the entry loaded. The numbers are list positions from 0: site class B is 1 and D is 3, zone
    // 2A is 1 and zone 4 is 4, soil Sc is 2. Fields the other code would use stay 0.
    const Case cases[] = {
        {"IBC Site Class B, Ss 1.0, S1 0.4", true, 1, 0, 0, 1.0, 0.4, 0},
        {"IBC Site Class D, Ss 0.6, S1 0.25", true, 3, 0, 0, 0.6, 0.25, 0},
        {"IBC Site Class D, Ss 1.5, S1 0.6", true, 3, 0, 0, 1.5, 0.6, 0},
        {"UBC 97 Zone 2A, Soil Sc", false, 1, 2, 0, 0, 0, 10},
        {"UBC 97 Zone 4, Soil Sd, Source A at 5 km", false, 4, 3, 0, 0, 0, 5},
    };
    {
        bvtest::ScriptedMessageBoxes boxes; // none
        QStringList titles;
        for (const Case& c : cases)
            titles << QString::fromLatin1(c.title);
        EXPECT_EQ(ReadSpectrumTitles(), titles);
    }
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.title);
        std::vector<double> t, sa;
        if (c.ibc) {
            const SIbcSpectrum s = IbcSpectrum(c.classOrZone, c.Ss, c.S1);
            BuildSpectrumCurve(0.4 * s.SDS, s.SDS, s.T0, s.Ts, s.SD1, 3.0, 20, t, sa);
        } else {
            double Ca = 0, Cv = 0;
            UbcCoefficients(c.classOrZone, c.soil, UbcNa(c.source, c.km), UbcNv(c.source, c.km), Ca, Cv);
            // Ts is where the plateau 2.5 Ca meets the falling branch Cv / T, so the curve has no
            // jump there.
            const double Ts = Cv / (2.5 * Ca);
            // Both codes share one curve builder and differ in what they pass: the value at period
            // 0 is 0.4 SDS for IBC and Ca for UBC, and the plateau is SDS or 2.5 Ca.
            BuildSpectrumCurve(Ca, 2.5 * Ca, 0.2 * Ts, Ts, Cv, 3.0, 20, t, sa);
        }
        bvtest::ScriptedMessageBoxes boxes; // none
        SSpectrum held;
        ASSERT_TRUE(LoadSpectrumEntry(i, held));
        // Equal sizes are required before the loop indexes both lists with the same k.
        ASSERT_EQ(held.periods.size(), t.size());
        for (size_t k = 0; k < t.size(); ++k) {
            // The tolerance is half a unit of the sixth decimal, the most that writing a number
            // with six decimals can change it.
            EXPECT_NEAR(held.periods[k], t[k], 5e-7);
            EXPECT_NEAR(held.accelerations[k], sa[k], 5e-7);
        }
        // The load cases read each one too.
        CDesignSpectra spectrum;
        EXPECT_EQ(spectrum.read_from_file(ini.file().spectrumFile, i), feNone);
    }
    ini.file().spectrumFile = saved;
}

} // namespace
