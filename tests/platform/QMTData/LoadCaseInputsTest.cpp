// What the load case dialogs rely on of the data library: the natural order of names, the ASCE 7
// wind factors, the mode-shape limit of a model, and the files a case reads (spectra and forcing
// functions), including files that are not regular files.
#include "QMTData/ASCE_7_10_WindDesign.h"
#include "QMTData/DesignSpectra.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/ForcingFunction.h"
#include "QMTData/LoadCaseUtilities.h"
#include "QMTData/LoadComboManager.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/SortNames.h"
#include "QMTData/Structure.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kFoot = 12.0;

int sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(SortNames, NaturalOrderTable)
{
    const struct
    {
        const char *a, *b;
        int order;
    } cases[] = {
        {"N2", "N10", -1},
        {"N10", "N2", 1},
        {"N2", "N2", 0},
        {"Dead", "dead", -1},
        {"dead", "Live", -1},
        {"L", "L1", -1},
        {"Combination 9", "Combination 10", -1},
        {"A1B2", "A1B10", -1},
        {"N02", "N2", 1},
        {"N2", "N02", -1},
        {"", "A", -1},
        {"10", "9", 1},
        {"W+X", "W-X", -1},
        {"N100000000000000000001", "N100000000000000000002", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(sign(sortNames(QString::fromLatin1(c.a), QString::fromLatin1(c.b))), c.order);
        EXPECT_EQ(sign(sortNames(QString::fromLatin1(c.b), QString::fromLatin1(c.a))), -c.order);
    }
}

// Velocity pressure exposure coefficients of ASCE 7-10 Table 27.3-1 (case 2) at 15, 30, 60 and
// 100 ft for exposures B, C and D. The table gives two decimals, and its figures stand within 0.007
// of the formula its notes give (C at 60 ft: 1.137 against 1.13).
TEST(WindDesign, KzFollowsTheStandardsTable)
{
    const double heights[4] = {15, 30, 60, 100};
    const double table[3][4] = {{0.57, 0.70, 0.85, 0.99}, {0.85, 0.98, 1.13, 1.26}, {1.03, 1.16, 1.31, 1.43}};
    CASCE_7_10_WindDesign wind;
    for (int e = 0; e < 3; ++e) {
        wind.exposureCategory = e;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "exposure " << e << " at " << heights[i] << " ft");
            EXPECT_NEAR(wind.Kz(heights[i] * kFoot), table[e][i], 0.0075);
        }
        // Below 15 ft the value at 15 ft holds.
        EXPECT_DOUBLE_EQ(wind.Kz(5 * kFoot), wind.Kz(15 * kFoot));
    }
}

TEST(WindDesign, TopographicFactorsOfHillsAndEscarpments)
{
    const struct
    {
        const char* what;
        int shape, exposure;
        double H, Lh, x, z;
        double kzt;
    } cases[] = {
        // H/Lh = 0.5: K1 = 0.5 x 1.45, K2 = K3 = 1.
        {"ridge, crest", 1, 1, 1200, 2400, 0, 0, 1.725 * 1.725},
        // H/Lh = 1: K1 with 0.5, and 2H in place of Lh: K2 = 1 - 600 / (1.5 x 2400).
        {"ridge, H/Lh = 1", 1, 1, 1200, 1200, 600, 0, std::pow(1 + 0.725 * (1 - 600.0 / 3600.0), 2)},
        // The same distance upwind gives the same factor (the standard's |x|).
        {"ridge, upwind", 1, 1, 1200, 1200, -600, 0, std::pow(1 + 0.725 * (1 - 600.0 / 3600.0), 2)},
        {"ridge, beyond mu Lh", 1, 1, 1200, 2400, 1.5 * 2400, 0, 1.0},
        {"ridge, far upwind", 1, 1, 1200, 2400, -1.5 * 2400 - 10, 0, 1.0},
        // An escarpment has mu 1.5 upwind and 4 downwind.
        {"escarpment, upwind", 0, 1, 1200, 2400, -1200, 0, std::pow(1 + 0.425 * (1 - 1200.0 / 3600.0), 2)},
        {"escarpment, downwind", 0, 1, 1200, 2400, 1200, 0, std::pow(1 + 0.425 * (1 - 1200.0 / 9600.0), 2)},
        // K3 = exp(-gamma z / Lh) with gamma 4 for a hill.
        {"hill, above ground", 2, 2, 1200, 2400, 0, 240, std::pow(1 + 0.575 * std::exp(-4.0 * 240 / 2400), 2)},
        {"too low for exposure B", 1, 0, 600, 1200, 0, 0, 1.0},
        {"the same hill in exposure C", 1, 1, 600, 1200, 0, 0, 1.725 * 1.725},
        {"too gentle", 1, 1, 1200, 7200, 0, 0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CASCE_7_10_WindDesign wind;
        wind.topographicEffects = true;
        wind.hillShape = c.shape;
        wind.exposureCategory = c.exposure;
        wind.H = c.H;
        wind.Lh = c.Lh;
        wind.x = c.x;
        const auto f = wind.topographicFactors(c.z);
        EXPECT_NEAR(f.Kzt, c.kzt, 1e-9);
        EXPECT_NEAR(wind.Kzt(c.z), c.kzt, 1e-9);
        EXPECT_LE(f.K2, 1.0) << "a site is never more exposed than the crest";
    }
    CASCE_7_10_WindDesign off;
    off.H = 1200;
    off.Lh = 2400;
    const auto f = off.topographicFactors(0);
    EXPECT_EQ(f.K1 + f.K2 + f.K3, 0.0);
    EXPECT_EQ(f.Kzt, 1.0);
}

TEST(WindDesign, LargeVolumeReduction)
{
    CASCE_7_10_WindDesign wind;
    wind.enclosure = 0;
    wind.largeVolumeReduction = true;
    wind.Aog = 0.0;
    EXPECT_EQ(wind.Ri(), 1.0);
    wind.Aog = 144.0;           // 1 ft^2
    wind.Vi = 22800.0 * 1728.0; // 22 800 ft^3: Vi / (22 800 Aog) = 1
    EXPECT_NEAR(wind.Ri(), 0.5 * (1 + 1 / std::sqrt(2.0)), 1e-12);
    wind.Vi = 1e18;
    EXPECT_NEAR(wind.Ri(), 0.5, 1e-3);
    wind.enclosure = 1;
    EXPECT_EQ(wind.Ri(), 1.0);
}

TEST(ModelLimits, MaximumModeShapesCountsFreeDirections)
{
    theModel.clear();
    const CStructure kept = theStructure;
    theStructure.setType(esSpaceFrame);
    for (double x : {0.0, 120.0, 240.0, 360.0})
        ASSERT_TRUE(theModel.add(new CNode(x, 0, 0)));
    EXPECT_EQ(theModel.maximumModeShapes(), 24);
    theModel.node(1, EScope::All)->fixSupport(63);
    theModel.node(2, EScope::All)->fixSupport(1 | 2 | 4);
    EXPECT_EQ(theModel.maximumModeShapes(), 15);
    theStructure.setType(esPlaneFrame);
    EXPECT_EQ(theModel.maximumModeShapes(), 0 + 1 + 3 + 3) << "X, Y and rotation about Z";
    theStructure = kept;
    theModel.clear();
}

TEST(LoadCaseFiles, SpectrumNamesFollowTheReader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Spectrum.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ASCE 7 Site Class B\n2 2\n0.0 0.4\n1.0 1.0\n"
               "Short one\n3 2\n0.0 0.2\nUBC Zone 4\n1 2\n0.5 0.9\n");
    file.close();
    EXPECT_EQ(CDesignSpectra::spectrumNames(path), (QStringList{"ASCE 7 Site Class B", "Short one", "UBC Zone 4"}));
    CDesignSpectra s;
    EXPECT_EQ(s.read_from_file(path, 0), feNone);
    EXPECT_EQ(s.name(), "ASCE 7 Site Class B");
    EXPECT_EQ(s.points(), 2);
    EXPECT_EQ(s.read_from_file(path, 1), feFormat) << "fewer points than its count";
    EXPECT_TRUE(CDesignSpectra::spectrumNames(dir.filePath("missing.txt")).isEmpty());
}

// A forcing-function or spectrum "file" that is a pipe is refused without being read: reading it
// would wait for a writer that never comes.
TEST(LoadCaseFiles, APipeIsNeverRead)
{
    QTemporaryDir dir;
    const QByteArray fifo = dir.filePath("forcing.txt").toLocal8Bit();
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] {
        CForcingFunction f;
        QString error;
        const bool forcing = ReadForcingFunction(QString::fromLocal8Bit(fifo), f, &error);
        CDesignSpectra s;
        return std::make_pair(forcing, s.read_from_file(QString::fromLocal8Bit(fifo), 0));
    });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the pipe was opened for reading";
        // Give the reader its end of file so that the test can finish.
        const int fd = ::open(fifo.constData(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
        const int fd2 = ::open(fifo.constData(), O_WRONLY);
        if (fd2 >= 0)
            ::close(fd2);
    }
    const auto [forcing, spectrum] = reading.get();
    EXPECT_FALSE(forcing);
    EXPECT_EQ(spectrum, feOpen);
}

} // namespace

// The automatic combinations of a chosen code: one per choice of alternative that has cases.
namespace {

TEST(BuildingCodeCombinations, AlternativesAndReplacement)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("codes.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BVLOADCOMB 1\nCODE\tTest Code\n"
               "COMB\t1.4D\tstrength\t1.4 Dead Load\n"
               "COMB\t1.2D+1.6(L/S)\tstrength\t1.2 Dead Load; 1.6 (Live Load | Snow Load)\n"
               "COMB\tD+W\tservice\t1.0 Dead Load; 1.0 (Wind +X | Wind -X)\n"
               "CODE\tOther\nCOMB\tL\tother\t1.0 Live Load\n");
    file.close();
    ASSERT_TRUE(LoadCombo::Manager::readFile(path));
    theProject.newProject();
    auto addCase = [](const char* name, ETLoadSource source) {
        auto* lc = new CServiceCase(QString::fromLatin1(name));
        lc->setLoadSource(source);
        EXPECT_TRUE(theProject.add(lc));
        return lc;
    };
    CServiceCase* dead = addCase("D", lsDead);
    addCase("L", lsLive);
    ASSERT_TRUE(theProject.addLoadCaseGroupName(QStringLiteral("Test Code")));

    auto automatic = [] {
        QStringList names;
        for (int i = 1; i <= theProject.loadCases(lcFactoredSource); ++i) {
            const auto* lc = static_cast<const CFactoredSourceCase*>(theProject.loadCase(lcFactoredSource, i));
            EXPECT_TRUE(lc->isAutogenerated());
            EXPECT_EQ(lc->groupName(), "Test Code");
            names << lc->name();
        }
        return names;
    };
    // No snow and no wind case: one choice of the alternative, and D+W has only D.
    EXPECT_EQ(LoadCaseUtilities::UpdateLoadCombinations(true, true), 3);
    EXPECT_EQ(automatic(), (QStringList{"1.4D", "1.2D+1.6(L/S) (Live Load)", "D+W"}));
    const auto* first = static_cast<const CFactoredSourceCase*>(theProject.loadCase(QStringLiteral("1.4D")));
    EXPECT_DOUBLE_EQ(first->factor(dead), 1.4);
    EXPECT_EQ(first->combinationType(), cmbStrength);

    addCase("S", 3);
    addCase("Wx", 10);
    addCase("W-x", 11);
    // A second run replaces the first: each alternative with cases once.
    EXPECT_EQ(LoadCaseUtilities::UpdateLoadCombinations(true, true), 5);
    EXPECT_EQ(automatic(),
              (QStringList{"1.4D", "1.2D+1.6(L/S) (Live Load)", "1.2D+1.6(L/S) (Snow Load)", "D+W (Wind +X)",
                           "D+W (Wind -X)"}));
    // Without codes chosen the automatic combinations go.
    theProject.emptyLoadCaseGroups();
    EXPECT_EQ(LoadCaseUtilities::UpdateLoadCombinations(true, true), 0);
    EXPECT_TRUE(automatic().isEmpty());
    LoadCombo::Manager::clear();
    theProject.newProject();
}

} // namespace
