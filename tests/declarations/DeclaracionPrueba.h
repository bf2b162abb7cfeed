/*
 * Writes agents, declaration headers, deed rows and their dependent rows into the test database
 * with fixed SQL, and reads results back. Each insert goes through InstalacionPrueba::ejecutar
 * with positional bind values and returns its success. A header must exist before its deed rows,
 * which InsertarContenido then extends. Contar, Fila and FilasDeLaDJ run prepared queries on
 * InstalacionPrueba::bd() to check what a test produced.
 */
#pragma once

#include "InstalacionPrueba.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// Small declarations written straight into a test database: an agent, headers, deed rows
// and the rows that hang from them, and ways to read rows back.
namespace DeclaracionPrueba {

inline const QString CuitAgente = QStringLiteral("20123456786");

// The agent number fills both SUXA_NRO and SUXA_NRO_REGNOTARIAL. The CUIT is bound as a 64-bit
// integer taken from the text. GLOC_ID is the lowest locality id found in GLB_TB_LOCALIDADES.
inline bool InsertarAgente(int nro, const QString &titular, const QString &cuit = CuitAgente)
{
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_PADRON (SUXA_NRO, SUXA_NRO_REGNOTARIAL,"
                       " SUXA_TITULAR_NOMBRE, SUXA_TITULAR_CUIT, SUXA_DOMICILIO, SUXA_CODPOSTAL,"
                       " SUXA_TELEFONO, GLOC_ID, SUXA_EMAIL, SUXA_ADSCRIPTO1_NOMBRE,"
                       " SUXA_ADSCRIPTO1_CUIT)"
                       " values (?, ?, ?, ?, 'SAN MARTIN 10', '5000', NULL,"
                       " (select min(GLOC_ID) from GLB_TB_LOCALIDADES), 'a@b.c', 'PEREZ', ?)"),
        { nro, nro, titular, cuit.toLongLong(), 20111111112LL });
}

// A header with a total and a due date; the rest of its columns as a new declaration has them.
inline bool InsertarCabecera(const QString &nro, int agente, int anio, int mes, int secuencia,
    double total = 0, int estado = 0, const QString &titular = QStringLiteral("ESCRIBANIA"))
{
    // Every header gets the CUIT in CuitAgente whatever `agente` is. The due date is fixed at
    // 2008-08-15, GLOC_ID and SEDJ_MD5 are NULL, and the accreditation amount is 0.
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_CABDJ (SEDJ_NRO, SEDJ_ANIO, SEDJ_MES,"
                       " SEDJ_SECUENCIA, SEDJ_ESTADO, SEDJ_OBSERVACIONES, SEDJ_TOTAL_RETENIDO,"
                       " SEDJ_FVENCIMIENTO, SUXA_NRO, SEDJ_TITULAR_NOMBRE, SEDJ_TITULAR_CUIT,"
                       " SEDJ_DOMICILIO, SEDJ_CODPOSTAL, GLOC_ID, SEDJ_ACRED_MONTO,"
                       " SEDJ_ACRED_RESOLUCION, SEDJ_MD5)"
                       " values (?, ?, ?, ?, ?, 'OBS', ?, '2008-08-15', ?, ?, ?, 'CALLE 1', '5000',"
                       " NULL, 0, '0000/00', NULL)"),
        { nro, anio, mes, secuencia, estado, total, agente, titular, CuitAgente.toLongLong() });
}

inline bool InsertarRenglon(const QString &nro, int id, int escritura, double impuesto,
    const QString &estado = QStringLiteral("P"), const QString &alcanzado = QStringLiteral("S"),
    const QVariant &testimonio = QStringLiteral("/tmp/t.pdf"))
{
    // The day is always 3 and the folio is ten times the deed number, so deed 12 gets folio 120.
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID, SEDD_DIA,"
                       " SEDD_ESCRITURA_NRO, SEDD_FOLIO, SEDD_TOTAL_IMPUESTO, SEDD_OBSERVACIONES,"
                       " SEDD_ESTADO, SEDD_ALCANZADO, SNAD_ID, SEDD_FNAME_TESTIMONIO)"
                       " values (?, ?, 3, ?, ?, ?, 'OBS RENGLON', ?, ?, NULL, ?)"),
        { nro, id, escritura, escritura * 10, impuesto, estado, alcanzado, testimonio });
}

// One operation (of the first example subconcept) with a contractual value, a party with
// its role and a property linked to the operation, all under deed row `renglon`.
inline bool InsertarContenido(const QString &nro, int renglon)
{
    // The inserts are chained with &&, so the first one that fails stops the rest and returns
    // false. Rows already written stay in place.
    return InstalacionPrueba::ejecutar(
               QStringLiteral("insert into SEL_TB_UXA_INS_OPERACIONES (SEDJ_NRO, SEDD_ID,"
                              " SEDO_ID, SSUB_ID, SINS_BASEIMPONIBLE, SINS_MONTO_FINAL, SINS_OBS)"
                              " values (?, ?, 1, (select min(SSUB_ID) from SEL_TB_SUBCONCEPTOS),"
                              " 1000, 10, 'OP')"),
               { nro, renglon })
        && InstalacionPrueba::ejecutar(
            QStringLiteral("insert into SEL_TB_UXA_INS_VC values (?, ?, 1, 1, 1000, 21, 'PES', 1,"
                           " 1000)"),
            { nro, renglon })
        && InstalacionPrueba::ejecutar(
            QStringLiteral("insert into SEL_TB_UXA_INS_PARTES (SPIN_ID, SEDJ_NRO, SEDD_ID,"
                           " GTDC_ID, SPIN_CUIT, SPIN_CUIT_EN_TRAMITE, SPIN_RSOCIAL,"
                           " SPIN_PORCEXENTO, GTSO_ID, SPIN_NACIONALIDAD)"
                           " values (2, ?, ?, '80', 20222222223, 0, 'O''HIGGINS', NULL, 1, 'A')"),
            { nro, renglon })
        && InstalacionPrueba::ejecutar(
            QStringLiteral("insert into SEL_TB_UXA_INS_ROLES values (?, ?, 1, 2, NULL, 'ROL')"),
            { nro, renglon })
        && InstalacionPrueba::ejecutar(
            QStringLiteral("insert into SEL_TB_UXA_INS_INMUEBLES (SEDJ_NRO, SEDD_ID, SEII_ID,"
                           " SEII_PARTIDA, SEII_VAL_FISCAL, SEII_UBIC_CALLE, GTUB_ID, SEDO_ID)"
                           " values (?, ?, 3, 'P-1', 500, 'MITRE', 1, 1)"),
            { nro, renglon });
}

inline int Contar(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery consulta(InstalacionPrueba::bd());
    consulta.prepare(sql);
    for (const QVariant &valor : valores)
        consulta.addBindValue(valor);
    // Returns -1 when the query fails or yields no row, so a failure cannot be mistaken for a
    // count of 0.
    if (!consulta.exec() || !consulta.next())
        return -1;
    return consulta.value(0).toInt();
}

// The first row of a query, or an empty record.
inline QSqlRecord Fila(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery consulta(InstalacionPrueba::bd());
    consulta.prepare(sql);
    for (const QVariant &valor : valores)
        consulta.addBindValue(valor);
    if (!consulta.exec() || !consulta.next())
        return QSqlRecord();
    // Gives the whole first row; later rows are ignored.
    return consulta.record();
}

// Rows of every declaration table under one number, the header included.
inline int FilasDeLaDJ(const QString &nro)
{
    int total = 0;
    // The table name goes into the text with arg(), since a bound value can only stand for a value
    // and not for a table name. Only the declaration number is bound.
    for (const char *tabla :
        { "SEL_TB_UXA_CABDJ", "SEL_TB_UXA_DETDJ", "SEL_TB_UXA_INS_OPERACIONES", "SEL_TB_UXA_INS_VC",
            "SEL_TB_UXA_INS_PARTES", "SEL_TB_UXA_INS_ROLES", "SEL_TB_UXA_INS_INMUEBLES",
            "SEL_TB_UXA_BOLDEP", "SEL_TB_UXA_COMP_RET", "SEL_TB_UXA_DJ_TESTIMONIOS" })
        total += Contar(
            QStringLiteral("select count(*) from %1 where SEDJ_NRO=?").arg(QLatin1String(tabla)),
            { nro });
    // Sums the counts from all ten tables, so a declaration with one header and two deed rows and
    // nothing else gives 3.
    return total;
}

} // namespace DeclaracionPrueba
