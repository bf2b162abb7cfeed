#pragma once

#include <QString>

// The system's reasons for a failed file operation, told the office's way: in Spanish, with
// the same words wherever the program or its archiver meets them. No text of the system's own
// (in English) reaches the user.
namespace ErroresArchivo {

enum class Operacion { Leer, Escribir };

// The cause, from the system's error number (errno), as a sentence that ends in a period.
QString Causa(int numero, Operacion operacion = Operacion::Escribir);

// The same for an operation on the file `ruta`. A file that is missing when it is written is
// told apart from a missing folder: when the folder is there, the file was removed or moved
// while the operation used it.
QString Causa(int numero, Operacion operacion, const QString &ruta);

// "No se pudo escribir el archivo RUTA: cause"
QString NoSePudoEscribir(int numero, const QString &ruta);

// "No se pudo leer el archivo RUTA: cause"
QString NoSePudoLeer(int numero, const QString &ruta);

// "No se pudo crear la carpeta RUTA: cause"
QString NoSePudoCrearCarpeta(int numero, const QString &ruta);

} // namespace ErroresArchivo
