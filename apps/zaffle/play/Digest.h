#pragma once
// A 64-bit FNV-1a digest: small, stable across runs and machines, enough to tell two runs'
// states or two content folders apart (not a defence against anyone forging one).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace zaffle::play {

class Digest {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_value = (m_value ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(std::string_view text) {
        Add(text.data(), text.size());
        Add(std::uint8_t{0});  // "ab"+"c" and "a"+"bc" differ
    }
    template <typename T>
        requires std::is_arithmetic_v<T>
    void Add(T value) {
        Add(&value, sizeof value);
    }
    std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value = 0xcbf29ce484222325ull;
};

}  // namespace zaffle::play
