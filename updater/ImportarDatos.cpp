/*
 * Copies the user's rows from the installed SQLite database into the new one, table by table,
 * inside one transaction on the destination. Migrador::ejecutar empties the user tables, runs
 * copiar for each Paso in order, carries the last certificate number and commits; the first
 * failure rolls everything back. copiar turns each target Columna into a Plan, builds one select
 * of the needed source columns and one insert, and binds every value through aplicar,
 * simplificarComillas and ligar using the raw sqlite3 handles. Rows the insert refuses are sorted
 * into orphans or rejected rows by looking their parents up in the destination and in
 * clavesRechazadas, which persists across steps, so a parent's step must run before its
 * children's.
 */
#include "ImportarDatos.h"

#include "ErroresBD.h"
#include "ManijaSQLite.h"
#include "NumeracionComprobantes.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace Migracion {

namespace {

// SQLite's result codes for a row the table refuses (a constraint, a value too big, a
// type it cannot hold). Any other failure is the database's, not the row's.
bool errorDeFila(int codigo)
{
    // Masking with 0xff reduces an extended result code to its primary code, so the test holds
    // whether or not extended codes are reported.
    const int primario = codigo & 0xff;
    return primario == SQLITE_CONSTRAINT || primario == SQLITE_TOOBIG
        || primario == SQLITE_MISMATCH;
}

// The engine's last error on a connection, worded as the program words it.
QString mensajeDe(sqlite3 *bd)
{
    return ErroresBD::Mensaje(ErroresBD::UltimoError(bd));
}

// A prepared statement that is finalized however the step ends.
struct Sentencia {
    sqlite3_stmt *s = nullptr;
    // Finalizing a statement that was never prepared (still null) does nothing, so every return
    // path in copiar can simply let the object go.
    ~Sentencia() { sqlite3_finalize(s); }
    bool preparar(sqlite3 *bd, const QString &sql)
    {
        // The UTF-8 bytes and their length are passed together, so SQLite does not have to look
        // for a terminator.
        const QByteArray texto = sql.toUtf8();
        return sqlite3_prepare_v2(
                   bd, texto.constData(), static_cast<int>(texto.size()), &s, nullptr)
            == SQLITE_OK;
    }
};

// Converts a column of the current row by its storage class: integers to qlonglong, floats to
// double, text to QString and blobs to QByteArray using the byte count. Null and any other class
// give an invalid QVariant, which describir prints as "(nulo)".
QVariant valorColumna(sqlite3_stmt *s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(
            static_cast<const char *>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    default:
        return QVariant();
    }
}

// Reads the listed columns of the current row in the order of `indices`; the order matters because
// a Calculo and a parent's key read their values by position.
QVariantList valores(sqlite3_stmt *s, const QList<int> &indices)
{
    QVariantList lista;
    for (int indice : indices)
        lista.append(valorColumna(s, indice));
    return lista;
}

// Turns a key into the single string kept in clavesRechazadas. A Null and an empty text both
// become empty parts, so they yield the same string. A parent key built from a child row matches a
// refused parent only when the Padre columns and the parent step's clave come in the same order.
QString unirClave(const QVariantList &valores)
{
    QStringList partes;
    for (const QVariant &valor : valores)
        partes.append(valor.toString());
    return partes.join(QChar(0x1f));
}

// How one value of the insert is bound: the old value itself, Null, a text or a value
// of ours.
struct Ligadura {
    // A default Ligadura is Nula, which is how Regla::Nulo ends up binding Null without a case of
    // its own.
    enum Tipo { Original, Nula, Texto, Variante } tipo = Nula;
    QString texto;
    QVariant variante;

    static Ligadura original() { return { Original, {}, {} }; }
    static Ligadura nula() { return { Nula, {}, {} }; }
    static Ligadura deTexto(const QString &texto) { return { Texto, texto, {} }; }
    static Ligadura deValor(const QVariant &valor) { return { Variante, {}, valor }; }
};

QString textoDe(sqlite3_value *v)
{
    return QString::fromUtf8(
        reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

bool esNumero(sqlite3_value *v, double numero)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v) == numero;
    case SQLITE_TEXT: {
        bool ok = false;
        const double leido = textoDe(v).toDouble(&ok);
        return ok && leido == numero;
    }
    default:
        return false;
    }
}

// Applies the read-based rules to a single source value. Null is left as it is by VacioANulo,
// which only acts on a zero-byte text. Copiar, and any value a rule does not match, are bound as
// the original value, keeping its storage class.
Ligadura aplicar(Regla regla, sqlite3_value *v)
{
    const int tipo = sqlite3_value_type(v);
    const bool esTexto = tipo == SQLITE_TEXT;
    const bool vacio = esTexto && sqlite3_value_bytes(v) == 0;
    switch (regla) {
    case Regla::VacioANulo:
        return vacio ? Ligadura::nula() : Ligadura::original();
    case Regla::VacioONULLANulo: {
        // The comparison in upper case only: the text keeps its own letters.
        const bool textoNULL = esTexto && sqlite3_value_bytes(v) == 4
            && textoDe(v).toUpper() == QLatin1String("NULL");
        return tipo == SQLITE_NULL || vacio || textoNULL ? Ligadura::nula() : Ligadura::original();
    }
    case Regla::NuloAVacio:
        return tipo == SQLITE_NULL ? Ligadura::deTexto(QStringLiteral("")) : Ligadura::original();
    case Regla::CeroANulo:
        // esNumero also accepts a text that parses as a number, so "0" and "0.0" stored as text
        // become Null too, just like the integer 0.
        return esNumero(v, 0) ? Ligadura::nula() : Ligadura::original();
    case Regla::MenosUnoANulo:
        return esNumero(v, -1) ? Ligadura::nula() : Ligadura::original();
    case Regla::Mayusculas:
        return esTexto ? Ligadura::deTexto(textoDe(v).toUpper()) : Ligadura::original();
    case Regla::Copiar:
    case Regla::Nulo:
    case Regla::Fijo:
    case Regla::Calculado:
        break;
    }
    return Ligadura::original();
}

// A text the old program stored with each run of apostrophes doubled: one apostrophe a run.
void simplificarComillas(Ligadura &ligadura, sqlite3_value *leido)
{
    // A run of two or more apostrophes becomes one: "O''Brien" gives "O'Brien" and "a''''b" gives
    // "a'b".
    static const QRegularExpression racha(QStringLiteral("'{2,}"));
    // An original text with no pair of apostrophes stays Original and is bound untouched. A Texto
    // coming from another rule, such as Mayusculas or NuloAVacio, is always passed through the
    // replacement. For Nula and Variante the value type is never read, because the first test
    // fails first; for these the read value may be null.
    if (ligadura.tipo == Ligadura::Original && sqlite3_value_type(leido) == SQLITE_TEXT) {
        const char *texto = reinterpret_cast<const char *>(sqlite3_value_text(leido));
        if (!std::strstr(texto, "''"))
            return;
        ligadura = Ligadura::deTexto(textoDe(leido));
    }
    if (ligadura.tipo == Ligadura::Texto)
        ligadura.texto.replace(racha, QStringLiteral("'"));
}

// Binds one parameter, numbered from 1. Original binds the source value itself. Variante values
// come from Fijo and Calculado: an invalid or null QVariant binds Null, integer types and bool
// bind as int64, double as double, and anything else as its text, for instance the ISO date string
// a computation returns.
void ligar(sqlite3_stmt *s, int i, const Ligadura &ligadura, sqlite3_value *leido)
{
    switch (ligadura.tipo) {
    case Ligadura::Original:
        sqlite3_bind_value(s, i, leido);
        return;
    case Ligadura::Nula:
        sqlite3_bind_null(s, i);
        return;
    case Ligadura::Texto: {
        const QByteArray texto = ligadura.texto.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because `texto` is
        // destroyed when the case returns.
        sqlite3_bind_text(
            s, i, texto.constData(), static_cast<int>(texto.size()), SQLITE_TRANSIENT);
        return;
    }
    case Ligadura::Variante:
        break;
    }
    const QVariant &valor = ligadura.variante;
    if (valor.isNull()) {
        sqlite3_bind_null(s, i);
        return;
    }
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(s, i, valor.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_bind_double(s, i, valor.toDouble());
        return;
    default: {
        const QByteArray texto = valor.toString().toUtf8();
        sqlite3_bind_text(
            s, i, texto.constData(), static_cast<int>(texto.size()), SQLITE_TRANSIENT);
    }
    }
}

// A target column as it is filled for the old version at hand, its source columns found.
struct Plan {
    Regla regla = Regla::Copiar;
    // Used by every read rule except Calculado, which reads its columns through indicesLee
    // instead; -1 means nothing is read.
    int indice = -1; // in the source query
    QVariant fijo;
    Calculo calculo = nullptr;
    QList<int> indicesLee;
    bool comillasDobles = false;
};

class Migrador
{
public:
    // The raw handles are used for the prepared statements and for error messages. The
    // QSqlDatabase objects are used for the schema records, the transaction and the lookup
    // queries.
    Migrador(QSqlDatabase origen, QSqlDatabase destino, const QString &version,
        const std::function<void(const QString &)> &avance)
        : origen(origen)
        , destino(destino)
        , manejadorOrigen(ManijaSQLite(origen))
        , manejadorDestino(ManijaSQLite(destino))
        , version(version)
        , avance(avance)
    {
    }

    Resultado ejecutar();

private:
    bool vaciar();
    bool copiar(const Paso &paso);
    bool revisarCatalogo(const Paso &paso);
    bool fijarUltimoComprobante();
    bool detener(const QString &texto);
    void anotar(const QString &linea);

    // The key of a row, as it names the row in the log.
    static QString describir(const QStringList &columnas, const QVariantList &valores);

    QSqlDatabase origen;
    QSqlDatabase destino;
    sqlite3 *manejadorOrigen = nullptr;
    sqlite3 *manejadorDestino = nullptr;
    QString version;
    std::function<void(const QString &)> avance;
    Resultado resultado;
    // The keys of the refused rows by table, so that their children count as lost too.
    QHash<QString, QSet<QString>> clavesRechazadas;
};

void Migrador::anotar(const QString &linea)
{
    if (avance)
        avance(linea);
}

bool Migrador::detener(const QString &texto)
{
    resultado.error = texto;
    return false;
}

// Builds the log form of a key, for example "SEDJ_NRO=12, SEDD_ID=3". `valores` must hold at least
// as many entries as `columnas`.
QString Migrador::describir(const QStringList &columnas, const QVariantList &valores)
{
    QStringList partes;
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        const QVariant &valor = valores.at(i);
        partes.append(columnas.at(i) + QLatin1Char('=')
            + (valor.isNull() ? QStringLiteral("(nulo)") : valor.toString()));
    }
    return partes.join(QStringLiteral(", "));
}

// Deletes in the order of TablasAVaciar, inside the transaction that ejecutar has opened, so a
// failure here is rolled back with the rest; the first table that fails stops the run.
bool Migrador::vaciar()
{
    QSqlQuery consulta(destino);
    for (const QString &tabla : TablasAVaciar()) {
        if (!consulta.exec(QStringLiteral("delete from ") + tabla))
            return detener(QStringLiteral("No se puede vaciar la tabla %1 de la base de datos "
                                          "nueva: %2")
                               .arg(tabla, ErroresBD::Mensaje(consulta.lastError())));
    }
    return true;
}

bool Migrador::copiar(const Paso &paso)
{
    // An empty record means that the installed database has no table of that name.
    const QSqlRecord columnasOrigen = origen.record(paso.tabla);
    if (columnasOrigen.isEmpty()) {
        if (paso.columnasComunes) {
            // An old schema that had no such table has nothing of it to carry.
            anotar(paso.etiqueta + QStringLiteral(": se importaron ") + Registros(0));
            return true;
        }
        return detener(
            QStringLiteral("La base de datos instalada no tiene la tabla %1.").arg(paso.tabla));
    }

    QList<Columna> columnas = paso.columnas;
    // For a common-columns step, each column of the new table that the old one also has is
    // appended with the default Copiar rule, after the listed columns; comunes steps list no
    // columns of their own.
    if (paso.columnasComunes) {
        const QSqlRecord columnasDestino = destino.record(paso.tabla);
        for (int i = 0; i < columnasDestino.count(); ++i) {
            if (columnasOrigen.contains(columnasDestino.fieldName(i))) {
                Columna c;
                c.nombre = columnasDestino.fieldName(i);
                columnas.append(c);
            }
        }
    }

    // The source columns read, in the order of the source query.
    QStringList leidas;
    // Gives each source column a single slot in the select. A column needed by a plan, by the key
    // and by a parent (such as SEDJ_NRO) is read once and shares one index.
    auto indiceDe = [&](const QString &nombre) {
        qsizetype i = leidas.indexOf(nombre);
        if (i < 0) {
            leidas.append(nombre);
            i = leidas.size() - 1;
        }
        return static_cast<int>(i);
    };
    // Finds the source columns of a list, or the first one the old table lacks.
    QString falta;
    // All names are checked before any index is added, so a failed lookup leaves `indices` and
    // `leidas` unchanged and only sets `falta`.
    auto leer = [&](const QStringList &nombres, QList<int> &indices) {
        for (const QString &nombre : nombres) {
            if (!columnasOrigen.contains(nombre)) {
                falta = nombre;
                return false;
            }
        }
        for (const QString &nombre : nombres)
            indices.append(indiceDe(nombre));
        return true;
    };
    auto sinColumna = [&] {
        return detener(QStringLiteral("La tabla %1 de la base de datos instalada no tiene la "
                                      "columna %2.")
                           .arg(paso.tabla, falta));
    };

    QList<Plan> planes;
    QStringList nombresDestino;
    for (const Columna &columna : std::as_const(columnas)) {
        // A version inside the column's class takes `antiguo`; with ClaseVersion::Ninguna, EnClase
        // is false, so `valor` is used.
        const Valor &valor = EnClase(columna.clase, version) ? columna.antiguo : columna.valor;
        QStringList necesarias;
        // A computation reads its `lee` list, Nulo and Fijo read nothing, and every other rule
        // reads one column: `origen`, or the target's own name when `origen` is empty.
        if (valor.regla == Regla::Calculado)
            necesarias = valor.lee;
        else if (valor.regla != Regla::Nulo && valor.regla != Regla::Fijo)
            necesarias = { valor.origen.isEmpty() ? columna.nombre : valor.origen };

        Plan plan;
        plan.regla = valor.regla;
        plan.fijo = valor.fijo;
        plan.calculo = valor.calculo;
        plan.comillasDobles = columna.comillasDobles;
        QList<int> indices;
        // An optional column that the old table lacks falls back to Fijo with the value's `fijo`;
        // an unset `fijo` is an invalid QVariant, so the column gets Null.
        if (!leer(necesarias, indices)) {
            if (!columna.opcional)
                return sinColumna();
            plan.regla = Regla::Fijo;
        } else if (plan.regla == Regla::Calculado) {
            plan.indicesLee = indices;
        } else if (!indices.isEmpty()) {
            plan.indice = indices.constFirst();
        }
        planes.append(plan);
        nombresDestino.append(columna.nombre);
    }

    // The key and the parents' columns name a row in the log.
    QList<int> indicesClave;
    // The key and parent columns are only needed to name and classify refused rows, yet a missing
    // one still stops the migration before any row is read.
    if (!leer(paso.clave, indicesClave))
        return sinColumna();
    QList<QList<int>> indicesPadres;
    for (const Padre &padre : paso.padres) {
        QList<int> indices;
        if (!leer(padre.columnas, indices))
            return sinColumna();
        indicesPadres.append(indices);
    }

    Sentencia fuente;
    // The select lists the columns in `leidas` order, which is the order that Plan::indice,
    // indicesLee, indicesClave and indicesPadres refer to.
    if (!fuente.preparar(manejadorOrigen,
            QStringLiteral("select %1 from %2").arg(leidas.join(QStringLiteral(", ")), paso.tabla)))
        return detener(QStringLiteral("No se puede leer la tabla %1 de la base de datos "
                                      "instalada: %2")
                           .arg(paso.tabla, mensajeDe(manejadorOrigen)));
    // One placeholder per target column; `planes[i]` binds to parameter i + 1, matching
    // nombresDestino.
    const QString marcadores
        = QStringLiteral("?,").repeated(nombresDestino.size() - 1) + QStringLiteral("?");
    Sentencia insercion;
    if (!insercion.preparar(manejadorDestino,
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(paso.tabla, nombresDestino.join(QStringLiteral(", ")), marcadores)))
        return detener(QStringLiteral("No se puede preparar la copia de la tabla %1: %2")
                           .arg(paso.tabla, mensajeDe(manejadorDestino)));

    // These lookups run on the destination, inside the open transaction, so they only see parents
    // that an earlier step has already inserted.
    QList<QSqlQuery> buscarPadre;
    for (const Padre &padre : paso.padres) {
        QStringList condiciones;
        for (const QString &nombre : padre.columnas)
            condiciones.append(nombre + QStringLiteral(" = ?"));
        QSqlQuery consulta(destino);
        consulta.prepare(QStringLiteral("select 1 from %1 where %2")
                             .arg(padre.tabla, condiciones.join(QStringLiteral(" and "))));
        buscarPadre.append(consulta);
    }

    qint64 importados = 0;
    int paso_ = SQLITE_ROW;
    // For each source row, every plan is bound, the insert is stepped, and the row is counted,
    // classified as an orphan, or rejected.
    while ((paso_ = sqlite3_step(fuente.s)) == SQLITE_ROW) {
        for (qsizetype i = 0; i < planes.size(); ++i) {
            const Plan &plan = planes.at(i);
            Ligadura ligadura;
            sqlite3_value *leido = nullptr;
            switch (plan.regla) {
            case Regla::Nulo:
                break;
            case Regla::Fijo:
                ligadura = Ligadura::deValor(plan.fijo);
                break;
            case Regla::Calculado: {
                QString error;
                // A computation that reports an error stops the whole migration, and ejecutar then
                // rolls back everything copied so far.
                const QVariant valor = plan.calculo(valores(fuente.s, plan.indicesLee), &error);
                if (!error.isEmpty())
                    return detener(error);
                ligadura = Ligadura::deValor(valor);
                break;
            }
            default:
                // The column value belongs to the current source row and is bound at once, before
                // the next step moves the cursor.
                leido = sqlite3_column_value(fuente.s, plan.indice);
                ligadura = aplicar(plan.regla, leido);
                break;
            }
            if (plan.comillasDobles)
                simplificarComillas(ligadura, leido);
            ligar(insercion.s, static_cast<int>(i) + 1, ligadura, leido);
        }
        const int resultadoFila = sqlite3_step(insercion.s);
        // The message is taken before the reset, while the connection's last error is still the
        // one from this insert.
        const QString textoError
            = resultadoFila == SQLITE_DONE ? QString() : mensajeDe(manejadorDestino);
        // Resetting after every row, whether it succeeded or failed, lets the same insert be bound
        // and stepped again for the next row.
        sqlite3_reset(insercion.s);
        if (resultadoFila == SQLITE_DONE) {
            ++importados;
            continue;
        }
        // A failure that is not a refused row, for example a full disk or a locked database, ends
        // the migration rather than skipping the row.
        if (!errorDeFila(resultadoFila))
            return detener(
                QStringLiteral("No se puede copiar la tabla %1: %2").arg(paso.tabla, textoError));

        // Refused: either its parent was never there (the old program deleted it and left
        // this row behind, unseen), or the new database will not hold the row.
        const QString clave = describir(paso.clave, valores(fuente.s, indicesClave));
        QString padreAusente;
        bool padreRechazado = false;
        // The search stops at the first parent found missing. A parent key containing any Null
        // names no parent and is skipped. A parent whose key is among that table's refused rows
        // sets padreRechazado, and the search moves on to the next parent.
        for (qsizetype p = 0; p < paso.padres.size() && padreAusente.isEmpty(); ++p) {
            const QVariantList clavePadre = valores(fuente.s, indicesPadres.at(p));
            if (std::any_of(clavePadre.cbegin(), clavePadre.cend(),
                    [](const QVariant &v) { return v.isNull(); }))
                continue;
            if (clavesRechazadas.value(paso.padres.at(p).tabla).contains(unirClave(clavePadre))) {
                padreRechazado = true;
                continue;
            }
            QSqlQuery &consulta = buscarPadre[p];
            for (qsizetype k = 0; k < clavePadre.size(); ++k)
                consulta.bindValue(static_cast<int>(k), clavePadre.at(k));
            if (!consulta.exec())
                return detener(QStringLiteral("No se puede copiar la tabla %1: %2")
                                   .arg(paso.tabla, ErroresBD::Mensaje(consulta.lastError())));
            if (!consulta.next())
                padreAusente = paso.padres.at(p).descripcion;
            consulta.finish();
        }
        // The row is an orphan only when some parent is missing and no parent was refused. With
        // two parents, as for roles, a refused operation together with a missing party makes the
        // row rejected, not orphaned.
        if (!padreAusente.isEmpty() && !padreRechazado) {
            resultado.huerfanos.append({ paso.tabla, clave, padreAusente });
            anotar(QStringLiteral("%1: no se importó %2 porque ya no existe %3")
                       .arg(paso.etiqueta, clave, padreAusente));
            continue;
        }
        // A row whose parents were all present and accepted is rejected for the engine's own
        // reason, such as a constraint of the new schema.
        const QString motivo = padreRechazado
            ? QStringLiteral("no se pudo importar el registro del que depende")
            : textoError;
        resultado.rechazados.append({ paso.tabla, clave, motivo });
        // Only rejected rows are recorded here. An orphan's children find their parent missing
        // from the destination as well, so they are reported as orphans too.
        clavesRechazadas[paso.tabla].insert(unirClave(valores(fuente.s, indicesClave)));
        anotar(QStringLiteral("%1: NO SE PUDO IMPORTAR %2 (%3)").arg(paso.etiqueta, clave, motivo));
    }
    // The loop ends on SQLITE_DONE after the last row; any other code means that reading the old
    // table failed partway through.
    if (paso_ != SQLITE_DONE)
        return detener(QStringLiteral("No se puede leer la tabla %1 de la base de datos "
                                      "instalada: %2")
                           .arg(paso.tabla, mensajeDe(manejadorOrigen)));
    // The count covers inserted rows only; orphaned and rejected rows appear in `resultado` but
    // not in this count.
    resultado.importados.insert(paso.tabla, importados);
    anotar(paso.etiqueta
        + (importados == 1 ? QStringLiteral(": se importó ") : QStringLiteral(": se importaron "))
        + Registros(importados));
    return revisarCatalogo(paso);
}

bool Migrador::revisarCatalogo(const Paso &paso)
{
    if (paso.columnaCatalogo.isEmpty())
        return true;
    QStringList columnas = paso.clave;
    columnas.append(paso.columnaCatalogo);
    QSqlQuery consulta(destino);
    consulta.setForwardOnly(true);
    // Lists the carried rows whose catalogue value is not Null and is absent from the catalogue
    // table, ordered by key. These are warnings only: the rows stay in the new database.
    if (!consulta.exec(
            QStringLiteral("select %1 from %2 where %3 is not null and %3 not in "
                           "(select %3 from %4) order by %5")
                .arg(columnas.join(QStringLiteral(", ")), paso.tabla, paso.columnaCatalogo,
                    paso.tablaCatalogo, paso.clave.join(QStringLiteral(", ")))))
        return detener(QStringLiteral("No se puede revisar el catálogo de la tabla %1: %2")
                           .arg(paso.tabla, ErroresBD::Mensaje(consulta.lastError())));
    // The catalogue column is selected after the key columns, so its index equals the number of
    // key columns.
    const int indiceCatalogo = static_cast<int>(paso.clave.size());
    while (consulta.next()) {
        QVariantList clavesFila;
        for (int i = 0; i < indiceCatalogo; ++i)
            clavesFila.append(consulta.value(i));
        const QString clave = describir(paso.clave, clavesFila);
        resultado.avisos.append(clave);
        anotar(QStringLiteral("%1: %2 %3 no está en el catálogo nuevo (%4); se importó igual")
                   .arg(paso.etiqueta, paso.nombreCatalogo,
                       consulta.value(indiceCatalogo).toString(), clave));
    }
    return true;
}

// The next certificate the program issues follows the latest number ever issued, by the
// program's own order, the ones left behind by deleted deed rows included, so that no number
// is issued twice.
bool Migrador::fijarUltimoComprobante()
{
    // An old database without the certificate table leaves the template's setting as it is.
    if (origen.record(QStringLiteral("SEL_TB_UXA_COMP_RET")).isEmpty())
        return true;
    QSqlQuery mayor(origen);
    if (!mayor.exec(NumeracionComprobantes::SqlMayorTabla))
        return detener(QStringLiteral("No se puede leer el último comprobante de retención. %1")
                           .arg(ErroresBD::Mensaje(mayor.lastError())));
    // An empty result or a Null maximum also leaves the setting unchanged.
    if (!mayor.next() || mayor.value(0).isNull())
        return true;
    const QString numero = mayor.value(0).toString();

    QSqlQuery escritura(destino);
    escritura.prepare(
        QStringLiteral("update SEL_TB_PARAMETROS set SPRM_VALOR = ? where SPRM_NOMBRE = ?"));
    escritura.addBindValue(numero);
    escritura.addBindValue(UltimoComprobante);
    bool ok = escritura.exec();
    // An update that succeeds but touches no row means that the template has no such setting yet,
    // so the setting is inserted instead.
    if (ok && escritura.numRowsAffected() == 0) {
        escritura.prepare(QStringLiteral(
            "insert into SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) values (?, ?)"));
        escritura.addBindValue(UltimoComprobante);
        escritura.addBindValue(numero);
        ok = escritura.exec();
    }
    if (!ok)
        return detener(QStringLiteral("No se puede guardar el último comprobante de retención. %1")
                           .arg(ErroresBD::Mensaje(escritura.lastError())));
    anotar(QStringLiteral("Último comprobante de retención emitido: %1").arg(numero));
    return true;
}

// Returns `resultado` with `completa` false and `error` set whenever any stage fails. The steps
// stop at the first failure, and the certificate number is only carried after every step has
// succeeded.
Resultado Migrador::ejecutar()
{
    // The driver keeps no engine number for a transaction's failure: the connection has it.
    if (!destino.transaction()) {
        detener(QStringLiteral("No se puede escribir en la base de datos nueva: %1")
                    .arg(mensajeDe(manejadorDestino)));
        return resultado;
    }
    bool ok = vaciar();
    for (const Paso &paso : Pasos()) {
        if (!ok)
            break;
        ok = copiar(paso);
    }
    ok = ok && fijarUltimoComprobante();
    // A failed commit is handled like any other failure: the error is recorded and the transaction
    // is rolled back.
    if (ok && !destino.commit())
        ok = detener(QStringLiteral("No se puede guardar la base de datos nueva: %1")
                         .arg(mensajeDe(manejadorDestino)));
    if (!ok) {
        destino.rollback();
        return resultado;
    }
    resultado.completa = true;
    return resultado;
}

} // namespace

QString Registros(qsizetype cantidad)
{
    return cantidad == 1 ? QStringLiteral("1 registro")
                         : QStringLiteral("%1 registros").arg(cantidad);
}

// Each call builds a fresh Migrador, so clavesRechazadas and the result start empty on every run.
Resultado ImportarDatos(QSqlDatabase origen, QSqlDatabase destino, const QString &version,
    const std::function<void(const QString &)> &avance)
{
    return Migrador(origen, destino, version, avance).ejecutar();
}

} // namespace Migracion
