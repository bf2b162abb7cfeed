/*
 * Reads and writes the agent registry and the home province's localities. Each function opens its
 * own query on the UXA connection and runs it through the local Ejecutar: prepare, bind, exec,
 * keeping the first error. Reads walk the rows forward only, and LecturaCompleta checks that they
 * did not stop on an error. TextoONulo and NumeroCUIT convert values on the way in, and TextoONada
 * and TextoCUIT on the way out. This keeps the database's nulls and the window's empty texts in
 * step.
 */
#include "PadronAgentes.h"

#include "deUXA.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <type_traits>

namespace PadronAgentes {
namespace {

// Localities are matched through the province's name, not its id, so the bound value is the text
// of ProvinciaPropia.
const QString SqlLocalidades
    = QStringLiteral("select L.GLOC_ID, L.GLOC_DESCRIPCION "
                     " from GLB_TB_LOCALIDADES as L, GLB_TB_PROVINCIAS as P"
                     " where L.GPRO_ID=P.GPRO_ID"
                     " and P.GPRO_DESCRIPCION=?"
                     " order by L.GLOC_DESCRIPCION, L.GLOC_ID");

// Selects every column; LeerAgente reads them by name.
const QString SqlAgente = QStringLiteral("select * from SEL_TB_UXA_PADRON where SUXA_NRO=?");

// Names in the order a Spanish reader expects; the registry number settles the order of two
// holders with the same name.
const QString SqlPadron = QStringLiteral("select SUXA_NRO, SUXA_TITULAR_NOMBRE, SUXA_TITULAR_CUIT"
                                         " from SEL_TB_UXA_PADRON"
                                         " order by SUXA_TITULAR_NOMBRE collate ESPANOL, SUXA_NRO");

// The registry number is written to both SUXA_NRO and SUXA_NRO_REGNOTARIAL; InsertarAgente adds
// the second value.
const QString SqlInsertar = QStringLiteral(
    "insert into SEL_TB_UXA_PADRON "
    "( SUXA_NRO, SUXA_NRO_REGNOTARIAL, SUXA_TITULAR_NOMBRE, SUXA_TITULAR_CUIT"
    " , SUXA_DOMICILIO, SUXA_CODPOSTAL, SUXA_TELEFONO, GLOC_ID, SUXA_EMAIL"
    " , SUXA_ADSCRIPTO1_NOMBRE, SUXA_ADSCRIPTO1_CUIT, SUXA_ADSCRIPTO2_NOMBRE"
    " , SUXA_ADSCRIPTO2_CUIT )"
    " values ( :v_SUXA_NRO, :v_SUXA_NRO_REGNOTARIAL, :v_SUXA_TITULAR_NOMBRE"
    " , :v_SUXA_TITULAR_CUIT, :v_SUXA_DOMICILIO, :v_SUXA_CODPOSTAL, :v_SUXA_TELEFONO"
    " , :v_GLOC_ID, :v_SUXA_EMAIL, :v_SUXA_ADSCRIPTO1_NOMBRE, :v_SUXA_ADSCRIPTO1_CUIT"
    " , :v_SUXA_ADSCRIPTO2_NOMBRE, :v_SUXA_ADSCRIPTO2_CUIT )");

// The registry number is the condition, never a value written: an agent keeps its number.
const QString SqlActualizar = QStringLiteral(
    "update SEL_TB_UXA_PADRON set "
    " SUXA_TITULAR_NOMBRE=:v_SUXA_TITULAR_NOMBRE, SUXA_TITULAR_CUIT=:v_SUXA_TITULAR_CUIT"
    ", SUXA_DOMICILIO=:v_SUXA_DOMICILIO, SUXA_TELEFONO=:v_SUXA_TELEFONO, GLOC_ID=:v_GLOC_ID"
    ", SUXA_CODPOSTAL=:v_SUXA_CODPOSTAL, SUXA_EMAIL=:v_SUXA_EMAIL"
    ", SUXA_ADSCRIPTO1_NOMBRE=:v_SUXA_ADSCRIPTO1_NOMBRE, "
    "SUXA_ADSCRIPTO1_CUIT=:v_SUXA_ADSCRIPTO1_CUIT"
    ", SUXA_ADSCRIPTO2_NOMBRE=:v_SUXA_ADSCRIPTO2_NOMBRE, "
    "SUXA_ADSCRIPTO2_CUIT=:v_SUXA_ADSCRIPTO2_CUIT"
    " where SUXA_NRO=:v_SUXA_NRO");

// Deletes by registry number; the count of rows deleted tells whether the agent existed.
const QString SqlBorrar = QStringLiteral("delete from SEL_TB_UXA_PADRON where SUXA_NRO=?");

// An optional text: null when the box was left empty.
QVariant TextoONulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// A CUIT as the number its column takes; null when empty.
QVariant NumeroCUIT(const QString &cuit)
{
    // An empty text gives null. A text of eleven digits binds as a 64-bit integer. Anything else
    // is bound as typed, leaving the database to accept or refuse it.
    if (cuit.isEmpty())
        return QVariant();
    bool esNumero = false;
    const qlonglong numero = cuit.toLongLong(&esNumero);
    return esNumero ? QVariant(numero) : QVariant(cuit);
}

// The reverse of TextoONulo for values read back: null becomes an empty text.
QString TextoONada(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

// The values the insert and the update share, by the names of their parameters.
QVariantMap DatosAgente(const Agente &a)
{
    // The holder's name and the postal code are bound as typed, so an empty one stays an empty
    // text rather than null. An unset locality binds as null.
    return {
        { QStringLiteral(":v_SUXA_NRO"), a.nro },
        { QStringLiteral(":v_SUXA_TITULAR_NOMBRE"), a.titular },
        { QStringLiteral(":v_SUXA_TITULAR_CUIT"), NumeroCUIT(a.cuit) },
        { QStringLiteral(":v_SUXA_DOMICILIO"), TextoONulo(a.domicilio) },
        { QStringLiteral(":v_SUXA_CODPOSTAL"), a.codPostal },
        { QStringLiteral(":v_SUXA_TELEFONO"), TextoONulo(a.telefono) },
        { QStringLiteral(":v_GLOC_ID"), a.localidad ? QVariant(*a.localidad) : QVariant() },
        { QStringLiteral(":v_SUXA_EMAIL"), TextoONulo(a.email) },
        { QStringLiteral(":v_SUXA_ADSCRIPTO1_NOMBRE"), TextoONulo(a.adscripto1Nombre) },
        { QStringLiteral(":v_SUXA_ADSCRIPTO1_CUIT"), NumeroCUIT(a.adscripto1Cuit) },
        { QStringLiteral(":v_SUXA_ADSCRIPTO2_NOMBRE"), TextoONulo(a.adscripto2Nombre) },
        { QStringLiteral(":v_SUXA_ADSCRIPTO2_CUIT"), NumeroCUIT(a.adscripto2Cuit) },
    };
}

// Prepares the statement, binds its values (in order, or by name) and runs it. A statement
// the database refuses to prepare keeps that error, which exec() would replace with a
// misleading one.
template <class Valores>
bool Ejecutar(QSqlQuery &consulta, const QString &sql, const Valores &valores, QSqlError &error)
{
    if (!consulta.prepare(sql)) {
        error = consulta.lastError();
        return false;
    }
    // Chosen at compile time: a map binds each value by its placeholder name, and any other
    // container binds positionally in its own order.
    if constexpr (std::is_same_v<Valores, QVariantMap>) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            consulta.bindValue(it.key(), it.value());
    } else {
        for (const QVariant &valor : valores)
            consulta.addBindValue(valor);
    }
    if (consulta.exec())
        return true;
    error = consulta.lastError();
    return false;
}

// After the last row: false when the rows stopped because of an error.
bool LecturaCompleta(const QSqlQuery &consulta, QSqlError &error)
{
    // A forward-only loop ends with next() returning false both at the end and on a failure; only
    // lastError tells the two apart.
    if (!consulta.lastError().isValid())
        return true;
    error = consulta.lastError();
    return false;
}

} // namespace

QString TextoCUIT(const QVariant &valor)
{
    if (valor.isNull())
        return QString();
    // A numeric column may come back as a floating value. QString::number on a double would give
    // something like "2.01235e+10", so the value is rounded to an integer first, keeping all
    // eleven digits.
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(qRound64(valor.toDouble()));
    default:
        return valor.toString();
    }
}

bool LeerLocalidades(QList<Localidad> &localidades, QSqlError &error)
{
    // Cleared first, so an earlier list never survives; on an error the rows read before it stay.
    localidades.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!Ejecutar(consulta, SqlLocalidades, QVariantList { ProvinciaPropia }, error))
        return false;
    // The column positions are looked up once, outside the row loop.
    const int id = consulta.record().indexOf(QStringLiteral("GLOC_ID"));
    const int descripcion = consulta.record().indexOf(QStringLiteral("GLOC_DESCRIPCION"));
    while (consulta.next())
        localidades.append({ consulta.value(id).toInt(), consulta.value(descripcion).toString() });
    return LecturaCompleta(consulta, error);
}

bool LeerAgente(int nro, std::optional<Agente> &agente, QSqlError &error)
{
    // Reset first, so `agente` is empty on a missing agent and on any error.
    agente.reset();
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!Ejecutar(consulta, SqlAgente, QVariantList { nro }, error))
        return false;
    // No row means there is no such agent, which is still a success unless the read itself failed.
    if (!consulta.next())
        return LecturaCompleta(consulta, error);

    const QSqlRecord fila = consulta.record();
    Agente a;
    a.nro = fila.value(QStringLiteral("SUXA_NRO")).toInt();
    a.titular = TextoONada(fila.value(QStringLiteral("SUXA_TITULAR_NOMBRE")));
    a.cuit = TextoCUIT(fila.value(QStringLiteral("SUXA_TITULAR_CUIT")));
    a.domicilio = TextoONada(fila.value(QStringLiteral("SUXA_DOMICILIO")));
    const QVariant localidad = fila.value(QStringLiteral("GLOC_ID"));
    // A null locality stays an empty optional rather than becoming id 0.
    if (!localidad.isNull())
        a.localidad = localidad.toInt();
    a.codPostal = TextoONada(fila.value(QStringLiteral("SUXA_CODPOSTAL")));
    a.telefono = TextoONada(fila.value(QStringLiteral("SUXA_TELEFONO")));
    a.email = TextoONada(fila.value(QStringLiteral("SUXA_EMAIL")));
    a.adscripto1Nombre = TextoONada(fila.value(QStringLiteral("SUXA_ADSCRIPTO1_NOMBRE")));
    a.adscripto1Cuit = TextoCUIT(fila.value(QStringLiteral("SUXA_ADSCRIPTO1_CUIT")));
    a.adscripto2Nombre = TextoONada(fila.value(QStringLiteral("SUXA_ADSCRIPTO2_NOMBRE")));
    a.adscripto2Cuit = TextoCUIT(fila.value(QStringLiteral("SUXA_ADSCRIPTO2_CUIT")));
    // Assigned only once every column has been read.
    agente = a;
    return true;
}

bool LeerPadron(QList<FilaPadron> &filas, QSqlError &error)
{
    filas.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!Ejecutar(consulta, SqlPadron, QVariantList {}, error))
        return false;
    const int nro = consulta.record().indexOf(QStringLiteral("SUXA_NRO"));
    const int titular = consulta.record().indexOf(QStringLiteral("SUXA_TITULAR_NOMBRE"));
    const int cuit = consulta.record().indexOf(QStringLiteral("SUXA_TITULAR_CUIT"));
    while (consulta.next())
        filas.append({ consulta.value(nro).toInt(), TextoONada(consulta.value(titular)),
            TextoCUIT(consulta.value(cuit)) });
    return LecturaCompleta(consulta, error);
}

bool InsertarAgente(const Agente &agente, QSqlError &error)
{
    QSqlQuery consulta(deUXA::cnUxa());
    QVariantMap valores = DatosAgente(agente);
    // The notarial registry column takes the same value as SUXA_NRO. Only the insert sets it,
    // since the update statement leaves it out.
    valores.insert(QStringLiteral(":v_SUXA_NRO_REGNOTARIAL"), agente.nro);
    return Ejecutar(consulta, SqlInsertar, valores, error);
}

bool ActualizarAgente(const Agente &agente, int &filas, QSqlError &error)
{
    // Reset up front, so a failed statement reports 0 rows.
    filas = 0;
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta, SqlActualizar, DatosAgente(agente), error))
        return false;
    // Zero rows with true means no agent had that number; it is not an error.
    filas = consulta.numRowsAffected();
    return true;
}

bool BorrarAgente(int nro, int &filas, QSqlError &error)
{
    filas = 0;
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta, SqlBorrar, QVariantList { nro }, error))
        return false;
    // As in ActualizarAgente, 0 with true means nothing matched.
    filas = consulta.numRowsAffected();
    return true;
}

} // namespace PadronAgentes
