/*
 * Checks that the program settings survive a trip through the settings store and that bad stored
 * values give way to defaults. CIni is a set of sections, and each section lists its fields to a
 * visitor; Scrambler is such a visitor and fills them with valid values other than the defaults.
 * The tests write or plant values under a base key, read them into a scrambled or fresh CIni and
 * compare. The store is shared by all tests, so each works under a base of its own.
 * CSettingsStore::reset drops the state in memory, so that a following read has to go to what was
 * saved.
 */
#include "QMTData/Ini.h"
#include "toolkit/core/SettingsStore.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives every field a valid value other than its default, so that a round trip through the
// store shows each field kept under a key of its own.
class Scrambler
{
public:
    void flag(const QString&, bool& f, bool def) { f = !def; }
    // Uses an end of the allowed range, which also shows that the limits themselves are accepted:
    // hi, or lo when hi is the default.
    void integer(const QString&, int& f, int def, int lo, int hi) { f = def != hi ? hi : lo; }
    void real(const QString&, double& f, double def, double lo, double hi) { f = pick(def, lo, hi); }
    void real(const QString&, float& f, float def, float lo, float hi) { f = float(pick(def, lo, hi)); }
    // The value contains the field's own key, so two fields stored under one key would be noticed.
    // The comma tests that the text isn't split as a list. A negative maxLength means no limit,
    // and 1000 characters are then more than enough.
    void text(const QString& key, QString& f, const QString&, int maxLength)
    {
        f = (QStringLiteral("v,") + key).left(maxLength < 0 ? 1000 : maxLength);
    }
    // The exclusive or changes bits in each of the three color bytes, so the result always differs
    // from the default: white, 0xFFFFFF, becomes 0xEDCBA9. The mask keeps it within 24 bits.
    void color(const QString&, COLORREF& f, COLORREF def) { f = (def ^ 0x123456u) & 0xFFFFFFu; }
    // The length 3 is given because the bytes begin with a zero, at which a plain C string would
    // end.
    void bytes(const QString& key, QByteArray& f) { f = key.toUtf8() + QByteArray("\0\x01\xff", 3); }

private:
    // Takes the point at 30 % of the range, or at 70 % if that is the default. For 0 to 10 this
    // gives 3, or 7 when the default is 3.
    static double pick(double def, double lo, double hi)
    {
        const double v = lo + (hi - lo) * 0.3;
        return v == def ? lo + (hi - lo) * 0.7 : v;
    }
};

// Works for any section with a static fields function that takes the section and a visitor, so a
// field added there is covered without a change here.
template <class S>
void scramble(S& section)
{
    Scrambler s;
    S::fields(section, s);
}

void scrambleAll(CIni& i)
{
    scramble(i.analysis());
    scramble(i.color());
    scramble(i.data());
    scramble(i.design());
    scramble(i.desktop());
    scramble(i.file());
    scramble(i.filter());
    scramble(i.font());
    scramble(i.graphics());
    scramble(i.objectColors());
    scramble(i.report());
    scramble(i.size());
    // The data section refuses a north direction on the vertical axis.
    i.data().verticalAxis = 2;
    // Set after the scrambling, which would otherwise overwrite the pair.
    i.data().northDirection = 1;
}

QString testBase(const char* name)
{
    return QStringLiteral("IniTest/") + QLatin1String(name);
}

// Plants a value directly in the store, past the checks of the sections. The key is given as
// section and name, such as Data/VerticalAxis.
void setRaw(const QString& base, const QString& sectionAndKey, const QVariant& v)
{
    CSettingsStore::setValue(ETSettingsScope::User, base + QLatin1Char('/') + sectionAndKey, v);
}

} // namespace

TEST(Ini, DefaultsAreTheDocumentedOnes)
{
    const CIni i;
    EXPECT_EQ(i.color().color(kColorWindowBackground), RGB(255, 255, 255));
    EXPECT_EQ(i.color().color(99), RGB(0, 0, 0));
    EXPECT_EQ(CColorSection::label(kColorUnHighlighted), QStringLiteral("Un-Highlighted"));
    EXPECT_TRUE(CColorSection::label(kColorCables).isEmpty());
    EXPECT_TRUE(i.desktop().warnResults);
    EXPECT_TRUE(i.desktop().warnDelete);
    EXPECT_EQ(i.design().unityLimit, 1.0);
    EXPECT_EQ(i.design().spanRatios[CDesignSection::kLiveOnly], 360);
    EXPECT_EQ(i.analysis().iterationLimit, 10);
    EXPECT_EQ(i.report().leftMargin, 1.0);
    EXPECT_EQ(i.size().size(1), 7);
    EXPECT_EQ(i.graphics().quality, 3);
    EXPECT_EQ(i.font().font(kFontGraphicLabels).face, QStringLiteral("Arial"));
    EXPECT_EQ(CFontSection::label(kFontNormalText), QStringLiteral("Report Normal Text"));
    EXPECT_TRUE(i.file().spectrumFile.endsWith(QStringLiteral("Spectrum.txt")));
    EXPECT_TRUE(i.file().standardShapeFile.endsWith(QStringLiteral("GenerateStandard6.txt")));
    EXPECT_TRUE(i.file().currentProjectPath.isEmpty());
    // Defaults that broke this rule would be refused by the data section's own check.
    EXPECT_NE(CDataSection::northAxis(i.data().northDirection), i.data().verticalAxis);
}

TEST(Ini, NothingStoredReadsTheDefaults)
{
    CIni i;
    // Starts from changed values, so equality with the defaults shows that read sets every field
    // even when its key is absent. Absent keys don't count as an error.
    scrambleAll(i);
    EXPECT_TRUE(i.read(testBase("Empty")));
    EXPECT_EQ(i, CIni());
}

TEST(Ini, WrittenSettingsReadBackEqualAfterARestart)
{
    CIni written;
    scrambleAll(written);
    // Without a difference from the defaults, a read that did nothing would pass the comparisons
    // below.
    ASSERT_NE(written, CIni());
    ASSERT_TRUE(written.write(testBase("RoundTrip")));

    CSettingsStore::reset(); // as a new run of the program would open the file
    CIni fresh;
    EXPECT_TRUE(fresh.read(testBase("RoundTrip")));
    // Compared by section, so that a failure names the one that lost a value.
    EXPECT_EQ(fresh.analysis(), written.analysis());
    EXPECT_EQ(fresh.color(), written.color());
    EXPECT_EQ(fresh.data(), written.data());
    EXPECT_EQ(fresh.design(), written.design());
    EXPECT_EQ(fresh.desktop(), written.desktop());
    EXPECT_EQ(fresh.file(), written.file());
    EXPECT_EQ(fresh.filter(), written.filter());
    EXPECT_EQ(fresh.font(), written.font());
    EXPECT_EQ(fresh.graphics(), written.graphics());
    EXPECT_EQ(fresh.objectColors(), written.objectColors());
    EXPECT_EQ(fresh.report(), written.report());
    EXPECT_EQ(fresh.size(), written.size());
}

TEST(Ini, SectionWrittenAloneKeepsTheOthers)
{
    const QString base = testBase("FileOnly");
    CIni i;
    i.file().currentProjectPath = QStringLiteral("/projects/a, b.bvp");
    i.desktop().startupProject = 5;
    ASSERT_TRUE(i.write(base));
    i.file().currentProjectPath = QStringLiteral("/projects/c.bvp");
    // Changed in memory only. Since just the file section is written next, the store must still
    // hold 5.
    i.desktop().startupProject = 0;
    ASSERT_TRUE(i.file().write(base));

    CIni fresh;
    ASSERT_TRUE(fresh.read(base));
    EXPECT_EQ(fresh.file().currentProjectPath, QStringLiteral("/projects/c.bvp"));
    EXPECT_EQ(fresh.desktop().startupProject, 5);
}

struct BadValue
{
    const char* key;
    QVariant stored;
    std::function<bool(const CIni&)> isDefault;
};

TEST(Ini, BadStoredValuesFallBackToTheDefaults)
{
    const CIni d;
    // Covers text where a flag or color is expected, numbers beyond their limits, nan, a fraction
    // for an integer and a decimal comma. Two lie just past the edge: 0x1000000 is one more than
    // the largest 24-bit color, and the font face has one character too many.
    const BadValue cases[] = {
        {"Desktop/WarnDelete", QStringLiteral("maybe"),
         [&](const CIni& i) { return i.desktop().warnDelete == d.desktop().warnDelete; }},
        {"Desktop/StartupProject", 7,
         [&](const CIni& i) { return i.desktop().startupProject == d.desktop().startupProject; }},
        {"Size/LargeWidth", 0, [&](const CIni& i) { return i.size().largeWidth == d.size().largeWidth; }},
        {"Size/SmallWidth", QStringLiteral("12.9"),
         [&](const CIni& i) { return i.size().smallWidth == d.size().smallWidth; }},
        {"Report/LeftMargin", 120.0, [&](const CIni& i) { return i.report().leftMargin == d.report().leftMargin; }},
        {"Report/TopMargin", QStringLiteral("nan"),
         [&](const CIni& i) { return i.report().topMargin == d.report().topMargin; }},
        {"Design/UnityLimit", 1.11, [&](const CIni& i) { return i.design().unityLimit == d.design().unityLimit; }},
        {"Color/Entry19", QStringLiteral("white"),
         [&](const CIni& i) { return i.color().colors[19] == d.color().colors[19]; }},
        {"Color/Entry02", 0x1000000, [&](const CIni& i) { return i.color().colors[2] == d.color().colors[2]; }},
        {"Font/Font04/Face", QString(CBVFont::kFaceLength + 1, QLatin1Char('F')),
         [&](const CIni& i) { return i.font().fonts[4] == d.font().fonts[4]; }},
        {"Filter/ZoomStep", QStringLiteral("2,5"),
         [&](const CIni& i) { return i.filter().zoomStep == d.filter().zoomStep; }},
        {"Filter/DefaultFilter", QStringLiteral("not a record"),
         [&](const CIni& i) { return i.filter().defaultFilter.isEmpty(); }},
        {"Analysis/IterationLimit", 30,
         [&](const CIni& i) { return i.analysis().iterationLimit == d.analysis().iterationLimit; }},
    };
    int n = 0;
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.key);
        // A new base for each case, so that every read meets exactly one bad value.
        const QString base = testBase("Bad") + QString::number(n++);
        setRaw(base, QString::fromLatin1(c.key), c.stored);
        CIni i;
        // The fields start away from their defaults, so a default found afterwards was put there
        // by read.
        scrambleAll(i);
        // A single bad value makes the result false, yet the field concerned is still set to its
        // default.
        EXPECT_FALSE(i.read(base));
        EXPECT_TRUE(c.isDefault(i));
    }
}

TEST(Ini, NorthOnTheVerticalAxisIsRefused)
{
    const QString base = testBase("Axes");
    // Both values are planted because it is their combination that is refused. The section then
    // gives up both, not just the direction.
    setRaw(base, QStringLiteral("Data/VerticalAxis"), 2);
    setRaw(base, QStringLiteral("Data/NorthDirection"), 5);
    CDataSection data;
    EXPECT_FALSE(data.read(base));
    EXPECT_EQ(data.verticalAxis, CDataSection().verticalAxis);
    EXPECT_EQ(data.northDirection, CDataSection().northDirection);
}

TEST(Ini, RestoreDefaultsByGroupKeepsTheProjectPaths)
{
    CIni i;
    scrambleAll(i);
    // A snapshot to tell the fields that were restored from those left alone.
    const CIni scrambled = i;

    // The first argument restores colors and fonts, the second the remaining settings. Each is
    // tried alone to show that it leaves the other group be.
    i.restoreDefaults(true, false);
    EXPECT_EQ(i.color(), CColorSection());
    EXPECT_EQ(i.font(), CFontSection());
    EXPECT_EQ(i.desktop(), scrambled.desktop());

    i.restoreDefaults(false, true);
    EXPECT_EQ(i.desktop(), CDesktopSection());
    EXPECT_EQ(i.design(), CDesignSection());
    EXPECT_EQ(i.file().currentProjectPath, scrambled.file().currentProjectPath);
    EXPECT_EQ(i.file().projectFolder, scrambled.file().projectFolder);
    // Only the project paths are spared; another path in the same section goes back to its
    // default.
    EXPECT_EQ(i.file().spectrumFile, CFileSection().spectrumFile);
}

TEST(Ini, NameColorsMatchTheFirstPrefix)
{
    CObjectColorSection s;
    // Col12 begins with both prefixes and gets the color of the lower index, 3. C4 matches only
    // the shorter one at index 5.
    s.prefixes[3] = QStringLiteral("Col");
    s.prefixes[5] = QStringLiteral("C");
    COLORREF c = 0;
    ASSERT_TRUE(s.colorFor(QStringLiteral("Col12"), c));
    EXPECT_EQ(c, s.colors[3]);
    ASSERT_TRUE(s.colorFor(QStringLiteral("C4"), c));
    EXPECT_EQ(c, s.colors[5]);
    // Forbids just one outcome, a lower-case name taking the color of Col. No match at all or
    // another color is accepted.
    EXPECT_FALSE(s.colorFor(QStringLiteral("col12x"), c) && c == s.colors[3]);
    EXPECT_FALSE(s.colorFor(QStringLiteral("Beam"), c));
    // With the switch off, a name that matched before must find no color.
    s.useObjectColors = false;
    EXPECT_FALSE(s.colorFor(QStringLiteral("Col12"), c));
}

TEST(Ini, FontFaceLongerThanTheOldFieldIsKeptWholeThroughARestart)
{
    const QString face = QStringLiteral("Noto Sans Mono CJK JP Regular Condensed"); // 39 characters
    CBVFont f;
    f.setFace(face);
    EXPECT_EQ(f.face, face);
    CIni written;
    written.font().font(kFontReportTitles).setFace(face);
    ASSERT_TRUE(written.write(testBase("LongFace")));
    // Forces the face to come from the saved settings, so a cut made while storing it would show.
    CSettingsStore::reset();
    CIni fresh;
    EXPECT_TRUE(fresh.read(testBase("LongFace")));
    EXPECT_EQ(fresh.font().font(kFontReportTitles).face, face);
}
