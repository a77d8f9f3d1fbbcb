/*
 * Appends values to one growing byte buffer, without padding or type tags, so a reader has to take
 * them in the same order and types. The numeric overloads funnel into PutLittle, and vectors,
 * quaternions and colours are written as their float components. StartMessage must come before the
 * body and FinishMessage after it, since the length is known only then.
 */
#include "engine/networking/NetworkWriter.h"

#include <bit>
#include <stdexcept>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// U has to be unsigned, so that the shifts bring in zeros; the signed and floating overloads
// convert first. The 16-bit value 0x1234 becomes 0x34, 0x12 on any host byte order.
template <class U>
void PutLittle(std::vector<std::uint8_t>& out, U value) {
    for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

void NetworkWriter::StartMessage(std::int16_t msgType) {
    bytes_.clear();
    // The cast picks the 16-bit overload. A plain 0 is an int and would write four bytes, moving
    // the type out of its place in the header.
    Write(static_cast<std::uint16_t>(0));
    Write(msgType);
}

void NetworkWriter::FinishMessage() {
    if (bytes_.size() < 4) throw std::logic_error("NetworkWriter.FinishMessage: the message has no header");
    const std::size_t body = bytes_.size() - 4;
    // The limit is the largest 16-bit value, so the two bytes below hold any length that passes.
    // On a throw the length field keeps its 0.
    if (body > kMaxMessageBytes)
        throw std::length_error("NetworkWriter.FinishMessage: a message of " + std::to_string(body) +
                                " bytes is longer than " + std::to_string(kMaxMessageBytes));
    // A body of 300 bytes (0x012C) stores 0x2C, then 0x01.
    bytes_[0] = static_cast<std::uint8_t>(body & 0xFF);
    bytes_[1] = static_cast<std::uint8_t>(body >> 8);
}

void NetworkWriter::Write(std::uint8_t value) { bytes_.push_back(value); }
void NetworkWriter::Write(std::int16_t value) { PutLittle(bytes_, static_cast<std::uint16_t>(value)); }
void NetworkWriter::Write(std::uint16_t value) { PutLittle(bytes_, value); }
void NetworkWriter::Write(std::int32_t value) { PutLittle(bytes_, static_cast<std::uint32_t>(value)); }
void NetworkWriter::Write(std::uint32_t value) { PutLittle(bytes_, value); }
void NetworkWriter::Write(bool value) { bytes_.push_back(value ? 1 : 0); }
void NetworkWriter::Write(float value) { PutLittle(bytes_, std::bit_cast<std::uint32_t>(value)); }
void NetworkWriter::Write(double value) { PutLittle(bytes_, std::bit_cast<std::uint64_t>(value)); }

void NetworkWriter::Write(std::string_view value) {
    // Checked before anything is appended, so a refused string leaves the buffer as it was.
    if (value.size() > kMaxStringBytes)
        throw std::length_error("NetworkWriter.Write: a string of " + std::to_string(value.size()) +
                                " bytes is longer than " + std::to_string(kMaxStringBytes));
    Write(static_cast<std::uint16_t>(value.size()));
    bytes_.insert(bytes_.end(), value.begin(), value.end());
}

void NetworkWriter::Write(const Vector2& value) {
    Write(value.x);
    Write(value.y);
}
void NetworkWriter::Write(const Vector3& value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
}
void NetworkWriter::Write(const Vector4& value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
    Write(value.w);
}
void NetworkWriter::Write(const Quaternion& value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
    Write(value.w);
}
void NetworkWriter::Write(const Color& value) {
    Write(value.r);
    Write(value.g);
    Write(value.b);
    Write(value.a);
}

void NetworkWriter::WritePackedUInt32(std::uint32_t value) {
    do {
        // 300 gives 0xAC (low seven bits 0x2C plus the continue bit), then 0x02. The loop tests at
        // its end, so 0 still writes one byte.
        std::uint8_t byte = value & 0x7F;
        value >>= 7;
        if (value != 0) byte |= 0x80;
        bytes_.push_back(byte);
    } while (value != 0);
}

void NetworkWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace engine
