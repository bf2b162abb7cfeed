#include "Windows1252.h"

#include <QSysInfo>

#include <bitset>
#include <iconv.h>
#include <memory>

namespace Windows1252 {
namespace {

const char *const CodigoUtf16
    = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

struct CerrarIconv {
    void operator()(iconv_t *c) const
    {
        if (*c != iconv_t(-1))
            iconv_close(*c);
        delete c;
    }
};
using Conversor = std::unique_ptr<iconv_t, CerrarIconv>;

Conversor Abrir(const char *hacia, const char *desde)
{
    return Conversor(new iconv_t(iconv_open(hacia, desde)));
}

// The characters that have a byte: what each of the 256 bytes reads as, asked of iconv itself
// so that the check and the writer never disagree.
const std::bitset<65536> &Juego()
{
    static const std::bitset<65536> juego = [] {
        std::bitset<65536> bits;
        const Conversor lector = Abrir(CodigoUtf16, "WINDOWS-1252");
        if (*lector == iconv_t(-1))
            return bits;
        for (int b = 0; b < 256; ++b) {
            char entrada = char(b);
            char16_t salida[2] = {};
            char *pe = &entrada;
            char *ps = reinterpret_cast<char *>(salida);
            size_t le = 1;
            size_t ls = sizeof salida;
            iconv(*lector, nullptr, nullptr, nullptr, nullptr);
            if (iconv(*lector, &pe, &le, &ps, &ls) != size_t(-1) && ls == sizeof salida - 2)
                bits.set(salida[0]);
        }
        return bits;
    }();
    return juego;
}

} // namespace

bool Representable(QChar caracter)
{
    return Juego().test(caracter.unicode());
}

std::optional<qsizetype> PrimerNoRepresentable(QStringView texto)
{
    const auto &juego = Juego();
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (!juego.test(texto[i].unicode()))
            return i;
    return std::nullopt;
}

std::optional<QByteArray> Codificar(QStringView texto)
{
    const Conversor escritor = Abrir("WINDOWS-1252", CodigoUtf16);
    if (*escritor == iconv_t(-1))
        return std::nullopt;
    // One byte per character, never more. ASCII is its own byte in the code page, so only the
    // runs of other characters go through iconv: an export is almost all ASCII.
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    char *ps = bytes.data();
    size_t ls = size_t(bytes.size());
    for (qsizetype i = 0; i < texto.size();) {
        if (texto[i].unicode() < 0x80) {
            *ps++ = char(texto[i++].unicode());
            --ls;
            continue;
        }
        qsizetype fin = i;
        while (fin < texto.size() && texto[fin].unicode() >= 0x80)
            ++fin;
        char *pe = const_cast<char *>(reinterpret_cast<const char *>(texto.utf16() + i));
        size_t le = size_t(fin - i) * 2;
        if (iconv(*escritor, &pe, &le, &ps, &ls) == size_t(-1) || le != 0)
            return std::nullopt;
        i = fin;
    }
    bytes.truncate(bytes.size() - qsizetype(ls));
    return bytes;
}

} // namespace Windows1252
