#pragma once

#include "SentenciasBD.h"

#include <QDate>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// The statements the declaration list and editor run. Every value is bound; each function
// returns false on a database error, which it leaves in `error` for the window to word.
namespace ConsultasDJ {

using SentenciasBD::Ejecutar;
using SentenciasBD::LecturaCompleta;

// The first row a statement returns; nothing when it returns none.
bool LeerUna(const QString &sql, const QVariantList &valores, std::optional<QSqlRecord> &fila,
    QSqlError &error);

// A number column (a CUIT, a code) read back as the digits of the whole number it holds,
// whether the column holds a number or a text; "" for null.
QString Digitos(const QVariant &valor);

struct Agente {
    int nro = 0;
    QString titular;
};

// Every agent of the registry, in the order a Spanish reader sorts their holders' names.
bool LeerAgentes(QList<Agente> &agentes, QSqlError &error);

// An agent's row of the registry with its locality's name; nothing when there is no such agent.
bool LeerDatosAgente(int nro, std::optional<QSqlRecord> &agente, QSqlError &error);

// A stored header with its locality's name; nothing when it is not stored.
bool LeerCabecera(const QString &nro, std::optional<QSqlRecord> &cabecera, QSqlError &error);

// The deed rows of a declaration as the editor lists them, by deed number.
bool LeerRenglones(const QString &nro, QList<QSqlRecord> &renglones, QSqlError &error);

// The filters of the declaration list: 0 or less means "any".
struct Filtro {
    int agente = -1;
    int anio = 0;
    int mes = 0;
};

// The columns of the list, in the grid's order.
enum ColumnaLista {
    ColNro,
    ColAgente,
    ColTitular,
    ColAnio,
    ColMes,
    ColSecuencia,
    ColEstado,
    ColObservaciones,
};

// The list's statement for the filters, with the values to bind in `valores`.
QString SqlLista(const Filtro &filtro, QVariantList &valores);

// The list's statement for the filters, ready to run: agent, newest period first, the latest
// rectification first within a period.
QSqlQuery ConsultaLista(const Filtro &filtro, QSqlError &error);

// The latest number of the position of `nro` (its own layout only); empty when none.
bool UltimaDeLaPosicion(const QString &nro, QString &ultima, QSqlError &error);

// Deletes a declaration with everything that hangs from it. `filas` is the number of headers
// deleted (0 when it was gone already). No transaction of its own.
bool BorrarDeclaracion(const QString &nro, int &filas, QSqlError &error);

// The total withheld of a stored declaration; `existe` false when the header is not stored.
bool LeerTotalRetenido(const QString &nro, bool &existe, double &total, QSqlError &error);

// What the editor rewrites of a stored header; the agent's data copied at creation stays.
struct CambiosCabecera {
    QString nro;
    int anio = 0;
    int mes = 0;
    int secuencia = 0;
    int estado = 0;
    QString observaciones;
    double totalRetenido = 0;
    QDate vencimiento;
    int agente = 0;
    double acreditado = 0;
    QString resolucion;
};
bool ActualizarCabecera(const CambiosCabecera &cambios, int &filas, QSqlError &error);

// Deletes deed row `id` of declaration `nro` with everything under it and lowers the
// declaration's total by `monto`. No transaction of its own.
bool BorrarRenglon(const QString &nro, int id, double monto, QSqlError &error);

// Deletes every deed row of a declaration and everything under them, and sets its withheld total
// to 0. No transaction of its own.
bool BorrarRenglones(const QString &nro, QSqlError &error);

} // namespace ConsultasDJ
