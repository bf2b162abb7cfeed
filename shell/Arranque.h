#pragma once

#include <QString>

// What the program does before its main window waits for the user: find the database
// through tavon_uxa.cfg, open the connection, load the settings, check the law in force.

inline const QString ArchivoConfiguracion = QStringLiteral("tavon_uxa.cfg");
inline const QString TituloErrorAcceso = QStringLiteral("Error de acceso al sistema");

// Reads the database path from the configuration file and opens the connection.
// On failure it has told the user why, and the program must end: returns false.
bool Conectar();

// Sets the built-in constants and reads the settings rows.
void CargarParametros();

// Warns, titled with the main window's caption, when no law is in force.
void CargarLeyVigente(const QString &tituloVentana);

namespace modComunes {
// Leaves in gValorModulo the value of one module of the stamp tax under the law;
// keeps the previous value when the law has none.
void CargarValorModulo(qint16 ley);
} // namespace modComunes
