#pragma once
// Builds the bytes of a network message. Numbers are little-endian; floats are their IEEE-754
// bits; a string is a 16-bit byte count and its UTF-8 bytes; packed integers take 7 bits per
// byte, low bits first, the top bit marking that more follow (0xFFFFFFFF takes 5 bytes).
//
// A message starts with a 16-bit length and a 16-bit type: StartMessage writes both with the
// length 0, FinishMessage fills in the length of what follows the four header bytes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/networking/NetworkInstanceId.h"

namespace engine {

struct Color;
struct Quaternion;
struct Vector2;
struct Vector3;
struct Vector4;

class NetworkWriter {
public:
    // The most a string or a whole message may carry.
    static constexpr std::size_t kMaxStringBytes = 32767;
    static constexpr std::size_t kMaxMessageBytes = 65535;

    int position() const noexcept { return static_cast<int>(bytes_.size()); }
    void SeekZero() noexcept { bytes_.clear(); }

    void StartMessage(std::int16_t msgType);
    // Throws std::length_error when the message is longer than a message may be.
    void FinishMessage();

    void Write(std::uint8_t value);
    void Write(std::int16_t value);
    void Write(std::uint16_t value);
    void Write(std::int32_t value);
    void Write(std::uint32_t value);
    void Write(bool value);
    void Write(float value);
    void Write(double value);
    // Throws std::length_error for more than kMaxStringBytes bytes.
    void Write(std::string_view value);
    void Write(const std::string& value) { Write(std::string_view(value)); }
    void Write(const char* value) { Write(std::string_view(value)); }
    void Write(NetworkInstanceId value) { WritePackedUInt32(value.Value); }
    void Write(const Vector2& value);
    void Write(const Vector3& value);
    void Write(const Vector4& value);
    void Write(const Quaternion& value);
    void Write(const Color& value);
    void WritePackedUInt32(std::uint32_t value);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& AsArray() const noexcept { return bytes_; }
    std::vector<std::uint8_t> ToArray() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
