/*
 * Hashes the text after cutting each UTF-16 unit to one byte, hex-encoding the digest.
 */
#include "CMD5.h"

#include <QByteArray>
#include <QCryptographicHash>

QString CMD5::MD5(const QString &sMessage) const
{
    // One byte per code unit: a surrogate pair gives two.
    QByteArray bytes(sMessage.size(), Qt::Uninitialized);
    char *byte = bytes.data();
    for (QChar c : sMessage)
        *byte++ = char(c.unicode() & 0xFF);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
