/*
 * Helpers that write a declaration's rows straight into the test database and set up an
 * installation to run against. Insertar merges a table's defaults with the caller's values and
 * builds one parameterised insert. The per-table helpers (Cabecera, Escritura, Operacion, Parte,
 * Rol, Inmueble, ValorContractual) each supply their table's defaults and tie rows together
 * through SEDJ_NRO, SEDD_ID and the operation or party ids. Escenario copies the installation's
 * `rar` into the install folder before a test runs, and its path helpers point at where the
 * declaration's export file is expected.
 */
#pragma once

#include "DialogosGuionados.h"
#include "InstalacionPrueba.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <QVariantHash>

// A declaration's rows written straight into a fresh installation, with the program's `rar`
// beside it and the dialogs scripted.
namespace DJPrueba {

// The agent 20-12345678-6, June 2026, the original declaration.
inline const QString Nro = QStringLiteral("20123456786260600");

// Inserts one row: the defaults, with `valores` over them.
inline void Insertar(const QString &tabla, QVariantHash defectos, const QVariantHash &valores)
{
    // A caller's value replaces the default under the same key, so Cabecera({ { "SEDJ_ESTADO", 1 }
    // }) keeps every default except the state.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        defectos.insert(it.key(), it.value());
    QStringList columnas;
    QVariantList datos;
    // Columns and values are collected in the same pass over the hash, so the n-th column always
    // pairs with the n-th value whatever order the hash yields.
    for (auto it = defectos.cbegin(); it != defectos.cend(); ++it) {
        columnas << it.key();
        datos << it.value();
    }
    // One `?` is built per column, so a hash of 11 entries yields 11 placeholders bound in the
    // same order as the column list.
    InstalacionPrueba::ejecutar(
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(tabla, columnas.join(u','),
                QStringList(columnas.size(), QStringLiteral("?")).join(u',')),
        datos);
}

// `nro` lets a test write several headers; the other helpers use Nro unless `valores` overrides
// SEDJ_NRO.
inline void Cabecera(const QVariantHash &valores = {}, const QString &nro = Nro)
{
    Insertar(QStringLiteral("SEL_TB_UXA_CABDJ"),
        { { "SEDJ_NRO", nro }, { "SEDJ_ANIO", 2026 }, { "SEDJ_MES", 6 }, { "SEDJ_SECUENCIA", 0 },
            { "SEDJ_ESTADO", 0 }, { "SUXA_NRO", 123 }, { "SEDJ_TITULAR_NOMBRE", "ESCRIBANIA UNO" },
            { "SEDJ_TITULAR_CUIT", 20123456786LL }, { "GLOC_ID", 1 }, { "SEDJ_TOTAL_RETENIDO", 0 },
            { "SEDJ_ACRED_MONTO", 0 } },
        valores);
}

// A deed row not reached by the tax (it needs neither operation nor testimony).
inline void Escritura(int renglon, int numero, const QVariantHash &valores = {})
{
    // The folio follows the deed number, so deed 7 is written with folio 70.
    Insertar(QStringLiteral("SEL_TB_UXA_DETDJ"),
        { { "SEDJ_NRO", Nro }, { "SEDD_ID", renglon }, { "SEDD_ESCRITURA_NRO", numero },
            { "SEDD_DIA", 1 }, { "SEDD_FOLIO", numero * 10 }, { "SEDD_TOTAL_IMPUESTO", 0 },
            { "SEDD_ESTADO", "P" }, { "SEDD_ALCANZADO", "N" } },
        valores);
}

// An operation; the default subconcept asks for no testimony.
inline void Operacion(int renglon, int operacion, const QVariantHash &valores = {})
{
    Insertar(QStringLiteral("SEL_TB_UXA_INS_OPERACIONES"),
        { { "SEDJ_NRO", Nro }, { "SEDD_ID", renglon }, { "SEDO_ID", operacion },
            { "SSUB_ID", 4183005 } },
        valores);
}

inline void Parte(int renglon, int parte, const QVariantHash &valores = {})
{
    // Only the columns listed here are written, so any other column of the party table is left to
    // the database.
    Insertar(QStringLiteral("SEL_TB_UXA_INS_PARTES"),
        { { "SEDJ_NRO", Nro }, { "SEDD_ID", renglon }, { "SPIN_ID", parte }, { "GTDC_ID", "DNI" },
            { "SPIN_RSOCIAL", "PARTE" }, { "SPIN_CUIT_EN_TRAMITE", 0 },
            { "SPIN_NACIONALIDAD", "A" } },
        valores);
}

inline void Rol(int renglon, int operacion, int parte, const QVariantHash &valores = {})
{
    Insertar(QStringLiteral("SEL_TB_UXA_INS_ROLES"),
        { { "SEDJ_NRO", Nro }, { "SEDD_ID", renglon }, { "SEDO_ID", operacion },
            { "SPIN_ID", parte }, { "SROL_ID", 1 } },
        valores);
}

inline void Inmueble(int renglon, int inmueble, const QVariantHash &valores = {})
{
    Insertar(QStringLiteral("SEL_TB_UXA_INS_INMUEBLES"),
        { { "SEDJ_NRO", Nro }, { "SEDD_ID", renglon }, { "SEII_ID", inmueble },
            { "SEII_PARTIDA", "P1" }, { "GTUB_ID", 1 } },
        valores);
}

inline void ValorContractual(
    int renglon, int operacion, int valor, const QVariantHash &valores = {})
{
    Insertar(QStringLiteral("SEL_TB_UXA_INS_VC"),
        { { "SEDJ_NRO", Nro }, { "SEDD_ID", renglon }, { "SEDO_ID", operacion },
            { "SVCI_ID", valor }, { "GMON_ID", "PES" } },
        valores);
}

inline QByteArray Leer(const QString &ruta)
{
    QFile archivo(ruta);
    // An empty array comes back both when the file cannot be opened and when it is empty.
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

inline bool Escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile archivo(ruta);
    // True only when the file opened and every byte was written.
    return archivo.open(QIODevice::WriteOnly) && archivo.write(bytes) == bytes.size();
}

inline QVariant Valor(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery consulta(InstalacionPrueba::bd());
    consulta.prepare(sql);
    for (const QVariant &v : valores)
        consulta.addBindValue(v);
    // Gives the first column of the first row, or an invalid QVariant when the query fails or
    // returns no rows.
    return consulta.exec() && consulta.next() ? consulta.value(0) : QVariant();
}

// The installation, connected, with our `rar` where the program looks for it.
struct Escenario {
    InstalacionPrueba instalacion;
    DialogosGuionados dialogos;

    Escenario()
    {
        const QString rar = instalacion.archivo(QStringLiteral("rar"));
        // Each step runs only if the one before succeeded, so listo stays false at the first
        // failure. QFile::copy does not overwrite an existing file.
        listo = instalacion.valida() && instalacion.conectar()
            && QFile::copy(InstalacionPrueba::rar(), rar)
            && QFile::setPermissions(rar, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString carpetaDJ(const QString &nro = Nro) const
    {
        return instalacion.archivo(QStringLiteral("data/") + nro);
    }
    QString archivoDJ(const QString &nro = Nro) const
    {
        // For example, the folder data/<nro> inside the installation, holding SUXA<nro>.txt.
        return carpetaDJ(nro) + QStringLiteral("/SUXA") + nro + QStringLiteral(".txt");
    }

    bool listo = false;
};

} // namespace DJPrueba
