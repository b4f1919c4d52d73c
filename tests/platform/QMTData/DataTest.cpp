/*
 * Checks the base data object through a small sample class: identity, selection, ownership, names,
 * copying and the binary round trip. Copy flags are static, so the same copy call takes everything
 * or only marked groups depending on what was set before, and the fixture clears them around each
 * test. Links are written as identifiers and looked up on reading in the open CDataLinks scope, so
 * a linked object must be read before the object that points to it.
 */
#include "QMTData/Data.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A small data class written the way the contract in Data.h asks: a value group (flag 10), an
// operation flag (11 adds the source's value) and a link to another object.
class CSample : public CData
{
public:
    enum : int { flagValue = 10, flagAddValue = 11 };
    double value = 0;
    CData* link = nullptr;

    // Goes through the copy constructor, so a clone keeps the identifier of its source, while
    // copy() leaves the target's identifier alone.
    CData* clone() const override { return new CSample(*this); }
    // The base part is copied before the cast, so a source of another class still hands over its
    // common fields. copies() holds in a normal copy or when the flag is marked, while
    // isCopyFlagSet() needs the mark itself. With only flag 11 set, a target of 3 and a source of
    // 3 give 6. The link is not copied.
    void copy(const CData& src) override
    {
        CData::copy(src);
        auto* s = dynamic_cast<const CSample*>(&src);
        if (!s)
            return;
        if (copies(flagValue))
            value = s->value;
        if (isCopyFlagSet(flagAddValue))
            value += s->value;
    }
    // Links are compared by identifier, not address, because an object read back points to another
    // instance of the same target. No link counts as 0.
    bool isEqual(const CData& other) const override
    {
        auto* o = dynamic_cast<const CSample*>(&other);
        return o && CData::isEqual(other) && value == o->value
            && (link ? link->id() : 0) == (o->link ? o->link->id() : 0);
    }
    void write(obfstream& out) const override
    {
        CData::write(out);
        writeVersion(out, 1);
        out << value << (link ? link->id() : std::uint32_t(0));
    }
    // Must take the fields in the order write() puts them. An identifier of 0 means no link, while
    // any other one that is not found marks the stream as failed, so a lost link is not read as
    // null.
    bool read(ibfstream& in) override
    {
        if (!CData::read(in) || !readVersion(in, 1))
            return false;
        std::uint32_t linkId = 0;
        in >> value >> linkId;
        link = CDataLinks::find(linkId);
        if (linkId && !link)
            in.setFailed();
        return in.good();
    }
};

struct DataFixture : ::testing::Test
{
    void SetUp() override { CData::resetCopyFlags(); }
    void TearDown() override
    {
        CData::resetCopyFlags();
        resetPrefixes();
    }
};

TEST_F(DataFixture, NewObjectsGetDistinctIdsAndCopiesKeepTheirs)
{
    CSample a, b;
    EXPECT_NE(a.id(), b.id());
    EXPECT_NE(a.id(), 0u);
    std::unique_ptr<CData> c(a.clone());
    EXPECT_EQ(c->id(), a.id());
    c->newId();
    EXPECT_NE(c->id(), a.id());
    EXPECT_NE(c->id(), b.id());
}

TEST_F(DataFixture, SelectionAndOwnership)
{
    CSample a;
    EXPECT_FALSE(a.isSelected());
    a.select();
    EXPECT_TRUE(a.isSelected());
    a.toggleSelect();
    EXPECT_FALSE(a.isSelected());
    // An object without an owner is not owned by 0 either; 0 stands for none and matches nothing.
    EXPECT_FALSE(a.isOwnedBy(0));
    a.owner(42);
    EXPECT_TRUE(a.isOwnedBy(42));
    EXPECT_FALSE(a.isOwnedBy(0));
}

TEST_F(DataFixture, NamePrefixDropsTrailingDigits)
{
    CSample a;
    a.name(QString("Beam12"));
    EXPECT_EQ(a.namePrefix(), "Beam");
    a.name(QString("12"));
    // A name made of digits alone leaves an empty prefix, while digits inside a name, as in "A1B",
    // stay.
    EXPECT_EQ(a.namePrefix(), "");
    a.name("A1B");
    EXPECT_EQ(a.namePrefix(), "A1B");
    // The cast picks the const char* overload; a null pointer must give an empty name.
    a.name(static_cast<const char*>(nullptr));
    EXPECT_TRUE(a.name().isEmpty());
    EXPECT_EQ(a.list(1), "");
}

TEST_F(DataFixture, SmartPrefixTakesTheNamesPrefix)
{
    EXPECT_EQ(smPrefix[pkNode], "N");
    smartPrefix(pkMember, "Girder07");
    EXPECT_EQ(smPrefix[pkMember], "Girder");
    smartPrefix(pkMember, "123"); // nothing left: the old prefix stays
    EXPECT_EQ(smPrefix[pkMember], "Girder");
    // A prefix is cut at 50 characters, so 80 become 50.
    smartPrefix(pkSpring, QString(80, 'x'));
    EXPECT_EQ(smPrefix[pkSpring].size(), 50);
    // Nothing is expected of these two kinds except that the calls return without harm.
    smartPrefix(-1, "X");
    smartPrefix(pkCount, "X");
}

TEST_F(DataFixture, NormalCopyTakesEverythingButIdentity)
{
    CSample a, b;
    a.name(QString("A"));
    a.value = 3;
    a.disable();
    a.owner(7);
    b.copy(a);
    EXPECT_EQ(b.name(), "A");
    EXPECT_EQ(b.value, 3);
    EXPECT_TRUE(b.disabled());
    EXPECT_NE(b.id(), a.id());
    EXPECT_EQ(b.owner(), 0u);
}

TEST_F(DataFixture, FlaggedCopyTakesOnlyTheMarkedGroups)
{
    CSample a, b;
    a.name(QString("A"));
    a.value = 3;
    b.name(QString("B"));
    b.value = 5;

    CData::setCopyFlag(CSample::flagValue, true);
    EXPECT_EQ(CData::countSetFlags(), 1);
    EXPECT_FALSE(CData::isCopyNormal());
    b.copy(a);
    // The name stays "B" because the flag for the value group is the only one marked.
    EXPECT_EQ(b.name(), "B");
    EXPECT_EQ(b.value, 3);

    CData::resetCopyFlags();
    CData::setCopyFlag(CSample::flagAddValue);
    CData::setCopyFlag(CSample::flagAddValue); // marking twice counts once
    EXPECT_EQ(CData::countSetFlags(), 1);
    b.copy(a);
    EXPECT_EQ(b.value, 6);
    // Unmarking the last flag brings back the normal copy.
    CData::setCopyFlag(CSample::flagAddValue, false);
    EXPECT_TRUE(CData::isCopyNormal());
    // A normal copy does not apply an operation flag.
    b.copy(a);
    // The plain copy replaces 6 by 3; adding the source on top would give 6 again.
    EXPECT_EQ(b.value, 3);
}

TEST_F(DataFixture, WrittenObjectsReadBackEqualWithLinks)
{
    CSample a, b;
    a.name(QString("Alpha \u00e9"));
    a.select();
    a.value = 1.25;
    b.name(QString("B"));
    b.owner(a.id());
    b.link = &a;
    obfstream out;
    a.write(out);
    b.write(out);

    ibfstream in(out.data());
    CDataLinks scope;
    CSample ra, rb;
    ASSERT_TRUE(ra.read(in));
    ASSERT_TRUE(rb.read(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(ra.isEqual(a));
    EXPECT_TRUE(rb.isEqual(b));
    // Object a and its copy ra share an identifier, but the link must lead to the one read in this
    // scope.
    EXPECT_EQ(rb.link, &ra);
    // The counter never hands out an identifier read from the stream again.
    CSample fresh;
    EXPECT_GT(fresh.id(), b.id());
}

TEST_F(DataFixture, TruncatedOrDamagedStreamsFail)
{
    CSample a, b;
    a.name(QString("A"));
    b.link = &a;
    obfstream out;
    a.write(out);
    b.write(out);
    const QByteArray bytes = out.data();
    // Tries each shorter length from 0 up. At least one of the two reads must fail, and && skips
    // the second when the first already has.
    for (int n = 0; n < bytes.size(); ++n) {
        ibfstream in(bytes.left(n));
        CDataLinks scope;
        CSample ra, rb;
        EXPECT_FALSE(ra.read(in) && rb.read(in)) << n;
    }
    // A link to an object that was never read.
    ibfstream in(bytes);
    CDataLinks scope;
    CSample skipped, rb;
    {
        CDataLinks inner; // a's registration goes into a scope that closes
        ASSERT_TRUE(skipped.read(in));
    }
    // The bytes of rb are whole; its read fails only because the link's identifier is not
    // registered in the outer scope.
    EXPECT_FALSE(rb.read(in));
    // A version from the future.
    QByteArray future = bytes;
    // The base class writes first, so this byte lies in its part and the read fails before the
    // sample's own fields are reached.
    future[0] = char(9);
    ibfstream f(future);
    CSample rf;
    EXPECT_FALSE(rf.read(f));
}

} // namespace
