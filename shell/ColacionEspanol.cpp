#include "ColacionEspanol.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

// The weight of one character at the first level: what separates letters, not accents or
// case. Blanks and punctuation come first, then digits, then the Latin letters with "ñ"
// between "n" and "o", then every other letter.
quint32 Peso(QChar c)
{
    const QString descompuesta = QString(c).toCaseFolded().normalized(QString::NormalizationForm_D);
    const QChar base = descompuesta.isEmpty() ? c : descompuesta.at(0);
    const char16_t letra = base.unicode();
    if (letra >= u'a' && letra <= u'z') {
        const bool enie
            = letra == u'n' && descompuesta.size() > 1 && descompuesta.at(1).unicode() == 0x0303;
        return 0x20000 + (letra - u'a') * 2 + (enie ? 1 : 0);
    }
    if (base.isDigit())
        return 0x10000 + quint32(base.digitValue());
    if (base.isLetter())
        return 0x30000 + letra;
    return letra;
}

int CompararColacion(void *, int largoA, const void *a, int largoB, const void *b)
{
    const QString textoA = QString::fromUtf16(static_cast<const char16_t *>(a), largoA / 2);
    const QString textoB = QString::fromUtf16(static_cast<const char16_t *>(b), largoB / 2);
    return CompararEspanol(textoA, textoB);
}

} // namespace

int CompararEspanol(const QString &a, const QString &b)
{
    const qsizetype comun = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < comun; ++i) {
        const quint32 pa = Peso(a.at(i));
        const quint32 pb = Peso(b.at(i));
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Equal but for accents or case: a fixed order, so that sorting is the same every time.
    return a.compare(b);
}

bool RegistrarColacionEspanol(const QSqlDatabase &bd)
{
    if (!bd.isOpen() || !bd.driver())
        return false;
    const QVariant manija = bd.driver()->handle();
    if (!manija.isValid() || qstrcmp(manija.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *conexion = *static_cast<sqlite3 *const *>(manija.data());
    return conexion
        && sqlite3_create_collation_v2(
               conexion, "ESPANOL", SQLITE_UTF16, nullptr, CompararColacion, nullptr)
        == SQLITE_OK;
}
