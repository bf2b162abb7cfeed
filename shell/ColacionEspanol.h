#pragma once

#include <QSqlDatabase>
#include <QString>

// The order in which a Spanish reader expects names: accents and case do not separate
// letters ("Álvarez" among the A's), "ñ" is a letter of its own after "n" ("Ñandú" after
// every N), digits before letters. Registered on the program's connection as a collation
// that queries name: "order by NAME collate ESPANOL".
inline const QString ColacionEspanol = QStringLiteral("ESPANOL");

// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompararEspanol(const QString &a, const QString &b);

// Registers the collation on an open SQLite connection; false when it cannot.
bool RegistrarColacionEspanol(const QSqlDatabase &bd);
