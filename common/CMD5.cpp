#include "CMD5.h"

#include <QByteArray>
#include <QCryptographicHash>

QString CMD5::MD5(const QString &sMessage) const
{
    QByteArray bytes;
    bytes.reserve(sMessage.size());
    for (QChar c : sMessage)
        bytes.append(char(c.unicode() & 0xFF));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
