// The bytes of network messages: encodings, the message header, and reads of bad input.

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/networking/NetworkReader.h"
#include "engine/networking/NetworkWriter.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

using Bytes = std::vector<std::uint8_t>;

// Each byte carries seven bits of the value, lowest group first, and its top bit says that another
// byte follows. 300 is 2 * 128 + 44, so the first byte is 44 with the top bit set, 0xAC, and the
// second is 2. The table pairs 127 with 128 to pin the step from one byte to two.
TEST(NetworkWireTest, PackedIntegersUseSevenBitGroupsAndRoundTrip) {
    struct Case {
        std::uint32_t value;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {0x02EB096Eu, {0xEE, 0x92, 0xAC, 0x17}},
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        NetworkWriter w;
        w.WritePackedUInt32(c.value);
        EXPECT_EQ(w.AsArray(), c.bytes) << c.value;
        NetworkReader r(w.ToArray());
        EXPECT_EQ(r.ReadPackedUInt32(), c.value);
        // Nothing may be left over: a reader that took too few bytes would put every later field
        // of a message out of place.
        EXPECT_EQ(r.remaining(), 0);
    }
    // -1 truncated toward zero from -1.5, sent as its bit pattern.
    NetworkWriter w;
    // The inner cast is needed because converting a negative double straight to an unsigned type
    // is undefined in C++. Going through int32 gives -1, whose bits are 0xFFFFFFFF.
    w.WritePackedUInt32(static_cast<std::uint32_t>(static_cast<std::int32_t>(-1.5)));
    EXPECT_EQ(static_cast<std::int32_t>(NetworkReader(w.ToArray()).ReadPackedUInt32()), -1);
}

TEST(NetworkWireTest, HandBuiltCommandHasTheHeaderLayoutAndRoundTrips) {
    NetworkWriter w;
    // This zero holds the place of the length, which reads back as 17 once FinishMessage has run,
    // so it must be written first.
    w.Write(static_cast<std::int16_t>(0));
    w.Write(static_cast<std::int16_t>(5));
    w.WritePackedUInt32(0x5AAD2458u);
    w.Write(NetworkInstanceId(3));
    w.Write("Gold");
    w.Write(static_cast<float>(0.1));
    w.Write(true);
    w.FinishMessage();
    const Bytes& bytes = w.AsArray();
    // The terms are header, packed id, network id, string (two length bytes and four characters),
    // float and boolean: 21 in all. It is an ASSERT because the slices below would run past the
    // end of a shorter array.
    ASSERT_EQ(bytes.size(), 4u + 5u + 1u + 6u + 4u + 1u);  // the id takes 5 packed bytes
    EXPECT_THAT(Bytes(bytes.begin(), bytes.begin() + 4), ElementsAre(bytes.size() - 4, 0, 5, 0));
    // The string starts at 10, after 4 + 5 + 1 bytes. Its length is 16 bits, low byte first, and
    // no terminator follows the characters.
    EXPECT_THAT(Bytes(bytes.begin() + 10, bytes.begin() + 16), ElementsAre(4, 0, 'G', 'o', 'l', 'd'));

    NetworkReader r(w.ToArray());
    EXPECT_EQ(r.ReadUInt16(), bytes.size() - 4);
    EXPECT_EQ(r.ReadInt16(), 5);
    EXPECT_EQ(r.ReadPackedUInt32(), 0x5AAD2458u);
    EXPECT_EQ(r.ReadNetworkId(), NetworkInstanceId(3));
    EXPECT_EQ(r.ReadString(), "Gold");
    const float single = r.ReadSingle();
    EXPECT_EQ(single, 0.1f);
    // Widening the float does not bring back the double 0.1, so code that compares the two as
    // doubles sees different values.
    EXPECT_EQ(static_cast<double>(single), 0.10000000149011612);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.remaining(), 0);
}

TEST(NetworkWireTest, MathValuesAndSignedIntegersRoundTrip) {
    NetworkWriter w;
    w.Write(Vector3(1.5f, -2.0f, 3.25f));
    w.Write(Quaternion(0.0f, 0.5f, 0.0f, 0.5f));
    w.Write(static_cast<std::int32_t>(-5));
    w.Write(2.5);
    // The stream holds no type marks, so the reads must follow the order and types of the writes
    // exactly.
    NetworkReader r(w.ToArray());
    EXPECT_EQ(r.ReadVector3(), Vector3(1.5f, -2.0f, 3.25f));
    const Quaternion q = r.ReadQuaternion();
    EXPECT_EQ(q.y, 0.5f);
    EXPECT_EQ(r.ReadInt32(), -5);
    EXPECT_EQ(r.ReadDouble(), 2.5);
}

TEST(NetworkWireTest, BadBytesThrowNamingWhatAndWhere) {
    struct Case {
        const char* name;
        Bytes bytes;
        void (*read)(NetworkReader&);
        const char* fragment;
    };
    // The offset in a message is where the failing read stood. The short string has used its two
    // length bytes, so it fails at byte 2, wanting five characters where two remain. In the last
    // case the fifth byte supplies bits 28 and up, where only four bits still fit, and 0x1F has
    // five.
    const Case cases[] = {
        {"empty int", {}, [](NetworkReader& r) { r.ReadInt32(); }, "an Int32 at byte 0"},
        {"short string", {5, 0, 'a', 'b'}, [](NetworkReader& r) { r.ReadString(); }, "a string at byte 2"},
        {"boolean 2", {2}, [](NetworkReader& r) { r.ReadBoolean(); }, "not 0 or 1"},
        {"packed unended", {0x80, 0x80}, [](NetworkReader& r) { r.ReadPackedUInt32(); }, "a packed UInt32 at byte 2"},
        {"packed too wide",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x1F},
         [](NetworkReader& r) { r.ReadPackedUInt32(); },
         "does not fit 32 bits"},
    };
    for (const Case& c : cases) {
        NetworkReader r(c.bytes);
        try {
            c.read(r);
            // ADD_FAILURE records the miss without leaving the loop, so the remaining cases still
            // run.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const NetworkReadException& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.fragment)) << c.name;
        }
    }
}

TEST(NetworkWireTest, OversizedStringsAreRefusedByTheWriter) {
    NetworkWriter w;
    EXPECT_THROW(w.Write(std::string(NetworkWriter::kMaxStringBytes + 1, 'x')), std::length_error);
    // The position is still 0, so the length is checked before even the prefix is written and a
    // refused string leaves no partial field behind.
    EXPECT_EQ(w.position(), 0);
}

}  // namespace
}  // namespace engine
