#include "ImportarDatos.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Migracion {

namespace {

// SQLite's result codes for a row the table refuses (a constraint, a value too big, a
// type it cannot hold). Any other failure is the database's, not the row's.
bool errorDeFila(const QSqlError &error)
{
    bool ok = false;
    const int codigo = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return false;
    const int primario = codigo & 0xff;
    return primario == 19 || primario == 18 || primario == 20;
}

bool esTextoVacio(const QVariant &valor)
{
    return !valor.isNull() && valor.typeId() == QMetaType::QString && valor.toString().isEmpty();
}

bool esNumero(const QVariant &valor, double numero)
{
    if (valor.isNull())
        return false;
    bool ok = false;
    const double leido = valor.toDouble(&ok);
    return ok && leido == numero;
}

QVariant nulo()
{
    return QVariant();
}

QVariant aplicar(Regla regla, const QVariant &leido)
{
    switch (regla) {
    case Regla::Copiar:
        return leido;
    case Regla::VacioANulo:
        return esTextoVacio(leido) ? nulo() : leido;
    case Regla::VacioONULLANulo: {
        const QString comparado = leido.isNull() ? QString() : leido.toString().toUpper();
        return comparado.isEmpty() || comparado == QLatin1String("NULL") ? nulo() : leido;
    }
    case Regla::NuloAVacio:
        return leido.isNull() ? QVariant(QStringLiteral("")) : leido;
    case Regla::CeroANulo:
        return esNumero(leido, 0) ? nulo() : leido;
    case Regla::MenosUnoANulo:
        return esNumero(leido, -1) ? nulo() : leido;
    case Regla::Mayusculas:
        return leido.typeId() == QMetaType::QString && !leido.isNull()
            ? QVariant(leido.toString().toUpper())
            : leido;
    case Regla::Nulo:
    case Regla::Fijo:
    case Regla::Calculado:
        break;
    }
    return leido;
}

QVariant simplificarComillas(const QVariant &valor)
{
    static const QRegularExpression racha(QStringLiteral("'{2,}"));
    if (valor.isNull() || valor.typeId() != QMetaType::QString)
        return valor;
    QString texto = valor.toString();
    if (!texto.contains(QLatin1String("''")))
        return valor;
    return texto.replace(racha, QStringLiteral("'"));
}

// A target column as it is filled for the old version at hand, its source columns found.
struct Plan {
    Regla regla = Regla::Copiar;
    int indice = -1; // in the source query
    QVariant fijo;
    Calculo calculo = nullptr;
    QList<int> indicesLee;
    bool comillasDobles = false;
};

class Migrador
{
public:
    Migrador(QSqlDatabase origen, QSqlDatabase destino, const QString &version,
        const std::function<void(const QString &)> &avance)
        : origen(origen)
        , destino(destino)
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
    QString describir(
        const QStringList &columnas, const QList<int> &indices, const QSqlQuery &fila) const;
    static QString clavePadre(const QList<int> &indices, const QSqlQuery &fila);

    QSqlDatabase origen;
    QSqlDatabase destino;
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

QString Migrador::describir(
    const QStringList &columnas, const QList<int> &indices, const QSqlQuery &fila) const
{
    QStringList partes;
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        const QVariant valor = fila.value(indices.at(i));
        partes.append(columnas.at(i) + QLatin1Char('=')
            + (valor.isNull() ? QStringLiteral("(nulo)") : valor.toString()));
    }
    return partes.join(QStringLiteral(", "));
}

QString Migrador::clavePadre(const QList<int> &indices, const QSqlQuery &fila)
{
    QStringList partes;
    for (int indice : indices)
        partes.append(fila.value(indice).toString());
    return partes.join(QChar(0x1f));
}

bool Migrador::vaciar()
{
    QSqlQuery consulta(destino);
    for (const QString &tabla : TablasAVaciar()) {
        if (!consulta.exec(QStringLiteral("delete from ") + tabla))
            return detener(QStringLiteral("No se puede vaciar la tabla %1 de la base de datos "
                                          "nueva: %2")
                               .arg(tabla, consulta.lastError().text()));
    }
    return true;
}

bool Migrador::copiar(const Paso &paso)
{
    const QSqlRecord columnasOrigen = origen.record(paso.tabla);
    if (columnasOrigen.isEmpty()) {
        if (paso.columnasComunes) {
            // An old schema that had no such table has nothing of it to carry.
            anotar(QStringLiteral("%1: se importaron 0 registros").arg(paso.etiqueta));
            return true;
        }
        return detener(
            QStringLiteral("La base de datos instalada no tiene la tabla %1.").arg(paso.tabla));
    }

    QList<Columna> columnas = paso.columnas;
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
        const Valor &valor = EnClase(columna.clase, version) ? columna.antiguo : columna.valor;
        QStringList necesarias;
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
    if (!leer(paso.clave, indicesClave))
        return sinColumna();
    QList<QList<int>> indicesPadres;
    for (const Padre &padre : paso.padres) {
        QList<int> indices;
        if (!leer(padre.columnas, indices))
            return sinColumna();
        indicesPadres.append(indices);
    }

    QSqlQuery fuente(origen);
    fuente.setForwardOnly(true);
    if (!fuente.exec(
            QStringLiteral("select %1 from %2").arg(leidas.join(QStringLiteral(", ")), paso.tabla)))
        return detener(QStringLiteral("No se puede leer la tabla %1 de la base de datos "
                                      "instalada: %2")
                           .arg(paso.tabla, fuente.lastError().text()));

    QSqlQuery insercion(destino);
    const QString marcadores
        = QStringLiteral("?,").repeated(nombresDestino.size() - 1) + QStringLiteral("?");
    if (!insercion.prepare(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(paso.tabla, nombresDestino.join(QStringLiteral(", ")), marcadores)))
        return detener(QStringLiteral("No se puede preparar la copia de la tabla %1: %2")
                           .arg(paso.tabla, insercion.lastError().text()));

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
    QVariantList leidos;
    while (fuente.next()) {
        for (qsizetype i = 0; i < planes.size(); ++i) {
            const Plan &plan = planes.at(i);
            QVariant valor;
            switch (plan.regla) {
            case Regla::Nulo:
                break;
            case Regla::Fijo:
                valor = plan.fijo;
                break;
            case Regla::Calculado: {
                leidos.clear();
                for (int indice : plan.indicesLee)
                    leidos.append(fuente.value(indice));
                QString error;
                valor = plan.calculo(leidos, &error);
                if (!error.isEmpty())
                    return detener(error);
                break;
            }
            default:
                valor = aplicar(plan.regla, fuente.value(plan.indice));
                break;
            }
            if (plan.comillasDobles)
                valor = simplificarComillas(valor);
            insercion.bindValue(static_cast<int>(i), valor);
        }
        if (insercion.exec()) {
            ++importados;
            continue;
        }
        const QSqlError error = insercion.lastError();
        if (!errorDeFila(error))
            return detener(
                QStringLiteral("No se puede copiar la tabla %1: %2").arg(paso.tabla, error.text()));

        // Refused: either its parent was never there (the old program deleted it and left
        // this row behind, unseen), or the new database will not hold the row.
        const QString clave = describir(paso.clave, indicesClave, fuente);
        QString padreAusente;
        bool padreRechazado = false;
        for (qsizetype p = 0; p < paso.padres.size() && padreAusente.isEmpty(); ++p) {
            const QList<int> &indices = indicesPadres.at(p);
            bool conNulo = false;
            for (int indice : indices)
                conNulo = conNulo || fuente.value(indice).isNull();
            if (conNulo)
                continue;
            if (clavesRechazadas.value(paso.padres.at(p).tabla)
                    .contains(clavePadre(indices, fuente))) {
                padreRechazado = true;
                continue;
            }
            QSqlQuery &consulta = buscarPadre[p];
            for (qsizetype k = 0; k < indices.size(); ++k)
                consulta.bindValue(static_cast<int>(k), fuente.value(indices.at(k)));
            if (!consulta.exec())
                return detener(QStringLiteral("No se puede copiar la tabla %1: %2")
                                   .arg(paso.tabla, consulta.lastError().text()));
            if (!consulta.next())
                padreAusente = paso.padres.at(p).descripcion;
            consulta.finish();
        }
        if (!padreAusente.isEmpty() && !padreRechazado) {
            resultado.huerfanos.append({ paso.tabla, clave, padreAusente });
            anotar(QStringLiteral("%1: no se importó %2 porque ya no existe %3")
                       .arg(paso.etiqueta, clave, padreAusente));
            continue;
        }
        const QString motivo = padreRechazado
            ? QStringLiteral("no se pudo importar el registro del que depende")
            : error.databaseText();
        resultado.rechazados.append({ paso.tabla, clave, motivo });
        clavesRechazadas[paso.tabla].insert(clavePadre(indicesClave, fuente));
        anotar(QStringLiteral("%1: NO SE PUDO IMPORTAR %2 (%3)").arg(paso.etiqueta, clave, motivo));
    }
    resultado.importados.insert(paso.tabla, importados);
    anotar(QStringLiteral("%1: se importaron %2 registros").arg(paso.etiqueta).arg(importados));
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
    if (!consulta.exec(
            QStringLiteral("select %1 from %2 where %3 is not null and %3 not in "
                           "(select %3 from %4) order by %5")
                .arg(columnas.join(QStringLiteral(", ")), paso.tabla, paso.columnaCatalogo,
                    paso.tablaCatalogo, paso.clave.join(QStringLiteral(", ")))))
        return detener(QStringLiteral("No se puede revisar el catálogo de la tabla %1: %2")
                           .arg(paso.tabla, consulta.lastError().text()));
    QList<int> indices;
    for (qsizetype i = 0; i < paso.clave.size(); ++i)
        indices.append(static_cast<int>(i));
    const int indiceCatalogo = static_cast<int>(paso.clave.size());
    while (consulta.next()) {
        const QString clave = describir(paso.clave, indices, consulta);
        resultado.avisos.append(clave);
        anotar(QStringLiteral("%1: %2 %3 no está en el catálogo nuevo (%4); se importó igual")
                   .arg(paso.etiqueta, paso.nombreCatalogo,
                       consulta.value(indiceCatalogo).toString(), clave));
    }
    return true;
}

// The next certificate the program issues follows the greatest number ever issued, the
// ones left behind by deleted deed rows included, so that no number is issued twice.
bool Migrador::fijarUltimoComprobante()
{
    if (origen.record(QStringLiteral("SEL_TB_UXA_COMP_RET")).isEmpty())
        return true;
    QSqlQuery mayor(origen);
    if (!mayor.exec(QStringLiteral("select max(SCRT_NRO) from SEL_TB_UXA_COMP_RET")))
        return detener(QStringLiteral("No se puede leer el último comprobante de retención: %1")
                           .arg(mayor.lastError().text()));
    if (!mayor.next() || mayor.value(0).isNull())
        return true;
    const QString numero = mayor.value(0).toString();

    QSqlQuery escritura(destino);
    escritura.prepare(
        QStringLiteral("update SEL_TB_PARAMETROS set SPRM_VALOR = ? where SPRM_NOMBRE = ?"));
    escritura.addBindValue(numero);
    escritura.addBindValue(UltimoComprobante);
    bool ok = escritura.exec();
    if (ok && escritura.numRowsAffected() == 0) {
        escritura.prepare(QStringLiteral(
            "insert into SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) values (?, ?)"));
        escritura.addBindValue(UltimoComprobante);
        escritura.addBindValue(numero);
        ok = escritura.exec();
    }
    if (!ok)
        return detener(QStringLiteral("No se puede guardar el último comprobante de retención: %1")
                           .arg(escritura.lastError().text()));
    anotar(QStringLiteral("Último comprobante de retención emitido: %1").arg(numero));
    return true;
}

Resultado Migrador::ejecutar()
{
    if (!destino.transaction()) {
        detener(QStringLiteral("No se puede escribir en la base de datos nueva: %1")
                    .arg(destino.lastError().text()));
        return resultado;
    }
    bool ok = vaciar();
    for (const Paso &paso : Pasos()) {
        if (!ok)
            break;
        ok = copiar(paso);
    }
    ok = ok && fijarUltimoComprobante();
    if (ok && !destino.commit())
        ok = detener(QStringLiteral("No se puede guardar la base de datos nueva: %1")
                         .arg(destino.lastError().text()));
    if (!ok) {
        destino.rollback();
        return resultado;
    }
    resultado.completa = true;
    return resultado;
}

} // namespace

Resultado ImportarDatos(QSqlDatabase origen, QSqlDatabase destino, const QString &version,
    const std::function<void(const QString &)> &avance)
{
    return Migrador(origen, destino, version, avance).ejecutar();
}

} // namespace Migracion
