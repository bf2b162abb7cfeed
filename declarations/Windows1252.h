#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// The single-byte text of the export file: Windows-1252, through iconv.
namespace Windows1252 {

// Whether the character has a byte in Windows-1252.
bool Representable(QChar caracter);

// The first character of the text that has no byte in Windows-1252; nullopt when every one has.
std::optional<qsizetype> PrimerNoRepresentable(QStringView texto);

// The text's bytes in Windows-1252; nullopt when a character has none.
std::optional<QByteArray> Codificar(QStringView texto);

} // namespace Windows1252
