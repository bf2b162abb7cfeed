#include "Crc32.h"

#include <array>

namespace rar {
namespace {

using Tables = std::array<std::array<quint32, 256>, 8>;

// Eight tables let the loop consume eight bytes per step ("slicing by 8"): the
// store method is bound by this checksum, and a byte at a time would make the
// archiver several times slower than copying the files.
constexpr Tables makeTables()
{
    Tables t {};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (int s = 1; s < 8; ++s)
        for (int i = 0; i < 256; ++i)
            t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    return t;
}

constexpr Tables tables = makeTables();

inline quint32 load32(const uchar *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

} // namespace

quint32 crc32(quint32 crc, const char *data, qsizetype length)
{
    const auto &t = tables;
    auto p = reinterpret_cast<const uchar *>(data);
    crc = ~crc;
    for (; length >= 8; length -= 8, p += 8) {
        const quint32 a = load32(p) ^ crc;
        const quint32 b = load32(p + 4);
        crc = t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF] ^ t[5][(a >> 16) & 0xFF] ^ t[4][a >> 24]
            ^ t[3][b & 0xFF] ^ t[2][(b >> 8) & 0xFF] ^ t[1][(b >> 16) & 0xFF] ^ t[0][b >> 24];
    }
    for (; length > 0; --length, ++p)
        crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

} // namespace rar
