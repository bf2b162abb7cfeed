/*
 * Statements on the parties of deed rows in SEL_TB_UXA_INS_PARTES: reading and rewriting one
 * party, finding another party of the same deed row with the same document, and searching parties
 * of other deed rows by name, CUIT or document. Every value is bound, and each row read becomes a
 * Parte through ParteDeRegistro. Each reading function clears its output first, executes through
 * ConsultasDJ::Ejecutar, keeps only the first row where it wants one, and returns what
 * LecturaCompleta reports on the finished query.
 */
#include "ConsultasPartes.h"

#include "ConsultasDJ.h"
#include "SentenciasEscritura.h"
#include "deUXA.h"
#include "modABM_dj.h"
#include "modUtiles.h"

#include <QSqlQuery>

namespace ConsultasPartes {
namespace {

using SentenciasEscritura::NuloSiVacio;
using ValidacionParte::DatosParte;

// A null column reads as an empty text, so callers cannot tell null from empty.
QString Texto(const QSqlRecord &fila, const char *columna)
{
    const QVariant valor = fila.value(QLatin1String(columna));
    return valor.isNull() ? QString() : valor.toString();
}

// A null id stays missing instead of reading as 0.
std::optional<int> Entero(const QSqlRecord &fila, const char *columna)
{
    const QVariant valor = fila.value(QLatin1String(columna));
    return valor.isNull() ? std::nullopt : std::optional<int>(valor.toInt());
}

// A missing optional value is bound as SQL null.
template <class T> QVariant NuloSiFalta(const std::optional<T> &valor)
{
    return valor ? QVariant::fromValue(*valor) : QVariant();
}

Parte ParteDeRegistro(const QSqlRecord &r)
{
    Parte p;
    p.sedjNro = Texto(r, "SEDJ_NRO");
    p.seddId = r.value("SEDD_ID").toInt();
    p.spinId = r.value("SPIN_ID").toInt();
    p.gtdcId = Texto(r, "GTDC_ID");
    p.nroDoc = Texto(r, "SPIN_NRODOC");
    // The CUIT is reduced to its digits; with none left, cuit stays unset.
    const QString cuit = ConsultasDJ::Digitos(r.value("SPIN_CUIT"));
    if (!cuit.isEmpty())
        p.cuit = cuit.toLongLong();
    // Yes/No columns: any value other than 0 is yes, null is no.
    p.cuitEnTramite = r.value("SPIN_CUIT_EN_TRAMITE").toInt() != 0;
    p.rsocial = Texto(r, "SPIN_RSOCIAL");
    const QVariant porc = r.value("SPIN_PORCEXENTO");
    if (!porc.isNull())
        p.porcExento = porc.toDouble();
    p.obs = Texto(r, "SPIN_OBS");
    p.gtsoId = Entero(r, "GTSO_ID");
    p.domicilio = Texto(r, "SPIN_DOMICILIO");
    p.codPostal = Texto(r, "SPIN_CODPOSTAL");
    p.glocId = Entero(r, "GLOC_ID");
    p.gproId = Entero(r, "GPRO_ID");
    p.nacionalidad = Texto(r, "SPIN_NACIONALIDAD");
    p.cpaiCodigo = Texto(r, "CPAI_CODIGO");
    return p;
}

// The first row of a query, read as a party.
bool LeerUnaParte(
    const QString &sql, const QVariantList &valores, std::optional<Parte> &parte, QSqlError &error)
{
    // Cleared first, so a failed or empty query leaves no party from an earlier call.
    parte.reset();
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!ConsultasDJ::Ejecutar(consulta, sql, valores, error))
        return false;
    // Only the first row counts; later rows are ignored.
    if (consulta.next())
        parte = ParteDeRegistro(consulta.record());
    return ConsultasDJ::LecturaCompleta(consulta, error);
}

// A number typed in the editor's number box, as the number column compares it.
QVariant Numero(const QString &texto)
{
    // Text that is not a whole number, such as "20-1234", binds null, and a comparison with null
    // matches no row.
    bool esNumero = false;
    const qint64 numero = texto.toLongLong(&esNumero);
    return esNumero ? QVariant(numero) : QVariant();
}

} // namespace

bool LeerParte(const QString &sedjNro, qint32 seddId, qint32 spinId, std::optional<Parte> &parte,
    QSqlError &error)
{
    return LeerUnaParte(QStringLiteral("select * from SEL_TB_UXA_INS_PARTES"
                                       " where SEDJ_NRO=? and SEDD_ID=? and SPIN_ID=?"),
        { sedjNro, seddId, spinId }, parte, error);
}

// The values must follow ColumnasParte.mid(3) one for one; a pending CUIT is stored as -1, which
// ParteDeRegistro reads back as yes.
bool ActualizarParte(const Parte &p, int &filas, QSqlError &error)
{
    // Every column after the key, in the insert's order.
    return SentenciasEscritura::ActualizarFila(QStringLiteral("SEL_TB_UXA_INS_PARTES"),
        modABM_dj::ColumnasParte.mid(3),
        { NuloSiVacio(p.gtdcId), NuloSiVacio(p.nroDoc), NuloSiFalta(p.cuit),
            p.cuitEnTramite ? -1 : 0, NuloSiVacio(p.rsocial), NuloSiFalta(p.porcExento),
            NuloSiVacio(p.obs), NuloSiFalta(p.gtsoId), NuloSiVacio(p.domicilio),
            NuloSiVacio(p.codPostal), NuloSiFalta(p.glocId), NuloSiFalta(p.gproId), p.nacionalidad,
            NuloSiVacio(p.cpaiCodigo) },
        QStringLiteral("SPIN_ID"), p.sedjNro, p.seddId, p.spinId, filas, error);
}

// Looks only inside the same deed row; `excluida` leaves out the party being edited, so that it is
// not its own duplicate.
bool BuscarDuplicado(const DatosParte &d, std::optional<qint32> excluida,
    std::optional<QSqlRecord> &fila, QSqlError &error)
{
    fila.reset();
    QString sql = QStringLiteral("select * from SEL_TB_UXA_INS_PARTES"
                                 " where SEDJ_NRO=? and SEDD_ID=?");
    QVariantList valores = { d.sedjNro, d.seddId.toInt() };
    if (excluida) {
        sql += QStringLiteral(" and SPIN_ID<>?");
        valores << *excluida;
    }
    // The document type is bound as its decimal text.
    const QString tipo = QString::number(d.tipoDocId);
    if (ValidacionParte::EsCuitOCuil(d.tipoDoc)) {
        // For a CUIT or CUIL, the same type with the number in either the CUIT column or the
        // number column.
        sql += QStringLiteral(" and (GTDC_ID=? and (SPIN_CUIT=? or SPIN_NRODOC=?))");
        valores << tipo << Numero(d.nroSQL) << NuloSiVacio(d.nroSQL);
    } else if (d.tipoDoc == QLatin1String("DNI") || d.tipoDoc == QLatin1String("LE")
        || d.tipoDoc == QLatin1String("LC")) {
        // A person's CUIT holds the document number as its digits 3 to 10.
        sql += QStringLiteral(" and ((GTDC_ID=? and SPIN_NRODOC=?)"
                              " or (substr(cast(SPIN_CUIT as integer),1,1)='2'"
                              " and substr(cast(SPIN_CUIT as integer),3,8)=?))");
        // The same number is bound twice: e.g. DNI 12345678 matches its own type and number, or a
        // stored CUIT 20123456789, whose first digit is 2 and whose eight digits from the third
        // are 12345678.
        valores << tipo << NuloSiVacio(d.nroSQL) << NuloSiVacio(d.nroSQL);
    } else if (d.tipoDoc == ValidacionParte::PASAPORTE) {
        // A passport matches on the number column alone, whatever type is stored with it.
        sql += QStringLiteral(" and (SPIN_NRODOC=?)");
        valores << NuloSiVacio(d.pasaporte);
    } else {
        sql += QStringLiteral(" and (SPIN_NRODOC=?)");
        valores << NuloSiVacio(d.nroSQL);
    }
    // Ordered by id, so the reported duplicate is the lowest-numbered match.
    sql += QStringLiteral(" order by SPIN_ID");

    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!ConsultasDJ::Ejecutar(consulta, sql, valores, error))
        return false;
    if (consulta.next())
        fila = consulta.record();
    return ConsultasDJ::LecturaCompleta(consulta, error);
}

// Example: "Perez, Juan" with Contiene gives limpio from "Perez  Juan" and the patterns "%Perez,
// Juan%", "%Juan%Perez%" and "%Perez%Juan%". ComienzaCon drops the leading "%", TerminaCon drops
// the trailing one, and any other criterion uses neither.
QStringList PatronesNombre(const QString &texto, Criterio criterio, QString &limpio)
{
    const QString prefijo
        = criterio == Contiene || criterio == TerminaCon ? QStringLiteral("%") : QString();
    const QString sufijo
        = criterio == Contiene || criterio == ComienzaCon ? QStringLiteral("%") : QString();

    QString sinSignos = texto;
    for (QChar signo : { u',', u';', u')', u'(' })
        sinSignos.replace(signo, QLatin1Char(' '));
    limpio = modUtiles::QuitarEspaciosDobles(sinSignos);

    // The text as typed, signs included, is always the first pattern.
    QStringList patrones = { prefijo + texto + sufijo };
    const QStringList palabras = limpio.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A text of blanks or signs only gives that single pattern.
    if (palabras.isEmpty())
        return patrones;
    auto unir = [&](QStringList orden) {
        QString forma = orden.join(QLatin1Char('%'));
        // A word that itself ends or begins with "%" would otherwise leave a doubled wildcard.
        forma.replace(QLatin1String("%%"), QLatin1String("%"));
        return prefijo + forma.trimmed() + sufijo;
    };
    QStringList alReves = palabras;
    std::reverse(alReves.begin(), alReves.end());
    // Both word orders, so a name stored surname first or given name first is found.
    patrones << unir(alReves) << unir(palabras);
    return patrones;
}

bool BuscarPersonas(const FiltroPersonas &f, QList<Persona> &personas, QSqlError &error)
{
    personas.clear();
    QString sql = QStringLiteral(
        "select distinct P.SPIN_NRODOC, P.GTDC_ID, TC.GTDC_DESCRIPCION, P.SPIN_RSOCIAL"
        " from SEL_TB_UXA_INS_PARTES as P inner join GLB_TB_AFIP_TIPOS_DOC as TC"
        " on P.GTDC_ID=TC.GTDC_ID"
        " where (P.SEDJ_NRO<>? or P.SEDD_ID<>?)");
    QVariantList valores = { f.sedjNro, f.seddId };
    if (f.tipoSociedad) {
        sql += QStringLiteral(" and (P.GTSO_ID=?)");
        valores << *f.tipoSociedad;
    }
    // The name patterns are joined with "or": any one of them matching is enough.
    if (!f.patronesNombre.isEmpty()) {
        QStringList condiciones;
        for (const QString &patron : f.patronesNombre) {
            condiciones << QStringLiteral("P.SPIN_RSOCIAL like ?");
            valores << patron;
        }
        sql += QStringLiteral(" and (") + condiciones.join(QStringLiteral(" or "))
            + QStringLiteral(")");
    }
    // A CUIT, valid or marked invalid, takes precedence over the document type and number.
    if (f.cuit || f.cuitInvalido) {
        sql += QStringLiteral(" and P.SPIN_CUIT=?");
        valores << (f.cuitInvalido ? QVariant(-1) : QVariant(*f.cuit));
    } else if (f.tipoDoc) {
        sql += QStringLiteral(" and P.GTDC_ID=? and P.SPIN_NRODOC=?");
        valores << QString::number(*f.tipoDoc) << f.nroDoc;
    }
    // In the order a Spanish reader expects ("Ñ" after "N", accents with their letter).
    sql += QStringLiteral(
        " order by P.SPIN_NRODOC collate ESPANOL, P.SPIN_RSOCIAL collate ESPANOL");

    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!ConsultasDJ::Ejecutar(consulta, sql, valores, error))
        return false;
    while (consulta.next()) {
        const QSqlRecord r = consulta.record();
        personas << Persona { Texto(r, "GTDC_ID"), Texto(r, "GTDC_DESCRIPCION"),
            Texto(r, "SPIN_NRODOC"), Texto(r, "SPIN_RSOCIAL") };
    }
    return ConsultasDJ::LecturaCompleta(consulta, error);
}

// Reads the earliest stored party of a person picked from BuscarPersonas, ordered by declaration,
// deed row and id.
bool LeerPersona(const Persona &persona, std::optional<Parte> &parte, QSqlError &error)
{
    // With no number, the person is matched by type and name; "is" lets an empty name, bound as
    // null, match a stored null name.
    if (persona.nroDoc.isEmpty())
        return LeerUnaParte(QStringLiteral("select * from SEL_TB_UXA_INS_PARTES"
                                           " where GTDC_ID=? and SPIN_NRODOC is null"
                                           " and SPIN_RSOCIAL is ?"
                                           " order by SEDJ_NRO, SEDD_ID, SPIN_ID"),
            { persona.gtdcId, NuloSiVacio(persona.rsocial) }, parte, error);
    return LeerUnaParte(QStringLiteral("select * from SEL_TB_UXA_INS_PARTES"
                                       " where GTDC_ID=? and SPIN_NRODOC=?"
                                       " order by SEDJ_NRO, SEDD_ID, SPIN_ID"),
        { persona.gtdcId, persona.nroDoc }, parte, error);
}

} // namespace ConsultasPartes
