// Reading the values of the data files: every text reads as QString::toDouble reads it, and only
// finite numbers (or an empty text, NaN) are taken.
#include "QMTData/DBTextTable.h"

#include <QString>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

TEST(DBTextTable, NumbersReadAsQtReadsThem)
{
    const char* const texts[] = {"0",      "12.5",     "-0.375", "1.2e-3",
                                 "1E+5",   "6.0e1",    "+4",     ".5",
                                 "-.25",   "7.",       "-0",     "0.1",
                                 "1e308",  "4.9e-324", " 3.5",   "3.5 ",
                                 "1e999",  "-1e999",   "inf",    "nan",
                                 "-",      "e5",       "1e",     "1e-5-3",
                                 "--5",    "+-5",      "1,5",    "W12X26",
                                 "12.25x", "1.0.0",    "0x1A",   "3.14159265358979323846264338327950288419716939"};
    for (const char* text : texts) {
        const QString s = QString::fromLatin1(text);
        bool ok = false;
        const double expected = s.toDouble(&ok);
        double value = -99.0;
        const bool taken = CDBTextTable::number(s, value);
        EXPECT_EQ(taken, ok && std::isfinite(expected)) << text;
        if (taken) {
            EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text; // bit for bit, -0 too
        }
    }
    double value = 0.0;
    EXPECT_TRUE(CDBTextTable::number(QString(), value));
    EXPECT_TRUE(std::isnan(value));
}
