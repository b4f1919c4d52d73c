/*
 * Two complete STAAD inputs and the location of the grammar are supplied here to the tests that
 * parse them. A test loads the grammar from grammarPath() and then takes its text either from
 * samples(), which returns both inputs, or from kFrame directly. The two inputs complement each
 * other: kFrame is upper case and abbreviated, with semicolons and a continued line, while
 * kEverything is lower case and spreads over many more commands. Both are expected to parse
 * without an error, so they serve as known good text from which the tests make damaged copies.
 */
#pragma once
// Small STAAD inputs shared by the grammar tests and the fuzzing test, and the kit loaded with the
// STAAD grammar the build puts beside the test program.
#include "Pgmr120/ParseCheck.h"
#include "Pgmr120/ParserInterface.h"
#include "TreeOutline.h"

#include <QCoreApplication>
#include <QDir>

#include <string>
#include <vector>

namespace staadtest {

// The path follows the running program and not the current directory, so the tests find the
// grammar wherever they are started from. Qt needs a QCoreApplication object for this, so call it
// from inside a running test and not from a static initializer. For a program in /build/tests the
// result is /build/tests/STAAD.GMR.
inline QString grammarPath()
{
    // filePath() only joins the directory and the name and does not look at the disk. A grammar
    // that was not placed there shows up later, when LoadGrammar or the opening of the file fails,
    // and the callers assert on both.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("STAAD.GMR"));
}

// A two-storey, two-bay frame as an engineer would type it: abbreviations, REPEAT, "-" and ";".
inline const char* const kFrame = "STAAD SPACE TWO STOREY FRAME\n"
                                  "* A two-storey, two-bay frame written by hand\n"
                                  "UNIT FEET KIP\n"
                                  "JOINT COORD\n"
                                  "1 0 0 0; 2 20 0 0; 3 40 0 0\n"
                                  "REPEAT 2 0 12 0\n"
                                  "MEMB INCI\n"
                                  "1 1 4; 2 2 5; 3 3 6\n"
                                  "4 4 5; 5 5 6\n"
                                  "REPEAT 1 5 3\n"
                                  "UNIT INCHES\n"
                                  "MEMB PROP AMERICAN\n"
                                  "1 TO 3 6 TO 8 TABLE ST W12X26\n"
                                  "4 5 9 10 PRIS AX 20 IZ 500 -\n"
                                  "   IY 100 IX 10\n"
                                  "SUPPORTS\n"
                                  "1 TO 3 FIXED\n"
                                  "CONSTANTS\n"
                                  "E 29000 ALL\n"
                                  "POISSON 0.3 ALL\n"
                                  "MEMB REL\n"
                                  "4 START MZ\n"
                                  "UNIT FEET\n"
                                  "LOAD 1 LOADTYPE Dead TITLE DEAD LOAD\n"
                                  "SELFWEIGHT Y -1\n"
                                  "MEMBER LOAD\n"
                                  "4 5 9 10 UNI GY -1.5\n"
                                  "LOAD 2 LIVE\n"
                                  "JOINT LOAD\n"
                                  "4 TO 10 BY 3 FX 5\n"
                                  "LOAD COMB 3 1.2D + 1.6L\n"
                                  "1 1.2 2 1.6\n"
                                  "PERFORM ANALYSIS\n"
                                  "FINISH\n";

// Every command family the grammar reads, in one file.
inline const char* const kEverything = "staad plane everything\n"
                                       "start job information\n"
                                       "engineer date 01-Jan-26\n"
                                       "end job information\n"
                                       "input width 79\n"
                                       "unit meter kns\n"
                                       "joint coordinates\n"
                                       "1 0 0 0 5 8 0 0\n"
                                       "repeat all 2 0 3 0\n"
                                       "member incidences\n"
                                       "1 1 2 4\n"
                                       "repeat 2 4 5\n"
                                       "element incidences shell\n"
                                       "20 1 2 7 6 to 23\n"
                                       "21 2 3 8\n"
                                       "unit mms\n"
                                       "element property\n"
                                       "20 to 23 th 150\n"
                                       "unit meter\n"
                                       "member property european\n"
                                       "1 to 4 table st ipe300\n"
                                       "5 to 12 prismatic yd 0.4 zd 0.3\n"
                                       "define material start\n"
                                       "isotropic concrete\n"
                                       "e 2.17e+007\n"
                                       "poisson 0.17\n"
                                       "density 23.5616\n"
                                       "alpha 1e-005\n"
                                       "damp 0.05\n"
                                       "type concrete\n"
                                       "end define material\n"
                                       "constants\n"
                                       "material concrete memb 5 to 12\n"
                                       "material steel all\n"
                                       "beta 90 memb 3\n"
                                       "e steel memb 1 to 4\n"
                                       "density 76.8 all\n"
                                       "supports\n"
                                       "1 2 fixed but fx mz kfy 1000 kmz 50\n"
                                       "3 pinned\n"
                                       "4 enforced but fy\n"
                                       "member release\n"
                                       "5 end my mz\n"
                                       "member truss\n"
                                       "11 12\n"
                                       "delete member 12\n"
                                       "load 1 loadtype dead title dead load\n"
                                       "selfweight y -1.1\n"
                                       "joint load\n"
                                       "6 7 fy -10 mz 2\n"
                                       "member load\n"
                                       "1 to 4 uni gy -5 0 4\n"
                                       "5 con py -20 1.5\n"
                                       "6 trap gy -2 -4 0.5 3\n"
                                       "7 umom z 3\n"
                                       "8 cmom gz 4 2\n"
                                       "element load\n"
                                       "20 to 23 pr gy -2.5\n"
                                       "21 trap gy x -1 -3\n"
                                       "floor load\n"
                                       "yrange 2.9 3.1 fload -3 gy\n"
                                       "load 2 loadtype live reducible title live\n"
                                       "unit kns\n"
                                       "joint load\n"
                                       "8 fx 4\n"
                                       "load combination 10 ultimate\n"
                                       "1 1.35 2 1.5\n"
                                       "load list all\n"
                                       "perform analysis print statics check\n"
                                       "parameter\n"
                                       "code eurocode\n"
                                       "fyld 235000 all\n"
                                       "check code all\n"
                                       "finish\n"
                                       "anything at all after the end\n";

// Each call builds new byte arrays, so a caller may change its copies without touching the
// constants. Order and number matter to the seeded fuzz test, which picks entry i modulo the size:
// with two entries, even rounds start from kFrame and odd rounds, which also get CR LF line ends,
// from kEverything. Adding or reordering entries therefore changes which mutated texts that test
// produces for its fixed seed.
inline std::vector<QByteArray> samples()
{
    return {kFrame, kEverything};
}

} // namespace staadtest
