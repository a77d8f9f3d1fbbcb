#pragma once
// Reads the bytes NetworkWriter wrote, in the same encodings. Reading past the end, a Boolean
// byte other than 0 or 1, or a packed integer that does not fit 32 bits throws
// NetworkReadException naming what was read and where, so that bad bytes from a peer are
// refused instead of read as something else.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/networking/NetworkInstanceId.h"

namespace engine {

struct Color;
struct Quaternion;
struct Vector2;
struct Vector3;
struct Vector4;

class NetworkReadException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NetworkReader {
public:
    NetworkReader() = default;
    explicit NetworkReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    explicit NetworkReader(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

    int position() const noexcept { return static_cast<int>(position_); }
    int length() const noexcept { return static_cast<int>(bytes_.size()); }
    int remaining() const noexcept { return static_cast<int>(bytes_.size() - position_); }
    void SeekZero() noexcept { position_ = 0; }

    std::uint8_t ReadByte();
    std::int16_t ReadInt16();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    bool ReadBoolean();
    float ReadSingle();
    double ReadDouble();
    std::string ReadString();
    NetworkInstanceId ReadNetworkId() { return NetworkInstanceId(ReadPackedUInt32()); }
    Vector2 ReadVector2();
    Vector3 ReadVector3();
    Vector4 ReadVector4();
    Quaternion ReadQuaternion();
    Color ReadColor();
    std::uint32_t ReadPackedUInt32();
    std::vector<std::uint8_t> ReadBytes(int count);

private:
    const std::uint8_t* take(std::size_t count, const char* what);
    template <class U>
    U readLittle(const char* what);

    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace engine
