// Folding drawn state into one 64-bit hash (FNV-1a), field by field: what the frame's signature
// and the world's unchanged layers are compared by.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "gl/gpu.h"
#include "platform/math.h"

namespace platform::gl {

class StateHash {
public:
    template <class T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        addBytes(bytes, sizeof(T));
    }
    // An address stands for what lies there: the same material, picture or element.
    template <class T>
    void add(T* p) {
        add(reinterpret_cast<std::uintptr_t>(static_cast<const void*>(p)));
    }
    void add(const std::string& s) {
        add(s.size());
        addBytes(reinterpret_cast<const unsigned char*>(s.data()), s.size());
    }
    // Colours count as they are drawn (see drawable): a fade past 1, or within a hair of it, shows
    // fully opaque.
    void add(const Color& c) {
        Color d = drawable(c);
        add(d.r), add(d.g), add(d.b), add(d.a);
    }
    void add(const Vector2& v) { add(v.x), add(v.y); }
    void add(const Vector3& v) { add(v.x), add(v.y), add(v.z); }
    void add(const Quaternion& q) { add(q.w), add(q.x), add(q.y), add(q.z); }
    std::uint64_t value() const { return h_; }

private:
    void addBytes(const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001B3ull;
    }
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace platform::gl
