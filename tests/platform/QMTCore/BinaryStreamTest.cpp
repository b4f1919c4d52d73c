/*
 * Checks the binary writer obfstream and the reader ibfstream against fixed bytes and against each
 * other. bytesOf runs a writing function on a memory stream and returns what it produced, while
 * writeRecord and readRecord form a pair that must keep the same fields in the same order. With
 * these the stream tests cover cut input, corrupt counts, the lasting fail state and seeking. The
 * StreamFile tests start from a target with known contents, which may change on a good close() but
 * not after a failed, cancelled or abandoned write.
 */
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include "TestNames.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <sys/resource.h>

namespace {

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

QByteArray bytesOf(const std::function<void(obfstream&)>& write)
{
    obfstream os;
    write(os);
    EXPECT_TRUE(os.good());
    return os.data();
}

// ---------------------------------------------------------------------------------------------
// Encoding: every kind of value, byte for byte.

struct EncodingCase
{
    const char* name;
    std::function<void(obfstream&)> write;
    const char* bytes;
    std::function<bool(ibfstream&)> readsBack;
};

// Builds a case whose two closures each hold their own copy of v, since they run long after this
// call has returned. The type of v picks the stream operators and so the width: short(12) gives
// two bytes, 0c00, while a plain 1920 gives four, 80070000.
template <class T>
EncodingCase value(const char* name, T v, const char* bytes)
{
    return {name, [v](obfstream& os) { os << v; }, bytes,
            [v](ibfstream& is) {
                T r{};
                is >> r;
                return r == v;
            }};
}

class StreamEncoding : public ::testing::TestWithParam<EncodingCase>
{};

TEST_P(StreamEncoding, WritesLittleEndianAndReadsBack)
{
    const EncodingCase& c = GetParam();
    const QByteArray written = bytesOf(c.write);
    EXPECT_EQ(written.toHex(), hex(c.bytes).toHex()) << c.name;
    ibfstream is(written);
    EXPECT_TRUE(c.readsBack(is)) << c.name;
    EXPECT_TRUE(is.good()) << c.name;
    EXPECT_TRUE(is.atEnd()) << c.name;
}

// Strings and byte blocks carry a four-byte count of bytes, not characters: A and the two-byte
// letter after it make 3. The std::string case passes its length so that the zero byte inside
// counts too, and const char* has its own closures because it is read back as a std::string. gtest
// wants only letters, digits and underscores in names, hence caseName.
INSTANTIATE_TEST_SUITE_P(Values, StreamEncoding,
                         ::testing::Values(value("int8", std::int8_t(-1), "ff"),
                                           value("uint8", std::uint8_t(200), "c8"), value("short", short(12), "0c00"),
                                           value("short negative", short(-2), "feff"),
                                           value("unsigned short", std::uint16_t(0xABCD), "cdab"),
                                           value("int", 1920, "80070000"), value("int negative", -2, "feffffff"),
                                           value("int smallest", std::numeric_limits<int>::min(), "00000080"),
                                           value("uint32", std::uint32_t(0xDEADBEEF), "efbeadde"),
                                           value("int64", std::int64_t(0x0102030405060708), "0807060504030201"),
                                           value("int64 negative", std::int64_t(-3), "fdffffffffffffff"),
                                           value("bool true", true, "01"), value("bool false", false, "00"),
                                           value("float", 1.0f, "0000803f"), value("double", 1.0, "000000000000f03f"),
                                           value("double negative", -2.5, "00000000000004c0"),
                                           value("QString", QString::fromUtf8("A\xC3\x84"),
                                                 "03000000"
                                                 "41c384"),
                                           value("QString empty", QString(), "00000000"),
                                           value("std::string", std::string("ab\0c", 4),
                                                 "04000000"
                                                 "61620063"),
                                           value("QByteArray", QByteArray("\x01\x02", 2),
                                                 "02000000"
                                                 "0102"),
                                           EncodingCase{"const char*", [](obfstream& os) { os << "hi"; },
                                                        "02000000"
                                                        "6869",
                                                        [](ibfstream& is) {
                                                            std::string s;
                                                            is >> s;
                                                            return s == "hi";
                                                        }}),
                         [](const auto& info) { return caseName(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A record of shorts, ints and doubles, like the window layout and camera records.

void writeRecord(obfstream& os)
{
    // The C++ type of each value fixes its width. Two shorts and six ints take 28 bytes, the title
    // 4 for its count and 14 for its UTF-8 text, the doubles 16 and the bool 1, which makes 63 in
    // all.
    os << short(12) << 1920 << 1080 << short(1) << -8 << 1928 << 0 << 1040;
    os << QString::fromUtf8("Frame \xE2\x80\x94 view") << 0.5 << -1e300 << true;
}

struct Record
{
    // The starting values differ from what writeRecord stores, so a field that the reader leaves
    // alone can be told from one it has read.
    short header = -1, maximised = -1;
    int width = -1, height = -1, left = -1, right = -1, top = -1, bottom = -1;
    QString title = QStringLiteral("unset");
    double zoom = -1, far = -1;
    bool flag = false;
};

Record readRecord(ibfstream& is)
{
    // Follows the order of writeRecord, not that of the members: maximised comes fourth in the
    // stream. Reading it in the place of width would take two bytes where four were written and
    // shift everything after it.
    Record r;
    is >> r.header >> r.width >> r.height >> r.maximised >> r.left >> r.right >> r.top >> r.bottom;
    is >> r.title >> r.zoom >> r.far >> r.flag;
    return r;
}

TEST(BinaryStream, RecordRoundTripsThroughAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.bvp"));
    obfstream os(path);
    ASSERT_TRUE(os.is_open());
    writeRecord(os);
    EXPECT_TRUE(os.close());

    ibfstream is(path);
    ASSERT_TRUE(is.good());
    const Record r = readRecord(is);
    EXPECT_TRUE(is.good());
    EXPECT_TRUE(is.atEnd());
    EXPECT_EQ(r.header, 12);
    EXPECT_EQ(r.width, 1920);
    EXPECT_EQ(r.left, -8);
    EXPECT_EQ(r.bottom, 1040);
    EXPECT_EQ(r.title, QString::fromUtf8("Frame \xE2\x80\x94 view"));
    EXPECT_EQ(r.zoom, 0.5);
    EXPECT_EQ(r.far, -1e300);
    EXPECT_TRUE(r.flag);
}

// Every cut of a sound record fails cleanly: no crash, the fail state set, and the values that
// could not be read are zero or empty.
TEST(BinaryStream, ShortStreamFailsAtEveryCut)
{
    const QByteArray full = bytesOf(writeRecord);
    for (int cut = 0; cut < full.size(); ++cut) {
        ibfstream is(full.left(cut));
        const Record r = readRecord(is);
        EXPECT_TRUE(is.fail()) << cut;
        EXPECT_FALSE(r.flag) << cut;
        // Of the 63 bytes, only cut 62 leaves far whole, with just the bool missing. At every
        // shorter cut the failed read must have set far to 0 from its starting -1.
        if (cut < full.size() - 1) { // the double before the final bool is cut as well
            EXPECT_EQ(r.far, 0.0) << cut;
        }
        EXPECT_EQ(is.tellg(), -1);
        EXPECT_EQ(is.remaining(), 0);
    }
}

TEST(BinaryStream, CorruptLengthsFailWithoutAllocating)
{
    // A byte count beyond the bytes left is refused before anything is allocated for it.
    for (const char* bytes : {"ffffffff"
                              "414243",
                              "04000000"
                              "414243",
                              "0300", ""}) {
        // Each reader gets its own copy of the bytes, as one failure would make the next reads
        // fail as well. The second input claims 4 bytes and holds 3; the third ends inside the
        // count itself.
        ibfstream q(hex(bytes)), s(hex(bytes)), k(hex(bytes));
        QString qs = QStringLiteral("old");
        std::string str = "old";
        QByteArray blk = "old";
        q >> qs;
        s >> str;
        k >> blk;
        EXPECT_TRUE(q.fail() && s.fail() && k.fail()) << bytes;
        EXPECT_TRUE(qs.isEmpty() && str.empty() && blk.isEmpty()) << bytes;
    }
    // A count that exactly fits is sound.
    ibfstream fits(hex("03000000"
                       "414243"));
    std::string s;
    fits >> s;
    EXPECT_TRUE(fits.good());
    EXPECT_EQ(s, "ABC");
}

TEST(BinaryStream, BoolOtherThanZeroOrOneIsCorrupt)
{
    ibfstream is(hex("02"
                     "01"));
    // Both start true, so false must come from the reads. The byte 02 fails the stream, and after
    // that c gets false although its own byte is a valid 01.
    bool b = true, c = true;
    is >> b >> c;
    EXPECT_TRUE(is.fail());
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
}

TEST(BinaryStream, FailStateSticks)
{
    ibfstream is(hex("0100"
                     "0200"
                     "0300"));
    int wide = 0;
    short a = 0, b = 0;
    is >> a;
    is.seekg(10); // beyond the end
    EXPECT_TRUE(is.fail());
    is >> b;
    EXPECT_EQ(b, 0);
    is.seekg(0);
    is >> wide;
    EXPECT_TRUE(is.fail());
    EXPECT_EQ(wide, 0);
    EXPECT_FALSE(bool(is));

    obfstream os;
    os << short(1);
    // Two bytes are written, so 5 lies past the end: the writer refuses the seek instead of
    // filling the gap, then drops the 7 and keeps 0100.
    os.seekp(5);
    EXPECT_TRUE(os.fail());
    os << 7;
    EXPECT_EQ(os.data().toHex(), QByteArray("0100"));
    EXPECT_FALSE(os.close());

    ibfstream none;
    EXPECT_TRUE(none.fail());
    ibfstream missing(QStringLiteral("/nonexistent/folder/file.bvp"));
    EXPECT_TRUE(missing.fail());
    EXPECT_FALSE(missing.is_open());
}

TEST(BinaryStream, PositionsAndSeeking)
{
    // A writer leaves room for a byte count, writes a record in the middle of the stream, then
    // fills the count in and goes on at the end.
    obfstream os;
    os << short(1);
    const std::int64_t countAt = os.tellp();
    os << 0;
    const std::int64_t start = os.tellp();
    os << short(12) << 3.0;
    const std::int64_t end = os.tellp();
    // The count sits at 2, the record at 6 and its end at 16, so 10 is written as 0a000000. The
    // cast to int matters: a 64-bit difference would take eight bytes and overwrite the first four
    // of the record.
    os.seekp(countAt) << int(end - start);
    os.seekp(end) << short(2);
    ASSERT_TRUE(os.good());
    EXPECT_EQ(os.data().toHex(),
              hex("0100"
                  "0a000000"
                  "0c00"
                  "0000000000000840"
                  "0200")
                  .toHex());

    ibfstream is(os.data());
    short version = 0, tail = 0;
    int count = 0;
    is >> version >> count;
    EXPECT_EQ(is.remaining(), 12);
    is.skip(count) >> tail;
    EXPECT_EQ(tail, 2);
    EXPECT_TRUE(is.atEnd());
    is.seekg(6);
    short marker = 0;
    is >> marker;
    EXPECT_EQ(marker, 12);
    // The read position is 8, with 10 bytes left: one item of 8 fits, two would need 16. For the
    // largest count the product with 2 overflows 64 bits, and the answer must still be no.
    EXPECT_TRUE(is.canHold(1, 8));
    EXPECT_FALSE(is.canHold(2, 8));
    EXPECT_FALSE(is.canHold(-1, 1));
    EXPECT_FALSE(is.canHold(std::numeric_limits<std::int64_t>::max(), 2));
    is.skip(11);
    EXPECT_TRUE(is.fail());
}

// ---------------------------------------------------------------------------------------------
// Files: the target is replaced only by a stream that was closed good.

class StreamFile : public ::testing::Test
{
protected:
    // Gives each test its own folder with an existing target. f closes at the end of this scope,
    // which flushes the 8 bytes before a test looks at them.
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("model.bvp"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }
    QByteArray contents() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(StreamFile, ClosedGoodStreamReplacesTheTarget)
{
    obfstream os(path);
    os << 42;
    EXPECT_EQ(contents(), "previous"); // nothing reaches the target before close()
    EXPECT_TRUE(os.close());
    EXPECT_EQ(contents().toHex(), QByteArray("2a000000"));
    EXPECT_FALSE(os.is_open());
    os << 1; // writing after close fails, and changes nothing
    EXPECT_TRUE(os.fail());
    EXPECT_EQ(contents().size(), 4);
}

TEST_F(StreamFile, FailedOrAbandonedStreamLeavesTheTarget)
{
    {
        obfstream os(path);
        os << 1 << 2;
    } // destroyed without close()
    EXPECT_EQ(contents(), "previous");

    obfstream failed(path);
    failed << 1;
    failed.setFailed();
    EXPECT_FALSE(failed.close());
    EXPECT_EQ(contents(), "previous");

    obfstream cancelled(path);
    cancelled << 1;
    cancelled.cancel();
    EXPECT_EQ(contents(), "previous");
    // failed and cancelled are still alive here, so close() and cancel() themselves must have
    // removed any working file this listing would show; leaving that to the destructors would be
    // too late.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("model.bvp")});

    obfstream nowhere(dir.filePath(QStringLiteral("no/such/folder/x.bvp")));
    EXPECT_TRUE(nowhere.fail());
    EXPECT_FALSE(nowhere.close());
}

// A file stream keeps a buffer of its own: writes that span several buffers, a count filled in
// after its bytes went to the file, and a block larger than the buffer give the same bytes as a
// memory stream.
TEST_F(StreamFile, LargeStreamsWithLateCountsMatchMemory)
{
    const QByteArray block(int(obfstream::kFileChunk) + 123, 'x');
    // The count sits at 4 and the data starts at 12. The loop adds 300000 times 12 bytes, or
    // 3600000, and the block follows up to end. The count is then end - 12, as it leaves out the 4
    // bytes before it and its own 8.
    auto writeAll = [&](obfstream& os) {
        os << 1;
        const std::int64_t countAt = os.tellp();
        os << std::int64_t(0);
        for (int i = 0; i < 300000; ++i)
            os << i << double(i) * 0.5;
        os.write(block.constData(), block.size());
        const std::int64_t end = os.tellp();
        os.seekp(countAt) << std::int64_t(end - countAt - 8);
        os.seekp(end) << QStringLiteral("end");
        os.seekp(4) << std::int64_t(end); // once more, now far behind the buffer
        // The string took 4 bytes of count and 3 of text, so end + 7 is the true end. The short
        // must be appended there, not behind the count just filled in.
        os.seekp(end + 7) << short(9);
    };
    obfstream memory;
    writeAll(memory);
    ASSERT_TRUE(memory.good());
    obfstream file(path);
    writeAll(file);
    EXPECT_EQ(file.size(), memory.size());
    EXPECT_EQ(file.tellp(), memory.tellp());
    ASSERT_TRUE(file.close());
    const QByteArray written = contents();
    EXPECT_EQ(written.size(), memory.data().size());
    EXPECT_TRUE(written == memory.data());
}

TEST_F(StreamFile, ADiskThatTakesOnlyPartOfTheBytesLeavesTheTarget)
{
    // A file may not grow past 64 bytes, as on a full disk: the write stops part way.
    std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ would by default kill the process at the oversized write; ignored, it lets the write
    // fail with an error. Only the soft limit is lowered, so the old one can be set again.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tiny = old;
    tiny.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    bool closed = true;
    {
        // The limit holds for the whole process, so nothing may return early before it is
        // restored. With its count the block takes 1004 bytes, far more than the 64 allowed.
        obfstream os(path);
        const QByteArray block(1000, 'x');
        os << block;
        closed = os.close();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(closed);
    EXPECT_EQ(contents(), "previous");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("model.bvp")});
}

} // namespace
