/*
 * Decodes typed values from a byte buffer the reader holds, front to back, with one cursor shared
 * by the reads. They get their bytes through take, directly or by way of readLittle, so the bounds
 * check and the cursor move happen in one place. Multi-byte numbers are put together low byte
 * first, and vectors, rotations and colours are runs of floats. Values must be read in the order
 * they were written, because the bytes carry no type marks.
 */
#include "engine/networking/NetworkReader.h"

#include <bit>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Hands out the next count bytes and moves the cursor past them. The cursor stays at or before the
// end, so the subtraction cannot wrap, and comparing with what is left avoids an overflowing
// position_ + count. A throw leaves the cursor where it was.
const std::uint8_t* NetworkReader::take(std::size_t count, const char* what) {
    if (count > bytes_.size() - position_)
        throw NetworkReadException(std::string("NetworkReader: reading ") + what + " at byte " +
                                   std::to_string(position_) + " needs " + std::to_string(count) + " bytes, " +
                                   std::to_string(bytes_.size() - position_) + " are left");
    const std::uint8_t* at = bytes_.data() + position_;
    position_ += count;
    return at;
}

template <class U>
U NetworkReader::readLittle(const char* what) {
    const std::uint8_t* at = take(sizeof(U), what);
    U value = 0;
    // The cast before the shift matters for 64-bit values, where shifts reach 56 and would
    // overflow an int.
    for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<U>(at[i]) << (8 * i));
    return value;
}

std::uint8_t NetworkReader::ReadByte() { return *take(1, "a byte"); }
std::int16_t NetworkReader::ReadInt16() { return static_cast<std::int16_t>(readLittle<std::uint16_t>("an Int16")); }
std::uint16_t NetworkReader::ReadUInt16() { return readLittle<std::uint16_t>("a UInt16"); }
std::int32_t NetworkReader::ReadInt32() { return static_cast<std::int32_t>(readLittle<std::uint32_t>("an Int32")); }
std::uint32_t NetworkReader::ReadUInt32() { return readLittle<std::uint32_t>("a UInt32"); }

bool NetworkReader::ReadBoolean() {
    const std::size_t at = position_;
    const std::uint8_t byte = *take(1, "a Boolean");
    if (byte > 1)
        throw NetworkReadException("NetworkReader: the Boolean at byte " + std::to_string(at) + " is " +
                                   std::to_string(byte) + ", not 0 or 1");
    return byte == 1;
}

float NetworkReader::ReadSingle() { return std::bit_cast<float>(readLittle<std::uint32_t>("a Single")); }
double NetworkReader::ReadDouble() { return std::bit_cast<double>(readLittle<std::uint64_t>("a Double")); }

std::string NetworkReader::ReadString() {
    const std::size_t count = readLittle<std::uint16_t>("a string length");
    const std::uint8_t* at = take(count, "a string");
    return std::string(reinterpret_cast<const char*>(at), count);
}

Vector2 NetworkReader::ReadVector2() {
    // x is read in its own statement because C++ does not fix the order in which arguments are
    // evaluated; two reads in one call could swap the components.
    const float x = ReadSingle();
    return Vector2(x, ReadSingle());
}
Vector3 NetworkReader::ReadVector3() {
    const float x = ReadSingle();
    const float y = ReadSingle();
    return Vector3(x, y, ReadSingle());
}
Vector4 NetworkReader::ReadVector4() {
    const float x = ReadSingle();
    const float y = ReadSingle();
    const float z = ReadSingle();
    return Vector4(x, y, z, ReadSingle());
}
Quaternion NetworkReader::ReadQuaternion() {
    const float x = ReadSingle();
    const float y = ReadSingle();
    const float z = ReadSingle();
    return Quaternion(x, y, z, ReadSingle());
}
Color NetworkReader::ReadColor() {
    const float r = ReadSingle();
    const float g = ReadSingle();
    const float b = ReadSingle();
    return Color(r, g, b, ReadSingle());
}

// Seven bits per byte, lowest group first, high bit set while more follow: 0xAC 0x02 gives 44 + (2
// << 7) = 300.
std::uint32_t NetworkReader::ReadPackedUInt32() {
    const std::size_t start = position_;
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *take(1, "a packed UInt32");
        // The fifth byte may only hold the top four bits.
        if (shift == 28 && (byte & 0xF0) != 0)
            throw NetworkReadException("NetworkReader: the packed UInt32 at byte " + std::to_string(start) +
                                       " does not fit 32 bits");
        value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return value;
    }
}

std::vector<std::uint8_t> NetworkReader::ReadBytes(int count) {
    if (count < 0) throw NetworkReadException("NetworkReader: a negative byte count");
    const std::uint8_t* at = take(static_cast<std::size_t>(count), "bytes");
    return std::vector<std::uint8_t>(at, at + count);
}

}  // namespace engine
