#pragma once

#include <QtGlobal>

namespace rar {

// CRC-32 (IEEE 802.3, the one zip and RAR use). Start with 0 and feed the
// previous result back in to checksum data that arrives in pieces.
quint32 crc32(quint32 crc, const char *data, qsizetype length);

} // namespace rar
