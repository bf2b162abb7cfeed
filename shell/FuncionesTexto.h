#pragma once

#include <QSqlDatabase>


// SQLite folds letter case only for ASCII. The program compares what a user typed with
// stored Spanish text ("cesión" and "CESIÓN" are the same word to an office), so each
// connection gets upper(), lower() and LIKE that fold every letter, accented ones and
// "ñ" included. Returns false when the connection is not an open SQLite one.
bool RegistrarFuncionesTexto(const QSqlDatabase &bd);

